/*
 * Replaces chosen open titles of one contract with a new set of instalments. A search fills
 * m_posicao and the grid row for row, marks select titles, and pedido() rebuilds the request from
 * the widgets whenever it is needed. The preview proposes instalments that the user may edit, and
 * saving reads them back from that grid. A change of selection, discount, instalment count or
 * first due date goes through invalidaPrevia, so a preview cannot outlive the figures it was built
 * from. A second, read-only dialog lists the titles behind an earlier renegotiation.
 */
#include "members/telas/frmrenegociacaotitulos.h"

#include "core/components/criacampos.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/consultaf2.h"
#include "core/forms/vinculos.h"
#include "core/shell/aguarde.h"
#include "core/shell/aparencia.h"
#include "members/buscasassociado.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
// The titles grid's columns (prefixed: the unity build puts this file beside other grids' column names).
enum ColunaTitulo { TitMarca, TitDocumento, TitPcl, TitVencimento, TitValor, TitPago, TitPendente, TitMulta, TitJuros,
                    // The order must match both the header list of stTitulos and the celulas list
                    // in btBuscarClick. TitColunas comes last, so its value is the number of
                    // columns, 16.
                    TitTotal, TitDias, TitSerie, TitParcela, TitOrigem, TitNossoNumero, TitIcone, TitColunas };

QLineEdit *leitura(QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    SomenteLeitura(e);
    return e;
}
}  // namespace

