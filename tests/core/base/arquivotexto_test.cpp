/*
 * Exercises the text writer on real files in temporary folders and compares the bytes left on
 * disk. In the usual path a test builds a writer on a name, hands it lines through escreve and
 * calls conclui. Only after conclui does the name hold the new content; a writer destroyed without
 * it leaves the name as it was. Refusals arrive as ArquivoTexto::Erro, and the tests check its
 * tipo and parts of its mensagem.
 */
#include "core/base/arquivotexto.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace velkor;

namespace {

// A file that can't be opened gives a marker text, so a comparison tells it apart from a file that
// exists but is empty.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}

void grava(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    // ASSERT_TRUE returns from this helper only, which is why it must be void; the calling test
    // goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

}  // namespace

TEST(ArquivoTexto, Windows1252ComFinalCrLf)
{
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("SAIDA.TXT"));
    ArquivoTexto a(nome);
    a.escreve(u"AÇÃO é €5 – “ok”");
    // Width 0 matches an empty line, which still gets its own CR LF and counts in linhas.
    a.escreve(u"", 0);
    a.conclui();
    // The literal is split after \x80 because a hex escape takes every hex digit that follows: the
    // "5" would otherwise join it.
    EXPECT_EQ(le(nome), QByteArray("A\xC7\xC3O \xE9 \x80"
                                   "5 \x96 \x93ok\x94\r\n\r\n"));
    EXPECT_EQ(a.linhas(), 2);
    EXPECT_EQ(a.substituidos(), 0);
}

TEST(ArquivoTexto, ForaDoWindows1252EControlesViramInterrogacao)
{
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("SAIDA.TXT"));
    ArquivoTexto a(nome);
    // Four characters are replaced: U+0141, the tab, U+0081 and U+4E2D. The letters between them
    // show that each one costs exactly one "?".
    a.escreve(u"A\u0141B\tC\u0081D\u4E2D");
    a.conclui();
    EXPECT_EQ(le(nome), QByteArray("A?B?C?D?\r\n"));
    EXPECT_EQ(a.substituidos(), 4);
    EXPECT_EQ(AvisoSubstituidos(4), QStringLiteral("4 caractere(s) que o arquivo não comporta foram gravados como \"?\"."));
    EXPECT_EQ(AvisoSubstituidos(0), QString());
}

// A line encoded once and written with a field changed in its bytes before
// each write, over more than one of the writer's blocks: each write counts
// the line's "?" again.
TEST(ArquivoTexto, LinhaCodificadaUmaVezGravadaMuitasVezes)
{
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("SAIDA.TXT"));
    constexpr int Largura = 300000;
    // The 7 counts the two accented letters, the hyphen and the four digits, so the line has
    // exactly Largura characters at one byte each.
    ArquivoTexto::Codificada linha = ArquivoTexto::codifica(QStringLiteral("\u0141\u00C7-0000") + QString(Largura - 7, u'A'));
    EXPECT_EQ(linha.substituidos, 1);
    ArquivoTexto a(nome);
    for (const char *numero : {"0001", "0002", "0003", "0004", "0005"}) {
        // Offset 3 skips "?", 0xC7 and "-". Four bytes are copied, without the terminator, so the
        // length stays the same.
        std::memcpy(linha.bytes.data() + 3, numero, 4);
        a.escreve(linha, Largura);
    }
    // A refused line adds nothing: the writer remains usable, and linhas and substituidos below
    // still stand at 5.
    EXPECT_THROW(a.escreve(linha, Largura + 1), ArquivoTexto::Erro);
    a.conclui();
    const QByteArray as(Largura - 7, 'A');
    EXPECT_EQ(le(nome), "?\xC7-0001" + as + "\r\n?\xC7-0002" + as + "\r\n?\xC7-0003" + as + "\r\n?\xC7-0004" + as +
                            "\r\n?\xC7-0005" + as + "\r\n");
    EXPECT_EQ(a.linhas(), 5);
    EXPECT_EQ(a.substituidos(), 5);
}

