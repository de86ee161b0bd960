/*
 * Connects the administration screens to the form layer. It fills two form hooks, one for list
 * button permissions and one for asking the user to log in again, and registers a factory for each
 * lookup kind, so callers of a lookup need its number and not the dialog's class.
 */
#include "admin/ganchosadmin.h"

#include "admin/autenticacao.h"
#include "admin/frmcidade.h"
#include "admin/frmcolaborador.h"
#include "admin/frmgrupometa.h"
#include "admin/frmnivelpermissao.h"
#include "admin/frmregistros.h"
#include "admin/permissao.h"
#include "core/forms/consultaf2.h"
#include "core/forms/frmpadrao.h"
#include "core/forms/ganchosformularios.h"

#include <QToolButton>

namespace velkor {

void InstalaGanchosAdmin()
{
    auto &g = ganchosFormularios();
    g.AplicaPermissoes = [](TFrmPadrao &lista, int tag) {
        AplicaPermissoesLista({lista.btIncluir, lista.btAlterar, lista.btLeitura, lista.tbexcluir, lista.btImprimir,
                               lista.btAux1},
                              tag);
    };
    g.Reautentica = [](QWidget *owner) { return AutenticaUsuario(owner, true, false); };
    RegistraConsultaF2(1, [](QWidget *owner) -> QDialog * { return new TFrmCidade(owner); });
    RegistraConsultasCadastros();
    RegistraConsultaF2(5, [](QWidget *owner) -> QDialog * { return new TFrmColaborador(owner); });
    // MenuJanelaPrincipal() is called when the lookup opens, not during installation, so the
    // dialog gets the menu as it is then.
    RegistraConsultaF2(10, [](QWidget *owner) -> QDialog * {
        return new TFrmNivelPermissao(owner, MenuJanelaPrincipal());
    });
    RegistraConsultaF2(25, [](QWidget *owner) -> QDialog * { return new TfrmGrupoMeta(owner); });
}

}  // namespace velkor
