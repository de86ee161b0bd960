/*
 * Edits one loan: a header with dates, contract and borrower, and a list of items kept in m_itens.
 * The grid and the total are redrawn from that list after each change, so the list, not the grid,
 * is what gets saved. The entry row either appends to the list or replaces the line held in
 * m_linhaAlterada. Carrega keeps the loaded record in m_lido, and Grava starts from it and
 * overwrites the items and the header fields the user altered.
 */
#include "services/telas/frmcademprestimo.h"

#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/vinculos.h"
#include "members/buscasassociado.h"
#include "members/telas/consultasassociado.h"
#include "services/telas/entradaitens.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

TFrmCadEmprestimo::TFrmCadEmprestimo(QWidget *owner) : TFrmCadPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadEmprestimo"));
    setWindowTitle(QStringLiteral("Cadastro de empréstimo"));
    resize(760, 480);
    auto *raiz = new QVBoxLayout(corpo);

    auto *cab = new QWidget(corpo);
    auto *g = new QGridLayout(cab);
    edCodigo = CriaEdit(cab, QStringLiteral("edCodigo"));
    SomenteLeitura(edCodigo);
    edData = CriaData(cab, QStringLiteral("edData"));
    edVencimento = CriaData(cab, QStringLiteral("edVencimento"));
    edContrato = new TCampoConsulta(cab, QStringLiteral("edContrato"), QStringLiteral("Associado"), 8);
    edContrato->btConsulta->setToolTip(QStringLiteral("Consulta associado."));
    cbAssociado = new TZNCombo(cab);
    cbAssociado->setObjectName(QStringLiteral("cbAssociado"));
    g->addWidget(new QLabel(QStringLiteral("Código"), cab), 0, 0);
    g->addWidget(edCodigo, 0, 1);
    g->addWidget(CriaRotulo(cab, QStringLiteral("Data"), edData), 0, 2);
    g->addWidget(edData, 0, 3);
    g->addWidget(CriaRotulo(cab, QStringLiteral("Vencimento"), edVencimento), 0, 4);
    g->addWidget(edVencimento, 0, 5);
    g->addWidget(CriaRotulo(cab, QStringLiteral("Contrato"), edContrato->edCodigo), 1, 0);
    g->addWidget(edContrato, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Associado"), cab), 1, 4);
    g->addWidget(cbAssociado, 1, 5);
    raiz->addWidget(cab);

    auto *pItens = new QWidget(corpo);
    auto *gi = new QGridLayout(pItens);
    // The 2 fixes the unit price at two decimals, both in the field and in the items read from it.
    m_entrada = CriaEntradaItens<2>(pItens, gi, QStringLiteral("ProdutoEmprestimo"), 17);
    edProduto = m_entrada.produto;
    edProduto->btConsulta->setToolTip(QStringLiteral("Consulta de produto/serviço."));
    edQtde = m_entrada.qtde;
    edUnitario = m_entrada.unitario;
    edTotalItem = m_entrada.total;
    btAdicionar = m_entrada.adicionar;
    grdItens = m_entrada.grade;
    edTotal = CriaEdit(pItens, QStringLiteral("edTotal"));
    SomenteLeitura(edTotal);
    LinhaNaGrade(gi, 2, {{QStringLiteral("Total"), edTotal}});
    raiz->addWidget(pItens, 1);

    connect(edContrato, &TCampoConsulta::conferido, this, [this] { edContratoExit(); });
    connect(edProduto, &TCampoConsulta::conferido, this, [this] { edProdutoExit(); });
    // textEdited fires for the user's typing but not for setText, so code that fills these fields
    // has to call RecalculaItem itself, as grdItensDblClick does.
    for (QLineEdit *e : {static_cast<QLineEdit *>(edQtde), static_cast<QLineEdit *>(edUnitario)})
        connect(e, &QLineEdit::textEdited, this, [this] { RecalculaItem(); });
    connect(edProduto->edCodigo, &QLineEdit::textEdited, this, [this] { RecalculaItem(); });
    connect(btAdicionar, &QPushButton::clicked, this, [this] { btAdicionarClick(); });
    connect(grdItens, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { grdItensDblClick(linha); });
    limpaEntrada();
    mostraItens();
}

// With m_linhaAlterada at -1 the next "Adicionar" appends; a valid row index there makes it
// replace that row.
void TFrmCadEmprestimo::limpaEntrada()
{
    m_entrada.limpa();
    m_linhaAlterada = -1;
}

// Resolves the contract to a member and fills the borrower list with the holder and his
// dependants. Runs when the lookup has checked the code, and from Carrega after the stored
// contract is set.
void TFrmCadEmprestimo::edContratoExit()
{
    const QString contrato = edContrato->edCodigo->text().trimmed();
    // Leaving the field without changing the contract keeps the borrower chosen.
    if (m_membro > 0 && contrato == m_contratoMembro && !edContrato->edDescricao->text().isEmpty()) return;
    // The old borrower goes before the new contract is looked up, so an empty or unknown contract
    // ends with member 0 and an empty list instead of the previous member's people.
    cbAssociado->clearCombo();
    m_membro = 0;
    m_contratoMembro.clear();
    if (contrato.isEmpty() || edContrato->edDescricao->text().isEmpty()) return;
    m_membro = BuscaCodigoAssociado(contrato);
    if (m_membro <= 0) return;
    // Remembered only once a member is found; after a failed search the early return above cannot
    // apply and the search runs again.
    m_contratoMembro = contrato;
    CarregaDependentesTitular(cbAssociado, m_membro, {});
    // While the form is not on screen, as a load may find it, the focus is left alone.
    if (isVisible()) cbAssociado->setFocus();
}

