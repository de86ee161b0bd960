#include <gtest/gtest.h>

#include "core/errosaplicacao.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Each test process keeps its settings and data apart: ctest runs them in
    // parallel, and a remembered login name or profile of one must not reach another.
    QTemporaryDir casa;
    qputenv("XDG_CONFIG_HOME", casa.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", casa.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", casa.filePath(QStringLiteral("cache")).toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    velkor::AplicacaoVelkor app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ZN4SISTEMAS-testes"));
    QApplication::setApplicationName(QStringLiteral("Velko"));
    return RUN_ALL_TESTS();
}
