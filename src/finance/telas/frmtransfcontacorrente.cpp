/*
 * Two dialogs gather a transfer on screen and hand it to the finance layer: money from one account
 * to another, and a batch of marked cheques. Each copies its fields into a plain record, has
 * GravaTransferencia or TransfereCheques write it, and shows the resulting Desfecho through
 * Apresenta. Only when that returns true does the dialog set bConfirmou and accept; otherwise it
 * stays open with what was entered. The cheque dialog keeps m_cheques and m_marcados in step, one
 * entry per grid row, and atualiza redraws marks, total and OK button from them.
 */
#include "finance/telas/frmtransfcontacorrente.h"

#include "core/base/carimbos.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/database/listagem.h"
#include "core/forms/apresenta.h"
#include "core/forms/consultas.h"
#include "core/forms/vinculos.h"
#include "core/shell/aguarde.h"
#include "core/shell/titulopainel.h"
#include "finance/financeiro.h"
#include "finance/telas/frmcadmovcontacorrente.h"
#include "finance/telas/grademarcada.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

using namespace financeiro;

// The account code is unnamed because nothing here reads it. `conta` is the caller's combo to copy
// and may be null, as when the screen is opened by name; that caller then selects the account in
// cbOrigem after construction.
TFrmTransfMovContaCorrente::TFrmTransfMovContaCorrente(QWidget *owner, qint64, const TZNCombo *conta, int origem)
    : TFrmAuxPadrao(owner), m_origem(origem)
{
    setObjectName(QStringLiteral("FrmTransfMovContaCorrente"));
    setWindowTitle(constantes::TituloSistema);
    auto *v = new QVBoxLayout(corpo);
    v->addWidget(CriaTituloPainel(QStringLiteral("Transferência entre conta corrente"), corpo));
    auto *g = new QGridLayout;
    v->addLayout(g);
    cbOrigem = new TZNCombo(corpo);
    cbOrigem->setObjectName(QStringLiteral("cbOrigem"));
    CopiaComboContas(conta, cbOrigem);
    cbDestino = new TZNCombo(corpo);
    cbDestino->setObjectName(QStringLiteral("cbDestino"));
    // Under CaixaSimples the origin is locked against the user, yet code can still select in it,
    // so the account set by the caller is the one debited. The destination is then limited to what
    // CarregaContasBancoUsuario loads.
    if (CaixaSimples()) {
        CarregaContasBancoUsuario(cbDestino);
        cbOrigem->setEnabled(false);
    } else {
        CarregaContas(cbDestino, QStringLiteral("B"), QStringLiteral("N"), 1, false);
    }
    // With a single destination there is nothing to choose, so it is selected at once; with two or
    // more this line leaves the combo alone.
    if (cbDestino->count() == 1) cbDestino->setCurrentIndex(0);
    edEmissao = CriaData(corpo, QStringLiteral("edEmissao"));
    edVencimento = CriaData(corpo, QStringLiteral("edVencimento"));
    edConciliacao = CriaData(corpo, QStringLiteral("edConciliacao"));
    edValor = CriaEditDecimal(corpo, QStringLiteral("edValor"));
    edDocto = CriaEdit(corpo, QStringLiteral("edDocto"), 20, true);
    edHistorico = CriaEdit(corpo, QStringLiteral("edHistorico"), 0, true);
    RotuloNaGrade(g, 0, 0, QStringLiteral("Origem"), cbOrigem, 3);
    RotuloNaGrade(g, 1, 0, QStringLiteral("Destino"), cbDestino, 3);
    LinhaNaGrade(g, 2, {{QStringLiteral("Emissão"), edEmissao}, {QStringLiteral("Vencimento"), edVencimento}});
    LinhaNaGrade(g, 3, {{QStringLiteral("Conciliação"), edConciliacao}, {QStringLiteral("Valor"), edValor}});
    RotuloNaGrade(g, 4, 0, QStringLiteral("Docto"), edDocto, 3);
    RotuloNaGrade(g, 5, 0, QStringLiteral("Histórico"), edHistorico, 3);
    edEmissao->setText(formataData(QDate::currentDate()));
    // The dates cascade one field at a time: leaving the issue date fills an empty due date, and
    // leaving the due date fills an empty reconciliation date. A valid date already typed is kept.
    // Since setText does not emit editingFinished, filling the due date does not by itself fill
    // the reconciliation date.
    connect(edEmissao, &QLineEdit::editingFinished, this, [this] {
        if (!edVencimento->data().isValid()) edVencimento->setText(edEmissao->text());
    });
    connect(edVencimento, &QLineEdit::editingFinished, this, [this] {
        if (!edConciliacao->data().isValid()) edConciliacao->setText(edVencimento->text());
    });
    connect(btGravar, &QPushButton::clicked, this, &TFrmTransfMovContaCorrente::btGravarClick);
    // This runs after the general setup because it overrides it: the three dates become today's
    // and are closed to editing, so the cascade above has no part in this mode.
    if (CaixaSimples()) {
        const QString hoje = formataData(QDate::currentDate());
        for (TData *d : {edEmissao, edVencimento, edConciliacao}) {
            d->setText(hoje);
            d->setEnabled(false);
        }
        // Must follow the loop, which has just written today's date here. The field stays
        // disabled, so with 0 the transfer is saved without a reconciliation date.
        if (sessao().InfoCfg.Cfg_DtConcTransf == 0) edConciliacao->clear();
        edHistorico->setEnabled(sessao().InfoUsuario.Usr_AlteraHist == 1);
        // Builds today's date, the fixed wording, the logged user and the destination's name, in
        // that order. `hoje` is captured by value because the lambda outlives the constructor.
        const auto historico = [this, hoje] {
            edHistorico->setText(hoje + QStringLiteral(" DEP. EM DIN. DE ") + UsuarioLog() + QStringLiteral(" - ") +
                                 cbDestino->currentText());
        };
        // Called once by hand because a lone destination was selected before the signal was
        // connected. Later changes of destination rewrite the whole text, including anything typed
        // into it.
        historico();
        connect(cbDestino, &QComboBox::currentIndexChanged, this, historico);
    }
    connect(btCancelar, &QPushButton::clicked, this, [this] {
        if (!Pergunta(QStringLiteral("Deseja cancelar a operação "))) return;
        bConfirmou = false;
        reject();
    });
}

