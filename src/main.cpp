#include "admin/telas/janelaprincipal.h"
#include "bankslips/bancos.h"
#include "bankslips/telas/telasremessa.h"
#include "core/shell/errosaplicacao.h"
#include "core/database/firebird.h"
#include "core/shell/inicio.h"
#include "core/base/instalacao.h"
#include "core/base/programa.h"
#include "core/base/sinais.h"
#include "core/shell/velkor.h"
#include "admin/linhacomando.h"
#include "finance/telas/telasfinanceiro.h"
#include "members/telas/telasassociado.h"
#include "members/telas/telasimpressos.h"
#include "members/telas/telasparcelas.h"
#include "partners/telas/telasparceiros.h"
#include "services/telas/telasservicos.h"

#include <QIcon>
#include <QLocale>

int main(int argc, char *argv[])
{
    using namespace velkor;
    DefineNomesDoPrograma();
    QApplication::setApplicationVersion(QStringLiteral(VELKOR_VERSAO));
    // Options such as the support password run on the terminal, without windows.
    if (const auto codigo = ExecutaOpcoesLinhaComando(argc, argv)) return *codigo;
    BloqueiaSinaisDeTermino();
    AplicacaoVelkor app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QStringLiteral("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    firebird::defineEsperaBloqueio(Instalacao::EsperaBloqueio());
    RegistraTelasAdmin();
    RegistraTelasAssociado();
    RegistraTelasParcelas();
    RegistraImpressosAssociado();
    RegistraImpressoContrato();
    RegistraTelasFinanceiro();
    RegistraBancos();
    RegistraTelasRemessa();
    RegistraTelasServicos();
    RegistraTelasParceiros();

    Programa programa;
    if (!IniciaPrograma(programa, app.arguments())) return CodigoEncerramento();
    EncerraNosSinaisDeTermino([janela = programa.janela.get()] { janela->EncerraPorSinal(); });
    LigaJanelaPrincipal(*programa.janela);
    programa.janela->AtualizaItens();
    programa.janela->showMaximized();
    const int codigo = app.exec();
    return EncerramentoPedido() ? CodigoEncerramento() : codigo;
}