TEST(ArquivoTexto, LinhaDeLarguraErradaNaoEGravadaEONomeFicaComoEstava)
{
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("SAIDA.TXT"));
    grava(nome, "ANTERIOR\r\n");
    {
        ArquivoTexto a(nome);
        a.escreve(u"12345", 5);
        // The exception is caught while the writer is still alive; it is then destroyed at the end
        // of the enclosing block with no conclui.
        try {
            a.escreve(u"123456", 5);
            FAIL() << "largura errada aceita";
        } catch (const ArquivoTexto::Erro &e) {
            EXPECT_EQ(e.tipo(), ArquivoTexto::Erro::Tipo::Largura);
            EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("A linha 2 do arquivo "))) << e.mensagem().toStdString();
        }
    }
    EXPECT_EQ(le(nome), QByteArray("ANTERIOR\r\n"));
    // QDir::Hidden makes the listing show a leftover dot file too.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("SAIDA.TXT")});
}

TEST(ArquivoTexto, SubstituiOuRecusaONomeOcupado)
{
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("SAIDA.TXT"));
    grava(nome, "ANTERIOR\r\n");
    try {
        // The refusal comes from the constructor, before any line is written.
        ArquivoTexto recusa(nome, ArquivoTexto::Existente::Recusa);
        FAIL() << "nome ocupado aceito";
    } catch (const ArquivoTexto::Erro &e) {
        EXPECT_EQ(e.tipo(), ArquivoTexto::Erro::Tipo::NomeOcupado);
    }
    ArquivoTexto a(nome);
    a.escreve(u"NOVO");
    EXPECT_EQ(le(nome), QByteArray("ANTERIOR\r\n"));  // not before it is whole
    a.conclui();
    EXPECT_EQ(le(nome), QByteArray("NOVO\r\n"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("SAIDA.TXT")});
}

TEST(ArquivoTexto, PastaInexistente)
{
    QTemporaryDir pasta;
    try {
        ArquivoTexto a(pasta.filePath(QStringLiteral("falta/SAIDA.TXT")));
        FAIL() << "pasta inexistente aceita";
    } catch (const ArquivoTexto::Erro &e) {
        EXPECT_EQ(e.tipo(), ArquivoTexto::Erro::Tipo::PastaInexistente);
        // The message names the file without its folder.
        EXPECT_TRUE(e.mensagem().endsWith(QStringLiteral("não existe: o arquivo SAIDA.TXT não foi gravado.")));
    }
}

#ifdef Q_OS_UNIX
// The file is for other programs and other users of the office: it takes the
// mode the user's mask gives any new file, not one readable by its writer alone.
TEST(ArquivoTexto, ModoDeArquivoDaMascaraDoUsuario)
{
    // Each expected mode is 0666 without the mask's bits: 022 gives 0644, 027 gives 0640 and 002
    // gives 0664.
    const struct {
        mode_t mascara;
        QFile::Permissions modo;
    } casos[] = {
        {022, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther},
        {027, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup},
        {002, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther},
    };
    // The mask belongs to the whole process and can only be read by setting it, so the old value
    // is kept here and put back after the loops.
    const mode_t antes = ::umask(022);
    for (const auto &c : casos)
        for (const auto existente : {ArquivoTexto::Existente::Substitui, ArquivoTexto::Existente::Recusa}) {
            ::umask(c.mascara);
            QTemporaryDir pasta;
            const QString nome = pasta.filePath(QStringLiteral("REMESSA.REM"));
            ArquivoTexto a(nome, existente);
            a.escreve(u"LINHA");
            a.conclui();
            // Qt also reports what the current user may do in the User flags; they are removed so
            // that only owner, group and other are compared.
            const QFile::Permissions modo =
                QFile::permissions(nome) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
            EXPECT_EQ(modo, c.modo) << std::oct << c.mascara << ' ' << int(existente);
        }
    ::umask(antes);
}
#endif
