/*
 * Lists funerals by a filter panel, shows the details of the current one in four tabs and prints
 * its documents. A search checks the typed filter, runs the base query with the condition built
 * from filtro(), sorts the result and refreshes the tabs. Most details come from hidden columns of
 * the current row; the items need their own query, made only while their tab is open. Payments
 * restrict both changing and deleting: Alterar tests for them itself, while the delete does so
 * through the podeExcluir callback of the list configuration.
 */
#include "services/telas/frmfuneral.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/modelolista.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/aguarde.h"
#include "services/impressofuneral.h"
#include "services/telas/entradaitens.h"
#include "services/telas/frmcadfuneral.h"

#include <QComboBox>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

// Called while the base class is still being constructed, so `tela` may only be stored here. The
// callbacks use its widgets later, and must not run before the constructor has created them.
ConfiguracaoLista listaFunerais(TFrmFuneral *tela)
{
    ConfiguracaoLista c;
    c.nome = QStringLiteral("FrmFuneral");
    c.titulo = QStringLiteral("Funeral");
    c.sql = ConsultaFunerais();
    const QString dinheiro = QStringLiteral(",0.00");
    c.campos = {Campo(QStringLiteral("FUL_CODIGO"), QStringLiteral("Código"), 0),
                Campo(QStringLiteral("FUL_DTLANCAMENTO"), QStringLiteral("Data"), 0),
                Campo(QStringLiteral("FUN_NOME"), QStringLiteral("Funerária"), 0),
                Campo(QStringLiteral("FUL_FALECIDO"), QStringLiteral("Falecido"), 0),
                Campo(QStringLiteral("FUL_PARCELA"), QStringLiteral("Pcl"), 0),
                Campo(QStringLiteral("FPGTO"), QStringLiteral("F.Pgto"), 0),
                Campo(QStringLiteral("FUL_SUBTOTAL"), QStringLiteral("Sub-Total"), 0, dinheiro),
                Campo(QStringLiteral("FUL_DESCONTO"), QStringLiteral("Desconto"), 0, dinheiro),
                Campo(QStringLiteral("FUL_TOTAL"), QStringLiteral("Total"), 0, dinheiro),
                Campo(QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 0)};
    // Carried in each row without being shown. mostraDetalhe fills its labels from them,
    // RPG_CODIGO serves the payment checks and FUN_CODIGO goes to the printing, so dropping one
    // from the query leaves its reader without data.
    for (const char *oculto :
         {"RPG_CODIGO", "FUN_CODIGO", "FUL_PAGADORNOME", "FUL_PAGADORCPF", "FUL_PAGADORRG", "FUL_PAGADORFONE",
          "FUL_PREPARACAO", "FUL_COMPLEMENTACAO", "FUL_SITUACAO", "FUL_NOMERESP", "FUL_FONERESP", "FUL_TRANSLADODE",
          "FUL_TRANSLADOPARA", "FUL_QUADRA", "FUL_LOTE", "FUL_DTSEP", "FUL_HRSEP", "FUL_LOCALSEP", "FUL_OBS"})
        c.campos.push_back(Campo(QString::fromLatin1(oculto), QString::fromLatin1(oculto), 0, {}, false));
    c.chave = QStringLiteral("FUL_CODIGO");
    c.editor = Fabrica<TFrmCadFuneral>();
    // Evaluated when the base form asks for it, so each search sees what the panel holds at that
    // moment.
    c.filtro = [tela] { return CondicaoFunerais(tela->filtro()); };
    // The code handed in is ignored: the payment series is read from the grid's current row, which
    // must therefore be the funeral being deleted. An empty series converts to 0.
    c.podeExcluir = [tela](TDm &dm, qint64) {
        const qint64 serie = tela->valor(tela->dbResultado->currentIndex().row(), QStringLiteral("RPG_CODIGO")).toLongLong();
        return FuneralPossuiPagamento(dm, serie) ? Desfecho::recusado(FuneralNaoExcluivel) : Desfecho::feito();
    };
    c.perguntaExclusao = QStringLiteral("Deseja realmente excluir esse registro ?");
    c.exclui = ExcluiFuneral;
    return c;
}

// "ABERTO" in salmon, "FECHADO" in light green, black text, on rows with a deceased.
class CorSituacao : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        // The base version fills the option from the model, so it has to run first or it would
        // overwrite the colours set below.
        QStyledItemDelegate::initStyleOption(opcao, indice);
        if (indice.data(ModeloLista::PapelCampo).toString() != QStringLiteral("SITUACAO")) return;
        // Column 3 is FUL_FALECIDO by its place in c.campos, counting from 0. Inserting or moving
        // a field before it means changing this number too.
        const QModelIndex falecido = indice.siblingAtColumn(3);
        if (falecido.data().toString().trimmed().isEmpty()) return;
        const QString s = indice.data().toString();
        // Only the exact text "ABERTO" gets salmon; any other value, not just "FECHADO", turns
        // green.
        opcao->backgroundBrush = s == QStringLiteral("ABERTO") ? QColor(247, 128, 115) : QColor(142, 240, 142);
        opcao->palette.setColor(QPalette::Text, Qt::black);
    }
};

