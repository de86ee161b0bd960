/*
 * Shows the statement of one account with running balance and totals, and starts inclusion,
 * transfer, consultation, deletion and the transfer receipt from it. Buscar turns the filter
 * fields into a FiltroExtrato, keeps the result in m_extrato and fills the grid from it line by
 * line. The row actions go back from the current row to m_extrato through linhaAtual(), and the
 * cell delegate reads the same lines for its colours, so grid and m_extrato have to change
 * together. Actions that alter movements call Buscar again once they are confirmed. The tela
 * number given at construction selects the accounts offered and the tag used for permissions.
 */
#include "finance/telas/frmmovcontacorrente.h"

#include "admin/permissao.h"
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
#include "core/forms/abreformulario.h"
#include "core/forms/apresenta.h"
#include "core/forms/consultas.h"
#include "core/forms/ganchosformularios.h"
#include "core/forms/vinculos.h"
#include "core/shell/aguarde.h"
#include "core/report/relatorio.h"
#include "core/shell/visualizacao.h"
#include "core/shell/titulopainel.h"
#include "finance/comprovantetransferencia.h"
#include "finance/financeiro.h"
#include "finance/telas/frmcadmovcontacorrente.h"
#include "finance/telas/frmtransfcontacorrente.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace velkor {

using namespace financeiro;

namespace {
// These are the tags handed to Permissao; tag() picks one according to m_tela, so the same screen
// can carry two separate sets of rights.
constexpr int TagNormal = 5042;
constexpr int TagFuneral = 5111;

// Adds a caption and its value label to the footer and returns only the value label, which Buscar
// later updates.
QLabel *totalRodape(QWidget *pai, QHBoxLayout *h, const QString &texto, const QString &nome)
{
    h->addWidget(new QLabel(texto, pai));
    auto *l = new QLabel(QStringLiteral("0,00"), pai);
    l->setObjectName(nome);
    h->addWidget(l);
    return l;
}
// Every cell's text 2 pixels in from its top left; the value and the running
// balance coloured by the statement's rule; a selected row in the grid's
// selection colours.
class DesenhoExtrato : public QStyledItemDelegate {
public:
    // The grid becomes the parent and deletes the delegate with itself. sgMov must already exist
    // when this runs, so the constructor creates the grid first.
    explicit DesenhoExtrato(const TFrmMovContaCorrente *tela) : QStyledItemDelegate(tela->sgMov), m_tela(tela) {}

    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        const TZNStg *grade = m_tela->sgMov;
        const bool selecionada = opcao.state & QStyle::State_Selected;
        QStyleOptionViewItem o(opcao);
        initStyleOption(&o, indice);
        const QString texto = o.text;
        // The text is taken out of the option so that the style draws only background and
        // selection; the text follows below in its own colour and would otherwise be painted
        // twice.
        o.text.clear();
        QColor cor;
        // corFundo is asked with the row plus one, so grid row 0 asks for 1. A valid colour is
        // filled flat with black text; an invalid one leaves the background to the style and the
        // text to the palette.
        if (const QColor fundo = grade->corFundo(indice.row() + 1, selecionada, grade->hasFocus()); fundo.isValid()) {
            p->fillRect(o.rect, fundo);
            cor = Qt::black;
        } else {
            grade->style()->drawControl(QStyle::CE_ItemViewItem, &o, p, grade);
            cor = o.palette.color(selecionada ? QPalette::HighlightedText : QPalette::Text);
        }
        const auto &linhas = m_tela->extrato().linhas;
        // m_extrato is replaced before the row count of the grid is, so a repaint in between could
        // ask for a row that has no line any more.
        if (indice.row() < int(linhas.size())) {
            const QColor regra =
                CorCelulaExtrato(linhas[indice.row()], indice.column(), selecionada, int(linhas.size()));
            // The statement's rule wins over the colour chosen above; an invalid colour means it
            // has nothing to say about this cell.
            if (regra.isValid()) cor = regra;
        }
        // The view uses the same painter for the other cells, so pen and font are restored
        // afterwards.
        p->save();
        p->setPen(cor);
        p->setFont(o.font);
        p->drawText(o.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, texto);
        p->restore();
    }

private:
    const TFrmMovContaCorrente *m_tela;
};

}  // namespace

