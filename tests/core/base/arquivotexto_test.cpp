#include "core/base/arquivotexto.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace velkor;

namespace {

QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}

void grava(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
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
    a.escreve(u"", 0);
    a.conclui();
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
    a.escreve(u"A\u0141B\tC\u0081D\u4E2D");
    a.conclui();
    EXPECT_EQ(le(nome), QByteArray("A?B?C?D?\r\n"));
    EXPECT_EQ(a.substituidos(), 4);
    EXPECT_EQ(AvisoSubstituidos(4), QStringLiteral("4 caractere(s) que o arquivo não comporta foram gravados como \"?\"."));
    EXPECT_EQ(AvisoSubstituidos(0), QString());
}

TEST(ArquivoTexto, LinhaDeLarguraErradaNaoEGravadaEONomeFicaComoEstava)
{
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("SAIDA.TXT"));
    grava(nome, "ANTERIOR\r\n");
    {
        ArquivoTexto a(nome);
        a.escreve(u"12345", 5);
        try {
            a.escreve(u"123456", 5);
            FAIL() << "largura errada aceita";
        } catch (const ArquivoTexto::Erro &e) {
            EXPECT_EQ(e.tipo(), ArquivoTexto::Erro::Tipo::Largura);
            EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("A linha 2 do arquivo "))) << e.mensagem().toStdString();
        }
    }
    EXPECT_EQ(le(nome), QByteArray("ANTERIOR\r\n"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("SAIDA.TXT")});
}

TEST(ArquivoTexto, SubstituiOuRecusaONomeOcupado)
{
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("SAIDA.TXT"));
    grava(nome, "ANTERIOR\r\n");
    try {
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
        EXPECT_TRUE(e.mensagem().endsWith(QStringLiteral("não existe: o arquivo SAIDA.TXT não foi gravado.")));
    }
}
