/*
 * Collects membership cards into a print list and sends the marked ones to ImprimeCartoes. A
 * contract is checked when its field is left, the include button then loads its cards, and double
 * click or Space marks rows. Grid row l and m_linhas[l] describe the same card, so both grow at
 * the end together and are emptied together by limpa. In batch mode dependants get no row: they
 * wait in m_dependentes and follow their holder when he is printed.
 */
#include "members/telas/frmimpcarterinha.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/forms/consultaf2.h"
#include "core/database/dm.h"
#include "core/shell/aparencia.h"
#include "members/buscasassociado.h"
#include "members/telas/consultasassociado.h"
#include "members/telas/frmavisoassociado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTableWidget>

namespace velkor {

namespace {
// The order must match the header labels and the textos array in btIncluirAssociadoClick. ColMarca
// holds "-" for a marked row and nothing otherwise.
enum ColunaCartao { ColMarca, ColContrato, ColNome, ColParentesco, ColNascimento };
}

TFrmImpCarterinha::TFrmImpCarterinha(QWidget *owner) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("TFrmImpCarterinha"));
    setWindowTitle(QStringLiteral("Carterinhas modelo Cartão"));
    // The layout is the second character of the parameter string, since mid counts from zero: "03"
    // gives 3. A shorter string or a non-digit there gives 0.
    m_leiaute = sessao().InfoEmp.Emp_Parametro.mid(1, 1).toInt();
    auto *form = new QFormLayout(corpo);
    cbTipo = new QComboBox(corpo);
    cbTipo->addItems({QStringLiteral("EM LOTE"), QStringLiteral("INDIVIDUAL")});
    form->addRow(QStringLiteral("Tipo"), cbTipo);
    cbImpressora = new QComboBox(corpo);
    if (m_leiaute != 1) {
        CarregaImpressoras(cbImpressora);
        // findText returns -1 when the user's saved printer is not in the list, which leaves the
        // combo with nothing selected instead of falling back to another printer.
        cbImpressora->setCurrentIndex(cbImpressora->findText(sessao().InfoUsuario.Usr_impCarterinha));
        form->addRow(QStringLiteral("Impressora"), cbImpressora);
    } else {
        // The combo is created even for layout 1 because btGravarClick reads its currentText in
        // every layout. Here it has no items, so that text is empty.
        cbImpressora->hide();
    }
    auto *linha = new QHBoxLayout;
    edAssociado = new QLineEdit(corpo);
    edAssociado->setObjectName(QStringLiteral("edAssociado"));
    edAssociado->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edAssociado));
    edAssociadoDesc = new QLineEdit(corpo);
    edAssociadoDesc->setReadOnly(true);
    btIncluirAssociado = new QPushButton(QStringLiteral("Incluir"), corpo);
    btIncluirAssociado->setToolTip(QStringLiteral("Incluir associado na lista."));
    btIncluirAssociado->setEnabled(false);
    linha->addWidget(edAssociado, 1);
    linha->addWidget(edAssociadoDesc, 3);
    linha->addWidget(btIncluirAssociado);
    form->addRow(QStringLiteral("Contrato"), linha);
    stContratos = new QTableWidget(0, 5, corpo);
    stContratos->setHorizontalHeaderLabels({QString(), QStringLiteral("Contrato"), QStringLiteral("Nome"),
                                            QStringLiteral("Parentesco"), QStringLiteral("Nascimento")});
    stContratos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stContratos->setSelectionBehavior(QAbstractItemView::SelectRows);
    stContratos->setColumnWidth(ColMarca, 20);
    stContratos->setColumnWidth(ColNome, 300);
    form->addRow(stContratos);
    cbImprimirVerso = new QCheckBox(QStringLiteral("Imprimir Verso"), corpo);
    cbImprimirVerso->setChecked(true);
    // Outside layout 3 the box is hidden but stays checked, so ImprimeCartoes still receives true
    // for it.
    cbImprimirVerso->setVisible(m_leiaute == 3);
    form->addRow(cbImprimirVerso);
    lbAndamento = new QLabel(corpo);
    form->addRow(lbAndamento);
    btGravar->setText(QStringLiteral("Imprimir"));
    btGravar->setEnabled(false);
    btCancelar->setText(QStringLiteral("Sair"));

    connect(edAssociado, &QLineEdit::editingFinished, this, &TFrmImpCarterinha::edAssociadoExit);
    connect(btIncluirAssociado, &QPushButton::clicked, this, &TFrmImpCarterinha::btIncluirAssociadoClick);
    connect(stContratos, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { alternaMarca(l); });
    // WidgetShortcut limits the key to the moments when the grid itself has the focus, so Space
    // keeps its normal use in the other controls. With no current row, currentRow gives -1, which
    // alternaMarca ignores.
    auto *espaco = new QShortcut(QKeySequence(Qt::Key_Space), stContratos, nullptr, nullptr, Qt::WidgetShortcut);
    connect(espaco, &QShortcut::activated, this, [this] { alternaMarca(stContratos->currentRow()); });
    // F2: the member lookup (kind 8)
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), edAssociado, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f2, &QShortcut::activated, this, [this] { ConsultaF2(8, edAssociado); });
    connect(btGravar, &QPushButton::clicked, this, &TFrmImpCarterinha::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // m_tipoAnterior is the last accepted type. The list has to be emptied on a change because the
    // type decides whether dependants were added as rows or set aside, and a list built under one
    // rule cannot be printed under the other.
    connect(cbTipo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i == m_tipoAnterior) return;
        if (stContratos->rowCount() > 0 && !Pergunta(QStringLiteral("Se trocar o tipo a seleção será apagada ?"))) {
            // Putting the old index back would emit currentIndexChanged again; the blocker keeps
            // this handler from being re-entered.
            const QSignalBlocker b(cbTipo);
            cbTipo->setCurrentIndex(m_tipoAnterior);
            return;
        }
        m_tipoAnterior = i;
        limpa();
    });
}