TFrmRenegociacaoTitulos::TFrmRenegociacaoTitulos(QWidget *owner) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRenegociacaoTitulos"));
    setWindowTitle(QStringLiteral("Renegociação de títulos"));
    setModal(true);
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(CriaPainelTitulo(corpo, QStringLiteral("Renegociação de títulos")));

    edPessoa = new TZNEdit(corpo);
    edPessoa->setObjectName(QStringLiteral("edPessoa"));
    edPessoa->SomenteNumero = true;
    edPessoa->BloqueiaVirgula = true;
    btConPessoa = new QPushButton(QStringLiteral("..."), corpo);
    btConPessoa->setAutoDefault(false);
    // Clicking the lookup button does not itself take the focus from edPessoa, so the field is not
    // treated as finished before the lookup opens.
    btConPessoa->setFocusPolicy(Qt::NoFocus);
    edPessoa->btConsulta = btConPessoa;
    edPessoaDesc = leitura(corpo);
    btBuscar = new QPushButton(QStringLiteral("Buscar"), corpo);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Contrato"), corpo));
    linha->addWidget(edPessoa, 1);
    linha->addWidget(btConPessoa);
    linha->addWidget(edPessoaDesc, 3);
    linha->addWidget(btBuscar);
    layout->addLayout(linha);

    auto *posicao = new QGroupBox(QStringLiteral("Posição dos títulos"), corpo);
    auto *lp = new QHBoxLayout(posicao);
    edAberto = leitura(posicao);
    edPagos = leitura(posicao);
    edAtraso = leitura(posicao);
    edMedio = leitura(posicao);
    for (auto [rotulo, e] : {std::pair{"Em aberto", edAberto}, {"Pagos", edPagos}, {"Em atraso", edAtraso},
                             {"Atraso médio", edMedio}}) {
        // The labels are plain char literals with accents, such as "Atraso médio", so they have to
        // be decoded as UTF-8.
        lp->addWidget(new QLabel(QString::fromUtf8(rotulo), posicao));
        lp->addWidget(e);
    }
    layout->addWidget(posicao);

    stTitulos = CriaGrade(corpo, QStringLiteral("stTitulos"), {QString(), QStringLiteral("Documento"), QStringLiteral("Pcl"),
                                          QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Pago"),
                                          QStringLiteral("Pendente"), QStringLiteral("Multa"), QStringLiteral("Juros"),
                                          QStringLiteral("Total"), QStringLiteral("Dias atraso"), QString(), QString(),
                                          QString(), QStringLiteral("Nosso Nº"), QString()},
                          {});
    // These columns carry the title's keys for display purposes only; pedido and btOrigemClick
    // take the same values from m_posicao by row index.
    for (int c : {TitSerie, TitParcela, TitOrigem}) stTitulos->setColumnHidden(c, true);
    layout->addWidget(stTitulos, 1);

    auto *negociacao = new QGroupBox(QStringLiteral("Negociação"), corpo);
    auto *ln = new QGridLayout(negociacao);
    edQtdeSel = leitura(negociacao);
    edTotSel = leitura(negociacao);
    edDesconto = new TZNEdit(negociacao);
    edDesconto->setObjectName(QStringLiteral("edDesconto"));
    edDesconto->SomenteNumero = true;
    edDesconto->FormataDec = true;
    edDesconto->QtdeCasaDec = 2;
    edDesconto->AceitaVazio = true;
    edTotGeral = leitura(negociacao);
    edParcela = new TZNEdit(negociacao);
    edParcela->setObjectName(QStringLiteral("edParcela"));
    edParcela->SomenteNumero = true;
    edParcela->BloqueiaVirgula = true;
    edVencimento = new TData(negociacao);
    edVencimento->setObjectName(QStringLiteral("edVencimento"));
    BitBtn1 = new QPushButton(QStringLiteral("Prévia"), negociacao);
    // Each pair takes one grid column, label in row 0 and field in row 1. The six pairs fill
    // columns 0 to 5, which leaves col at 6 for the preview button.
    const std::pair<const char *, QWidget *> campos[] = {
        {"Selecionadas", edQtdeSel}, {"Vlr. Títulos", edTotSel}, {"Desconto", edDesconto},
        {"Valor Total", edTotGeral}, {"Parcelas", edParcela},    {"1º Vencimento", edVencimento}};
    int col = 0;
    for (const auto &[rotulo, w] : campos) {
        ln->addWidget(new QLabel(QString::fromUtf8(rotulo), negociacao), 0, col);
        ln->addWidget(w, 1, col++);
    }
    ln->addWidget(BitBtn1, 1, col);
    layout->addWidget(negociacao);

    auto *totais = new QGroupBox(QStringLiteral("Total / Multa e juros"), corpo);
    auto *lt = new QHBoxLayout(totais);
    edSubTotal = leitura(totais);
    edTotal = leitura(totais);
    lt->addWidget(new QLabel(QStringLiteral("Valor"), totais));
    lt->addWidget(edSubTotal);
    lt->addWidget(new QLabel(QStringLiteral("Total"), totais));
    lt->addWidget(edTotal);
    layout->addWidget(totais);

    pnPrevia = new QWidget(corpo);
    pnPrevia->setObjectName(QStringLiteral("pnPrevia"));
    auto *lprev = new QVBoxLayout(pnPrevia);
    Label15 = new QLabel(pnPrevia);
    Label20 = new QLabel(pnPrevia);
    Label21 = new QLabel(pnPrevia);
    auto *resumo = new QFormLayout;
    resumo->addRow(QStringLiteral("Total  : "), Label15);
    resumo->addRow(QStringLiteral("Desconto : "), Label20);
    resumo->addRow(QStringLiteral("Saldo :"), Label21);
    lprev->addLayout(resumo);
    dbgDesmembramento = new QTableWidget(pnPrevia);
    dbgDesmembramento->setObjectName(QStringLiteral("dbgDesmembramento"));
    dbgDesmembramento->setColumnCount(3);
    dbgDesmembramento->setHorizontalHeaderLabels(
        {QStringLiteral("PARCELA"), QStringLiteral("VALOR"), QStringLiteral("VENCIMENTO")});
    lprev->addWidget(dbgDesmembramento);
    Button1 = new QPushButton(QStringLiteral("OK"), pnPrevia);
    lprev->addWidget(Button1);
    pnPrevia->hide();
    layout->addWidget(pnPrevia, 1);

    btGravar->setText(QStringLiteral("Gerar"));
    btCancelar->setText(QStringLiteral("Sair"));
    btOrigem = new QPushButton(QStringLiteral("Origem"), this);
    // The button starts as a child of the dialog and moves next to btGravar only if that button's
    // parent has a layout to receive it.
    if (auto *barra = btGravar->parentWidget(); barra && barra->layout()) barra->layout()->addWidget(btOrigem);
    resize(980, 640);

    // Text set by code does not emit editingFinished, so the name is looked up explicitly after
    // the lookup returns.
    connect(btConPessoa, &QPushButton::clicked, this, [this] {
        ConsultaF2(8, edPessoa);
        edPessoaExit();
    });
    connect(edPessoa, &QLineEdit::editingFinished, this, &TFrmRenegociacaoTitulos::edPessoaExit);
    connect(btBuscar, &QPushButton::clicked, this, &TFrmRenegociacaoTitulos::btBuscarClick);
    connect(stTitulos, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { alterna(l); });
    stTitulos->installEventFilter(this);
    // textEdited fires only for typing, so clearing the discount from code does not recalculate
    // anything and the callers do that themselves. The next two fields use textChanged, so values
    // set by code also discard the preview.
    connect(edDesconto, &QLineEdit::textEdited, this, [this] { atualizaSelecao(); });
    connect(edParcela, &QLineEdit::textChanged, this, [this] { invalidaPrevia(); });
    connect(edVencimento, &QLineEdit::textChanged, this, [this] { invalidaPrevia(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmRenegociacaoTitulos::BitBtn1Click);
    connect(Button1, &QPushButton::clicked, this, &TFrmRenegociacaoTitulos::Button1Click);
    connect(btGravar, &QPushButton::clicked, this, &TFrmRenegociacaoTitulos::btGravarClick);
    connect(btOrigem, &QPushButton::clicked, this, &TFrmRenegociacaoTitulos::btOrigemClick);
    // Drops the connections already made from this button to the dialog, so that a click runs
    // btCancelarClick alone and its question cannot be bypassed by an earlier handler.
    disconnect(btCancelar, nullptr, this, nullptr);
    connect(btCancelar, &QPushButton::clicked, this, &TFrmRenegociacaoTitulos::btCancelarClick);
}

// Space in the titles grid toggles the current row. Returning true consumes the key, so the table
// does not also apply its own selection behaviour to it.
bool TFrmRenegociacaoTitulos::eventFilter(QObject *alvo, QEvent *e)
{
    if (alvo == stTitulos && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space) {
        alterna(stTitulos->currentRow());
        return true;
    }
    return TFrmAuxPadrao::eventFilter(alvo, e);
}

// A contract that is not found leaves the description empty, and btBuscarClick takes an empty
// description to mean that no client was chosen.
void TFrmRenegociacaoTitulos::edPessoaExit()
{
    const DadosAssociado d = BuscaDadosAssociado(edPessoa->text().trimmed());
    edPessoaDesc->setText(d.achou ? d.campos.value(1) : QString());
}

// Loads the open titles of the contract. Preview, grid, position and discount are cleared before
// the checks, so an early return leaves nothing that could be marked or saved. btGravarClick also
// calls it to refresh the list after saving.
void TFrmRenegociacaoTitulos::btBuscarClick()
{
    invalidaPrevia();
    stTitulos->setRowCount(0);
    m_posicao = {};
    edDesconto->clear();
    if (edPessoaDesc->text().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Selecione o cliente para listar os títulos pendentes."), MsgInformacao);
        edPessoa->setFocus();
        return;
    }
    m_membro = BuscaCodigoAssociado(edPessoa->text().trimmed());
    MostraAguarde(1);
    m_posicao = BuscaTitulosRenegociacao(Dm(), m_membro, QDate::currentDate());
    FechaAguarde();
    if (m_posicao.titulos.isEmpty()) {
        Mensagem(QStringLiteral("Esse cliente não possui titulos pendentes."), MsgInformacao);
        edPessoa->setFocus();
        return;
    }
    // From here the grid must get one complete row per title before atualizaSelecao runs, because
    // pedido reads the mark cell of every title in m_posicao without testing for a missing item.
    stTitulos->setRowCount(int(m_posicao.titulos.size()));
    for (int i = 0; i < m_posicao.titulos.size(); ++i) {
        const TituloAberto &t = m_posicao.titulos.at(i);
        // Fine and interest are always written as 0,00 and the total repeats the pending amount,
        // which is also the only amount pedido adds up.
        const QStringList celulas = {QString(), t.documento, t.rotulo, formataData(t.vencimento), t.valor.toBr(),
                                     t.pago.toBr(), t.pendente.toBr(), QStringLiteral("0,00"), QStringLiteral("0,00"),
                                     t.pendente.toBr(), QString::number(t.diasAtraso), QString::number(t.serie),
                                     QString::number(t.parcela), QString::number(t.origem), t.nossoNumero,
                                     t.origem == constantes::origem::Renegociacao ? QStringLiteral("R") : QString()};
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas.at(c));
            // The reason a title cannot be renegotiated shows on every cell of its row; an empty
            // reason gives no tooltip.
            item->setToolTip(t.recusa);
            stTitulos->setItem(i, c, item);
        }
    }
    edAberto->setText(QString::number(m_posicao.titulos.size()));
    edPagos->setText(QString::number(m_posicao.pagos));
    edAtraso->setText(QString::number(m_posicao.atrasados));
    edMedio->setText(QString::number(m_posicao.mediaDias) + QStringLiteral(" dias "));
    edSubTotal->setText(m_posicao.pendente.toBr());
    edTotal->setText(m_posicao.pendente.toBr());
    edParcela->setText(QStringLiteral("0"));
    edVencimento->clear();
    atualizaSelecao();
    stTitulos->setFocus();
}