// The signals are connected at the end, so presetting the combos and dates here triggers neither a
// search nor a clearing of the grid.
TFrmMovContaCorrente::TFrmMovContaCorrente(QWidget *owner, int tela) : TDialogoPadrao(owner), m_tela(tela)
{
    setObjectName(QStringLiteral("FrmMovContaCorrente"));
    setWindowTitle(constantes::TituloSistema);
    resize(1000, 600);
    auto *v = new QVBoxLayout(corpo);
    v->addWidget(CriaTituloPainel(QStringLiteral("Movimentação de conta corrente"), corpo));
    auto *g = new QGridLayout;
    v->addLayout(g);
    cbConta = new TZNCombo(corpo);
    cbConta->setObjectName(QStringLiteral("cbConta"));
    // Screen 1 loads the accounts of type "F"; any other value loads "T".
    CarregaContas(cbConta, tela == 1 ? QStringLiteral("F") : QStringLiteral("T"), QStringLiteral("N"), 1, false);
    if (cbConta->count() > 0) cbConta->setCurrentIndex(0);
    cbTipo = CriaCombo(corpo, QStringLiteral("cbTipo"),
                       {QStringLiteral("Compensados"), QStringLiteral("Não compensados"), QStringLiteral("Ambos")});
    // Index 2 is "Ambos", so a first search does not filter by clearing state.
    cbTipo->setCurrentIndex(2);
    cbOrdem = CriaCombo(corpo, QStringLiteral("cbOrdem"),
                        {QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Conciliação"),
                         QStringLiteral("Valor"), QStringLiteral("Histórico")});
    edEmissaoIni = CriaData(corpo, QStringLiteral("edEmissaoIni"));
    edEmissaoFim = CriaData(corpo, QStringLiteral("edEmissaoFim"));
    edVencimentoIni = CriaData(corpo, QStringLiteral("edVencimentoIni"));
    edVencimentoFim = CriaData(corpo, QStringLiteral("edVencimentoFim"));
    edHistorico = CriaEdit(corpo, QStringLiteral("edHistorico"), 0, true);
    edValorIni = CriaEditDecimalOpcional(corpo, QStringLiteral("edValorIni"));
    edValorFim = CriaEditDecimalOpcional(corpo, QStringLiteral("edValorFim"));
    edDocto = CriaEdit(corpo, QStringLiteral("edDocto"), 20, true);
    btBuscar = new QPushButton(QStringLiteral("Buscar"), corpo);
    btBuscar->setObjectName(QStringLiteral("btBuscar"));
    btBuscar->setToolTip(QStringLiteral("Iniciar busca de movimentação."));
    LinhaNaGrade(g, 0, {{QStringLiteral("Conta "), cbConta, 3}, {QStringLiteral("Tipo"), cbTipo},
                        {QStringLiteral("Ordem"), cbOrdem}});
    LinhaNaGrade(g, 1, {{QStringLiteral("Emissão"), edEmissaoIni}, {QStringLiteral("Até"), edEmissaoFim},
                        {QStringLiteral("Vencimento"), edVencimentoIni}, {QStringLiteral("Até"), edVencimentoFim}});
    LinhaNaGrade(g, 2, {{QStringLiteral("Histórico"), edHistorico}, {QStringLiteral("Valor"), edValorIni},
                        {QStringLiteral("Até"), edValorFim}, {QStringLiteral("Nº Docto"), edDocto}});
    g->addWidget(btBuscar, 2, 8);

    sgMov = CriaGrade(corpo, QStringLiteral("sgMov"),
                      {QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Conciliado"),
                       QStringLiteral("Valor"), QStringLiteral("C/D"), QStringLiteral("Histórico"),
                       QStringLiteral("Saldo")},
                      {80, 80, 80, 80, 25, 500, 80});
    sgMov->setZebrado(true);
    // The history takes what the other columns leave of the grid's width.
    sgMov->horizontalHeader()->setSectionResizeMode(colunaextrato::Historico, QHeaderView::Stretch);
    sgMov->setItemDelegate(new DesenhoExtrato(this));
    // Needed for the Delete key: eventFilter() receives the key presses of the grid only because
    // of this call.
    sgMov->installEventFilter(this);
    v->addWidget(sgMov, 1);
    auto *rodape = new QHBoxLayout;
    lbCreditos = totalRodape(corpo, rodape, QStringLiteral("( + ) CRÉDITOS"), QStringLiteral("lbCreditos"));
    lbDebitos = totalRodape(corpo, rodape, QStringLiteral("( - ) DÉBITOS"), QStringLiteral("lbDebitos"));
    lbSaldo = totalRodape(corpo, rodape, QStringLiteral("( = ) SALDO"), QStringLiteral("lbSaldo"));
    rodape->addStretch(1);
    v->addLayout(rodape);

    btIncluir = AdicionaBotao(QStringLiteral("Incluir"), QStringLiteral("btIncluir"), QStringLiteral("Incluir lançamento."));
    btTransf = AdicionaBotao(QStringLiteral("Transf."), QStringLiteral("btTransf"),
                             QStringLiteral("Transferência entre contas."));
    btComprovante = AdicionaBotao(QStringLiteral("Comprovante"), QStringLiteral("btComprovante"),
                                  QStringLiteral("Imprimir comprovante de transferência."));
    auto *btSair = AdicionaBotao(QStringLiteral("Sair"), QStringLiteral("btSair"),
                                 QStringLiteral("Sair da movimentação de conta corrente."));
    DefineTeclas(nullptr, btSair, true);
    // Each action has its own permission number under the tag of the screen, and only a result of
    // 1 enables it. Deletion has no button and is checked with number 3 in Excluir.
    btIncluir->setEnabled(Permissao(2, tag()) == 1);
    btTransf->setEnabled(Permissao(5, tag()) == 1);
    btComprovante->setEnabled(Permissao(4, tag()) == 1);

    // With this setting on, the due dates start as the whole current month: in February of a leap
    // year, from the 1st to the 29th, since daysInMonth() gives the last day.
    if (sessao().InfoCfg.Cfg_DtVctoDiaMovCc == 1) {
        const QDate hoje = QDate::currentDate();
        edVencimentoIni->setText(formataData(QDate(hoje.year(), hoje.month(), 1)));
        edVencimentoFim->setText(formataData(QDate(hoje.year(), hoje.month(), hoje.daysInMonth())));
    }

    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btBuscar, &QPushButton::clicked, this, &TFrmMovContaCorrente::Buscar);
    // Another account makes the shown lines meaningless, so both the statement and the rows are
    // dropped; linhaAtual() then returns -1 until the next search.
    connect(cbConta, &QComboBox::currentIndexChanged, this, [this] {
        m_extrato = {};
        sgMov->setRowCount(0);
    });
    connect(sgMov, &QTableWidget::cellDoubleClicked, this, [this] { Abrir(); });
    connect(btIncluir, &QPushButton::clicked, this, [this] {
        btIncluir->setEnabled(false);
        // The dialog receives the account combo itself and code 0, as there is no existing
        // movement in an inclusion. The list is reloaded only if the dialog was confirmed.
        TFrmCadMovContaCorrente f(this, TFrmCadMovContaCorrente::Inclusao, 0, 0, cbConta, origem::ContaCorrente, m_tela);
        f.exec();
        if (f.bConfirmou) Buscar();
        btIncluir->setEnabled(true);
    });
    connect(btComprovante, &QPushButton::clicked, this, [this] {
        btComprovante->setEnabled(false);
        Comprovante();
        btComprovante->setEnabled(true);
    });
    connect(btTransf, &QPushButton::clicked, this, [this] {
        btTransf->setEnabled(false);
        TFrmTransfMovContaCorrente f(this, 0, cbConta, origem::ContaCorrente);
        f.exec();
        if (f.bConfirmou) Buscar();
        btTransf->setEnabled(true);
    });
}

