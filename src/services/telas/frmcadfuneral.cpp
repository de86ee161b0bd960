/*
 * Shows one funeral on a tabbed form and turns what the user changes there back into a
 * DadosFuneral for the save. Carrega() fills the screen and keeps the stored record in m_lido;
 * dados() starts from a copy of it and takes over the altered controls, the lines and the
 * recalculated totals. Item and instalment entry run through two helpers that work on this form's
 * own widgets, while m_itens, m_desconto and m_membro hold the state behind the screen. A change
 * to the items goes through mostraItens(), which redraws the grid and then the totals. Slips to
 * print again wait in m_reimprimir after a save until accept() shows them.
 */
#include "services/telas/frmcadfuneral.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/base/textos.h"
#include "core/base/validacoes.h"
#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/memoformatado.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/components/znstg.h"
#include "core/components/data.h"
#include "core/database/dm.h"
#include "core/database/listagem.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/vinculos.h"
#include "core/report/relatorio.h"
#include "core/shell/teclado.h"
#include "core/shell/visualizacao.h"
#include "members/buscasassociado.h"
#include "members/relatoriosassociado.h"
#include "members/telas/consultasassociado.h"
#include "members/telas/frmavisoassociado.h"
#include "services/telas/entradaitens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velkor {

namespace {

// The order and the words both reach the record: cbTerceirizado is saved by index (0 NÃO, 1 SIM),
// cbPreparacao by its text, which Carrega() looks up again with findText().
const QStringList NaoSim = {QStringLiteral("NÃO"), QStringLiteral("SIM")};

QWidget *pagina(QTabWidget *abas, const QString &titulo)
{
    auto *p = new QWidget(abas);
    abas->addTab(p, titulo);
    return p;
}

}  // namespace

