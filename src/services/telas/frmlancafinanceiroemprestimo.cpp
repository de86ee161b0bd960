/*
 * Dialog that cuts a loan value into dated instalments and writes them for the member. Lines reach
 * the shared EntradaParcelas either in bulk from btGerarParcelasClick() or through
 * btIncluirParcelaClick(), and both ways end in the same list. btGravarClick() takes that list,
 * has the whole entry checked, asks for confirmation and writes it; the dialog is accepted only
 * when the write succeeds. The loan, the member and the name are fixed at construction, while the
 * value starts from the caller's and is read again from its field at each use.
 */
#include "services/telas/frmlancafinanceiroemprestimo.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/vinculos.h"
#include "core/shell/aparencia.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace velkor {

TFrmLancaFinanceiroEmprestimo::TFrmLancaFinanceiroEmprestimo(QWidget *owner, Money valor, qint64 emprestimo,
                                                             qint64 membro, const QString &nome)
    : TFrmAuxPadrao(owner), m_emprestimo(emprestimo), m_membro(membro), m_nome(nome)
{
    setObjectName(QStringLiteral("FrmLancaFinanceiroEmprestimo"));
    setWindowTitle(constantes::TituloAplicacao);
    resize(520, 480);
    auto *raiz = new QVBoxLayout(corpo);
    raiz->addWidget(CriaPainelTitulo(corpo, QStringLiteral("Lançar financeiro para ") + nome.trimmed(), &lbTitulo));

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
                            {QStringLiteral("Vencimento"), QStringLiteral("Valor")}, {110, 120});
    g->addWidget(grdParcelas, 3, 0, 1, 5);
    lbSoma = new QLabel(campos);
    lbSoma->setObjectName(QStringLiteral("lbSoma"));
    g->addWidget(lbSoma, 4, 0, 1, 5);
    raiz->addWidget(campos, 1);
    // Needs the grid, the two edits and the sum label, so it is built after them. From here on the
    // lines are reached through this object: generating, including, excluding and saving all go by
    // way of it.
    m_parcelas = std::make_unique<EntradaParcelas>(
        grdParcelas, edVencimento, edValor, lbSoma,
        EntradaParcelas::Textos{QStringLiteral("Selecione um item para excluir."),
                                QStringLiteral("Deseja excluir esse item ?"), QStringLiteral("Total das parcelas: ")});

    btGravar->setText(QStringLiteral("Gerar"));
    DefineTeclas(btGravar, btCancelar, true);
    connect(btGravar, &QPushButton::clicked, this, [this] { btGravarClick(); });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btGerarParcelas, &QPushButton::clicked, this, [this] { btGerarParcelasClick(); });
    connect(btIncluirParcela, &QPushButton::clicked, this, [this] { btIncluirParcelaClick(); });
    // The loan value is read inside the function instead of being copied here, so the proposal
    // follows the field if it is edited later. It also lets this line stand before the field gets
    // its text below.
    m_parcelas->propoeAoEntrar([this] { return LeValor(edValorEmprestimo); });

    edValorEmprestimo->setText(valor.toBr());
}

void TFrmLancaFinanceiroEmprestimo::btGerarParcelasClick()
{
    // A first due date its field refuses is named, never taken as none.
    if (!ConfereValor(edValorEmprestimo) || !ConfereValor(edPrimeiroVencimento)) return;
    QList<LinhaParcela> linhas;
    // A blank or non-numeric count becomes 0 in toInt() and goes to the split as such.
    const Desfecho d = GeraParcelasEmprestimo(LeValorConferido(edValorEmprestimo), edParcelas->text().trimmed().toInt(),
                                              edPrimeiroVencimento->data(), linhas);
    // Done before the outcome is looked at: a failed split also replaces the earlier lines, with
    // whatever it left in linhas, which starts empty.
    m_parcelas->define(linhas);
    if (Apresenta(d, this)) return;
    // After a failure the focus goes where a correction is likelier: to the count when the date is
    // valid, otherwise to the date itself.
    if (edPrimeiroVencimento->data().isValid())
        edParcelas->setFocus();
    else
        edPrimeiroVencimento->setFocus();
}

void TFrmLancaFinanceiroEmprestimo::edValorEnter() { m_parcelas->propoeValor(LeValor(edValorEmprestimo)); }

void TFrmLancaFinanceiroEmprestimo::btIncluirParcelaClick() { m_parcelas->inclui(); }

void TFrmLancaFinanceiroEmprestimo::ExcluiParcela() { m_parcelas->exclui(); }

void TFrmLancaFinanceiroEmprestimo::btGravarClick()
{
    // Must come first, because LeValorConferido() below is used here on values that have passed
    // their check, as in btGerarParcelasClick().
    if (!ConfereValores(this)) return;
    FinanceiroEmprestimo f;
    f.emprestimo = m_emprestimo;
    f.membro = m_membro;
    f.nome = m_nome;
    f.valor = LeValorConferido(edValorEmprestimo);
    f.linhas = m_parcelas->linhas();
    // Checked before the question, so the user is not asked to confirm an entry that is then
    // refused. A refusal puts the focus on the instalment value, ready to enter another line.
    const Desfecho conferido = ConfereFinanceiroEmprestimo(f);
    if (!Apresenta(conferido, this)) {
        edValor->setFocus();
        return;
    }
    if (!Pergunta(QStringLiteral("Deseja lançar o financeiro ?"), constantes::TituloConfirmacao)) return;
    btGravar->setEnabled(false);
    // The guard comes after the question because the earlier exits have not disabled the button
    // yet.
    const auto fim = qScopeGuard([this] { btGravar->setEnabled(true); });
    // On an error the dialog stays open with its lines, to try again.
    if (Apresenta(LancaFinanceiroEmprestimo(Dm(), f), this)) accept();
}

bool TFrmLancaFinanceiroEmprestimo::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    // Delete removes a line only when the grid has the key; in the edits it goes on to the base,
    // so erasing text does not drop an instalment. Returning true marks the key as handled.
    if (alvo == grdParcelas && e->key() == Qt::Key_Delete) {
        ExcluiParcela();
        return true;
    }
    return TFrmAuxPadrao::FormKeyDown(alvo, e);
}

}  // namespace velkor
