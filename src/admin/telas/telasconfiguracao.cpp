/*
 * Registers the configuration dialog and the company action under the names the menu uses, and
 * sets the hook that creates a cheque's issuer. Everything here is a callback: no form is built
 * until its entry or the hook is called, so registration has to come before the first use.
 */
#include "admin/telas/telasconfiguracao.h"

#include "admin/telas/frmconfiguracao.h"
#include "admin/telas/frmempresa.h"
#include "core/shell/acoesmenu.h"
#include "core/database/dm.h"
#include "core/forms/ganchosformularios.h"
#include "core/database/listagem.h"

namespace velkor {

void RegistraTelasConfiguracao()
{
    RegistraTela(QStringLiteral("TFrmConfiguracao"), [](QWidget *dono, const QVariant &) -> QDialog * {
        return new TFrmConfiguracao(dono, Dm());
    });
    RegistraAcao(QStringLiteral("TFrmEmpresa"), [](QWidget *dono, const QVariant &) { AbreEmpresas(dono); });
    // The issuer lookup registers a cheque's missing issuer through its form.
    ganchosFormularios().CadastraEmitente = [](QWidget *owner, const QString &banco, const QString &agencia,
                                               const QString &conta) {
        // The form takes account, agency, bank, the reverse of the hook's order; all three are
        // strings, so the compiler would not notice a swap.
        TFrmCadEmitente form(owner, conta, agencia, banco);
        form.exec();
        Emitente e;
        e.codigo = form.iCodEmitente;
        e.nome = form.sEmitente;
        e.cpfCnpj = form.sCpfCnpj;
        e.rgIe = form.SRgIe;
        return e;
    };
}

}  // namespace velkor