// Creates the fields page by page and connects the handlers only afterwards, because the handlers
// read fields from several pages. The closing calls bring a new form to its starting state: an
// empty item entry, totals of an empty list and one instalment.
TFrmCadFuneral::TFrmCadFuneral(QWidget *owner) : TFrmCadPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadFuneral"));
    setWindowTitle(QStringLiteral("Cadastro de funeral"));
    resize(980, 680);
    auto *raiz = new QVBoxLayout(corpo);

    // Header: record, funeral home, member and deceased.
    auto *cab = new QWidget(corpo);
    auto *g = new QGridLayout(cab);
    edCodigo = CriaEdit(cab, QStringLiteral("edCodigo"));
    SomenteLeitura(edCodigo);
    edData = CriaData(cab, QStringLiteral("edData"));
    edFuneraria = new TCampoConsulta(cab, QStringLiteral("edFuneraria"), QStringLiteral("Funeraria"), 20);
    edContrato = new TCampoConsulta(cab, QStringLiteral("edContrato"), QStringLiteral("Associado"), 8);
    cbFalecido = new TZNCombo(cab);
    cbFalecido->setObjectName(QStringLiteral("cbFalecido"));
    edNome = CriaEdit(cab, QStringLiteral("edNome"));
    edCep = CriaEdit(cab, QStringLiteral("edCep"));
    edEndereco = CriaEdit(cab, QStringLiteral("edEndereco"));
    edNumero = CriaEdit(cab, QStringLiteral("edNumero"));
    edBairro = CriaEdit(cab, QStringLiteral("edBairro"));
    edCidade = CriaEdit(cab, QStringLiteral("edCidade"));
    edFone = CriaEdit(cab, QStringLiteral("edFone"));
    // These seven show the member's own data. edContratoExit() fills them and dados() does not
    // read them, so typing here would have no effect on the funeral.
    for (TZNEdit *e : {edNome, edCep, edEndereco, edNumero, edBairro, edCidade, edFone}) SomenteLeitura(e);
    // The positions are what gets stored and tested: aplicaFormaPgto() opens the instalment count
    // at index 1, and Carrega() shows a stored value other than 1 as index 0. Reordering the texts
    // would change the meaning of saved funerals.
    cbFormaPgto = CriaCombo(cab, QStringLiteral("cbFormaPgto"), {QStringLiteral("A VISTA"), QStringLiteral("A PRAZO")});
    edParcelas = CriaEditNumero(cab, QStringLiteral("edParcelas"), 3);
    edPrimeiroVencimento = CriaData(cab, QStringLiteral("edPrimeiroVencimento"));
    cbSituacao = CriaCombo(cab, QStringLiteral("cbSituacao"), {QStringLiteral("ABERTO"), QStringLiteral("FECHADO")});
    cbTerceirizado = CriaCombo(cab, QStringLiteral("cbTerceirizado"), NaoSim);
    cbPreparacao = CriaCombo(cab, QStringLiteral("cbPreparacao"), NaoSim);
    edComplementacao = CriaEdit(cab, QStringLiteral("edComplementacao"), 200, true);
    edNomeResp = CriaEdit(cab, QStringLiteral("edNomeResp"), 100, true);
    edFoneResp = CriaEdit(cab, QStringLiteral("edFoneResp"));
    CampoFone(edFoneResp);

    g->addWidget(new QLabel(QStringLiteral("Código"), cab), 0, 0);
    g->addWidget(edCodigo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data"), cab), 0, 2);
    g->addWidget(edData, 0, 3);
    auto *lbFuneraria = CriaRotulo(cab, QStringLiteral("Funerária"), edFuneraria->edCodigo);
    g->addWidget(lbFuneraria, 0, 4);
    g->addWidget(edFuneraria, 0, 5, 1, 3);
    g->addWidget(CriaRotulo(cab, QStringLiteral("Contrato"), edContrato->edCodigo), 1, 0);
    g->addWidget(edContrato, 1, 1, 1, 3);
    auto *lbFalecido = new QLabel(QStringLiteral("Falecido"), cab);
    lbFalecido->setBuddy(edContrato->edCodigo);
    g->addWidget(lbFalecido, 1, 4);
    g->addWidget(cbFalecido, 1, 5, 1, 3);
    LinhaNaGrade(g, 2, {{QStringLiteral("Nome"), edNome, 3}, {QStringLiteral("Fone"), edFone}, {QStringLiteral("CEP"), edCep}});
    LinhaNaGrade(g, 3, {{QStringLiteral("Endereço"), edEndereco, 3}, {QStringLiteral("Nº"), edNumero},
                        {QStringLiteral("Bairro"), edBairro}});
    LinhaNaGrade(g, 4, {{QStringLiteral("Cidade"), edCidade}, {QStringLiteral("Forma. Pgto"), cbFormaPgto},
                        {QStringLiteral("Parcelas"), edParcelas}, {QStringLiteral("1º Vencimento"), edPrimeiroVencimento}});
    LinhaNaGrade(g, 5, {{QStringLiteral("Situação"), cbSituacao}, {QStringLiteral("Terceirizado"), cbTerceirizado},
                        {QStringLiteral("Preparação"), cbPreparacao}, {QStringLiteral("Comp."), edComplementacao}});
    LinhaNaGrade(g, 6, {{QStringLiteral("Responsável"), edNomeResp, 3}, {QStringLiteral("Fone resp."), edFoneResp}});
    raiz->addWidget(cab);

    auto *sep = new QGroupBox(QStringLiteral("Informações do sepultamento"), corpo);
    auto *gs = new QGridLayout(sep);
    edDtSep = CriaData(sep, QStringLiteral("edDtSep"));
    edHrSep = new TZNHora(sep);
    edHrSep->setObjectName(QStringLiteral("edHrSep"));
    edLocalSep = CriaEdit(sep, QStringLiteral("edLocalSep"), 1000, true);
    edQuadra = CriaEdit(sep, QStringLiteral("edQuadra"), 100, true);
    edLote = CriaEdit(sep, QStringLiteral("edLote"), 100, true);
    edTransladoDe = CriaEdit(sep, QStringLiteral("edTransladoDe"), 200, true);
    edTransladoPara = CriaEdit(sep, QStringLiteral("edTransladoPara"), 200, true);
    LinhaNaGrade(gs, 0, {{QStringLiteral("Data"), edDtSep}, {QStringLiteral("Hora"), edHrSep},
                         {QStringLiteral("Local"), edLocalSep, 3}});
    LinhaNaGrade(gs, 1, {{QStringLiteral("Quadra"), edQuadra}, {QStringLiteral("Lote"), edLote},
                         {QStringLiteral("Translado de"), edTransladoDe}, {QStringLiteral("Translado para"), edTransladoPara}});
    raiz->addWidget(sep);

    // The order in which the pages are added matters: "Financeiro" must stay at index 1, which
    // both FormKeyDown() and the currentChanged handler use as a plain number.
    pcFuneral = new QTabWidget(corpo);
    pcFuneral->setObjectName(QStringLiteral("pcFuneral"));
    raiz->addWidget(pcFuneral, 1);

    // &1 - Itens
    auto *pItens = pagina(pcFuneral, QStringLiteral("&1 - Itens"));
    auto *gi = new QGridLayout(pItens);
    // The helper creates the entry widgets and keeps their pointers; the public members below are
    // copies of the same pointers. Both sides therefore work on one set of controls, and replacing
    // a widget means updating both.
    m_entrada = CriaEntradaItens<3>(pItens, gi, QStringLiteral("ProdutoServico"), 21);
    edProduto = m_entrada.produto;
    edQtde = m_entrada.qtde;
    edUnitario = m_entrada.unitario;
    edTotalItem = m_entrada.total;
    btAdicionarItem = m_entrada.adicionar;
    grdItens = m_entrada.grade;
    edSubtotal = CriaEdit(pItens, QStringLiteral("edSubtotal"));
    // The discount may hold text that does not read as a value, which is why mostraTotais() gets
    // an optional from it. Subtotal and total are written by mostraTotais() and stay closed to
    // typing.
    edDesconto = CriaEditDecimalOpcional(pItens, QStringLiteral("edDesconto"));
    edTotal = CriaEdit(pItens, QStringLiteral("edTotal"));
    SomenteLeitura(edSubtotal);
    SomenteLeitura(edTotal);
    LinhaNaGrade(gi, 2, {{QStringLiteral("Sub-Total"), edSubtotal}, {QStringLiteral("Desconto"), edDesconto},
                         {QStringLiteral("Total"), edTotal}});

    // &2 - Financeiro
    auto *pFin = pagina(pcFuneral, QStringLiteral("&2 - Financeiro"));
    auto *gf = new QGridLayout(pFin);
    btGerarParcelas = new QPushButton(QStringLiteral("Gerar parcelas"), pFin);
    btGerarParcelas->setObjectName(QStringLiteral("btGerarParcelas"));
    // In a Qt dialog a push button is auto-default unless told otherwise, so Enter could press it
    // while the user is only moving through the fields.
    btGerarParcelas->setAutoDefault(false);
    edVencimento = CriaData(pFin, QStringLiteral("edVencimento"));
    edValorParcela = CriaEditDecimal(pFin, QStringLiteral("edValorParcela"));
    btIncluirParcela = new QPushButton(QStringLiteral("Incluir"), pFin);
    btIncluirParcela->setObjectName(QStringLiteral("btIncluirParcela"));
    btIncluirParcela->setToolTip(QStringLiteral("Incluir parcela."));
    btIncluirParcela->setAutoDefault(false);
    gf->addWidget(btGerarParcelas, 0, 0);
    LinhaNaGrade(gf, 1, {{QStringLiteral("Vencimento"), edVencimento}, {QStringLiteral("Valor"), edValorParcela}});
    gf->addWidget(btIncluirParcela, 1, 4);
    grdParcelas = CriaGrade(pFin, QStringLiteral("grdParcelas"), {QStringLiteral("Vencimento"), QStringLiteral("Valor")},
                            {100, 120});
    gf->addWidget(grdParcelas, 2, 0, 1, 5);
    lbSomaParcelas = new QLabel(pFin);
    lbSomaParcelas->setObjectName(QStringLiteral("lbSomaParcelas"));
    gf->addWidget(lbSomaParcelas, 3, 0, 1, 5);
    // Built only now because it takes the grid, both entry fields and the sum label. The public
    // parcelas() dereferences this pointer without a test, so it has to be set before the
    // constructor ends.
    m_parcelas = std::make_unique<EntradaParcelas>(
        grdParcelas, edVencimento, edValorParcela, lbSomaParcelas,
        EntradaParcelas::Textos{QStringLiteral("Selecione uma parcela para excluir."),
                                QStringLiteral("Deseja excluir essa parcela ?"), QStringLiteral("Soma das parcelas: ")});
    // The total is read inside the lambda when the helper asks for it, not now, so the proposal
    // follows later changes to items and discount.
    m_parcelas->propoeAoEntrar([this] { return LeValor(edTotal); });

    // &3 - Observações
    auto *pObs = pagina(pcFuneral, QStringLiteral("&3 - Observações"));
    mmObs = new TMemoFormatado(pObs);
    mmObs->setObjectName(QStringLiteral("mmObs"));
    mmObs->TextoMaiusculo = true;
    (new QVBoxLayout(pObs))->addWidget(mmObs);

    // &4 - Mensalidades
    auto *pMens = pagina(pcFuneral, QStringLiteral("&4 - Mensalidades"));
    // The thirteen columns must keep the order of the cell list in carregaMensalidades(),
    // including the untitled one at index 11. The last five have width 0 but are still filled, so
    // a cell left out there would shift those after it.
    grdMensalidades = CriaGrade(pMens, QStringLiteral("grdMensalidades"),
                                {QStringLiteral("Dt.Vencimento"), QStringLiteral("Dt.Cobrança"),
                                 QStringLiteral("Valor Parcela"), QStringLiteral("Status"), QStringLiteral("Dt.Pagamento"),
                                 QStringLiteral("Vlr. Pago"), QStringLiteral("Nosso número"), QStringLiteral("Microlog"),
                                 QStringLiteral("Código"), QStringLiteral("Parcela"), QStringLiteral("Desconto"), {},
                                 QStringLiteral("Obs.")},
                                {90, 90, 90, 50, 90, 90, 110, 150, 0, 0, 0, 0, 0});
    (new QVBoxLayout(pMens))->addWidget(grdMensalidades);

    // &5 - Pagador
    auto *pPag = pagina(pcFuneral, QStringLiteral("&5 - Pagador"));
    auto *gp = new QGridLayout(pPag);
    edPagNome = CriaEdit(pPag, QStringLiteral("edPagNome"), 100, true);
    edPagCpf = CriaEdit(pPag, QStringLiteral("edPagCpf"));
    edPagCpf->setInputMask(QStringLiteral("999.999.999-99;_"));
    edPagRg = CriaEdit(pPag, QStringLiteral("edPagRg"), 15, true);
    edPagFone = CriaEdit(pPag, QStringLiteral("edPagFone"));
    CampoFone(edPagFone);
    // The label uses the current row and the field's own call advances it, so both share a line.
    // Four fields take rows 0 to 3, and the stretch then goes to row 4, which keeps them together
    // at the top.
    int linha = 0;
    for (const auto &[texto, campo] : {std::pair{"Nome", edPagNome}, std::pair{"CPF", edPagCpf},
                                       std::pair{"RG", edPagRg}, std::pair{"Fone", edPagFone}}) {
        gp->addWidget(CriaRotulo(pPag, QString::fromLatin1(texto), campo), linha, 0);
        gp->addWidget(campo, linha++, 1);
    }
    gp->setRowStretch(linha, 1);

    // &6 - Translado
    auto *pTrans = pagina(pcFuneral, QStringLiteral("&6 - Translado"));
    mmObsTranslado = new TMemoFormatado(pTrans);
    mmObsTranslado->setObjectName(QStringLiteral("mmObsTranslado"));
    mmObsTranslado->TextoMaiusculo = true;
    (new QVBoxLayout(pTrans))->addWidget(mmObsTranslado);

    // The signal's found flag is dropped on purpose of both handlers' own checks: edContratoExit()
    // looks the member up itself, and an emptied contract must reach it too, to clear the previous
    // member.
    connect(edContrato, &TCampoConsulta::conferido, this, [this] { edContratoExit(); });
    connect(edProduto, &TCampoConsulta::conferido, this, [this] { edProdutoExit(); });
    // textEdited comes only from the user's typing, not from setText(), so filling quantity or
    // price by code does not start a recalculation from here.
    for (QLineEdit *e : {static_cast<QLineEdit *>(edQtde), static_cast<QLineEdit *>(edUnitario)})
        connect(e, &QLineEdit::textEdited, this, [this] { RecalculaItem(); });
    connect(btAdicionarItem, &QPushButton::clicked, this, [this] { btAdicionarItemClick(); });
    // The discount counts once editing is finished and not on each key, because mostraTotais()
    // writes the formatted value back into the same field and would disturb the typing.
    connect(edDesconto, &QLineEdit::editingFinished, this, [this] { edDescontoExit(); });
    connect(cbFormaPgto, &QComboBox::currentIndexChanged, this, [this] { cbFormaPgtoChange(); });
    // The count is the instalments' business, not the outsourcing's.
    connect(cbTerceirizado, &QComboBox::currentIndexChanged, this, [this] { aplicaFormaPgto(); });
    connect(btGerarParcelas, &QPushButton::clicked, this, [this] { btGerarParcelasClick(); });
    connect(btIncluirParcela, &QPushButton::clicked, this, [this] { btIncluirParcelaClick(); });
    connect(edPagCpf, &QLineEdit::editingFinished, this, [this] { edPagCpfExit(); });
    connect(pcFuneral, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1) grdParcelas->setFocus();
    });

    m_entrada.limpa();
    mostraTotais();
    cbFormaPgtoChange();
}