void TFrmMovContaCorrente::showEvent(QShowEvent *e)
{
    // Done at every show, so the size set in the constructor is only a starting value.
    DimensionaPelaJanelaPrincipal(this);
    TDialogoPadrao::showEvent(e);
}

int TFrmMovContaCorrente::tag() const { return m_tela == 1 ? TagFuneral : TagNormal; }

// Translates the current grid row into an index of m_extrato.linhas, or -1 when no cell is current
// or the row has no line. Callers must test for -1 before indexing.
int TFrmMovContaCorrente::linhaAtual() const
{
    const int r = sgMov->currentRow();
    return r >= 0 && r < int(m_extrato.linhas.size()) ? r : -1;
}

// Checks the input, queries, fills grid and footer, and leaves the cursor on the last line. A
// failed check returns before anything changes, so the previous statement stays on screen.
void TFrmMovContaCorrente::Buscar()
{
    if (!ConfereDigitacao({edEmissaoIni, edEmissaoFim, edVencimentoIni, edVencimentoFim, edValorIni, edValorFim}))
        return;
    // The history takes a page; the search, a text as long as it compares.
    if (!AceitaTextoPesquisa(edHistorico)) return;
    btBuscar->setEnabled(false);
    FiltroExtrato f;
    f.conta = CodigoCombo(cbConta);
    // Type and order are cast straight from the combo index, so the entries listed in the
    // constructor must keep the order of TipoExtrato and OrdemExtrato.
    f.tipo = TipoExtrato(cbTipo->currentIndex());
    f.ordem = OrdemExtrato(cbOrdem->currentIndex());
    f.emissaoIni = edEmissaoIni->data();
    f.emissaoFim = edEmissaoFim->data();
    f.vencimentoIni = edVencimentoIni->data();
    f.vencimentoFim = edVencimentoFim->data();
    f.historico = edHistorico->text();
    // Both value fields went through ConfereDigitacao above, and this reading counts on that
    // check.
    f.valorIni = LeValorConferido(edValorIni);
    f.valorFim = LeValorConferido(edValorFim);
    f.documento = edDocto->text();
    // The destructor enables the button again on every way out of the function, including an
    // exception thrown by the query.
    struct Reabilita {
        QPushButton *b;
        ~Reabilita() { b->setEnabled(true); }
    } reabilita{btBuscar};
    m_extrato = ComAguarde(47, [&] { return MontaExtrato(Dm(), f); });
    const auto &linhas = m_extrato.linhas;
    sgMov->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i) {
        const LinhaExtrato &l = linhas[i];
        // One text per column, in the order of the grid titles. The line flagged anterior shows
        // "." in place of an issue date.
        const QString textos[] = {l.anterior ? QStringLiteral(".") : formataData(l.emissao), formataData(l.vencimento),
                                  formataData(l.conciliacao), l.valor.toBr(), l.natureza, l.historico, l.saldo.toBr()};
        for (int c = 0; c < 7; ++c) sgMov->setItem(i, c, CelulaGrade(textos[c], false));
    }
    // A lone anterior line also counts as no movement: one such line brings the message, that line
    // plus one movement does not. The message does not end the function, so the footer and the
    // cursor are still updated.
    const bool semMovimento = linhas.empty() || (linhas.size() == 1 && linhas.front().anterior);
    if (semMovimento) Mensagem(ExtratoVazio, MsgInformacao);
    lbCreditos->setText(m_extrato.creditos.toBr());
    lbDebitos->setText(m_extrato.debitos.toBr());
    const Money saldo = m_extrato.saldo();
    lbSaldo->setText(saldo.toBr());
    QPalette p = lbSaldo->palette();
    // Red below zero, black at exactly zero, navy above.
    p.setColor(QPalette::WindowText, saldo.isNegative() ? Qt::red : saldo.isZero() ? Qt::black : QColor(0, 0, 128));
    lbSaldo->setPalette(p);
    if (!linhas.empty()) {
        // The last line carries the final running balance, and focus on the grid lets Delete and
        // the arrow keys work at once.
        sgMov->setCurrentCell(int(linhas.size()) - 1, 0);
        sgMov->setFocus();
    }
}

