/*
 * Plugs the admin screens into the hooks and F2 lookup registry of the base forms, which lets
 * those forms use them without including them.
 */
#include "admin/telas/ganchosadmin.h"

#include "core/database/listagem.h"

#include "admin/telas/frmautenticacaousuario.h"
#include "admin/telas/frmcadastros.h"
#include "admin/telas/frmcolaborador.h"
#include "admin/telas/frmnivelpermissao.h"
#include "admin/telas/permissaomenu.h"
#include "core/forms/consultaf2.h"
#include "core/forms/frmpadrao.h"
#include "core/forms/ganchosformularios.h"

#include <QToolButton>

namespace velkor {

void InstalaGanchosAdmin()
{
    auto &g = ganchosFormularios();
    g.AplicaPermissoes = [](TFrmPadrao &lista, int tag) {
        // The buttons are handed over in a fixed sequence, so keep their order when changing the
        // list.
        AplicaPermissoesLista({lista.btIncluir, lista.btAlterar, lista.btLeitura, lista.tbexcluir, lista.btImprimir,
                               lista.btAux1},
                              tag);
    };
    g.Reautentica = [](QWidget *owner) { return AutenticaUsuario(owner, true, false); };
    RegistraTelasCadastros();
    // A field that checks for sellers (collectors, cashiers, doctors) lists them only.
    RegistraConsultaF2DaBusca(5, [](QWidget *owner, const QString &busca) -> QDialog * {
        return new TFrmColaborador(owner, CondicaoColaboradorDaBusca(busca));
    });
    RegistraConsultaF2(10, [](QWidget *owner) -> QDialog * {
        // The menu is fetched each time the lookup opens, not at registration, so the main window
        // may be set later.
        return new TFrmNivelPermissao(owner, MenuJanelaPrincipal());
    });
}

}  // namespace velkor