// Marks or unmarks one title. The row is checked against m_posicao, which also covers the -1 that
// Space passes when no row is current.
void TFrmRenegociacaoTitulos::alterna(int linha)
{
    if (linha < 0 || linha >= m_posicao.titulos.size()) return;
    QTableWidgetItem *marca = stTitulos->item(linha, TitMarca);
    const bool marcar = marca->text().isEmpty();
    // The refusal is tested only when marking. A refused title stays unmarked and the current
    // preview and discount are left alone.
    if (marcar && !m_posicao.titulos.at(linha).recusa.isEmpty()) {
        Mensagem(m_posicao.titulos.at(linha).recusa, MsgAlerta);
        return;
    }
    marca->setText(marcar ? QStringLiteral("-") : QString());
    if (marcar && !m_posicao.titulos.at(linha).nossoNumero.trimmed().isEmpty())
        Mensagem(QStringLiteral("Esse título é um boleto, tenha certeza que o mesmo não tenha mais validade e/ou caso "
                                "tenha sido registrado que o mesmo já tenha sido baixado."),
                 MsgInformacao);
    // The discount was given for the former selection, so it has to be entered again. It is
    // cleared before atualizaSelecao because that method reads the field through pedido.
    edDesconto->clear();
    atualizaSelecao();
}

