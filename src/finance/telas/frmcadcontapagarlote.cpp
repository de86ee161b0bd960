/*
 * Enters several payables at once, one per supplier line, under shared instalments, document,
 * account, dates and company. Each supplier confirmed with a value becomes a line of m_linhas,
 * which also takes the supplier's linked cost centre and a history text. The grid and the total
 * are only a picture of that list, redrawn by atualizaGrade after each change. Grava joins the
 * shared fields with the lines and hands the whole batch over in one call.
 */
#include "finance/telas/frmcadcontapagarlote.h"

#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/memoformatado.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/database/listagem.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/vinculos.h"
#include "core/shell/aguarde.h"
#include "core/shell/teclado.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
constexpr int MarcaGradeFornecedores = 10;  // the mandatory check's line for an empty list
}  // namespace

TFrmCadContaPagarLote::TFrmCadContaPagarLote(QWidget *owner) : TFrmCadPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadContaPagarLote"));
    setWindowTitle(QStringLiteral("Cadastro de contas a pagar em lote"));
    resize(720, 600);
    auto *g = new QGridLayout(corpo);

    edParcela = CriaEditMascara(corpo, QStringLiteral("edParcela"), QStringLiteral("99/99"));
    edParcela->setText(QStringLiteral("01/01"));
    edDocumento = CriaEdit(corpo, QStringLiteral("edDocumento"), 20, true);
    cbEmpresa = new TZNCombo(corpo);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    CarregaEmpresas(cbEmpresa);
    edFornecedor = new TCampoConsulta(corpo, QStringLiteral("edFornecedor"), QStringLiteral("Fornecedor"), 9);
    edFornecedor->btConsulta->setToolTip(QStringLiteral("Consulta fornecedor"));
    edPlanoConta = new TCampoConsulta(corpo, QStringLiteral("edPlanoConta"), QStringLiteral("PlanoConta"), 2);
    edEmissao = CriaData(corpo, QStringLiteral("edEmissao"));
    edVencimento = CriaData(corpo, QStringLiteral("edVencimento"));
    edValor = CriaEditDecimal(corpo, QStringLiteral("edValor"));
    mmHistorico = new TMemoFormatado(corpo);
    mmHistorico->setObjectName(QStringLiteral("mmHistorico"));
    mmHistorico->TextoMaiusculo = true;
    mmHistorico->setMaximumHeight(80);
    btIncluirFornecedor = new QToolButton(corpo);
    btIncluirFornecedor->setObjectName(QStringLiteral("btIncluirFornecedor"));
    btIncluirFornecedor->setText(QStringLiteral("Incluir"));
    btIncluirFornecedor->setToolTip(QStringLiteral("Incluir fornecedor na lista."));
    // Hidden: supplier code, history, cost centre.
    sgFornecedores = CriaGrade(corpo, QStringLiteral("sgFornecedores"),
                                         {QStringLiteral("Fornecedor"), QStringLiteral("Valor"), {}, {}, {}}, {300, 140, 0, 0, 0});
    DefineTag(sgFornecedores, MarcaGradeFornecedores);
    lbTotal = new QLabel(corpo);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));

    int linha = 0;
    LinhaNaGrade(g, linha++, {{QStringLiteral("Parcela"), edParcela}, {QStringLiteral("Documento"), edDocumento}});
    RotuloNaGrade(g, linha++, 0, QStringLiteral("Empresa"), cbEmpresa, 3);
    g->addWidget(CriaRotulo(corpo, QStringLiteral("P.Contas"), edPlanoConta->edCodigo, true), linha, 0);
    g->addWidget(edPlanoConta, linha++, 1, 1, 3);
    g->addWidget(CriaRotulo(corpo, QStringLiteral("Emissão"), edEmissao, true), linha, 0);
    g->addWidget(edEmissao, linha, 1);
    g->addWidget(CriaRotulo(corpo, QStringLiteral("Vencimento"), edVencimento, true), linha, 2);
    g->addWidget(edVencimento, linha++, 3);
    RotuloNaGrade(g, linha++, 0, QStringLiteral("Histórico"), mmHistorico, 3);
    g->addWidget(CriaRotulo(corpo, QStringLiteral("Fornecedor"), edFornecedor->edCodigo, false), linha, 0);
    g->addWidget(edFornecedor, linha++, 1, 1, 3);
    RotuloNaGrade(g, linha, 0, QStringLiteral("Valor"), edValor);
    g->addWidget(btIncluirFornecedor, linha++, 2);
    g->addWidget(sgFornecedores, linha++, 0, 1, 4);
    g->addWidget(lbTotal, linha++, 0, 1, 4, Qt::AlignRight);

    connect(btIncluirFornecedor, &QToolButton::clicked, this, &TFrmCadContaPagarLote::btIncluirFornecedorClick);
    // Draws the blank first row and a zero total before any supplier is added.
    atualizaGrade();
}

void TFrmCadContaPagarLote::Prepara()
{
    MostraData(edEmissao, QDate::currentDate());
    edParcela->setFocus();
}

