/*
 * Binds the finance screens to the names and F2 codes by which the rest of the program opens them,
 * so callers need not include the dialog classes. RegistraAcao takes a function that opens the
 * screen itself, while RegistraTela and RegistraConsultaF2 take one that builds the dialog and
 * returns it. Arguments arrive as a QVariant, and each function unpacks it into what its
 * constructor expects. No dialog is built until its function is called.
 */
#include "finance/telas/telasfinanceiro.h"

#include "core/components/zncombo.h"
#include "core/forms/abreformulario.h"
#include "core/forms/consultaf2.h"
#include "core/forms/frmregistros.h"
#include "core/shell/acoesmenu.h"
#include "finance/centroscusto.h"
#include "finance/financeiro.h"
#include "finance/telas/frmcadcontapagarlote.h"
#include "finance/telas/frmcaixadiario.h"
#include "finance/telas/frmcadmovcontacorrente.h"
#include "finance/telas/frmcaixatablet.h"
#include "finance/telas/frmconciliacaobancaria.h"
#include "finance/telas/frmconciliacaobancariamanual.h"
#include "finance/telas/frmconferenciacaixa.h"
#include "finance/telas/frmcontrolecartoes.h"
#include "finance/telas/frmcontacorrente.h"
#include "finance/telas/frmemissaorecibo.h"
#include "finance/telas/frmmovcaixa.h"
#include "finance/telas/frmmovcheque.h"
#include "finance/telas/frmmovcontacorrente.h"
#include "finance/telas/frmpgto.h"
#include "finance/telas/frmplanoconta.h"
#include "finance/telas/frmrecmensalidade.h"
#include "finance/telas/frmrecpag.h"
#include "finance/telas/frmresumorecpag.h"
#include "finance/telas/frmtransfcontacorrente.h"