// The member number and its contract are cleared together with the screen. With m_membro at 0 the
// shortcut in edContratoExit() cannot apply, so the next visit to the field loads the member
// again.
void TFrmCadFuneral::limpaMembro()
{
    for (TZNEdit *e : {edNome, edCep, edEndereco, edNumero, edBairro, edCidade, edFone}) e->clear();
    cbFalecido->clearCombo();
    grdMensalidades->setRowCount(0);
    m_membro = 0;
    m_contratoMembro.clear();
}

// Loads the member of the typed contract in steps: clear the old one, fetch, show name and
// address, check the situation, and only then accept him and fill the deceased list and the
// titles. An empty contract stops after the clearing. Carrega() calls it as well, so it has to
// work without any user action.
void TFrmCadFuneral::edContratoExit()
{
    const QString contrato = edContrato->edCodigo->text().trimmed();
    // Leaving the field without changing the contract keeps the deceased chosen.
    if (m_membro > 0 && contrato == m_contratoMembro) return;
    limpaMembro();
    if (contrato.isEmpty()) return;
    const DadosAssociado a = BuscaDadosAssociado(contrato);
    if (!a.achou) return;  // the field's lookup already said so
    const qint64 membro = a.campos.value(0).toLongLong();
    edNome->setText(a.campos.value(1));
    edCep->setText(a.campos.value(4));
    edFone->setText(a.campos.value(5));
    edEndereco->setText(a.campos.value(6));
    edNumero->setText(a.campos.value(7));
    edBairro->setText(a.campos.value(8));
    edCidade->setText(a.campos.value(9));
    // A true result means the member is not taken over. A new funeral loses the contract and gets
    // the focus back there; in the other modes name and address stay visible while m_membro
    // remains 0 and the deceased list and titles stay empty.
    if (VerificaSituacaoAssociado(this, membro)) {
        if (modo() == ModoCadastro::Inclusao) {
            limpaMembro();
            edContrato->limpa();
            edContrato->edCodigo->setFocus();
        }
        return;
    }
    // Number and contract are set only for an accepted member, and always as a pair: the early
    // return above compares the contract to know that m_membro still belongs to it.
    m_membro = membro;
    m_contratoMembro = contrato;
    CarregaDependentes(cbFalecido, membro, QStringLiteral("0"));
    carregaMensalidades(membro);
}

