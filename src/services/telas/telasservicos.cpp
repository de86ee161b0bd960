/*
 * Ties the assistance-service screens to names, so that a caller can open them without knowing
 * their classes. RegistraTelasServicos hands over one factory or action per name, and no dialog
 * exists until its lambda runs. Names given to RegistraTela return a new dialog to the caller,
 * while the two RegistraAcao entries open their form themselves and return nothing. Most lambdas
 * ignore the QVariant; the two loan screens that read it unpack a map, so the opener has to fill
 * the same keys.
 */
#include "services/telas/telasservicos.h"

#include "core/forms/abreformulario.h"
#include "core/forms/frmregistros.h"
#include "core/shell/acoesmenu.h"
#include "services/telas/frmcadremocao.h"
#include "services/telas/frmdevolucaoemprestimo.h"
#include "services/telas/frmemprestimo.h"
#include "services/telas/frmfuneral.h"
#include "services/telas/frmfuneraria.h"
#include "services/telas/frminformarfalecimento.h"
#include "services/telas/frmlancafinanceiroemprestimo.h"
#include "services/telas/frmrelemprestimoequipamento.h"
#include "services/telas/frmrelobitosperiodo.h"
#include "services/telas/frmrelremocoes.h"
#include "services/funerarias.h"

namespace velkor {

void RegistraTelasServicos()
{
    RegistraCadastro(DescricaoFuneraria(), Fabrica<TFrmCadFuneraria>());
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
    RegistraAcao(QStringLiteral("TFrmEmprestimo"),
                 [](QWidget *dono, const QVariant &) { AbreFormulario<TFrmEmprestimo>(dono, 0, 0, 0); });
    // Opened by the loan list for its current loan.
    RegistraTela(QStringLiteral("TFrmLancaFinanceiroEmprestimo"), [](QWidget *dono, const QVariant &a) -> QDialog * {
        const QVariantMap m = a.toMap();
        // A key absent from the map gives an empty text or 0 rather than an error: an amount that
        // fromSql cannot read becomes a default Money, and a missing loan or person arrives as 0.
        return new TFrmLancaFinanceiroEmprestimo(dono, Money::fromSql(m.value(QStringLiteral("valor")).toString()).value_or(Money()),
                                                 m.value(QStringLiteral("emprestimo")).toLongLong(),
                                                 m.value(QStringLiteral("pessoa")).toLongLong(),
                                                 m.value(QStringLiteral("nome")).toString());
    });
    // With toInt and toLongLong a missing or misspelt key reads as 0, so a wrong name shows up as
    // action 0 on loan 0, not as a failure.
    RegistraTela(QStringLiteral("TFrmDevolucaoEmprestimo"), [](QWidget *dono, const QVariant &a) -> QDialog * {
        const QVariantMap m = a.toMap();
        return new TFrmDevolucaoEmprestimo(dono, m.value(QStringLiteral("acao")).toInt(),
                                           m.value(QStringLiteral("emprestimo")).toLongLong());
    });
    RegistraTela(QStringLiteral("TFrmRelEmprestimoEquipamento"), [](QWidget *dono, const QVariant &) -> QDialog * {
        return new TFrmRelEmprestimoEquipamento(dono);
    });
}

}  // namespace velkor
