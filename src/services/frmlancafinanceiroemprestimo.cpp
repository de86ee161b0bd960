/*
 * Lets the user build the instalments of a loan and post them as titles. The list m_parcelas is
 * the one working state: the automatic split, the manual entry and the deletion change it, and
 * each then calls mostraParcelas to redraw the grid and the sum from it. Nothing reaches the
 * database until btGravarClick copies the list and the typed value into a FinanceiroEmprestimo,
 * has it checked, asks, and hands it to LancaFinanceiroEmprestimo. The dialog closes as accepted
 * once that posting succeeds.
 */
#include "services/frmlancafinanceiroemprestimo.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/vinculos.h"
#include "core/shell/aparencia.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace velkor {

// The loan, the member and the name are kept as given for the posting; the value is just the
// starting text of edValorEmprestimo, which is read again from the field whenever it is needed.
TFrmLancaFinanceiroEmprestimo::TFrmLancaFinanceiroEmprestimo(QWidget *owner, Money valor, qint64 emprestimo,
                                                             qint64 membro, const QString &nome)
    : TFrmAuxPadrao(owner), m_emprestimo(emprestimo), m_membro(membro), m_nome(nome)
{
    setObjectName(QStringLiteral("FrmLancaFinanceiroEmprestimo"));
    setWindowTitle(constantes::TituloAplicacao);
    resize(520, 480);
    auto *raiz = new QVBoxLayout(corpo);
    pnTopo = new QWidget(corpo);
    pnTopo->setObjectName(QStringLiteral("pnTopoCaption"));
    pnTopo->setAutoFillBackground(true);
    auto *topo = new QHBoxLayout(pnTopo);
    lbTitulo = new QLabel(QStringLiteral("Lançar financeiro para ") + nome.trimmed(), pnTopo);
    lbTitulo->setObjectName(QStringLiteral("lbTopoCaption"));
    topo->addWidget(lbTitulo);
    raiz->addWidget(pnTopo);

    auto *campos = new QWidget(corpo);
    auto *g = new QGridLayout(campos);
    edValorEmprestimo = CriaEditDecimal(campos, QStringLiteral("edValorEmprestimo"));
    edPrimeiroVencimento = CriaData(campos, QStringLiteral("edPrimeiroVencimento"));
    edParcelas = CriaEditNumero(campos, QStringLiteral("edParcelas"), 3);
    btGerarParcelas = CriaBotao(campos, QStringLiteral("btGerarParcelas"), QStringLiteral("Gerar"));
    btGerarParcelas->setToolTip(QStringLiteral("Gerar parcelas automáticamente."));
    LinhaNaGrade(g, 0, {{QStringLiteral("Valor do emprestimo"), edValorEmprestimo}});
    LinhaNaGrade(g, 1, {{QStringLiteral("1º Vencimento"), edPrimeiroVencimento}, {QStringLiteral("Parcelas"), edParcelas}});
    g->addWidget(btGerarParcelas, 1, 4);
    edVencimento = CriaData(campos, QStringLiteral("edVencimento"));
    edValor = CriaEditDecimal(campos, QStringLiteral("edValor"));
    btIncluirParcela = CriaBotao(campos, QStringLiteral("btIncluirParcela"), QStringLiteral("Incluir"));
    btIncluirParcela->setToolTip(QStringLiteral("Incluir parcela."));
    LinhaNaGrade(g, 2, {{QStringLiteral("Vencimento"), edVencimento}, {QStringLiteral("Valor"), edValor}});
    g->addWidget(btIncluirParcela, 2, 4);
    grdParcelas = CriaGrade(campos, QStringLiteral("grdParcelas"),
                            {QStringLiteral("Parcela"), QStringLiteral("Vencimento"), QStringLiteral("Valor")},
                            {70, 110, 120});
    g->addWidget(grdParcelas, 3, 0, 1, 5);
    lbSoma = new QLabel(campos);
    lbSoma->setObjectName(QStringLiteral("lbSoma"));
    g->addWidget(lbSoma, 4, 0, 1, 5);
    raiz->addWidget(campos, 1);

    btGravar->setText(QStringLiteral("Gerar"));
    DefineTeclas(btGravar, btCancelar, true);
    connect(btGravar, &QPushButton::clicked, this, [this] { btGravarClick(); });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btGerarParcelas, &QPushButton::clicked, this, [this] { btGerarParcelasClick(); });
    connect(btIncluirParcela, &QPushButton::clicked, this, [this] { btIncluirParcelaClick(); });
    // The focus event of edValor has to pass through eventFilter, since that is where the missing
    // amount is proposed.
    edValor->installEventFilter(this);
    FormataPainelTopo(pnTopo, lbTitulo);

    edValorEmprestimo->setText(valor.toBr());
    // Comes last because it needs the grid and lbSoma to exist; with no instalments yet it shows
    // an empty grid and a zero sum.
    mostraParcelas();
}