// Fills the reference grid with the member's titles and puts the cursor on the first open one in
// the order the list arrives. The grid is for reading: nothing in it goes into dados().
void TFrmCadFuneral::carregaMensalidades(qint64 membro)
{
    const QList<MensalidadeMembro> lista = CarregaMensalidades(Dm(), membro);
    // Going through 0 rows drops the old cells with their colours and the selection before the new
    // size is set; shrinking or growing directly would keep the cells of the rows in common.
    grdMensalidades->setRowCount(0);
    grdMensalidades->setRowCount(int(lista.size()));
    const QDate hoje = QDate::currentDate();
    int primeiroAberto = -1;
    for (int i = 0; i < lista.size(); ++i) {
        const MensalidadeMembro &m = lista[i];
        const QStringList celulas = {formataData(m.vencimento), formataData(m.cobranca), m.valor.toBr(), QString(m.status),
                                     formataData(m.pagamento),  m.pago.toBr(),          m.nossoNumero,   m.microlog,
                                     QString::number(m.serie),  QString::number(m.parcela), m.desconto.toBr(), {},
                                     m.cobObs};
        // Open and overdue in red; paid and waived in blue.
        QColor cor;
        // The comparison is strict: an open title due today keeps the normal colour and turns red
        // tomorrow. A title without a valid due date is never overdue. A colour left invalid means
        // the cell keeps the grid's default.
        if (m.status == u'N' && m.vencimento.isValid() && m.vencimento < hoje) cor = QColor(232, 0, 0);
        if (m.status == u'P' || m.status == u'A') cor = QColor(0, 0, 255);
        for (int c = 0; c < celulas.size(); ++c) {
            // The flag marks the three money columns: value (2), amount paid (5) and discount
            // (10). It goes by position, so it has to move along when a column does.
            QTableWidgetItem *item = CelulaGrade(celulas[c], c == 2 || c == 5 || c == 10);
            if (cor.isValid()) item->setForeground(cor);
            grdMensalidades->setItem(i, c, item);
        }
        if (primeiroAberto < 0 && m.status == u'N') primeiroAberto = i;
    }
    if (primeiroAberto >= 0) {
        grdMensalidades->setCurrentCell(primeiroAberto, 0);
        grdMensalidades->scrollToItem(grdMensalidades->item(primeiroAberto, 0));
    }
}

