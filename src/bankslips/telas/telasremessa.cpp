#include "bankslips/telas/telasremessa.h"

#include "bankslips/telas/frmconsultanossonumero.h"
#include "bankslips/telas/frmgerarboleto.h"
#include "bankslips/telas/frmremessabanco.h"
#include "bankslips/telas/frmvencimentodiarioboleto.h"
#include "core/shell/acoesmenu.h"

namespace velkor {

void RegistraTelasRemessa()
{
    RegistraTela(QStringLiteral("TFrmRemessaBanco"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmRemessaBanco(dono); });
    RegistraTela(QStringLiteral("TFrmGerarBoleto"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmGerarBoleto(dono); });
    RegistraTela(QStringLiteral("TFrmConsultaAssociadoNossoNumero"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmConsultaAssociadoNossoNumero(dono); });
    RegistraTela(QStringLiteral("TFrmVencimentoDiarioBoleto"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmVencimentoDiarioBoleto(dono); });
}

}  // namespace velkor
