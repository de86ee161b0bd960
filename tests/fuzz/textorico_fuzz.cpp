// Fuzz target of the record's rich-text reader: any stored bytes read,
// written back and read again without a crash, a hang or undefined behaviour.

#include "core/report/textorico.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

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
    QTextDocument relido;
    velkor::relatorio::LeTextoRico(velkor::relatorio::GravaTextoRico(doc), relido);
    return 0;
}