// Hands the price lookup to the helper as a function, so the helper decides when a price is needed
// and this form decides where it comes from.
void TFrmCadFuneral::edProdutoExit()
{
    m_entrada.produtoConferido([](qint64 produto) { return PrecoProduto(Dm(), produto); });
}

void TFrmCadFuneral::RecalculaItem() { m_entrada.recalcula(); }

// Takes the line from the helper, refuses a product already in the list whatever its quantity or
// price, and otherwise appends it, redraws and empties the entry for the next one. Without a valid
// item nothing is added.
void TFrmCadFuneral::btAdicionarItemClick()
{
    const std::optional<ItemFuneral> item = m_entrada.itemConferido();
    if (!item) return;
    for (const auto &i : m_itens)
        if (i.produto == item->produto) {
            Mensagem(QStringLiteral("Esse produto/serviço já está em sua lista."), MsgInformacao);
            edProduto->edCodigo->setFocus();
            return;
        }
    m_itens << *item;
    mostraItens();
    m_entrada.limpa();
    edProduto->edCodigo->setFocus();
}

// The grid row is used directly as the index into m_itens, so the grid must show the items in list
// order. The bounds test covers an empty grid, where the current row is -1.
void TFrmCadFuneral::ExcluiItem()
{
    const int linha = grdItens->currentRow();
    if (linha < 0 || linha >= m_itens.size()) return;
    // Instalments are generated from the total, which losing an item would change, so the user has
    // to remove them first.
    if (!m_parcelas->linhas().isEmpty()) {
        Mensagem(QStringLiteral("Exclua primeiro o financeiro antes de excluir algum item."), MsgInformacao);
        return;
    }
    if (!Pergunta(QStringLiteral("Deseja excluir esse item ?"))) return;
    m_itens.removeAt(linha);
    mostraItens();
}

