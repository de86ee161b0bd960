/*
 * Serves the command-line options first, which may end the process without a window, then sets up
 * the application object, the database wait, the screens and the start-up sequence, and shows the
 * main window before the event loop runs.
 */
#include "core/shell/errosaplicacao.h"
#include "core/custodia/custodia.h"
#include "core/database/firebird.h"
#include "core/shell/inicio.h"
#include "core/base/instalacao.h"
#include "core/base/programa.h"
#include "core/base/sinais.h"
#include "core/shell/velkor.h"
#include "admin/linhacomando.h"
#include "telasprograma.h"

#include <QIcon>

int main(int argc, char *argv[])
{
    using namespace velkor;
    DefineNomesDoPrograma();
    InstalaCustodia();
    QApplication::setApplicationVersion(QStringLiteral(VELKOR_VERSAO));
    // Options such as the support password run on the terminal, without windows.
    if (const auto codigo = ExecutaOpcoesLinhaComando(argc, argv)) return *codigo;
    BloqueiaSinaisDeTermino();
    AplicacaoVelkor app(argc, argv);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QStringLiteral("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    firebird::defineEsperaBloqueio(Instalacao::EsperaBloqueio());
    RegistraTelasDoPrograma();

    Programa programa;
    // A start that does not go through ends here, before programa.janela is used below.
    if (!IniciaPrograma(programa, app.arguments())) return CodigoEncerramento();
    EncerraNosSinaisDeTermino([janela = programa.janela.get()] { janela->EncerraPorSinal(); },
                              firebird::esperaDoMotor());
    // Linked before the first AtualizaItens and before the window is shown.
    LigaJanelaPrincipal(*programa.janela);
    programa.janela->AtualizaItens();
    programa.janela->showMaximized();
    const int codigo = app.exec();
    // An ending that was asked for takes precedence over the event loop's own code.
    return EncerramentoPedido() ? CodigoEncerramento() : codigo;
}
