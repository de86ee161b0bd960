#include "processoteste.h"

#include "core/shell/errosaplicacao.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // A roomy screen for the windows of every test, and beside it the small
    // office screens a window must fit on (tests open windows there by name).
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (plataforma.isEmpty() || plataforma == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELKOR_TESTES_APOIO "/telasteste.json");
    velkor::teste::PreparaProcessoTeste(argc, argv);
    velkor::AplicacaoVelkor app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ZN4SISTEMAS-testes"));
    QApplication::setApplicationName(QStringLiteral("Velko"));
    return RUN_ALL_TESTS();
}