// Fills the record from the fields and keeps the dialog open unless the write succeeds. The only
// check made here is that of the amounts; the other refusals come back in the Desfecho.
void TFrmTransfMovContaCorrente::btGravarClick()
{
    // F5 saves from inside the amount: it is checked as leaving it would.
    if (!ConfereValores(this)) return;
    TransferenciaConta t;
    t.origem = CodigoCombo(cbOrigem);
    t.destino = CodigoCombo(cbDestino);
    // Any origin other than the current account is recorded as the cash desk.
    t.origemMov = m_origem == origem::ContaCorrente ? origem::ContaCorrente : origem::Caixa;
    t.emissao = edEmissao->data();
    t.vencimento = edVencimento->data();
    t.conciliacao = edConciliacao->data();
    t.documento = edDocto->text().trimmed();
    t.historico = edHistorico->text().trimmed();
    t.valor = LeValorConferido(edValor);
    // The desk is looked up for today, whatever issue date was typed.
    t.caixa = BuscaCaixaDia(QDate::currentDate());
    // Disabled during the write so that a second click cannot record the transfer twice, and
    // enabled again before the result is shown so that a refused one can be corrected and retried.
    btGravar->setEnabled(false);
    const Desfecho d = GravaTransferencia(Dm(), t);
    btGravar->setEnabled(true);
    const bool ok = Apresenta(d, this);
    // When both accounts are the same, the cursor goes to the destination, the field to correct.
    if (d.texto == MesmaConta) cbDestino->setFocus();
    if (!ok) return;
    bConfirmou = true;
    accept();
}

// Cheques

namespace {
constexpr int ColMarca = 0;
}

