/*
 * Registers the configuration dialog under its menu name; the dialog is built only when opened.
 */
#include "admin/telasconfiguracao.h"

#include "admin/frmconfiguracao.h"
#include "core/acoesmenu.h"
#include "core/dm.h"

namespace velkor {

void RegistraTelasConfiguracao()
{
    RegistraTela(QStringLiteral("TFrmConfiguracao"), [](QWidget *dono, const QVariant &) -> QDialog * {
        return new TFrmConfiguracao(dono, Dm());
    });
}

}  // namespace velkor
