/*
 * Checks that salvaPdfComAutor writes the author into a PDF without disturbing the pages, and that
 * a path it can't write to raises an error. One file is saved with the author and one without,
 * then their bytes are compared and the first is read with the external pdfinfo tool, which must
 * be installed.
 */
#include "amostra.h"

#include "core/report/autorpdf.h"
#include "core/report/saida.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace velkor::relatorio;

namespace {
// Standard error is appended to the output so that complaints about a damaged file reach the
// caller's checks. Gives "<falhou>" if the tool doesn't start or finish within 60 seconds.
QString pdfinfo(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {arquivo});
    if (!p.waitForFinished(60000)) return QStringLiteral("<falhou>");
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

QByteArray le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(AutorPdf, AutorNaInformacaoDoDocumentoComAsPaginasIntactas)
{
    QTemporaryDir pasta;
    auto amostra = velkor::teste::montaAmostra(120);
    const Documento doc = amostra.relatorio->gera();
    const QString sem = pasta.filePath(QStringLiteral("sem.pdf"));
    const QString com = pasta.filePath(QStringLiteral("com.pdf"));
    salvaPdf(doc, sem);
    // Parentheses delimit strings in PDF and the accents fall outside ASCII, so this name tests
    // both escaping and encoding.
    salvaPdfComAutor(doc, com, QStringLiteral("José D'Ávila & Cia (Matriz)"));

    const QString info = pdfinfo(com);
    EXPECT_TRUE(info.contains(QStringLiteral("Author:          José D'Ávila & Cia (Matriz)\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           Associados por cidade\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Creator:         Velkor\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           3\n"))) << info.toStdString();
    EXPECT_FALSE(info.contains(QStringLiteral("rror"))) << info.toStdString();
    // The update follows the file as the page writer left it (its date aside).
    const QByteArray a = le(sem), b = le(com);
    const qsizetype data = a.indexOf("/CreationDate");
    ASSERT_GT(data, 0);
    EXPECT_EQ(b.left(data), a.left(data));
    // Skips 40 bytes from the key in both files, since they are written at different moments. The
    // length is taken from the file without author, so whatever the other has past that point is
    // the appended update.
    EXPECT_EQ(b.mid(data + 40, a.size() - data - 40), a.mid(data + 40));
}

TEST(AutorPdf, OQueNaoEhPdfVoltaComoEstava)
{
    // Nothing at all, plain text, and a PDF header with an empty trailer.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("nada de pdf"), QByteArray("%PDF-1.4\ntrailer\n<< >>\n")})
        EXPECT_EQ(pdfComAutor(bytes, QStringLiteral("t"), QStringLiteral("a")), bytes);
}

TEST(AutorPdf, FalhaDeGravacaoNaoDeixaArquivo)
{
    QTemporaryDir pasta;
    auto amostra = velkor::teste::montaAmostra(10);
    const Documento doc = amostra.relatorio->gera();
    EXPECT_THROW(salvaPdfComAutor(doc, QStringLiteral("  "), QStringLiteral("a")), ErroRelatorio);
    const QString semPasta = pasta.filePath(QStringLiteral("nao/existe.pdf"));
    EXPECT_THROW(salvaPdfComAutor(doc, semPasta, QStringLiteral("a")), ErroRelatorio);
    EXPECT_FALSE(QFile::exists(semPasta));
}