// Recalculates the figures shown for the marked titles. With pending amounts of 100,00 and 250,00
// and a discount of 50,00 the fields show 2, 350,00 and 300,00.
void TFrmRenegociacaoTitulos::atualizaSelecao()
{
    invalidaPrevia();
    const PedidoRenegociacao p = pedido();
    edQtdeSel->setText(QString::number(p.titulos.size()));
    edTotSel->setText(p.totalSelecionado.toBr());
    // An unreadable discount leaves no total to show, never the total without it.
    edTotGeral->setText(p.desconto ? (p.totalSelecionado - *p.desconto).toBr() : QString());
}

// Clearing m_previa is what counts for saving: btGravarClick reads the preview grid only while it
// is true. btGravar may still be enabled afterwards, but a click then only asks for the preview to
// be opened.
void TFrmRenegociacaoTitulos::invalidaPrevia()
{
    m_previa = false;
    dbgDesmembramento->setRowCount(0);
    pnPrevia->hide();
}

// Takes a snapshot of the negotiation from the marks and fields. The previa list is left empty for
// the caller to fill, the discount stays empty when the field cannot be read, and an unreadable
// instalment count becomes 0.
PedidoRenegociacao TFrmRenegociacaoTitulos::pedido() const
{
    PedidoRenegociacao p;
    p.membro = m_membro;
    for (int i = 0; i < m_posicao.titulos.size(); ++i)
        if (!stTitulos->item(i, TitMarca)->text().isEmpty()) {
            const TituloAberto &t = m_posicao.titulos.at(i);
            p.titulos.append({t.serie, t.parcela});
            // The pending amount counts, not the face value: a title showing 200,00 in Valor and
            // 120,00 in Pendente adds 120,00.
            p.totalSelecionado += t.pendente;
        }
    p.desconto = LeValor(edDesconto);
    p.parcelas = edParcela->text().trimmed().toInt();
    p.primeiro = edVencimento->data();
    return p;
}

