/*
 * Writes a zip archive with libzip from a map of part names to XML text, adding the two parts that
 * declare the content types and point to word/document.xml as the main document. That document
 * part is not added here: a caller fills %1 of the body template and passes the result under that
 * name. Failures are gtest fatal assertions, which return from the helper only, so a caller's test
 * body runs on after one.
 */
#pragma once
// A small Word package (.docx) written by the tests: the parts given besides
// the package's own, and the body of a document around some paragraphs.

#include <zip.h>

#include <QFile>
#include <QMap>
#include <QString>

#include <vector>

#include <gtest/gtest.h>

namespace velkor::teste {

// The document part around `%1`, the body's paragraphs.
inline const QString Corpo = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>%1</w:body>"
    "</w:document>");

// A .docx with the given parts besides the package's own.
inline void criaDocx(const QString &arquivo, const QMap<QString, QString> &partes)
{
    // Works on a copy because the caller's map is const. The inserts below replace a part given
    // under either of the same two names.
    QMap<QString, QString> todas = partes;
    todas.insert(QStringLiteral("[Content_Types].xml"),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                                "<Default Extension=\"rels\" ContentType=\"application/"
                                "vnd.openxmlformats-package.relationships+xml\"/>"
                                "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                                "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
                                "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"));
    todas.insert(QStringLiteral("_rels/.rels"),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                                "2006/relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>"));
    QFile::remove(arquivo);
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(z, nullptr);
    // With the last argument of zip_source_buffer at 0, libzip neither copies nor frees the bytes
    // and reads them at zip_close, so each buffer has to live until then.
    std::vector<QByteArray> dados;
    dados.reserve(size_t(todas.size()));
    for (auto p = todas.cbegin(); p != todas.cend(); ++p) {
        dados.push_back(p.value().toUtf8());
        zip_source_t *s = zip_source_buffer(z, dados.back().constData(), zip_uint64_t(dados.back().size()), 0);
        ASSERT_GE(zip_file_add(z, p.key().toUtf8().constData(), s, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

}  // namespace velkor::teste