void TFrmCadEmprestimo::edProdutoExit()
{
    // A product for which no price comes back enters at zero, and the user can type one.
    m_entrada.produtoConferido([](qint64 produto) { return PrecoProdutoEmprestimo(Dm(), produto).value_or(Money()); });
}

void TFrmCadEmprestimo::RecalculaItem() { m_entrada.recalcula(); }

void TFrmCadEmprestimo::btAdicionarClick()
{
    const std::optional<ItemEmprestimo> item = m_entrada.itemConferido();
    // An item is built even with no product or with quantity zero, so both are tested here besides
    // the refused amounts.
    if (!item || !m_entrada.temProduto() || item->qtde <= Quantidade()) return;
    if (m_linhaAlterada >= 0 && m_linhaAlterada < m_itens.size()) {
        // The item built from the entry does not carry the stored line number, so it is saved
        // before the overwrite and put back after.
        const int numero = m_itens[m_linhaAlterada].linha;  // the line changed stays that line
        m_itens[m_linhaAlterada] = *item;
        m_itens[m_linhaAlterada].linha = numero;
    } else {
        m_itens << *item;
    }
    limpaEntrada();
    mostraItens();
    edProduto->edCodigo->setFocus();
}

// Brings a line back for change. It stays in the list until "Adicionar" replaces it, so leaving
// the change halfway loses nothing.
void TFrmCadEmprestimo::grdItensDblClick(int linha)
{
    if (!editando() || linha < 0 || linha >= m_itens.size()) return;
    m_entrada.mostra(m_itens[linha]);
    m_linhaAlterada = linha;
    // Filling the fields does not set the add button; this does.
    RecalculaItem();
    edQtde->setFocus();
}

void TFrmCadEmprestimo::ExcluiItem()
{
    const int linha = grdItens->currentRow();
    if (linha < 0 || linha >= m_itens.size()) {
        Mensagem(QStringLiteral("Selecione um item para excluir."), MsgInformacao);
        return;
    }
    if (!Pergunta(QStringLiteral("Deseja excluir esse item ?"), QStringLiteral("Confirmação"))) return;
    m_itens.removeAt(linha);
    if (m_linhaAlterada == linha) limpaEntrada();
    else if (m_linhaAlterada > linha) --m_linhaAlterada;
    mostraItens();
}

void TFrmCadEmprestimo::mostraItens()
{
    MostraItens(grdItens, m_itens);
    edTotal->setText(SomaItens(m_itens).toBr());
}

// Delete removes an item only when the grid is the target and the record is being edited;
// elsewhere the key goes on to the base form, so it still works inside a text field.
bool TFrmCadEmprestimo::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (e->key() == Qt::Key_Delete && editando() && alvo == grdItens) {
        ExcluiItem();
        return true;
    }
    return TFrmCadPadrao::FormKeyDown(alvo, e);
}

void TFrmCadEmprestimo::Carrega()
{
    const auto e = CarregaEmprestimo(Dm(), codigo());
    if (!e) return;
    edCodigo->setText(QString::number(e->codigo));
    MostraData(edData, e->data);
    MostraData(edVencimento, e->vencimento);
    edContrato->defineCodigo(e->contrato);
    // Called directly because the borrower list must be filled before the loop below can pick the
    // stored name in it.
    edContratoExit();
    for (int i = 0; i < cbAssociado->count(); ++i)
        if (cbAssociado->itemText(i).trimmed() == e->associado.trimmed()) cbAssociado->setCurrentIndex(i);
    m_itens = e->itens;
    m_lido = *e;
    mostraItens();
}

Desfecho TFrmCadEmprestimo::Grava()
{
    // The loan as loaded, with what the user changed on the screen.
    DadosEmprestimo e = m_lido;
    e.codigo = codigo();
    // Contract and borrower go together: altering either rewrites member, dependant and name from
    // the screen. With both untouched the loaded values stay, even if the stored name was not
    // found in the list.
    if (alterado(edContrato) || alterado(cbAssociado)) {
        e.membro = m_membro;
        // Vetor runs parallel to the list: index 2 takes the code in Vetor[2], while index 0, or
        // no choice at all, gives dependant 0.
        const int i = cbAssociado->currentIndex();
        // The holder comes first, under his member code: he is dependant 0.
        e.dependente = i > 0 && i < cbAssociado->Vetor.size() ? cbAssociado->Vetor[i].toInt() : 0;
        e.associado = i >= 0 ? cbAssociado->currentText() : QString();
    }
    if (alterado(edData)) e.data = edData->data();
    if (alterado(edVencimento)) e.vencimento = edVencimento->data();
    e.itens = m_itens;
    const Desfecho d = GravaEmprestimo(Dm(), modo(), e);
    // The code is taken over only after a successful save; a failed one leaves the form's code and
    // items as they were, ready for another try.
    if (d.ok()) DefineCodigo(e.codigo);
    return d;
}

// A new loan opens with today's date and the due date derived from it, at the contract field; the
// other modes keep the loaded dates and start at the date.
void TFrmCadEmprestimo::Prepara()
{
    if (modo() == ModoCadastro::Inclusao) {
        const QDate hoje = QDate::currentDate();
        MostraData(edData, hoje);
        MostraData(edVencimento, VencimentoEmprestimo(hoje));
        edContrato->edCodigo->setFocus();
        return;
    }
    if (modo() == ModoCadastro::Leitura) btAdicionar->setEnabled(false);
    edData->setFocus();
}

}  // namespace velkor