namespace velkor {

namespace {
constexpr int F2PlanoConta = 2;
constexpr int F2Conta = 4;

// Without it the dialog would stay on the first account by name, and what is
// booked there would leave the desk's totals.
void selecionaConta(TZNCombo *combo, const QVariant &conta)
{
    // An empty or non-numeric argument converts to 0, and the combo then keeps the selection it
    // has.
    if (conta.toLongLong() <= 0) return;
    // VetSel only holds the code as text; MarcaSelecionados has to follow for the selection to
    // take effect.
    combo->VetSel = QString::number(conta.toLongLong());
    combo->MarcaSelecionados();
}
}  // namespace

// Has to run before any of these names is asked for. The lambdas capture nothing, so they can be
// kept and called long after this function returns.
void RegistraTelasFinanceiro()
{
    RegistraAcao(QStringLiteral("TFrmPlanoConta"),
                 [](QWidget *dono, const QVariant &) { AbreFormulario<TFrmPlanoConta>(dono, 0, 0, 0); });
    // The same dialog class serves the menu and the F2 lookup; here it is only built and returned,
    // without going through AbreFormulario.
    RegistraConsultaF2(F2PlanoConta, [](QWidget *o) -> QDialog * { return new TFrmPlanoConta(o); });
    RegistraAcao(QStringLiteral("TFrmContaCorrente"),
                 [](QWidget *dono, const QVariant &) { AbreFormulario<TFrmContaCorrente>(dono, 0, 0, 0); });
    RegistraConsultaF2(F2Conta, [](QWidget *o) -> QDialog * { return new TFrmContaCorrente(o); });
    // Cost centres are registered through a description instead of a dialog class of their own.
    RegistraCadastro(DescricaoCentroCusto());
    // "Contas a pagar" (argument 0) and "Contas a receber" (1).
    RegistraAcao(QStringLiteral("TFrmRecPag"), [](QWidget *dono, const QVariant &argumento) {
        // The list lives on the stack: exec blocks until it is closed, and it is destroyed right
        // after. A missing argument converts to 0 and so opens the accounts payable.
        TFrmRecPag lista(dono, argumento.toInt());
        PreparaFormulario(&lista, 0, 0, 0);
        lista.exec();
    });
    RegistraTela(QStringLiteral("TFrmCadContaPagarLote"), [](QWidget *dono, const QVariant &) -> QDialog * {
        auto *lote = new TFrmCadContaPagarLote(dono);
        // The mode is set before the dialog is handed over, so it is already in inclusion, with
        // code 0, when the caller shows it.
        lote->DefineModo(ModoCadastro::Inclusao, 0);
        return lote;
    });
    RegistraTela(QStringLiteral("TFrmAberturaCaixa"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmAberturaCaixa(dono); });
    // The menu passes the user's desk and "F"; the movements' preview passes "P".
    RegistraTela(QStringLiteral("TFrmFechamentoCaixa"), [](QWidget *dono, const QVariant &argumento) -> QDialog * {
        // The list carries the desk first and the letter second, the reverse of the constructor's
        // order: (7, "F") becomes "F", 7. QVariantList::value tolerates a short list, giving an
        // empty letter or desk 0 instead of failing.
        const QVariantList a = argumento.toList();
        return new TFrmFechamentoCaixa(dono, a.value(1).toString(), a.value(0).toInt());
    });
    RegistraTela(QStringLiteral("TFrmRecMensalidade"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmRecMensalidade(dono); });
    // No argument: the funeral list opens it as the menu does.
    RegistraTela(QStringLiteral("TFrmEmissaoRecibo"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmEmissaoRecibo(dono); });
    // From here on, a function with an unnamed QVariant ignores whatever argument the caller
    // sends.
    RegistraTela(QStringLiteral("TFrmMovCheque"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmMovCheque(dono); });
    RegistraTela(QStringLiteral("TFrmPgto"), [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmPgto(dono); });
    RegistraTela(QStringLiteral("TFrmReaberturaCaixa"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmReaberturaCaixa(dono); });
    RegistraTela(QStringLiteral("TFrmFechaCxRetroativo"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmFechaCxRetroativo(dono); });
    RegistraTela(QStringLiteral("TFrmMovCaixa"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmMovCaixa(dono); });
    RegistraTela(QStringLiteral("TFrmConferenciaCaixa"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmConferenciaCaixa(dono); });
    RegistraTela(QStringLiteral("TFrmCorrigirParcelasBaixadasEmOutroCaixa"), [](QWidget *dono, const QVariant &) -> QDialog * {
        return new TFrmCorrigirParcelasBaixadasEmOutroCaixa(dono);
    });
    RegistraTela(QStringLiteral("TfrmCaixaEnviadoTablet"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TfrmCaixaEnviadoTablet(dono); });
    RegistraTela(QStringLiteral("TFrmMalaDiretaCobradorCaixa"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmMalaDiretaCobradorCaixa(dono); });
    RegistraTela(QStringLiteral("TFrmResumoRecPag"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmResumoRecPag(dono); });
    // The menu passes "0" for all but the funeral accounts and "1" for those.
    RegistraTela(QStringLiteral("TFrmMovContaCorrente"), [](QWidget *dono, const QVariant &argumento) -> QDialog * {
        // The menu's text is converted to a number, so "1" gives 1; text that is not a number
        // gives 0, the same as the general accounts.
        return new TFrmMovContaCorrente(dono, argumento.toInt());
    });
    // By name: an entry and a money transfer from the cash desk (origin 2) on
    // the account the desk's screen names (the argument, its code), the
    // cheques of the user's desk to his bank account (list: account, its description).
    RegistraTela(QStringLiteral("TFrmCadMovContaCorrente"), [](QWidget *dono, const QVariant &conta) -> QDialog * {
        // There is no calling screen to copy accounts from, hence the null pointer. The account is
        // selected only after construction, because cbConta does not exist before it.
        auto *lancamento = new TFrmCadMovContaCorrente(dono, TFrmCadMovContaCorrente::Inclusao, 0, 0, nullptr,
                                                       financeiro::origem::Caixa, 0);
        selecionaConta(lancamento->cbConta, conta);
        return lancamento;
    });
    RegistraTela(QStringLiteral("TFrmTransfMovContaCorrente"), [](QWidget *dono, const QVariant &conta) -> QDialog * {
        // The null combo again means no list to copy. Selecting through cbOrigem also works when
        // the constructor has disabled it, since that only stops the user.
        auto *transferencia = new TFrmTransfMovContaCorrente(dono, 0, nullptr, financeiro::origem::Caixa);
        selecionaConta(transferencia->cbOrigem, conta);
        return transferencia;
    });
    RegistraTela(QStringLiteral("TFrmTransfChequeContaCorrente"), [](QWidget *dono, const QVariant &argumento) -> QDialog * {
        const QVariantList a = argumento.toList();
        // Type 0 is the one for which the constructor reads the cheques of today's desk. An
        // argument of (12, "CAIXA") gives origin account 12 with that description; a missing list
        // gives account 0 and an empty description.
        return new TFrmTransfChequeContaCorrente(dono, 0, a.value(0).toLongLong(), a.value(1).toString());
    });
    RegistraTela(QStringLiteral("TFrmControleCartoes"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmControleCartoes(dono); });
    RegistraTela(QStringLiteral("TFrmConciliacaoBancaria"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmConciliacaoBancaria(dono); });
    // Registered apart from the previous screen, under a name of its own, so a caller picks one or
    // the other by name and not by an argument.
    RegistraTela(QStringLiteral("TFrmConciliacaoBancariaManual"),
                 [](QWidget *dono, const QVariant &) -> QDialog * { return new TFrmConciliacaoBancariaManual(dono); });
}

}  // namespace velkor