// The checks run in a fixed order: a selected row, the permission, the kind of line, the user's
// identity and at last the confirmation. Each one that fails ends the deletion.
void TFrmMovContaCorrente::Excluir()
{
    const int r = linhaAtual();
    if (r < 0) {
        Mensagem(QStringLiteral("Selecione um registro para excluir."), MsgInformacao);
        cbConta->setFocus();
        return;
    }
    if (Permissao(3, tag()) != 1) {
        Mensagem(QStringLiteral("Você não tem permissão para exclusão."), MsgInformacao);
        return;
    }
    // A copy and not a reference, so the code stays valid through the dialogs below whatever
    // happens to m_extrato meanwhile.
    const LinhaExtrato l = m_extrato.linhas[r];
    if (l.anterior) return;
    const auto &reautentica = ganchosFormularios().Reautentica;
    // A hook that was never installed refuses the deletion just as a failed authentication does.
    if (!reautentica || !reautentica(this)) return;
    if (!Pergunta(QStringLiteral("Deseja realmente excluir esse registro ?"), QStringLiteral("Confirmação"))) return;
    // Apresenta reports the outcome and its result decides the reload; after a failure the list
    // stays as it was.
    if (Apresenta(ExcluiMovimentoExtrato(Dm(), l.codigo, QStringLiteral("Movimentação de conta corrente")), this))
        Buscar();
}