bool TFrmImpCarterinha::emLote() const { return cbTipo->currentIndex() == 0; }

void TFrmImpCarterinha::limpa()
{
    stContratos->setRowCount(0);
    m_linhas.clear();
    m_dependentes.clear();
    iQtdeSel = 0;
    lbAndamento->clear();
    btGravar->setEnabled(false);
    edAssociado->setFocus();
}

// The name and the include button are reset first, so every early return leaves a contract that
// cannot be included. Only one that gets past the situation check enables the button.
void TFrmImpCarterinha::edAssociadoExit()
{
    edAssociadoDesc->clear();
    btIncluirAssociado->setEnabled(false);
    const QString contrato = edAssociado->text().trimmed();
    if (contrato.isEmpty()) return;
    const qint64 codigo = AssociadoDoCampo(edAssociado);
    if (codigo <= 0) return;
    // A true result stops the contract here and sends the user back to the field.
    if (VerificaSituacaoAssociado(this, codigo)) {
        edAssociado->setFocus();
        return;
    }
    const auto cartoes = CarregaCartoes(Dm(), codigo);
    if (!cartoes.empty()) edAssociadoDesc->setText(cartoes.front().nome);
    btIncluirAssociado->setEnabled(true);
    btIncluirAssociado->setFocus();
}

// Adds one contract's cards to the list. The contract text is the duplicate key, compared with
// what earlier rows show in ColContrato.
void TFrmImpCarterinha::btIncluirAssociadoClick()
{
    const QString contrato = edAssociado->text().trimmed();
    for (int l = 0; l < stContratos->rowCount(); ++l)
        if (stContratos->item(l, ColContrato)->text() == contrato) {
            Mensagem(QStringLiteral("Esse associado já está na lista de impressão."), MsgInformacao);
            return;
        }
    const qint64 codigo = BuscaCodigoAssociado(contrato);
    // Each card is taken by copy because its contract is overwritten with the typed text, the same
    // text the duplicate check compares later.
    for (CartaoMembro c : CarregaCartoes(Dm(), codigo)) {
        c.contrato = contrato;
        ++iQtdeSel;
        // For a holder with two dependants, batch mode adds one row and two entries here, while
        // individual mode adds three rows. The key is pesCodigo, which btGravarClick looks up with
        // the holder's own pesCodigo.
        if (c.dependente && emLote()) {
            m_dependentes.emplace(c.pesCodigo, c);
            continue;
        }
        const int l = stContratos->rowCount();
        stContratos->insertRow(l);
        const QString textos[] = {QString(), c.contrato, c.nome, c.parentesco, c.nascimento};
        for (int k = 0; k < 5; ++k) stContratos->setItem(l, k, new QTableWidgetItem(textos[k]));
        // Pushed in the same pass that inserts the row at the end; skipping or reordering one of
        // the two would make btGravarClick print somebody else's card.
        m_linhas.push_back(c);
    }
    btGravar->setEnabled(iQtdeSel > 0);
    btIncluirAssociado->setEnabled(false);
    edAssociado->clear();
    edAssociadoDesc->clear();
    edAssociado->setFocus();
}

void TFrmImpCarterinha::alternaMarca(int linha)
{
    if (linha < 0 || linha >= stContratos->rowCount()) return;
    QTableWidgetItem *m = stContratos->item(linha, ColMarca);
    const bool marcada = m->text() == u"-";
    m->setText(marcada ? QString() : QStringLiteral("-"));
    iQtdeSel += marcada ? -1 : 1;
    btGravar->setEnabled(iQtdeSel > 0);
}

// Builds the card list from the marks in the grid, prints it and clears the list only on success.
void TFrmImpCarterinha::btGravarClick()
{
    std::vector<CartaoMembro> cartoes;
    for (int l = 0; l < stContratos->rowCount(); ++l) {
        if (stContratos->item(l, ColMarca)->text() != u"-") continue;
        const CartaoMembro &linha = m_linhas[size_t(l)];
        cartoes.push_back(linha);
        // An individual row, or a dependant's row, stands for itself. In batch mode a marked
        // holder also brings his waiting dependants right after him, so one mark with two
        // dependants yields three cards.
        if (!emLote() || linha.dependente) continue;
        auto [de, ate] = m_dependentes.equal_range(linha.pesCodigo);
        for (auto it = de; it != ate; ++it) {
            CartaoMembro d = it->second;
            // the raw card prints the holder's registration date on his dependants' cards too
            if (m_leiaute == 1) d.cadastro = linha.cadastro;
            cartoes.push_back(d);
        }
    }
    if (cartoes.empty()) {
        Mensagem(QStringLiteral("Para imprimir as carterinhas é necessário selecionar um associado ou dependente."),
                 MsgInformacao);
        stContratos->setFocus();
        return;
    }
    const Desfecho d = ImprimeCartoes(Dm(), m_leiaute, cartoes, cbImpressora->currentText(),
                                      cbImprimirVerso->isChecked(), [this](int n, int total) {
                                          lbAndamento->setText(QStringLiteral("Imprimindo %1 de %2").arg(n).arg(total));
                                          // repaint draws the label at once, whereas an ordinary
                                          // update would wait for the event loop to run again.
                                          lbAndamento->repaint();
                                      });
    // On failure the rows and marks stay as they were, so the user can try again without picking
    // the contracts anew.
    if (!d.ok()) {
        Mensagem(d.texto, d.caixa);
        return;
    }
    Mensagem(d.texto, MsgInformacao);
    limpa();
}

}  // namespace velkor
