#include "processoteste.h"

#include "vigiamensagens.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace velkor::teste {

void PreparaProcessoTeste(int &argc, char **argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each test process keeps its settings and data apart: ctest runs them in
    // parallel, and a remembered login name or profile of one must not reach another.
    static QTemporaryDir casa;
    qputenv("XDG_CONFIG_HOME", casa.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", casa.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", casa.filePath(QStringLiteral("cache")).toLocal8Bit());
    // The embedded engine's lock tables of its own too: a test process killed
    // or hung while holding the shared ones (/tmp/firebird) would stall every
    // other engine on the machine. Child processes inherit it.
    if (qgetenv("FIREBIRD_LOCK").isEmpty()) {
        const QString travas = casa.filePath(QStringLiteral("fblock"));
        QDir().mkpath(travas);
        qputenv("FIREBIRD_LOCK", travas.toLocal8Bit());
    }
    ::testing::InitGoogleTest(&argc, argv);
    InstalaVigiaMensagens();
}

}  // namespace velkor::teste
