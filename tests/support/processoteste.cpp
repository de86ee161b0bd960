#include "processoteste.h"

#include "vigiamensagens.h"

#include <gtest/gtest.h>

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
    ::testing::InitGoogleTest(&argc, argv);
    InstalaVigiaMensagens();
}

}  // namespace velkor::teste