// To be called after each change to m_itens: it brings the grid and the totals back in line with
// the list, and ExcluiItem() relies on the rows matching it.
void TFrmCadFuneral::mostraItens()
{
    MostraItens(grdItens, m_itens);
    mostraTotais();
}

// Recalculates from m_itens and the discount, then writes subtotal and total. The discount itself
// is stored and reformatted only when the field could be read: with 100,00 in force and an
// unreadable entry, the sums use 100,00 and m_desconto stays as it was.
void TFrmCadFuneral::mostraTotais()
{
    // A discount the field refused stays as typed, for the user to correct:
    // the totals keep the discount in force until then.
    const std::optional<Money> desconto = LeValor(edDesconto);
    const TotaisFuneral t = CalculaTotaisFuneral(m_itens, desconto.value_or(m_desconto), m_desconto);
    edSubtotal->setText(t.subtotal.toBr());
    edTotal->setText(t.total.toBr());
    if (!desconto) return;
    // The discount that comes back from the calculation is the one kept and shown, not the typed
    // one, so field, m_desconto and total agree.
    m_desconto = t.desconto;
    edDesconto->setText(t.desconto.toBr());
}

void TFrmCadFuneral::edDescontoExit() { mostraTotais(); }

// A new payment form starts again from one instalment. The outsourcing combo calls only
// aplicaFormaPgto(), and Carrega() blocks this handler, so neither loses the count.
void TFrmCadFuneral::cbFormaPgtoChange()
{
    aplicaFormaPgto();
    edParcelas->setText(QStringLiteral("1"));
}

// Read-only instead of disabled, so the count can still be focused and read; the grey style shows
// the difference, and an empty style sheet restores the normal look.
void TFrmCadFuneral::aplicaFormaPgto()
{
    const bool prazo = cbFormaPgto->currentIndex() == 1;
    edParcelas->setReadOnly(!prazo);
    edParcelas->setStyleSheet(prazo ? QString() : QStringLiteral("background: #d4d0c8; font-weight: bold;"));
}

// Builds the instalments from the total, the count and the first due date into a local list, and
// passes it to m_parcelas only on success, so a refusal leaves the present instalments alone. A
// blank count becomes 0 through toInt() and is left to GeraParcelasFuneral() to judge.
void TFrmCadFuneral::btGerarParcelasClick()
{
    // The total follows the discount: not from one the field refused.
    if (!ConfereValor(edDesconto)) return;
    btGerarParcelas->setEnabled(false);
    QList<LinhaParcela> linhas;
    const Desfecho d = GeraParcelasFuneral(LeValorConferido(edTotal), edParcelas->text().trimmed().toInt(),
                                           edPrimeiroVencimento->data(), linhas);
    btGerarParcelas->setEnabled(true);
    // The message text also tells which field to return to: the missing first due date sends the
    // focus to the date, any other refusal to the count. The comparison needs the shared constant,
    // not a copy of its wording.
    if (!d.ok()) {
        Mensagem(d.texto, MsgInformacao);
        (d.texto == SemPrimeiroVencimento ? static_cast<QWidget *>(edPrimeiroVencimento) : edParcelas)->setFocus();
        return;
    }
    m_parcelas->define(linhas);
}

void TFrmCadFuneral::edValorParcelaEnter() { m_parcelas->propoeValor(LeValor(edTotal)); }

void TFrmCadFuneral::btIncluirParcelaClick() { m_parcelas->inclui(); }

void TFrmCadFuneral::ExcluiParcela() { m_parcelas->exclui(); }

// Only the digits are tested, since the mask leaves its dots and dash in the text even when
// nothing was typed. No digits counts as no CPF and passes; an invalid number gets a message and
// the focus back.
void TFrmCadFuneral::edPagCpfExit()
{
    const QString cpf = SomenteDigitos(edPagCpf->text());
    if (cpf.isEmpty() || ValidaCpf(cpf)) return;
    Mensagem(QStringLiteral("CPF inválido, por favor verifique."), MsgInformacao);
    edPagCpf->setFocus();
}

