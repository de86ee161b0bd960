/*
 * Shows one dialog for a manual account entry, either empty for typing or filled from a stored
 * movement and locked. The constructor builds the fields, wires the date and account rules, loads
 * the movement when a code above zero is given, and then applies the limits of the simple cash
 * desk or of read-only mode. Saving gathers the fields into a LancamentoManual and hands it to
 * GravaLancamentoManual; a refused save leaves the dialog open with what was typed. The account
 * combo is a copy of the caller's, whose codes sit in Vetor beside the visible rows.
 */
#include "finance/telas/frmcadmovcontacorrente.h"

#include "core/base/carimbos.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/validacoesedit.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/database/listagem.h"
#include "core/forms/apresenta.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultas.h"
#include "core/forms/vinculos.h"
#include "core/shell/titulopainel.h"
#include "finance/financeiro.h"
#include "finance/lancamentoconta.h"
#include "core/base/textos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

using namespace financeiro;

const QString TFrmCadMovContaCorrente::SelecionePlanoAntes =
    QStringLiteral("Para selecionar uma pessoa primeiro escola o plano de contas.");

// Items and Vetor have to stay parallel, since CodigoCombo finds a code by its row number. The
// index is set last because a row can be selected only once it exists; a caller with nothing
// selected passes on its -1.
void CopiaComboContas(const TZNCombo *de, TZNCombo *para)
{
    para->clearCombo();
    if (!de) {
        // Opened by name, without a caller's combo: the accounts a statement lists.
        CarregaContas(para, QStringLiteral("T"), QStringLiteral("N"), 1, false);
        return;
    }
    for (int i = 0; i < de->count(); ++i) para->addItem(de->itemText(i));
    para->Vetor = de->Vetor;
    para->setCurrentIndex(de->currentIndex());
}

// With nothing selected the index is -1, value() falls back to an empty element and the result is
// 0, so 0 means "no account" to the caller.
qint64 CodigoCombo(const TZNCombo *combo) { return combo->Vetor.value(combo->currentIndex()).toLongLong(); }

bool CaixaSimples() { return sessao().InfoUsuario.Usr_TpCaixa == 1; }