// An empty or non-numeric count reads as 0, which the split refuses. The grid is redrawn before
// the outcome is shown, so it matches m_parcelas whether or not the split went through. After a
// refusal the focus goes to the due date if that is invalid, otherwise to the count.
void TFrmLancaFinanceiroEmprestimo::btGerarParcelasClick()
{
    const Desfecho d = GeraParcelasEmprestimo(LeValor(edValorEmprestimo), edParcelas->text().trimmed().toInt(),
                                              edPrimeiroVencimento->data(), m_parcelas);
    mostraParcelas();
    if (Apresenta(d, this)) return;
    if (edPrimeiroVencimento->data().isValid())
        edParcelas->setFocus();
    else
        edPrimeiroVencimento->setFocus();
}

// With a loan of 1.000,00 and lines adding up to 600,00, a zero field becomes 400,00. Lines above
// the loan's value give a negative figure, which btIncluirParcelaClick does not accept.
void TFrmLancaFinanceiroEmprestimo::edValorEnter()
{
    // What is typed is kept; an empty value gets what the lines still lack.
    if (LeValor(edValor).isZero()) edValor->setText((LeValor(edValorEmprestimo) - SomaParcelas(m_parcelas)).toBr());
}

// A value of zero or less, or an invalid date, leaves the list as it is without a message. New
// lines go to the end; they are not sorted by due date.
void TFrmLancaFinanceiroEmprestimo::btIncluirParcelaClick()
{
    const Money valor = LeValor(edValor);
    const QDate vencimento = edVencimento->data();
    if (valor <= Money() || !vencimento.isValid()) return;
    m_parcelas << LinhaParcela{vencimento, valor};
    mostraParcelas();
    // Zeroed before the focus returns, because edValorEnter fills the field just when it reads
    // zero: entering it then proposes what is still lacking, the new line already counted.
    edValor->setText(QStringLiteral("0,00"));
    edVencimento->clear();
    edValor->setFocus();
}

void TFrmLancaFinanceiroEmprestimo::ExcluiParcela()
{
    const int linha = grdParcelas->currentRow();
    // The grid's row number is the index in m_parcelas, since mostraParcelas fills both in step;
    // the current row is -1 when none is selected.
    if (m_parcelas.isEmpty() || linha < 0 || linha >= m_parcelas.size()) {
        Mensagem(QStringLiteral("Selecione um item para excluir."), MsgInformacao);
        return;
    }
    if (!Pergunta(QStringLiteral("Deseja excluir esse item ?"), constantes::TituloConfirmacao)) return;
    m_parcelas.removeAt(linha);
    mostraParcelas();
}

// Labels are rebuilt from position and count at each call, so deleting the second of three lines
// turns "03/03" into "02/02". The row count is set first because cells can be placed only in rows
// that exist.
void TFrmLancaFinanceiroEmprestimo::mostraParcelas()
{
    grdParcelas->setRowCount(int(m_parcelas.size()));
    for (int i = 0; i < m_parcelas.size(); ++i) {
        grdParcelas->setItem(i, 0, CelulaGrade(RotuloParcela(i + 1, int(m_parcelas.size()))));
        grdParcelas->setItem(i, 1, CelulaGrade(formataData(m_parcelas[i].vencimento)));
        grdParcelas->setItem(i, 2, CelulaGrade(m_parcelas[i].valor.toBr(), true));
    }
    lbSoma->setText(QStringLiteral("Total das parcelas: ") + SomaParcelas(m_parcelas).toBr());
}

void TFrmLancaFinanceiroEmprestimo::btGravarClick()
{
    FinanceiroEmprestimo f;
    f.emprestimo = m_emprestimo;
    f.membro = m_membro;
    f.nome = m_nome;
    f.valor = LeValor(edValorEmprestimo);
    f.linhas = m_parcelas;
    // Checked before the question, so the user is not asked to confirm something that would be
    // refused.
    const Desfecho conferido = ConfereFinanceiroEmprestimo(f);
    if (!Apresenta(conferido, this)) {
        edValor->setFocus();
        return;
    }
    if (!Pergunta(QStringLiteral("Deseja lançar o financeiro ?"), constantes::TituloConfirmacao)) return;
    // Disabled while the posting runs, as a second click could write a second series for the same
    // loan. The guard enables it again on every way out, including an exception.
    btGravar->setEnabled(false);
    const auto fim = qScopeGuard([this] { btGravar->setEnabled(true); });
    // On an error the dialog stays open with its lines, to try again.
    if (Apresenta(LancaFinanceiroEmprestimo(Dm(), f), this)) accept();
}

// Delete acts on the instalments just when the grid is the target; elsewhere, as in a text field,
// the key keeps its usual handling in the base form.
bool TFrmLancaFinanceiroEmprestimo::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (alvo == grdParcelas && e->key() == Qt::Key_Delete) {
        ExcluiParcela();
        return true;
    }
    return TFrmAuxPadrao::FormKeyDown(alvo, e);
}

// The event still goes on to the base form after the proposal is made, so edValor receives its
// focus normally.
bool TFrmLancaFinanceiroEmprestimo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edValor && evento->type() == QEvent::FocusIn) edValorEnter();
    return TFrmAuxPadrao::eventFilter(objeto, evento);
}

}  // namespace velkor