TFrmTransfChequeContaCorrente::TFrmTransfChequeContaCorrente(QWidget *owner, int tipo, qint64 ctaOrigemDeb,
                                                             const QString &descCta)
    : TFrmAuxPadrao(owner), m_tipo(tipo), m_origem(ctaOrigemDeb), m_descCta(descCta)
{
    setObjectName(QStringLiteral("FrmTransfChequeContaCorrente"));
    setWindowTitle(constantes::TituloSistema);
    auto *v = new QVBoxLayout(corpo);
    v->addWidget(CriaTituloPainel(QStringLiteral("Transferência de cheques"), corpo));
    cbDestino = new TZNCombo(corpo);
    cbDestino->setObjectName(QStringLiteral("cbDestino"));
    CarregaContasBancoUsuario(cbDestino);
    auto *g = new QGridLayout;
    v->addLayout(g);
    RotuloNaGrade(g, 0, 0, QStringLiteral("Destino"), cbDestino, 3);
    // Nine headings, nine widths and the nine texts of each row must stay aligned. Column 0 holds
    // the mark, and column 7, untitled and of width 0, carries the movement code out of sight.
    sgCheques = CriaGrade(corpo, QStringLiteral("sgCheques"),
                          {QString(), QStringLiteral("Banco"), QStringLiteral("Agência"), QStringLiteral("Conta"),
                           QStringLiteral("Nº cheque"), QStringLiteral("Valor"), QStringLiteral("Histórico"), QString(),
                           QStringLiteral("Vencimento")},
                          {22, 40, 50, 70, 60, 60, 350, 0, 80});
    v->addWidget(sgCheques, 1);
    auto *linha = new QHBoxLayout;
    auto *btTodos = new QPushButton(QStringLiteral("&Todos"), corpo);
    btTodos->setToolTip(QStringLiteral("Selecionar todos os cheques."));
    auto *btNenhum = new QPushButton(QStringLiteral("&Nenhuma"), corpo);
    btNenhum->setToolTip(QStringLiteral("Cancelar seleção dos cheques."));
    lbTotal = new QLabel(corpo);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    linha->addWidget(btTodos);
    linha->addWidget(btNenhum);
    linha->addStretch(1);
    linha->addWidget(lbTotal);
    v->addLayout(linha);
    btGravar->setText(QStringLiteral("OK"));
    btGravar->setToolTip(QStringLiteral("Confirmar movimentação de cheques entre contas."));
    btCancelar->setToolTip(QStringLiteral("Cancelar transferência de cheques entre contas."));
    connect(btGravar, &QPushButton::clicked, this, &TFrmTransfChequeContaCorrente::btOkClick);
    connect(btCancelar, &QPushButton::clicked, this, [this] {
        bConfirmou = false;
        reject();
    });
    connect(btTodos, &QPushButton::clicked, this, [this] {
        if (m_cheques.empty()) {
            Mensagem(QStringLiteral("Não existem cheques para selecionar."), MsgInformacao);
            return;
        }
        if (Pergunta(QStringLiteral("Deseja marcar todos os cheques ?"))) marcaTodos(true);
    });
    connect(btNenhum, &QPushButton::clicked, this, [this] {
        if (m_cheques.empty()) {
            Mensagem(QStringLiteral("Não existem cheques para desmarcar."), MsgInformacao);
            return;
        }
        if (Pergunta(QStringLiteral("Deseja desmarcar todos os cheques ?"))) marcaTodos(false);
    });
    LigaMarcacao(sgCheques, [this](int r) { alterna(r); });

    if (m_tipo == 0) {
        m_cheques = ChequesParaTransferir(Dm(), BuscaCaixaDia(QDate::currentDate()), m_origem,
                                          sessao().InfoEmp.Chs_padrao);
        // The marks are sized with the cheques before atualiza runs, since it indexes both lists
        // by the same row.
        m_marcados.assign(m_cheques.size(), false);
        sgCheques->setRowCount(int(m_cheques.size()));
        for (int i = 0; i < int(m_cheques.size()); ++i) {
            const ChequeTransferivel &c = m_cheques[i];
            const QString textos[] = {QString(), c.banco, c.agencia, c.conta, c.numero, c.valor.toBr(), c.historico,
                                      QString::number(c.movimento), formataData(c.vencimento)};
            for (int k = 0; k < 9; ++k) sgCheques->setItem(i, k, CelulaGrade(textos[k], k == 5));
        }
    }
    atualiza();
}

// Space on a grid without a current row passes -1, which is ignored here like any other row
// outside the list.
void TFrmTransfChequeContaCorrente::alterna(int linha)
{
    if (linha < 0 || linha >= int(m_marcados.size())) return;
    m_marcados[linha] = !m_marcados[linha];
    atualiza();
}

// Replaces every mark at once, so a selection made row by row is lost either way.
void TFrmTransfChequeContaCorrente::marcaTodos(bool marca)
{
    m_marcados.assign(m_cheques.size(), marca);
    atualiza();
}

// Recomputes from nothing on each change, so the total cannot drift from the marks: with 100,00
// and 50,00 marked and 30,00 not, it shows 150,00. OK is enabled by the presence of a mark, not by
// the total.
void TFrmTransfChequeContaCorrente::atualiza()
{
    Money total;
    bool algum = false;
    for (int i = 0; i < int(m_cheques.size()); ++i) {
        if (auto *item = sgCheques->item(i, ColMarca)) item->setText(m_marcados[i] ? QStringLiteral("✓") : QString());
        if (m_marcados[i]) {
            total += m_cheques[i].valor;
            algum = true;
        }
    }
    lbTotal->setText(QStringLiteral("Total de selecionados : ") + total.toBr());
    btGravar->setEnabled(algum);
}

// atualiza keeps the button disabled without a mark, so at least one cheque goes into the record.
// Cheques travel by movement code, not by row.
void TFrmTransfChequeContaCorrente::btOkClick()
{
    if (!Pergunta(QStringLiteral("Confirma transferência dos cheques selecionados ?"))) return;
    TransferenciaCheques t;
    for (int i = 0; i < int(m_cheques.size()); ++i)
        if (m_marcados[i]) t.cheques.push_back(m_cheques[i].movimento);
    t.contaOrigem = m_origem;
    t.destino = CodigoCombo(cbDestino);
    t.origemMov = m_tipo == 1 ? origem::ContaCorrente : origem::Caixa;
    t.descOrigem = m_descCta;
    t.descDestino = cbDestino->currentText();
    const Desfecho d = ComAguarde(48, [&] { return TransfereCheques(Dm(), t); });
    if (!Apresenta(d, this)) return;
    bConfirmou = true;
    accept();
}

}  // namespace velkor
