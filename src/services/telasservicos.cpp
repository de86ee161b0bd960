/*
 * Gives the assistance-service screens the names by which they are opened. One call to
 * RegistraTelasServicos records the funeral-home register, an action for funerals and a factory
 * for each remaining dialog; the dialogs themselves are built when a lambda runs. The owner is
 * passed on to each form, and the QVariant goes unread, as none of these screens takes a starting
 * value from it.
 */
#include "services/telasservicos.h"

#include "core/forms/abreformulario.h"
#include "core/forms/frmregistros.h"
#include "core/shell/acoesmenu.h"
#include "services/frmcadremocao.h"
#include "services/frmfuneral.h"
#include "services/frmfuneraria.h"
#include "services/frminformarfalecimento.h"
#include "services/frmrelemprestimoequipamento.h"
#include "services/frmrelobitosperiodo.h"
#include "services/frmrelremocoes.h"
#include "services/funerarias.h"

namespace velkor {

void RegistraTelasServicos()
{
    RegistraCadastro(DescricaoFuneraria(), Fabrica<TFrmCadFuneraria>());
    // AbreFormulario opens the funeral form inside the lambda, so this is an action that hands
    // back no dialog.
    RegistraAcao(QStringLiteral("TFrmFuneral"),
                 [](QWidget *dono, const QVariant &) { AbreFormulario<TFrmFuneral>(dono, 0, 0, 0); });
    RegistraTela(QStringLiteral("TFrmInformarFalecimento"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmInformarFalecimento(dono); });
    RegistraTela(QStringLiteral("TFrmRelObitosPeriodo"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmRelObitosPeriodo(dono); });
    RegistraTela(QStringLiteral("TFrmCadRemocao"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmCadRemocao(dono); });
    RegistraTela(QStringLiteral("TFrmRelRemocoes"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmRelRemocoes(dono); });
    RegistraTela(QStringLiteral("TFrmRelEmprestimoEquipamento"), [](QWidget *dono, const QVariant &) -> QDialog * {
        return new TFrmRelEmprestimoEquipamento(dono);
    });
}

}  // namespace velkor
