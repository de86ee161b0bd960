#include "processoteste.h"

#include "core/shell/errosaplicacao.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    velkor::teste::PreparaProcessoTeste(argc, argv);
    velkor::AplicacaoVelkor app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ZN4SISTEMAS-testes"));
    QApplication::setApplicationName(QStringLiteral("Velko"));
    return RUN_ALL_TESTS();
}
