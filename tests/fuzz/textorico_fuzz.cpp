// Fuzz target of the record's rich-text reader and writer: any stored bytes
// read, a block appended as the clinic appends its blocks, written back and
// read again, without a crash, a hang or undefined behaviour; and the text
// read back is the text read first with the block after it, paragraph for
// paragraph (nothing swallowed, nothing dropped, nothing doubled).

#include "core/report/textorico.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void falha(const char *motivo, const QTextDocument &esperado, const QTextDocument &lido)
{
    std::fprintf(stderr, "%s\nesperado: %s\nlido: %s\n", motivo, qPrintable(esperado.toPlainText()),
                 qPrintable(lido.toPlainText()));
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    static int argc = 1;
    static char nome[] = "fuzz_textorico";
    static char *argv[] = {nome, nullptr};
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    QTextDocument doc;
    velkor::relatorio::LeTextoRico(QByteArray(reinterpret_cast<const char *>(dados), qsizetype(tamanho)), doc);
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    c.insertBlock();
    c.insertBlock(QTextBlockFormat(), negrito);
    c.insertText(QStringLiteral("*** PRE CONSULTA EM 15/12/2026 AS 08:30"), negrito);
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.insertText(QStringLiteral("PESO....: 70"));
    QTextDocument relido;
    velkor::relatorio::LeTextoRico(velkor::relatorio::GravaTextoRico(doc), relido);
    if (relido.blockCount() != doc.blockCount()) falha("parágrafos a mais ou a menos", doc, relido);
    for (QTextBlock a = doc.begin(), b = relido.begin(); a.isValid(); a = a.next(), b = b.next())
        if (!velkor::relatorio::MesmoParagrafo(a, b)) falha("parágrafo diferente", doc, relido);
    return 0;
}