void TFrmCadContaPagarLote::atualizaGrade()
{
    // An empty list still shows one row, whose cells are blanked first so the last deleted
    // supplier does not stay visible. Row i of the grid is line i of m_linhas, and deletion
    // depends on that match.
    sgFornecedores->setRowCount(std::max<int>(1, int(m_linhas.size())));
    for (int c = 0; c < 5; ++c) sgFornecedores->setItem(0, c, new QTableWidgetItem);
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const LinhaLote &l = m_linhas[i];
        // The order must follow the columns given to CriaGrade, including the three of zero width;
        // index 1 is the value, the one flagged differently below.
        const QString celulas[] = {l.nome, l.valor.toBr(), QString::number(l.fornecedor), l.historico,
                                   QString::number(l.centroCusto)};
        for (int c = 0; c < 5; ++c) sgFornecedores->setItem(i, c, CelulaGrade(celulas[c], c == 1));
    }
    lbTotal->setText(QStringLiteral("Total : ") + TotalLote(m_linhas).toBr());
}

void TFrmCadContaPagarLote::btIncluirFornecedorClick()
{
    const QString codigo = edFornecedor->edCodigo->text().trimmed();
    // Confirming with no supplier code is taken as the end of the typing: the focus moves on to
    // the list and no message appears.
    if (codigo.isEmpty()) {
        sgFornecedores->setFocus();
        return;
    }
    // Looks up the cost centre linked to the supplier by the supplier's code. A supplier found
    // with no centre, or with 0, is refused with a message, since each line has to carry its
    // centre; a code not found is dealt with further down.
    const ResultadoBusca centro = BuscaDescricao(QStringLiteral("CentroCustoFornecedor"), codigo);
    if (centro.achou && centro.texto.trimmed().toLongLong() <= 0) {
        Mensagem(QStringLiteral("Esse fornecedor não possui centro de custo vinculado, por favor verifique."), MsgInformacao);
        return;
    }
    // Comes before the reading, so LeValorConferido works on text already checked.
    if (!ConfereValor(edValor)) return;
    const Money valor = LeValorConferido(edValor);
    if (!centro.achou || edFornecedor->edDescricao->text().isEmpty() || valor <= Money()) {
        btGravar->setEnabled(true);
        return;
    }
    // The history is composed now from the memo, the document and the supplier's name, and stored
    // in the line. Changing the memo or the document later affects only lines added afterwards.
    // Lines are not merged: the same supplier entered with 100,00 and then 50,00 gives two lines
    // and adds 150,00 to the total.
    m_linhas.push_back({edFornecedor->codigo(), edFornecedor->edDescricao->text(), valor,
                        HistoricoLinhaLote(mmHistorico->toPlainText(), edDocumento->text(),
                                           edFornecedor->edDescricao->text()),
                        centro.texto.trimmed().toLongLong()});
    // Only the supplier and the value are emptied; the memo and the shared fields stay for the
    // next line, and the focus returns to the supplier code.
    edValor->setText(QStringLiteral("0,00"));
    edFornecedor->limpa();
    atualizaGrade();
    edFornecedor->edCodigo->setFocus();
}

void TFrmCadContaPagarLote::ExcluiFornecedor(int linha)
{
    // Tested before the row, because the blank row of an empty list can be the current one and
    // would otherwise be ignored without a word.
    if (m_linhas.empty()) {
        Mensagem(QStringLiteral("Não existe fornecedor em sua lista para excluir."), MsgInformacao);
        edFornecedor->edCodigo->setFocus();
        return;
    }
    // currentRow() is -1 when no cell is current; such a row is dropped before the user is asked
    // anything.
    if (linha < 0 || linha >= int(m_linhas.size())) return;
    if (!Pergunta(QStringLiteral("Deseja realmente excluir esse registro ?"))) return;
    m_linhas.erase(m_linhas.begin() + linha);
    atualizaGrade();
}

// Delete acts on the list only when the grid receives it. Returning true marks the key as handled,
// so the base class does not see it; every other case is passed on.
bool TFrmCadContaPagarLote::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (alvo == sgFornecedores && e->key() == Qt::Key_Delete) {
        ExcluiFornecedor(sgFornecedores->currentRow());
        return true;
    }
    return TFrmCadPadrao::FormKeyDown(alvo, e);
}

Desfecho TFrmCadContaPagarLote::Grava()
{
    LoteContasPagar lote;
    lote.parcelas = edParcela->displayText();
    lote.documento = edDocumento->text();
    lote.planoConta = edPlanoConta->codigo();
    lote.emissao = LeData(edEmissao);
    lote.vencimento = LeData(edVencimento);
    // With nothing selected the batch goes with company 0.
    lote.empresa = cbEmpresa->currentIndex() >= 0 ? cbEmpresa->Vetor.value(cbEmpresa->currentIndex()).toInt() : 0;
    // A copy, so the list on the screen is still there if the save fails. Only confirmed lines go:
    // a supplier or value left in the fields is not read here.
    lote.linhas = m_linhas;
    // The lambda refers to the local lote, which is valid because its result is returned by this
    // same call, before the method ends.
    return ComAguarde(46, [&] { return IncluiLote(Dm(), lote); });
}

}  // namespace velkor