// The unnamed parameters are accepted but not used. The order of the steps matters: today's date
// goes in before the signals are connected, a stored movement then replaces the defaults, and the
// two mode blocks come after the load so that they have the last word on dates and enabled fields.
TFrmCadMovContaCorrente::TFrmCadMovContaCorrente(QWidget *owner, int acao, int, qint64 codBcx, const TZNCombo *conta,
                                                 int origem, int)
    : TFrmAuxPadrao(owner), m_acao(acao), m_origem(origem)
{
    setObjectName(QStringLiteral("FrmCadMovContaCorrente"));
    setWindowTitle(constantes::TituloSistema);
    auto *v = new QVBoxLayout(corpo);
    v->addWidget(CriaTituloPainel(QStringLiteral("Cadastro de movimentação na conta corrente"), corpo));
    pcAbas = new QTabWidget(corpo);
    v->addWidget(pcAbas);
    auto *geral = new QWidget(pcAbas);
    auto *g = new QGridLayout(geral);
    pnTopo = new QWidget(geral);
    auto *gt = new QGridLayout(pnTopo);
    gt->setContentsMargins(0, 0, 0, 0);
    cbTipo = CriaCombo(pnTopo, QStringLiteral("cbTipo"), {QStringLiteral("DINHEIRO"), QStringLiteral("CHEQUE")});
    cbConta = new TZNCombo(pnTopo);
    cbConta->setObjectName(QStringLiteral("cbConta"));
    CopiaComboContas(conta, cbConta);
    LinhaNaGrade(gt, 0, {{QStringLiteral("Tipo"), cbTipo}, {QStringLiteral("Conta"), cbConta, 3}});
    g->addWidget(pnTopo, 0, 0, 1, 8);

    pnCheque = new QWidget(geral);
    auto *gc = new QGridLayout(pnCheque);
    gc->setContentsMargins(0, 0, 0, 0);
    edBanco = CriaEdit(pnCheque, QStringLiteral("edBanco"), 3);
    edAgencia = CriaEdit(pnCheque, QStringLiteral("edAgencia"), 10, true);
    edContaCheque = CriaEdit(pnCheque, QStringLiteral("edContaCheque"), 20, true);
    edNumero = CriaEdit(pnCheque, QStringLiteral("edNumero"), 20, true);
    LinhaNaGrade(gc, 0, {{QStringLiteral("Banco"), edBanco}, {QStringLiteral("Agência"), edAgencia},
                         {QStringLiteral("Conta"), edContaCheque}, {QStringLiteral("Número"), edNumero}});
    g->addWidget(pnCheque, 1, 0, 1, 8);

    edPlanoConta = new TCampoConsulta(geral, QStringLiteral("edPlanoConta"), QStringLiteral("PlanoConta"), 2);
    edPessoa = new TCampoConsulta(geral, QStringLiteral("edPessoa"), QStringLiteral("Fornecedor"), 9);
    edCentroCusto = new TCampoConsulta(geral, QStringLiteral("edCentroCusto"), QStringLiteral("CentroCusto"), 13);
    edCentroCusto->btConsulta->setToolTip(QStringLiteral("Consulta centro de custos."));
    edEmissao = CriaData(geral, QStringLiteral("edEmissao"));
    edVencimento = CriaData(geral, QStringLiteral("edVencimento"));
    edConciliacao = CriaData(geral, QStringLiteral("edConciliacao"));
    edValor = CriaEditDecimal(geral, QStringLiteral("edValor"));
    edDocto = CriaEdit(geral, QStringLiteral("edDocto"), 20, true);
    edHistorico = new QPlainTextEdit(geral);
    edHistorico->setObjectName(QStringLiteral("edHistorico"));
    RotuloNaGrade(g, 2, 0, QStringLiteral("P.Contas"), edPlanoConta, 7);
    LinhaNaGrade(g, 3, {{QStringLiteral("Emissão"), edEmissao}, {QStringLiteral("Vencimento"), edVencimento},
                        {QStringLiteral("Conciliação"), edConciliacao}, {QStringLiteral("Valor"), edValor}});
    RotuloNaGrade(g, 4, 0, QStringLiteral("Pessoa"), edPessoa, 7);
    RotuloNaGrade(g, 5, 0, QStringLiteral("Docto"), edDocto, 3);
    RotuloNaGrade(g, 6, 0, QStringLiteral("C.Custos"), edCentroCusto, 7);
    RotuloNaGrade(g, 7, 0, QStringLiteral("Histórico"), edHistorico, 7);
    pcAbas->addTab(geral, QStringLiteral("Informações gerais"));
    sgTitulos = CriaGrade(pcAbas, QStringLiteral("sgTitulos"),
                          {QStringLiteral("Pessoa"), QStringLiteral("Documento"), QStringLiteral("Pcl"),
                           QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Plano de contas")},
                          {240, 100, 40, 65, 80, 80});
    pcAbas->addTab(sgTitulos, QStringLiteral("Titulos"));

    edEmissao->setText(formataData(QDate::currentDate()));
    connect(cbTipo, &QComboBox::currentIndexChanged, this, [this] { aplicaTipo(); });
    // A history already typed is kept; the account's description goes in only while the field is
    // blank. A description of 14 characters or fewer makes mid(14) empty, so the history then
    // stays blank.
    connect(edPlanoConta, &TCampoConsulta::conferido, this, [this](bool achou) {
        // The description after the account number and its dash.
        if (achou && edHistorico->toPlainText().trimmed().isEmpty())
            edHistorico->setPlainText(edPlanoConta->edDescricao->text().mid(14).trimmed());
    });
    // Returning false stops the lookup and sends the user to the account field. The test is on the
    // account's description, not its code, so a number typed there without a description beside it
    // does not count.
    edPessoa->podeConsultar = [this] {
        if (!edPlanoConta->edDescricao->text().trimmed().isEmpty()) return true;
        Mensagem(SelecionePlanoAntes, MsgInformacao);
        edPlanoConta->edCodigo->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // The validation comes first in the condition so that it runs on each edit, even when the due
    // date is already filled. A due date the user has chosen is not overwritten.
    connect(edEmissao, &QLineEdit::editingFinished, this, [this] {
        if (ValidaLancamentoRetroativo(edEmissao) && !edVencimento->data().isValid())
            edVencimento->setText(edEmissao->text());
    });
    // Cash is reconciled on the day it falls due, so for DINHEIRO the reconciliation date follows
    // each accepted due date, replacing what was there. For CHEQUE it is left for the user. Text
    // set by code does not emit editingFinished, so a due date copied from the issue date does not
    // reach this step until the user edits that field.
    connect(edVencimento, &QLineEdit::editingFinished, this, [this] {
        if (ValidaLancamentoRetroativo(edVencimento) && cbTipo->currentIndex() == 0)
            edConciliacao->setText(edVencimento->text());
    });
    connect(edConciliacao, &QLineEdit::editingFinished, this, [this] { ValidaLancamentoRetroativo(edConciliacao); });
    connect(btGravar, &QPushButton::clicked, this, &TFrmCadMovContaCorrente::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &TFrmCadMovContaCorrente::btCancelarClick);

    if (codBcx > 0) carrega(codBcx);
    // The account combo goes out of sight with pnTopo, which is harmless to the entry because
    // btGravarClick takes this user's account from the session instead.
    if (m_acao == Inclusao && CaixaSimples()) {
        // The simple desk: cash into his own account, dated today.
        pnTopo->setVisible(false);
        cbTipo->setCurrentIndex(0);
        for (TData *d : {edEmissao, edVencimento, edConciliacao}) {
            d->setText(formataData(QDate::currentDate()));
            d->setEnabled(false);
        }
        setWindowTitle(QStringLiteral("Cadastro de movimentação no caixa - modo de inclusão"));
    }
    if (m_acao == Consulta) {
        // Read-only: nothing typed here could be saved.
        for (QWidget *w : geral->findChildren<QWidget *>())
            if (!qobject_cast<QLabel *>(w)) w->setEnabled(false);
        btGravar->setVisible(false);
    }
    // The combo signals only a change of row, so a dialog that starts and stays on DINHEIRO would
    // keep the cheque panel visible without this call.
    aplicaTipo();
}

void TFrmCadMovContaCorrente::aplicaTipo()
{
    const bool cheque = cbTipo->currentIndex() == 1;
    pnCheque->setVisible(cheque);
}

// Fills the fields from the stored movement and the second tab from its titles. When the movement
// is not found it returns at once, leaving the constructor's defaults in place.
void TFrmCadMovContaCorrente::carrega(qint64 codBcx)
{
    std::vector<TituloDoMovimento> titulos;
    const std::optional<LancamentoManual> l = CarregaMovimento(Dm(), codBcx, &titulos);
    if (!l) return;
    cbTipo->setCurrentIndex(l->tipo == meio::Cheque ? 1 : 0);
    // The account is selected by its code, because its row depends on the list copied from the
    // caller.
    cbConta->VetSel = QString::number(l->conta);
    cbConta->MarcaSelecionados();
    edDocto->setText(l->documento);
    edEmissao->setText(formataData(l->emissao));
    edVencimento->setText(formataData(l->vencimento));
    edConciliacao->setText(formataData(l->conciliacao));
    edValor->setText(l->valor.toBr());
    edHistorico->setPlainText(l->historico);
    edBanco->setText(l->banco);
    edAgencia->setText(l->agencia);
    edNumero->setText(l->numero);
    edContaCheque->setText(l->contaCheque);
    // The rows must exist before the cells are set, as the table does not take an item outside its
    // row count. The order of textos has to match the column titles given in the constructor;
    // column 4 is the amount and gets the other cell style.
    sgTitulos->setRowCount(int(titulos.size()));
    for (int i = 0; i < int(titulos.size()); ++i) {
        const TituloDoMovimento &t = titulos[i];
        const QString textos[] = {t.pessoa, t.documento, t.parcela, formataData(t.vencimento), t.valor.toBr(),
                                  t.planoConta};
        for (int c = 0; c < 6; ++c) sgTitulos->setItem(i, c, CelulaGrade(textos[c], c == 4));
    }
    // Account, person and cost centre are single fields, so they can be shown only when there is
    // exactly one title. Otherwise the notice goes into the descriptions, the codes stay unset and
    // the details are read on the second tab.
    if (titulos.size() == 1) {
        edPlanoConta->defineCodigo(l->planoConta);
        edPessoa->defineCodigo(l->pessoa);
        edCentroCusto->defineCodigo(l->centroCusto);
    } else {
        for (TCampoConsulta *c : {edPlanoConta, edPessoa, edCentroCusto})
            c->edDescricao->setText(QStringLiteral("MULTIPLOS LANÇAMENTOS"));
    }
}

void TFrmCadMovContaCorrente::btGravarClick()
{
    // The save can be asked for by key as well as by the button, so hiding the button in read-only
    // mode is not enough.
    if (m_acao != Inclusao) return;
    // F5 saves from inside the amount: it is checked as leaving it would.
    if (!ConfereValores(this)) return;
    LancamentoManual l;
    // The stored kind is the row plus one: DINHEIRO, row 0, is saved as 1 and CHEQUE, row 1, as 2.
    // Reordering the combo would change what is saved.
    l.tipo = cbTipo->currentIndex() + 1;
    l.conta = CaixaSimples() ? sessao().InfoUsuario.Usr_CC.toLongLong() : CodigoCombo(cbConta);
    // Whatever origin the caller gave, only two can be saved: the current account, or the cash
    // desk for all other values.
    l.origem = m_origem == origem::ContaCorrente ? origem::ContaCorrente : origem::Caixa;
    l.planoConta = edPlanoConta->codigo();
    l.pessoa = edPessoa->codigo();
    l.centroCusto = edCentroCusto->codigo();
    l.emissao = edEmissao->data();
    l.vencimento = edVencimento->data();
    l.conciliacao = edConciliacao->data();
    l.valor = LeValorConferido(edValor);
    l.documento = edDocto->text().trimmed();
    l.historico = EmMaiusculas(edHistorico->toPlainText().trimmed());
    // Bank details typed before switching back to DINHEIRO remain in the hidden panel; this test
    // keeps them out of a cash entry.
    if (l.tipo == meio::Cheque) {
        l.banco = edBanco->text().trimmed();
        l.agencia = edAgencia->text().trimmed();
        l.contaCheque = edContaCheque->text().trimmed();
        l.numero = edNumero->text().trimmed();
    }
    // The caixa is the one of the current day, whatever dates were typed above.
    l.caixa = BuscaCaixaDia(QDate::currentDate());
    l.empresa = sessao().InfoUsuario.Usr_EmpCodigo;
    // Disabled until the outcome has been shown, so that the same entry is not sent twice, and
    // enabled again because after a refusal the user corrects the fields and retries.
    btGravar->setEnabled(false);
    const bool ok = Apresenta(GravaLancamentoManual(Dm(), l), this);
    btGravar->setEnabled(true);
    if (!ok) return;
    // Set before accept() so that the caller finds it ready when the dialog returns.
    bConfirmou = true;
    accept();
}

void TFrmCadMovContaCorrente::btCancelarClick()
{
    // Only an entry in progress can be lost, so read-only mode closes without asking. Answering no
    // keeps the dialog open.
    if (m_acao == Inclusao && !Pergunta(QStringLiteral("Deseja cancelar a operação "))) return;
    bConfirmou = false;
    reject();
}

}  // namespace velkor
