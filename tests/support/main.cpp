#include <gtest/gtest.h>

#include "core/errosaplicacao.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    velkor::AplicacaoVelkor app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ZN4SISTEMAS-testes"));
    QApplication::setApplicationName(QStringLiteral("Velko"));
    return RUN_ALL_TESTS();
}
