#include "processoteste.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

// Rules that lay out pages (fonts, pictures, PDF) need the GUI application
// object but no widgets.
int main(int argc, char **argv)
{
    velkor::teste::PreparaProcessoTeste(argc, argv);
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("ZN4SISTEMAS-testes"));
    QGuiApplication::setApplicationName(QStringLiteral("Velko"));
    return RUN_ALL_TESTS();
}