// Handles the grid keys before the base class sees them. Enter on the items moves to the
// instalments page, whose currentChanged handler then focuses the grid. Delete removes a line only
// while editando() holds; otherwise it goes on to the base.
bool TFrmCadFuneral::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (alvo == grdItens && TeclaEnter(e)) {
        pcFuneral->setCurrentIndex(1);
        return true;
    }
    if (e->key() == Qt::Key_Delete && editando()) {
        if (alvo == grdItens) {
            ExcluiItem();
            return true;
        }
        if (alvo == grdParcelas) {
            ExcluiParcela();
            return true;
        }
    }
    // No return here: the value is proposed first and the same Enter then continues to the base
    // class for its usual handling.
    if (alvo == edValorParcela && TeclaEnter(e)) edValorParcelaEnter();
    return TFrmCadPadrao::FormKeyDown(alvo, e);
}

// Starting from m_lido protects values the screen cannot show exactly. A stored payment form of 2
// appears as index 0, "A VISTA", but is saved as 2 again unless the user alters the combo.
DadosFuneral TFrmCadFuneral::dados() const
{
    // The funeral as loaded, with what the user changed on the screen; the
    // lines and the instalments are compared by the save.
    DadosFuneral f = m_lido;
    f.codigo = codigo();
    const auto le = [this](const QWidget *controle, auto &&ler) {
        if (alterado(controle)) ler();
    };
    le(edContrato, [&] { f.membro = m_membro; });
    // The deceased is a set of member, dependant and name, so all three are written together.
    // Vetor runs parallel to the combo's entries: with entry 1 chosen and Vetor[1] holding "3",
    // the dependant is 3. No valid choice gives -1.
    le(cbFalecido, [&] {
        const int i = cbFalecido->currentIndex();
        f.membro = m_membro;
        f.dependente = i >= 0 && i < cbFalecido->Vetor.size() ? cbFalecido->Vetor[i].toInt() : -1;
        f.falecido = i >= 0 ? cbFalecido->currentText() : QString();
    });
    le(cbFormaPgto, [&] { f.formaPgto = cbFormaPgto->currentIndex(); });
    le(edParcelas, [&] { f.parcelas = edParcelas->text().trimmed().toInt(); });
    le(edDtSep, [&] { f.dtSepultamento = edDtSep->data(); });
    // An empty time field still reads as ":" and is stored as an empty text.
    le(edHrSep, [&] {
        f.hrSepultamento = edHrSep->text().trimmed() == QStringLiteral(":") ? QString() : edHrSep->text().trimmed();
    });
    le(edLocalSep, [&] { f.localSepultamento = edLocalSep->text(); });
    le(mmObs, [&] { f.obs = mmObs->toPlainText(); });
    le(edDesconto, [&] { f.desconto = LeValorConferido(edDesconto); });
    // Subtotal and total are recalculated each time, altered or not, because the items may have
    // changed without the discount being touched. A subtotal of 1.500,00 with a discount of 100,00
    // gives a total of 1.400,00. The discount must therefore be read before this line.
    f.subtotal = CalculaTotaisFuneral(m_itens, f.desconto, m_desconto).subtotal;
    f.total = f.subtotal - f.desconto;
    le(edData, [&] { f.dtLancamento = edData->data(); });
    le(edPrimeiroVencimento, [&] { f.primeiroVencimento = edPrimeiroVencimento->data(); });
    le(cbPreparacao, [&] { f.preparacao = cbPreparacao->currentText(); });
    le(edComplementacao, [&] { f.complementacao = edComplementacao->text(); });
    le(cbSituacao, [&] { f.situacao = cbSituacao->currentIndex(); });
    le(edNomeResp, [&] { f.nomeResponsavel = edNomeResp->text(); });
    le(edFoneResp, [&] { f.foneResponsavel = LeTexto(edFoneResp); });
    le(edFuneraria, [&] { f.funeraria = edFuneraria->codigo(); });
    le(edTransladoDe, [&] { f.transladoDe = edTransladoDe->text(); });
    le(edTransladoPara, [&] { f.transladoPara = edTransladoPara->text(); });
    le(edQuadra, [&] { f.quadra = edQuadra->text(); });
    le(edLote, [&] { f.lote = edLote->text(); });
    le(edPagNome, [&] { f.pagadorNome = edPagNome->text(); });
    le(edPagCpf, [&] { f.pagadorCpf = LeTexto(edPagCpf); });
    le(edPagRg, [&] { f.pagadorRg = edPagRg->text(); });
    le(edPagFone, [&] { f.pagadorFone = LeTexto(edPagFone); });
    le(cbTerceirizado, [&] { f.terceirizado = cbTerceirizado->currentIndex(); });
    le(mmObsTranslado, [&] { f.obsTranslado = mmObsTranslado->toPlainText(); });
    f.itens = m_itens;
    f.financeiro = m_parcelas->linhas();
    return f;
}