// Uses two grid columns, the title at `coluna` and the value beside it. Two pairs on one line
// therefore start at 0 and 2: "Hora" at 2 puts its value in column 3.
QLabel *detalhe(QGridLayout *g, QWidget *pai, int linha, int coluna, const QString &titulo)
{
    auto *l = new QLabel(pai);
    g->addWidget(new QLabel(titulo, pai), linha, coluna);
    g->addWidget(l, linha, coluna + 1);
    return l;
}

}  // namespace

// listaFunerais receives `this` before the members below exist, which works because it only keeps
// the pointer. The filter fields, the tabs and the signals are then set up in that order, as the
// handlers read the widgets.
TFrmFuneral::TFrmFuneral(QWidget *owner) : TFrmPadraoMov(owner, listaFunerais(this))
{
    setObjectName(QStringLiteral("FrmFuneral"));
    setWindowTitle(QStringLiteral("Funeral"));
    Label16->setText(QStringLiteral("Funeral"));

    auto *g = new QGridLayout(pnFiltro);
    g->setContentsMargins(30, 2, 4, 2);
    edFalecido = CriaEdit(pnFiltro, QStringLiteral("edFalecido"), 100, true);
    edCodigo = CriaEditNumero(pnFiltro, QStringLiteral("edCodigo"), 10);
    edFuneraria = new TCampoConsulta(pnFiltro, QStringLiteral("edFuneraria"), QStringLiteral("Funeraria"), 20);
    edFuneraria->btConsulta->setToolTip(QStringLiteral("Consulta funerária."));
    edEmissaoDe = CriaData(pnFiltro, QStringLiteral("edEmissaoDe"));
    edEmissaoAte = CriaData(pnFiltro, QStringLiteral("edEmissaoAte"));
    edSepDe = CriaData(pnFiltro, QStringLiteral("edSepDe"));
    edSepAte = CriaData(pnFiltro, QStringLiteral("edSepAte"));
    cbTerceirizado = CriaCombo(pnFiltro, QStringLiteral("cbTerceirizado"),
                               {QStringLiteral("TODOS"), QStringLiteral("NÃO"), QStringLiteral("SIM")});
    // The filter receives the position and not the text, so the order of the options matters. The
    // choice that covers everything is 2 here but 0 in cbTerceirizado, which is why only this
    // combo needs its index set.
    cbSituacao = CriaCombo(pnFiltro, QStringLiteral("cbSituacao"),
                           {QStringLiteral("ABERTO"), QStringLiteral("FECHADO"), QStringLiteral("AMBOS")});
    cbSituacao->setCurrentIndex(2);
    LinhaNaGrade(g, 0, {{QStringLiteral("Falecido"), edFalecido, 3}, {QStringLiteral("Código"), edCodigo},
                        {QStringLiteral("Funeraria"), edFuneraria, 3}});
    LinhaNaGrade(g, 1, {{QStringLiteral("Emissão"), edEmissaoDe}, {QStringLiteral("até"), edEmissaoAte},
                        {QStringLiteral("Dt. Sepul"), edSepDe}, {QStringLiteral("até"), edSepAte}});
    LinhaNaGrade(g, 2, {{QStringLiteral("Terceirizado"), cbTerceirizado}, {QStringLiteral("Situação"), cbSituacao}});
    for (QLineEdit *e : {static_cast<QLineEdit *>(edFalecido), static_cast<QLineEdit *>(edCodigo)}) mefinalKeyDown(e);

    auto *pSep = new QWidget(pcDetalhe);
    auto *gs = new QGridLayout(pSep);
    lbData = detalhe(gs, pSep, 0, 0, QStringLiteral("Data"));
    lbHora = detalhe(gs, pSep, 0, 2, QStringLiteral("Hora"));
    lbLocal = detalhe(gs, pSep, 1, 0, QStringLiteral("Local"));
    lbQuadra = detalhe(gs, pSep, 2, 0, QStringLiteral("Quadra"));
    lbLote = detalhe(gs, pSep, 2, 2, QStringLiteral("Lote"));
    lbPreparacao = detalhe(gs, pSep, 3, 0, QStringLiteral("Preparação"));
    lbComplementacao = detalhe(gs, pSep, 3, 2, QStringLiteral("Comp."));
    lbTransladoDe = detalhe(gs, pSep, 4, 0, QStringLiteral("Translado de"));
    lbTransladoPara = detalhe(gs, pSep, 4, 2, QStringLiteral("Translado para"));
    pcDetalhe->addTab(pSep, QStringLiteral("&1 - Informações do sepultamento"));
    auto *pItens = new QWidget(pcDetalhe);
    grdItens = CriaGrade(pItens, QStringLiteral("grdItens"),
                         {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qtde"),
                          QStringLiteral("Sub-Total"), QStringLiteral("Total")},
                         {60, 300, 80, 100, 100});
    (new QVBoxLayout(pItens))->addWidget(grdItens);
    // Second tab added, hence index 1, which mostraDetalhe compares before loading the items. A
    // tab put in front of it would break that test.
    pcDetalhe->addTab(pItens, QStringLiteral("&2 - Itens"));
    auto *pObs = new QWidget(pcDetalhe);
    mmObs = new QPlainTextEdit(pObs);
    mmObs->setReadOnly(true);
    (new QVBoxLayout(pObs))->addWidget(mmObs);
    pcDetalhe->addTab(pObs, QStringLiteral("&3 - Observação"));
    auto *pPag = new QWidget(pcDetalhe);
    auto *gp = new QGridLayout(pPag);
    lbPagNome = detalhe(gp, pPag, 0, 0, QStringLiteral("Nome"));
    lbPagCpf = detalhe(gp, pPag, 1, 0, QStringLiteral("CPF"));
    lbPagRg = detalhe(gp, pPag, 2, 0, QStringLiteral("RG"));
    lbPagFone = detalhe(gp, pPag, 3, 0, QStringLiteral("Fone"));
    pcDetalhe->addTab(pPag, QStringLiteral("&4 - Pagador"));

    const std::tuple<QToolButton *, const char *, const char *, int> extras[] = {
        {btAux1, "Autorização", "Imprimir autorização.", 0},
        {btAux2, "Promissória", "Imprimir promissória.", 1},
        {btAux3, "Recibo", "Imprimir recibo.", 2}};
    for (const auto &[b, texto, dica, acao] : extras) {
        b->setText(QString::fromUtf8(texto));
        b->setToolTip(QString::fromUtf8(dica));
        b->setVisible(true);
        b->setEnabled(true);
        // The copy `acao = acao` is needed because C++17 does not let a lambda capture a
        // structured binding by its plain name; it also keeps the value after the loop has ended.
        connect(b, &QToolButton::clicked, this, [this, acao = acao] {
            if (acao == 0) btAutorizacaoClick();
            if (acao == 1) btPromissoriaClick();
            if (acao == 2) btReciboClick();
        });
    }
    // A Qt view does not take ownership of its delegate, so the grid is given as parent to have it
    // deleted along with the grid.
    dbResultado->setItemDelegate(new CorSituacao(dbResultado));
    connect(dbResultado->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { mostraDetalhe(); });
    // Changing tabs refreshes too, because the items are not loaded while another tab is in front.
    connect(pcDetalhe, &QTabWidget::currentChanged, this, [this] { mostraDetalhe(); });
}