// Validates the terms, builds the proposed instalments if none are current, and shows them for
// editing.
void TFrmRenegociacaoTitulos::BitBtn1Click()
{
    if (!ConfereValor(edVencimento)) return;
    PedidoRenegociacao p = pedido();
    // This check has to pass before the discount is dereferenced below, since pedido may return it
    // empty.
    const Desfecho d = ConfereNegociacao(p);
    if (!d.ok()) {
        Apresenta(d, this);
        // The field to focus is chosen by comparing the message with the shared constant
        // DescontoInvalido; any other refusal leads to the instalment count. Rewording the refusal
        // in only one place would send the focus to the wrong field.
        if (d.texto == DescontoInvalido) edDesconto->setFocus();
        else edParcela->setFocus();
        return;
    }
    // While the preview is still current the rows are not rebuilt, so amounts and dates edited by
    // the user survive closing the panel with OK and opening it again.
    if (!m_previa) {
        m_previa = true;
        p.previa = MontaPrevia(p.totalSelecionado - *p.desconto, p.parcelas, p.primeiro);
        dbgDesmembramento->setRowCount(int(p.previa.size()));
        for (int i = 0; i < p.previa.size(); ++i) {
            const ParcelaPrevia &pp = p.previa.at(i);
            auto *rotulo = new QTableWidgetItem(pp.parcela);
            // The label is locked because lePrevia uses it to identify the instalment and to name
            // it in its error message. Amount and due date stay editable.
            rotulo->setFlags(rotulo->flags() & ~Qt::ItemIsEditable);
            dbgDesmembramento->setItem(i, 0, rotulo);
            dbgDesmembramento->setItem(i, 1, new QTableWidgetItem(pp.valor.toBr()));
            dbgDesmembramento->setItem(i, 2, new QTableWidgetItem(formataData(pp.vencimento)));
        }
    }
    Label15->setText(p.totalSelecionado.toBr() + QStringLiteral(" em ") + QString::number(p.parcelas) +
                     QStringLiteral(" parcela(s)"));
    Label20->setText(p.desconto->toBr());
    // atualizaSelecao keeps this field equal to the selected total less the discount, the same
    // value the instalments were built from.
    Label21->setText(edTotGeral->text());
    pnPrevia->show();
    btGravar->setEnabled(true);
}

// Reads the edited preview back into instalments and stops at the first amount it cannot read. On
// refusal the list may already hold the earlier rows, so callers use it only when the outcome is
// ok.
Desfecho TFrmRenegociacaoTitulos::lePrevia(QList<ParcelaPrevia> &previa) const
{
    previa.clear();
    for (int i = 0; i < dbgDesmembramento->rowCount(); ++i) {
        const auto texto = [&](int c) {
            // A cell without an item reads as empty text instead of dereferencing a null pointer.
            return dbgDesmembramento->item(i, c) ? dbgDesmembramento->item(i, c)->text().trimmed() : QString();
        };
        const QString valor = texto(1);
        // A blank amount counts as zero, while text that fromBr cannot read gives an empty
        // optional and refuses the whole preview, naming the instalment.
        const auto lido =
            valor.isEmpty() ? std::optional<Money>(Money()) : Money::fromBr(valor, decimal_detail::Sinal::Recusa);
        if (!lido)
            return Desfecho::recusado(QStringLiteral("\"%1\" na parcela %2 da prévia não é um valor válido.\nDigite "
                                                     "somente números, com a vírgula antes das casas decimais.")
                                          .arg(valor, texto(0)));
        previa.append({texto(0), *lido, lerData(texto(2))});
    }
    return Desfecho::feito();
}

// Accepts the edited preview. PreviaFecha compares the rows with the selected total less the
// discount, for example 350,00 less 50,00, and a mismatch keeps the panel open. Accepting only
// hides the panel: the rows and m_previa remain, and btGravarClick reads them from there.
void TFrmRenegociacaoTitulos::Button1Click()
{
    const PedidoRenegociacao p = pedido();
    if (!p.desconto) {
        Mensagem(DescontoInvalido, MsgInformacao);
        edDesconto->setFocus();
        return;
    }
    QList<ParcelaPrevia> previa;
    if (const Desfecho d = lePrevia(previa); !d.ok()) {
        Apresenta(d, this);
        dbgDesmembramento->setFocus();
        return;
    }
    if (!PreviaFecha(previa, p.totalSelecionado - *p.desconto)) {
        Mensagem(PreviaDiferente, MsgInformacao);
        dbgDesmembramento->setFocus();
        return;
    }
    pnPrevia->hide();
}

