/*
 * Registers the member data module, the member dialogs by name and one F2 lookup, all as functions
 * that build their object on demand. The screens registered here ignore the argument they are
 * opened with and need only an owner widget.
 */
#include "members/telasassociado.h"

#include "core/forms/consultaf2.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/inicio.h"
#include "members/dmassociado.h"
#include "members/frmarqassoccancelado.h"
#include "members/frmassociado.h"
#include "members/frmativaassociadobloqueado.h"
#include "members/frmcadscpc.h"
#include "members/frmsolicitacaodesbassoc.h"

namespace velkor {

void RegistraTelasAssociado()
{
    RegistraModuloDados([] { return std::make_unique<TDmAssociado>(); });
    // Written out in full, unlike the screens below, because the form must go through
    // PreparaFormulario before it is handed over.
    RegistraTela(QStringLiteral("TFrmAssociado"), [](QWidget *dono, const QVariant &) -> QDialog * {
        auto *f = new TFrmAssociado(dono);
        PreparaFormulario(f, 0, 0, 0);
        return f;
    });
    // Adapts a builder that takes only the owner to the two-argument signature. The stated QDialog
    // return type is needed: each builder returns a pointer to its own class, and the conversion
    // happens here.
    const auto tela = [](auto criar) {
        return [criar](QWidget *dono, const QVariant &) -> QDialog * { return criar(dono); };
    };
    RegistraTela(QStringLiteral("TFrmSolicitacaodesbAssoc"), tela([](QWidget *d) { return new TFrmSolicitacaodesbAssoc(d); }));
    RegistraTela(QStringLiteral("TFrmAtivaAssociadoBloqueado"),
                 tela([](QWidget *d) { return new TFrmAtivaAssociadoBloqueado(d); }));
    RegistraTela(QStringLiteral("TFrmArqAssocCancelado"), tela([](QWidget *d) { return new TFrmArqAssocCancelado(d); }));
    RegistraTela(QStringLiteral("TFrmCadSCPC"), tela([](QWidget *d) { return new TFrmCadSCPC(d); }));
    RegistraConsultaF2(8, [](QWidget *owner) -> QDialog * { return new TFrmAssociado(owner); });
}

}  // namespace velkor