// Copies the panel as it stands, without checking it; Pesquisa calls ConfereDigitacao before the
// search gets here.
FiltroFunerais TFrmFuneral::filtro() const
{
    FiltroFunerais f;
    f.falecido = edFalecido->text();
    // Empty text or text that is not a number converts to 0.
    f.codigo = edCodigo->text().trimmed().toLongLong();
    // The code counts only while a description is shown, so clearing the description drops the
    // funeral home from the filter even if the field still holds a code.
    f.funeraria = edFuneraria->edDescricao->text().isEmpty() ? 0 : edFuneraria->codigo();
    f.emissaoDe = edEmissaoDe->data();
    f.emissaoAte = edEmissaoAte->data();
    f.sepultamentoDe = edSepDe->data();
    f.sepultamentoAte = edSepAte->data();
    f.terceirizado = cbTerceirizado->currentIndex();
    f.situacao = cbSituacao->currentIndex();
    return f;
}

void TFrmFuneral::Pesquisa()
{
    // Before the wait window: a refused filter is said on its own.
    if (!ConfereDigitacao(pnFiltro)) return;
    SpeedButton1->setEnabled(false);
    ComAguarde(30, [this] { ExecutaPesquisa(); });
    SpeedButton1->setEnabled(true);
    AplicaOrdenacao(QStringLiteral("Não foi encontrado funeral com esse filtro, por favor verifique."));
    // Called outright because a new result need not fire currentChanged, for instance when the
    // list was empty and stays so; the tabs could otherwise show a funeral no longer listed.
    mostraDetalhe();
}