void TFrmMovContaCorrente::Abrir()
{
    const int r = linhaAtual();
    if (r < 0) return;
    // Warning and permission to open are independent: a line may bring a message and still open,
    // or bring one and stop there.
    const AcaoDuploClique a = AcaoAoAbrir(m_extrato.linhas[r]);
    if (!a.aviso.isEmpty()) Mensagem(a.aviso, MsgInformacao);
    if (!a.abre) return;
    // Opened for consultation with the code of the line, so no reload follows.
    TFrmCadMovContaCorrente f(this, TFrmCadMovContaCorrente::Consulta, 0, m_extrato.linhas[r].codigo, cbConta,
                              origem::Caixa, m_tela);
    f.exec();
}

void TFrmMovContaCorrente::Comprovante()
{
    const int r = linhaAtual();
    ComprovanteTransferencia c;
    // Without a selected line a null pointer is passed and the outcome is left to
    // MontaComprovante; c is used only after Apresenta has accepted that outcome.
    const Desfecho d = MontaComprovante(Dm(), r < 0 ? nullptr : &m_extrato.linhas[r], cbConta->currentText(), &c);
    if (!Apresenta(d, this)) {
        if (r >= 0) sgMov->setFocus();
        return;
    }
    relatorio::VisualizaRelatorio(RelatorioComprovante(c)->gera(), this);
    sgMov->setFocus();
}

// Delete pressed on the grid starts the deletion and is consumed; everything else goes on to the
// base class, whose own filtering must keep working.
bool TFrmMovContaCorrente::eventFilter(QObject *o, QEvent *e)
{
    if (o == sgMov && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Delete) {
        Excluir();
        return true;
    }
    return TDialogoPadrao::eventFilter(o, e);
}

}  // namespace velkor