// Fills the screen from the stored funeral; when none is found it leaves everything untouched. The
// order counts: the contract comes before the deceased, and items and discount come before the
// totals.
void TFrmCadFuneral::Carrega()
{
    const auto f = CarregaFuneral(Dm(), codigo());
    if (!f) return;
    edCodigo->setText(QString::number(f->codigo));
    MostraData(edData, f->dtLancamento);
    edFuneraria->defineCodigo(f->funeraria);
    const qint64 contrato = BuscaContratoAssociado(f->membro);
    edContrato->edCodigo->setText(contrato > 0 ? QString::number(contrato) : QString());
    // Has to run before the search below, as it fills the list of holder and dependants. The
    // deceased is then found by name, trimmed on both sides so that padding does not prevent a
    // match.
    edContratoExit();
    for (int i = 0; i < cbFalecido->count(); ++i)
        if (cbFalecido->itemText(i).trimmed() == f->falecido.trimmed()) cbFalecido->setCurrentIndex(i);
    {
        // A stored funeral keeps its count: the rule that resets it is for the user's changes.
        const QSignalBlocker b1(cbFormaPgto), b2(cbTerceirizado);
        cbFormaPgto->setCurrentIndex(f->formaPgto == 1 ? 1 : 0);
        cbTerceirizado->setCurrentIndex(f->terceirizado == 1 ? 1 : 0);
    }
    // With the signals blocked above, nobody has opened or closed the instalment count yet, so it
    // is done by hand here, without resetting the number.
    aplicaFormaPgto();
    edParcelas->setText(QString::number(ParcelasDoFuneral(*f)));
    MostraData(edPrimeiroVencimento, f->primeiroVencimento);
    cbSituacao->setCurrentIndex(f->situacao == 1 ? 1 : 0);
    // findText() gives -1 for a text that is not in the list, which becomes index 0, "NÃO".
    cbPreparacao->setCurrentIndex(qMax(0, cbPreparacao->findText(f->preparacao.trimmed())));
    edComplementacao->setText(f->complementacao);
    edNomeResp->setText(f->nomeResponsavel);
    MostraTexto(edFoneResp, f->foneResponsavel);
    MostraData(edDtSep, f->dtSepultamento);
    edHrSep->setText(f->hrSepultamento);
    edLocalSep->setText(f->localSepultamento);
    edQuadra->setText(f->quadra);
    edLote->setText(f->lote);
    edTransladoDe->setText(f->transladoDe);
    edTransladoPara->setText(f->transladoPara);
    mmObs->setPlainText(f->obs);
    mmObsTranslado->setPlainText(f->obsTranslado);
    edPagNome->setText(f->pagadorNome);
    MostraTexto(edPagCpf, f->pagadorCpf);
    edPagRg->setText(f->pagadorRg);
    MostraTexto(edPagFone, f->pagadorFone);
    m_lido = *f;
    m_itens = f->itens;
    // The stored discount goes into both the member and the field before mostraItens(). In the
    // other order the totals would be calculated with the old field text, and that discount would
    // be taken as the one in force.
    m_desconto = f->desconto;
    edDesconto->setText(f->desconto.toBr());
    mostraItens();
    m_parcelas->define(f->financeiro);
}

// Saves the record built by dados(); f is not const because the save fills in the code, which
// DefineCodigo() then passes to the form. The slips are handed over through aoConcluir() with a
// copy of the list, as the local one is gone by the time it runs.
Desfecho TFrmCadFuneral::Grava()
{
    DadosFuneral f = dados();
    QList<BoletoParaReimprimir> reimprimir;
    const Desfecho d = GravaFuneral(Dm(), modo(), f, &reimprimir);
    if (d.ok()) {
        DefineCodigo(f.codigo);
        aoConcluir([this, reimprimir] { m_reimprimir = reimprimir; });
    }
    return d;
}

// The member list is emptied before the report opens, so the same slips are not shown again by
// another accept(). The form closes only after the preview.
void TFrmCadFuneral::accept()
{
    const QList<BoletoParaReimprimir> reimprimir = std::exchange(m_reimprimir, {});
    if (!reimprimir.isEmpty())
        relatorio::VisualizaRelatorio(
            RelatorioBoletosAReimprimir(QStringLiteral("Boletos a imprimir de novo - funeral ") +
                                            edCodigo->text().trimmed(),
                                        reimprimir)
                ->gera(),
            this);
    TFrmCadPadrao::accept();
}

// Sets the starting point for each mode: a new funeral gets today's date and begins at the funeral
// home; the others begin at the date. Read-only mode also switches off the three buttons that
// would change items or instalments.
void TFrmCadFuneral::Prepara()
{
    if (modo() == ModoCadastro::Inclusao) {
        MostraData(edData, QDate::currentDate());
        edFuneraria->edCodigo->setFocus();
        return;
    }
    if (modo() == ModoCadastro::Leitura)
        for (QPushButton *b : {btAdicionarItem, btGerarParcelas, btIncluirParcela}) b->setEnabled(false);
    edData->setFocus();
}

}  // namespace velkor