void TFrmRenegociacaoTitulos::btGravarClick()
{
    if (!ConfereValor(edVencimento)) return;
    PedidoRenegociacao p = pedido();
    // The instalments are read from the grid again so that the latest edits are saved. Without a
    // current preview the list stays empty and the next test stops the saving.
    if (m_previa) {
        if (const Desfecho d = lePrevia(p.previa); !d.ok()) {
            Apresenta(d, this);
            return;
        }
    }
    if (p.previa.isEmpty()) {
        Mensagem(QStringLiteral("Primeiro abra a prévia."), MsgInformacao);
        return;
    }
    if (!Pergunta(QStringLiteral("Confirma renegociação ?"))) return;
    // Disabled before the wait window and the write, so that a second click cannot submit the same
    // negotiation again. The next preview enables it.
    btGravar->setEnabled(false);
    MostraAguarde(1);
    const Desfecho d = GravaRenegociacao(Dm(), p, objectName());
    FechaAguarde();
    Apresenta(d, this);
    btGravar->setEnabled(false);
    // The search runs again whether or not the saving succeeded. It shows the titles as they now
    // stand and discards the marks, the discount and the preview.
    btBuscarClick();
}

// Works on the current row and ignores the marks. Only titles whose origin is a renegotiation have
// older titles to show.
void TFrmRenegociacaoTitulos::btOrigemClick()
{
    const int l = stTitulos->currentRow();
    if (l < 0 || l >= m_posicao.titulos.size() || m_posicao.titulos.at(l).origem != constantes::origem::Renegociacao) {
        Mensagem(QStringLiteral("Esse título não é de origem de renegocição."), MsgInformacao);
        stTitulos->setFocus();
        return;
    }
    // The dialog lives on the stack: exec blocks until it is closed, and it is destroyed when this
    // method returns.
    TFrmOrigemRenegociacao origem(this, m_posicao.titulos.at(l).serie);
    origem.exec();
    stTitulos->setFocus();
}

// An open preview blocks leaving until it is accepted with OK, which in turn requires its amounts
// to pass the check in Button1Click. Changing a figure of the negotiation also hides the panel and
// lifts the block.
void TFrmRenegociacaoTitulos::btCancelarClick()
{
    if (pnPrevia->isVisible()) {
        Mensagem(QStringLiteral("Confirme a prévia para poder cancelar."), MsgInformacao);
        return;
    }
    if (Pergunta(QStringLiteral("Deseja cancelar essa renegociação ?"))) reject();
}

// Loads the titles behind one series once, on construction, and shows them without editing. There
// is nothing to save, so btGravar is hidden; a series with no such titles simply gives an empty
// grid.
TFrmOrigemRenegociacao::TFrmOrigemRenegociacao(QWidget *owner, qint64 serie) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmOrigemRenegociacao"));
    setWindowTitle(QStringLiteral("Origem da renegociação"));
    setModal(true);
    auto *layout = new QVBoxLayout(corpo);
    grade = new TZNStg(corpo);
    grade->setColumnCount(5);
    grade->setHorizontalHeaderLabels({QStringLiteral("Emissão"), QStringLiteral("Vencimento"),
                                      QStringLiteral("Documento"), QStringLiteral("Histórico"),
                                      QStringLiteral("Valor")});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QList<TituloOrigem> titulos = TitulosOrigemRenegociacao(Dm(), serie);
    grade->setRowCount(int(titulos.size()));
    for (int i = 0; i < titulos.size(); ++i) {
        const TituloOrigem &t = titulos.at(i);
        // The five values follow the order of the header labels set above, since the inner loop
        // places them by index.
        const QStringList c = {formataData(t.emissao), formataData(t.vencimento), t.documento, t.historico,
                               t.valor.toBr()};
        for (int j = 0; j < c.size(); ++j) grade->setItem(i, j, new QTableWidgetItem(c.at(j)));
    }
    layout->addWidget(grade);
    btGravar->hide();
    btCancelar->setText(QStringLiteral("Sair"));
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(700, 360);
}

}  // namespace velkor