QString TFrmFuneral::campoLinha(const char *campo) const
{
    const QModelIndex atual = dbResultado->currentIndex();
    return atual.isValid() ? valor(atual.row(), QString::fromLatin1(campo)) : QString();
}

// Runs on each change of row or tab and after a search, so it stays cheap: the labels and remarks
// come from the row in memory, and the database is asked only for the items. Without a current row
// the texts come out empty.
void TFrmFuneral::mostraDetalhe()
{
    const std::pair<QLabel *, const char *> rotulos[] = {
        {lbData, "FUL_DTSEP"},         {lbHora, "FUL_HRSEP"},           {lbLocal, "FUL_LOCALSEP"},
        {lbQuadra, "FUL_QUADRA"},      {lbLote, "FUL_LOTE"},            {lbPreparacao, "FUL_PREPARACAO"},
        {lbComplementacao, "FUL_COMPLEMENTACAO"}, {lbTransladoDe, "FUL_TRANSLADODE"},
        {lbTransladoPara, "FUL_TRANSLADOPARA"},   {lbPagNome, "FUL_PAGADORNOME"},
        {lbPagCpf, "FUL_PAGADORCPF"},  {lbPagRg, "FUL_PAGADORRG"},      {lbPagFone, "FUL_PAGADORFONE"}};
    for (const auto &[rotulo, campo] : rotulos) rotulo->setText(campoLinha(campo));
    mmObs->setPlainText(campoLinha("FUL_OBS"));
    // Cleared before the early returns, so items of the previous funeral never remain under the
    // new one.
    grdItens->setRowCount(0);
    if (!pcDetalhe->isVisible() || pcDetalhe->currentIndex() != 1) return;
    const qint64 codigo = codigoAtual();
    if (codigo <= 0) return;
    MostraItens(grdItens, ItensFuneral(Dm(), codigo));
}

// Naming TFrmPadrao outright goes past any version that TFrmPadraoMov may have; the same holds for
// the other record methods here.
void TFrmFuneral::Incluir() { TFrmPadrao::Incluir(); }

void TFrmFuneral::Alterar()
{
    // Asked of the database at the moment of the click, since a payment may have come in after the
    // list was searched. Without a current row the series is 0.
    if (FuneralPossuiPagamento(Dm(), campoLinha("RPG_CODIGO").toLongLong())) {
        Mensagem(FuneralNaoAlteravel, MsgInformacao);
        return;
    }
    TFrmPadrao::Alterar();
}

void TFrmFuneral::SomenteLeitura() { TFrmPadrao::SomenteLeitura(); }

// Handles only the empty list; the payment check and the question come from the callbacks and
// texts set in listaFunerais.
void TFrmFuneral::Excluir()
{
    if (linhas() == 0) {
        Mensagem(QStringLiteral("Selecione um registro para excluir."), MsgInformacao);
        return;
    }
    TFrmPadrao::Excluir();
}

// Shared by the authorisation and the promissory notes, which differ only in `tipo`. The funeral
// home's code comes from a hidden column of the current row.
void TFrmFuneral::imprime(int tipo)
{
    if (linhas() == 0) {
        Mensagem(QStringLiteral("Não existe funeral para ser impresso."), MsgInformacao);
        return;
    }
    VisualizaImpressoFuneral(Dm(), tipo, campoLinha("FUN_CODIGO").toLongLong(), codigoAtual(), this);
}

void TFrmFuneral::btAutorizacaoClick() { EnquantoDesabilitado(btAux1, [this] { imprime(ImpressoContratoFuneral); }); }

void TFrmFuneral::btPromissoriaClick()
{
    EnquantoDesabilitado(btAux2, [this] { imprime(ImpressoPromissoriasFuneral); });
}

void TFrmFuneral::btReciboClick()
{
    // The free receipt belongs to the cash desk; nothing of the funeral goes to it.
    if (!ExecutaAcao(QStringLiteral("TFrmEmissaoRecibo"), this))
        Mensagem(QStringLiteral("A emissão de recibos não está disponível nesta versão."), MsgInformacao);
}

// Lets the user start typing a name while the grid has the focus: a letter is offered to
// LetraParaPesquisa together with edFalecido. Keys it does not take go on to the base form.
bool TFrmFuneral::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (alvo == dbResultado) {
        const int tecla = e->key();
        // Shift is masked out before the comparison, so Shift+A passes as a plain letter, while
        // Ctrl+A keeps its Ctrl bit and goes to the base form. LetraParaPesquisa comes last so
        // that it is called for letters only.
        if ((e->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier && tecla >= Qt::Key_A && tecla <= Qt::Key_Z &&
            LetraParaPesquisa(e, edFalecido))
            return true;
    }
    return TFrmPadraoMov::FormKeyDown(alvo, e);
}

}  // namespace velkor
