/*
 * Runs the linked tests under a QCoreApplication, with process preparation done before that object
 * exists.
 */
#include "processoteste.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char **argv)
{
    velkor::teste::PreparaProcessoTeste(argc, argv);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("ZN4SISTEMAS-testes"));
    QCoreApplication::setApplicationName(QStringLiteral("Velko"));
    return RUN_ALL_TESTS();
}
