// The lower tabs of the member record that show his history, bound to their
// lists (members/abasficha.h), and the actions on them.
#include "members/telas/frmcadassociado.h"

#include "admin/permissao.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/aguarde.h"
#include "core/shell/menuprincipal.h"
#include "members/ajustesparcelas.h"
#include "members/telas/camposassociado.h"
#include "members/telas/frmcadappnotificacao.h"
#include "members/telas/frmdethistorico.h"
#include "members/telas/frmpessoaanexo.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velkor {

namespace {
using A = AbaFicha;

// The object name is set from the same identifier as the member that holds the button, so it can
// be looked up by findChild or a style sheet. The text and the hint come from the caller ready to
// show.
QPushButton *botaoAba(QWidget *pai, const char *nome, const QString &texto, const QString &dica)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    // Inside a dialog an auto-default button can be pressed by Enter while the focus is elsewhere.
    // These buttons delete, print and include, so that is turned off.
    b->setAutoDefault(false);
    return b;
}

// A page with a row of buttons over its grid (and an optional line of text).
QWidget *paginaAba(QWidget *pai, TZNStg *grade, std::initializer_list<QPushButton *> botoes, const QString &texto = {})
{
    // The page becomes the grid's direct parent, and pgComplementosChange depends on it: it
    // recognises a tab by comparing the page shown with grid->parentWidget(). Wrapping the grid in
    // one more widget here would stop that tab from loading its list.
    auto *p = new QWidget(pai);
    auto *v = new QVBoxLayout(p);
    // With neither buttons nor text there is no top row at all, as on the Evento and SCPC pages,
    // where the grid takes the whole page.
    if (botoes.size() > 0 || !texto.isEmpty()) {
        auto *h = new QHBoxLayout;
        for (QPushButton *b : botoes) {
            // The buttons were created under the tab control, or another outer widget, because
            // this page did not exist yet. Here they move to the page, so that they show, hide and
            // die with it.
            b->setParent(p);
            h->addWidget(b);
        }
        // The stretch keeps the buttons at the left and pushes the text to the right edge.
        h->addStretch(1);
        if (!texto.isEmpty()) h->addWidget(new QLabel(texto, p));
        v->addLayout(h);
    }
    grade->setParent(p);
    // Stretch factor 1 gives the grid the height that the row of buttons does not use.
    v->addWidget(grade, 1);
    return p;
}

// A support session passes without the permission being looked up. For other users the right
// counts as granted only when Permissao gives exactly 1 for that position on the member record's
// permission line.
bool permitidoAba(int posicao) { return sessao().SessaoSuporte || Permissao(posicao, LinhaPermissaoAssociado) == 1; }

// Titles and widths come from ColunasAbaFicha, the list mostraAba later walks to fill the cells.
// Column c of the grid is therefore entry c of that list, and a column added or moved there
// changes heading and content together.
TZNStg *criaGradeAba(QWidget *pai, const char *nome, AbaFicha aba)
{
    QStringList titulos;
    QList<int> larguras;
    for (const ColunaAbaFicha &c : ColunasAbaFicha(aba)) {
        titulos << c.titulo;
        larguras << c.largura;
    }
    TZNStg *g = CriaGrade(pai, QString::fromLatin1(nome), titulos, larguras);
    g->setZebrado(true);
    return g;
}
}  // namespace

// The order of the addTab calls is a contract: Histórico is 0, Evento 1, SCPC 2 and Cobrança 3.
// PageControl1Change picks the list to load by these numbers, AbreEventos jumps to 1 and
// dbgMensalidadeDblClick to 3, so a page inserted in the middle means changing them all.
QWidget *TFrmCadAssociado::criaHistorico()
{
    PageControl1 = new QTabWidget(pgComplementos);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    dbgHistorico = criaGradeAba(PageControl1, "dbgHistorico", A::Historico);
    SpeedButton1 = botaoAba(PageControl1, "SpeedButton1", QStringLiteral("Incluir"), QStringLiteral("(F1) - Incluir histórico."));
    SpeedButton2 = botaoAba(PageControl1, "SpeedButton2", QStringLiteral("Excluir"), QStringLiteral("(F3) - Excluir histórico."));
    PageControl1->addTab(paginaAba(PageControl1, dbgHistorico, {SpeedButton1, SpeedButton2},
                                QStringLiteral("Efetue o duplo clique no histórico selecionado para abrir.")),
                         QStringLiteral("Histórico"));
    dbgEvento = criaGradeAba(PageControl1, "dbgEvento", A::Evento);
    PageControl1->addTab(paginaAba(PageControl1, dbgEvento, {}), QStringLiteral("Evento"));
    dbgSCPC = criaGradeAba(PageControl1, "dbgSCPC", A::SCPC);
    PageControl1->addTab(paginaAba(PageControl1, dbgSCPC, {}), QStringLiteral("SCPC"));
    dbHistCobranca = criaGradeAba(PageControl1, "dbHistCobranca", A::HistCobranca);
    PageControl1->addTab(paginaAba(PageControl1, dbHistCobranca, {},
                                QStringLiteral("Efetue o duplo clique no anexo selecionado para abrir.")),
                         QStringLiteral("Cobrança"));
    return PageControl1;
}

// Builds the instalments page, with the menu that acts on the current row. Nothing is connected to
// its actions or buttons here: ligaAbas does it once all the pages exist, and permissoesAbas
// decides which are enabled.
QWidget *TFrmCadAssociado::criaMensalidades()
{
    dbgMensalidade = criaGradeAba(pgComplementos, "dbgMensalidade", A::Mensalidade);
    SbExcluirMen = botaoAba(pgComplementos, "SbExcluirMen", QStringLiteral("Excluir"),
                         QStringLiteral("(F3) - Excluir mensalidade."));
    SbAbonarMensalidade = botaoAba(pgComplementos, "SbAbonarMensalidade", QStringLiteral("Abonar"),
                                QStringLiteral("(CRTL + A) - Abonar mensalidade por período."));
    // The menu belongs to the grid and is destroyed with it; the lambda below may keep the bare
    // pointer because both live equally long.
    auto *pp = new QMenu(dbgMensalidade);
    pp->setObjectName(QStringLiteral("ppFinanceiro"));
    Cancelarremessa1 = pp->addAction(QStringLiteral("Cancelar remessa"));
    Alterarvalordeparcela1 = pp->addAction(QStringLiteral("Alterar valor de parcela"));
    ReImprimirrecibo1 = pp->addAction(QStringLiteral("Re-Imprimir recibo"));
    dbgMensalidade->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling widget such as a table, Qt gives this position in the viewport's
    // coordinates, so it is mapped from the viewport. Mapping from the grid itself would shift the
    // menu by the size of the headers.
    connect(dbgMensalidade, &QWidget::customContextMenuRequested, pp,
            [this, pp](const QPoint &p) { pp->popup(dbgMensalidade->viewport()->mapToGlobal(p)); });
    return paginaAba(pgComplementos, dbgMensalidade, {SbExcluirMen, SbAbonarMensalidade});
}

// Removals have two ways to print: the button prints the removal's own document (4) through
// btImpRemClick, while the menu reprints the receipt of its settlement (8) through
// reimprimeRecibo.
QWidget *TFrmCadAssociado::criaRemocoes()
{
    dbgRemocao = criaGradeAba(pgComplementos, "dbgRemocao", A::Remocao);
    SbExcluirRem = botaoAba(pgComplementos, "SbExcluirRem", QStringLiteral("Excluir"), QStringLiteral("(F3) - Excluir remoção."));
    btImpRem = botaoAba(pgComplementos, "btImpRem", QStringLiteral("Imprimir"),
                     QStringLiteral("Re-impressão do compravante de remoção."));
    auto *pp = new QMenu(dbgRemocao);
    pp->setObjectName(QStringLiteral("ppRemocao"));
    Reimprimirrecibo2 = pp->addAction(QStringLiteral("Re-imprimir recibo"));
    dbgRemocao->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbgRemocao, &QWidget::customContextMenuRequested, pp,
            [this, pp](const QPoint &p) { pp->popup(dbgRemocao->viewport()->mapToGlobal(p)); });
    return paginaAba(pgComplementos, dbgRemocao, {SbExcluirRem, btImpRem});
}

// The loans page follows the same pattern as the removals: one button to exclude, and a menu whose
// single action reprints the receipt of the current row.
QWidget *TFrmCadAssociado::criaEquipamentos()
{
    dbgEquipamento = criaGradeAba(pgComplementos, "dbgEquipamento", A::Equipamento);
    SbExcluirEmprestimo = botaoAba(pgComplementos, "SbExcluirEmprestimo", QStringLiteral("Excluir"),
                                QStringLiteral("(F3) - Excluir Empréstimo."));
    auto *pp = new QMenu(dbgEquipamento);
    pp->setObjectName(QStringLiteral("ppEquipamento"));
    Reimprimirrecibo3 = pp->addAction(QStringLiteral("Re-imprimir recibo"));
    dbgEquipamento->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbgEquipamento, &QWidget::customContextMenuRequested, pp,
            [this, pp](const QPoint &p) { pp->popup(dbgEquipamento->viewport()->mapToGlobal(p)); });
    return paginaAba(pgComplementos, dbgEquipamento, {SbExcluirEmprestimo});
}

// PageControl2Change relies on this order: 0 is the scheduled appointments and 1 the ones by
// requisition. Neither page has buttons, so both lists are for reading.
QWidget *TFrmCadAssociado::criaConsultas()
{
    PageControl2 = new QTabWidget(pgComplementos);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    dbgConsulta = criaGradeAba(PageControl2, "dbgConsulta", A::Consulta);
    PageControl2->addTab(paginaAba(PageControl2, dbgConsulta, {}), QStringLiteral("Agendadas"));
    dbgRequisicoes = criaGradeAba(PageControl2, "dbgRequisicoes", A::RequisicaoConsulta);
    PageControl2->addTab(paginaAba(PageControl2, dbgRequisicoes, {}), QStringLiteral("Por requisições"));
    return PageControl2;
}

// The page carries no buttons; opening goes through the double click that ligaAbas connects to
// dbgAnexoDblClick.
QWidget *TFrmCadAssociado::criaAnexos()
{
    dbgAnexo = criaGradeAba(pgComplementos, "dbgAnexo", A::Anexo);
    return paginaAba(pgComplementos, dbgAnexo, {}, QStringLiteral("Efetue o duplo clique no anexo selecionado para abrir."));
}

// The first page holds the app's settings and has no list to load; the notifications are page 1,
// the index PageControl3Change waits for.
QWidget *TFrmCadAssociado::criaApp()
{
    PageControl3 = new QTabWidget(pgComplementos);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    auto *parametros = new QWidget(PageControl3);
    auto *la = new QVBoxLayout(parametros);
    cbAppVerPreco = CriaCombo(parametros, QStringLiteral("cbAppVerPreco"), ItensAppVerPreco());
    la->addWidget(cbAppVerPreco);
    Button3 = botaoAba(parametros, "Button3", QStringLiteral("Zerar senha do app"),
                    QStringLiteral("Zerar a senha do aplicativo do cliente."));
    la->addWidget(Button3, 0, Qt::AlignLeft);
    la->addStretch(1);
    PageControl3->addTab(parametros, QStringLiteral("Parâmetros"));
    rzNotificacaoApp = criaGradeAba(PageControl3, "rzNotificacaoApp", A::NotificacaoApp);
    btIncluinot = botaoAba(PageControl3, "btIncluinot", QStringLiteral("Incluir"), QStringLiteral("(F1) - Incluir notificação."));
    PageControl3->addTab(paginaAba(PageControl3, rzNotificacaoApp, {btIncluinot}), QStringLiteral("Notificações"));
    return PageControl3;
}

// Must run after all the cria... methods, since it reads the pointers they fill, dbgDependente
// included, and before any list is loaded, since m_grades is filled here. Connecting this late
// also keeps the currentChanged signals sent while the inner tabs were being built from reaching
// the handlers.
void TFrmCadAssociado::ligaAbas()
{
    // carregaAba, mostraAba and linhaAtual look grids up with at(), which throws when the key is
    // absent. A new AbaFicha shown on this screen needs its entry here as well as its grid.
    m_grades = {{A::Mensalidade, dbgMensalidade},
                {A::Remocao, dbgRemocao},
                {A::Equipamento, dbgEquipamento},
                {A::Historico, dbgHistorico},
                {A::Evento, dbgEvento},
                {A::SCPC, dbgSCPC},
                {A::HistCobranca, dbHistCobranca},
                {A::Consulta, dbgConsulta},
                {A::RequisicaoConsulta, dbgRequisicoes},
                {A::Anexo, dbgAnexo},
                {A::NotificacaoApp, rzNotificacaoApp}};
    connect(pgComplementos, &QTabWidget::currentChanged, this, &TFrmCadAssociado::pgComplementosChange);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFrmCadAssociado::PageControl1Change);
    connect(PageControl2, &QTabWidget::currentChanged, this, &TFrmCadAssociado::PageControl2Change);
    connect(PageControl3, &QTabWidget::currentChanged, this, &TFrmCadAssociado::PageControl3Change);
    connect(SbExcluirMen, &QPushButton::clicked, this, &TFrmCadAssociado::SbExcluirMenClick);
    connect(SbAbonarMensalidade, &QPushButton::clicked, this, &TFrmCadAssociado::SbAbonarMensalidadeClick);
    connect(Cancelarremessa1, &QAction::triggered, this, &TFrmCadAssociado::Cancelarremessa1Click);
    connect(Alterarvalordeparcela1, &QAction::triggered, this, &TFrmCadAssociado::Alterarvalordeparcela1Click);
    connect(ReImprimirrecibo1, &QAction::triggered, this, &TFrmCadAssociado::ReImprimirrecibo1Click);
    connect(Reimprimirrecibo2, &QAction::triggered, this, &TFrmCadAssociado::Reimprimirrecibo2Click);
    connect(Reimprimirrecibo3, &QAction::triggered, this, &TFrmCadAssociado::Reimprimirrecibo3Click);
    connect(SbExcluirRem, &QPushButton::clicked, this, &TFrmCadAssociado::SbExcluirRemClick);
    connect(btImpRem, &QPushButton::clicked, this, &TFrmCadAssociado::btImpRemClick);
    connect(SbExcluirEmprestimo, &QPushButton::clicked, this, &TFrmCadAssociado::SbExcluirEmprestimoClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFrmCadAssociado::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFrmCadAssociado::SpeedButton2Click);
    connect(Button3, &QPushButton::clicked, this, &TFrmCadAssociado::Button3Click);
    connect(btIncluinot, &QPushButton::clicked, this, &TFrmCadAssociado::btIncluinotClick);
    // The signal carries row and column, but the slots take no arguments and Qt drops the extra
    // ones. The handlers ask linhaAtual for the row instead, the same way the buttons and keys do.
    connect(dbgHistorico, &QTableWidget::cellDoubleClicked, this, &TFrmCadAssociado::dbgHistoricoDblClick);
    connect(dbHistCobranca, &QTableWidget::cellDoubleClicked, this, &TFrmCadAssociado::dbHistCobrancaDblClick);
    connect(dbgMensalidade, &QTableWidget::cellDoubleClicked, this, &TFrmCadAssociado::dbgMensalidadeDblClick);
    connect(dbgAnexo, &QTableWidget::cellDoubleClicked, this, &TFrmCadAssociado::dbgAnexoDblClick);

    // the dependants' letters
    auto *pp = new QMenu(dbgDependente);
    pp->setObjectName(QStringLiteral("ppDependente"));
    Cartadeincluso1 = pp->addAction(QStringLiteral("Carta de inclusão"));
    Cartadeexcluso1 = pp->addAction(QStringLiteral("Carta de exclusão"));
    // 10 and 9 are the document numbers that CartaDependente hands on to the member printouts'
    // screen: 10 for the inclusion letter, 9 for the exclusion one.
    connect(Cartadeincluso1, &QAction::triggered, this, [this] { CartaDependente(10); });
    connect(Cartadeexcluso1, &QAction::triggered, this, [this] { CartaDependente(9); });
    // or the addenda, when the company's contract flags ask for them
    auto *ppAditivo = new QMenu(dbgDependente);
    ppAditivo->setObjectName(QStringLiteral("ppDepTalivex"));
    // One entry per menu item. Model 8 serves both inclusion and exclusion, told apart by the tipo
    // text; model 11 has an empty tipo, which AditivoDependente leaves out of the parameters.
    const struct {
        const char *texto;
        int modelo;
        const char *tipo;
    } aditivos[] = {{"Imprimir aditivo de inclusão", 8, "Inclusão"},
                    {"Imprimir aditivo de exclusão", 8, "Exclusão"},
                    {"Imprimir aditivo para permanência até 25 anos", 11, ""},
                    {"Imprimir aditivo para inclusão de dependentes acima de 65 anos", 12, "Inclusão"}};
    for (const auto &a : aditivos) {
        // Copied into locals so that the lambda captures values. The table is local to this
        // function and is gone by the time the user picks an item.
        const int modelo = a.modelo;
        const QString tipo = QString::fromUtf8(a.tipo);
        connect(ppAditivo->addAction(QString::fromUtf8(a.texto)), &QAction::triggered, this,
                [this, modelo, tipo] { AditivoDependente(modelo, tipo); });
    }
    // The flags are single characters of this string, counted from 1 in the names: p11 is index 10
    // and p14 index 13. A string too short for one gives a null QChar, which is not a digit, so
    // reading past the end is avoided and the test below fails.
    const QString parametro = sessao().InfoEmp.Emp_Parametro;
    const QChar p11 = parametro.size() > 10 ? parametro.at(10) : QChar();
    const QChar p14 = parametro.size() > 13 ? parametro.at(13) : QChar();
    QMenu *menu = nullptr;
    // Both characters must be digits and at least one must differ from 0. With p11 = 1 and p14 = 0
    // the addenda menu is chosen; with 0 and 0, or with a string of 12 characters, the choice
    // falls to Emp_DocAuxAssociado, where 1 gives the letters.
    if (p11.isDigit() && p14.isDigit() && (p11 != u'0' || p14 != u'0'))
        menu = ppAditivo;
    else if (sessao().InfoEmp.Emp_DocAuxAssociado == 1)
        menu = pp;
    // At most one of the two menus is attached to the dependants' grid. When neither condition
    // holds, the context menu policy stays as it was and no menu of these opens.
    if (menu) {
        dbgDependente->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(dbgDependente, &QWidget::customContextMenuRequested, menu,
                [this, menu](const QPoint &p) { menu->popup(dbgDependente->viewport()->mapToGlobal(p)); });
    }
}

// Collects the parameters of one addendum and leaves the printing to the contract printing screen.
// It refuses first when the holder has no contract number, then when no dependant is selected.
void TFrmCadAssociado::AditivoDependente(int modelo, const QString &tipo)
{
    // An empty, blank or "0" contract field counts as a member not yet confirmed, since the
    // addendum is printed against his contract.
    if (edContrato->text().trimmed().isEmpty() || edContrato->text().trimmed() == QStringLiteral("0")) {
        Mensagem(QStringLiteral("Antes de imprimir o aditivo confirme o cadastro do titular."), MsgInformacao);
        return;
    }
    const int linha = dbgDependente->currentRow();
    // currentRow is -1 with nothing selected. The upper bound protects the index below in case the
    // grid and the list in memory have different lengths.
    if (linha < 0 || linha >= m_dependentes.linhas().size()) {
        Mensagem(QStringLiteral("Selecione um dependente para imprimir o aditivo."), MsgInformacao);
        return;
    }
    const RegistroDependente &d = m_dependentes.linhas()[linha];
    QVariantMap a;
    // The dependant's own member code is used when it is filled, and the code of the record on
    // screen otherwise. With d.pesCodigo = 0 and codigo() = 120, pes_codigo goes as 120.
    a.insert(QStringLiteral("pes_codigo"), d.pesCodigo > 0 ? d.pesCodigo : codigo());
    a.insert(QStringLiteral("dep_codigo"), d.codigo);
    a.insert(QStringLiteral("modelo"), modelo);
    if (!tipo.isEmpty()) a.insert(QStringLiteral("texto"), tipo);
    ExecutaAcao(QStringLiteral("TFrmImpContrato"), this, a);
}

// Sets what the user may press on these tabs. The keys in teclaAbas test isEnabled on the same
// buttons, so disabling one here blocks its shortcut too. An action that needs another screen also
// requires that screen to be available.
void TFrmCadAssociado::permissoesAbas()
{
    const bool existeImpressao = AcaoDisponivel(QStringLiteral("TFrmImpAssociado"));
    SbAbonarMensalidade->setEnabled(permitidoAba(11) && AcaoDisponivel(QStringLiteral("TFrmAbonarParcelas")));
    SbExcluirRem->setEnabled(permitidoAba(17));
    Cancelarremessa1->setEnabled(permitidoAba(27));
    // Re-pricing one instalment is the work of the instalment adjustments: their right.
    const int tagAjuste = TagDoAlvo(QStringLiteral("TFrmAtVlrMensalidade"));
    Alterarvalordeparcela1->setEnabled(AcaoDisponivel(QStringLiteral("TFrmTrocaValorMensalidade")) &&
                                       (sessao().SessaoSuporte || Permissao(1, tagAjuste) == 1));
    for (QAction *a : {ReImprimirrecibo1, Reimprimirrecibo2, Reimprimirrecibo3, Cartadeincluso1, Cartadeexcluso1})
        a->setEnabled(existeImpressao);
    btImpRem->setEnabled(existeImpressao);
    // This loop has to come after the permissions above: an archived record takes away excluding
    // and including whatever the user's rights are. It only disables, so it never gives back a
    // button the permissions refused, such as SbExcluirRem.
    const bool arquivo = modo() == ModoCadastro::Arquivo;
    for (QPushButton *b : {SbExcluirMen, SbExcluirRem, SbExcluirEmprestimo, SpeedButton1, SpeedButton2})
        if (arquivo) b->setEnabled(false);
}

// Turns the highlight of a row into its text colour. Nenhum leaves the switch and gives an invalid
// QColor, which mostraAba reads as "keep the grid's normal colour"; it must not become black or
// white, or it would override the grid's own style.
QColor TFrmCadAssociado::corDoDestaque(DestaqueFicha d)
{
    switch (d) {
    case DestaqueFicha::Quitada: return Qt::blue;
    case DestaqueFicha::Vencida: return QColor(232, 0, 0);
    case DestaqueFicha::Excluido: return QColor(128, 0, 128);
    case DestaqueFicha::Carencia: return Qt::red;
    case DestaqueFicha::Nenhum: break;
    }
    return {};
}

const Linhas &TFrmCadAssociado::linhasAba(AbaFicha aba) const { return m_fichaAbas.linhas(aba); }
bool TFrmCadAssociado::abaCarregada(AbaFicha aba) const { return m_fichaAbas.carregada(aba); }

// The common path of all the lists except the dependants': read into m_fichaAbas, then draw from
// there. The caller gives the waiting message number, the error text and the search key, which is
// the member's code for most tabs and the CPF for the notifications.
bool TFrmCadAssociado::carregaAba(AbaFicha aba, int aguarde, const QString &erro, const QVariant &parametro, bool forca)
{
    // Returns true without touching the database or the grid, so callers can go on to place the
    // cursor. Actions that change the data must pass forca, or the user would keep seeing the old
    // rows.
    if (m_fichaAbas.carregada(aba) && !forca) return true;
    MostraAguarde(aguarde);
    const bool lida = m_fichaAbas.carrega(Dm(), aba, parametro, true);
    // The waiting window is closed before the result is tested, so it is gone on failure too and
    // does not stay up beside the error message.
    FechaAguarde();
    if (!lida) {
        Mensagem(erro, MsgErro);
        return false;
    }
    mostraAba(aba);
    TZNStg *g = m_grades.at(aba);
    // A list can be loaded while its page is still hidden, as when dbgMensalidadeDblClick changes
    // the inner tab first. The focus then stays where it is.
    if (g->isVisible()) g->setFocus();
    return true;
}

// Redraws the whole grid from the list in memory, without reading the database. An empty list
// gives n = 0, and setRowCount(0) clears the rows left from before; AbreNotificacoes uses this to
// empty its grid.
void TFrmCadAssociado::mostraAba(AbaFicha aba)
{
    const auto &colunas = ColunasAbaFicha(aba);
    const int n = m_fichaAbas.linhas(aba).tamanho();
    TZNStg *g = m_grades.at(aba);
    g->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const QColor cor = corDoDestaque(m_fichaAbas.destaque(aba, i));
        for (int c = 0; c < colunas.size(); ++c) {
            QTableWidgetItem *item = CelulaGrade(m_fichaAbas.texto(aba, i, c), ColunaValorFicha(colunas[c].campo));
            if (cor.isValid()) item->setForeground(cor);
            // The table takes ownership of the item and deletes the one that was in that cell, so
            // redrawing does not accumulate items.
            g->setItem(i, c, item);
        }
    }
}

// The grid's current row goes through m_fichaAbas before use, and callers treat a negative result
// as no row selected. Use this instead of currentRow when indexing the lists.
int TFrmCadAssociado::linhaAtual(AbaFicha aba) const { return m_fichaAbas.linha(aba, m_grades.at(aba)->currentRow()); }

// Does not test the row itself: with nothing selected, the negative row is passed on to titulo.
// Callers either check linhaAtual first or hand the result to a Confere... rule that decides.
TituloFicha TFrmCadAssociado::tituloAtual(AbaFicha aba) const { return m_fichaAbas.titulo(aba, linhaAtual(aba)); }

// ---- tab loading

void TFrmCadAssociado::pgComplementosChange(int indice)
{
    // With no record open there is no member to search for, yet the tab can still be changed.
    if (modo() == ModoCadastro::Nenhum) return;
    QWidget *w = pgComplementos->widget(indice);
    if (w == PageControl1) {
        // The inner tab may be on another page, which has its own loading in PageControl1Change;
        // the history is read here only when it is the page the user will see.
        if (PageControl1->currentIndex() == 0) AbreHistorico();
    } else if (w == dbgMensalidade->parentWidget()) {
        AbreMensalidades(false);
    } else if (w == dbgRemocao->parentWidget()) {
        AbreRemocoes();
    } else if (w == dbgEquipamento->parentWidget()) {
        AbreEquipamentos();
    } else if (indice == m_abaDependentes) {
        AbreDependentes();
    } else if (w == dbgAnexo->parentWidget()) {
        AbreAnexos();
    }
}

// Evento and SCPC are read only while altering or viewing a record. The collection history has no
// such condition, because dbgMensalidadeDblClick also brings the user to it through this signal.
void TFrmCadAssociado::PageControl1Change(int indice)
{
    const bool consulta = modo() == ModoCadastro::Alteracao || modo() == ModoCadastro::Leitura;
    if (indice == 1 && consulta) AbreEventos();
    if (indice == 2 && consulta) AbreScpc();
    if (indice == 3) AbreHistCobranca();
}

void TFrmCadAssociado::PageControl2Change(int indice)
{
    if (modo() != ModoCadastro::Alteracao && modo() != ModoCadastro::Leitura) return;
    if (indice == 0) AbreConsultas();
    if (indice == 1) AbreRequisicoes();
}

void TFrmCadAssociado::PageControl3Change(int indice)
{
    if (indice == 1) AbreNotificacoes();
}

// ultima is passed on to choose which row the cursor starts on: true after an exclusion, false on
// opening and after other changes. When the list was already loaded nothing is read again, but the
// cursor is still placed.
void TFrmCadAssociado::AbreMensalidades(bool ultima)
{
    if (!carregaAba(A::Mensalidade, 1, QStringLiteral("Erro ao carregar mensalidade."), codigo())) return;
    const int linha = m_fichaAbas.linhaInicialMensalidades(ultima);
    // A negative row means there is none to go to, as can happen with an empty list; the current
    // cell is then left alone.
    if (linha >= 0) dbgMensalidade->setCurrentCell(linha, 0);
}

void TFrmCadAssociado::AbreRemocoes() { carregaAba(A::Remocao, 28, QStringLiteral("Erro ao carregar remoção."), codigo()); }
void TFrmCadAssociado::AbreEquipamentos()
{
    carregaAba(A::Equipamento, 29, QStringLiteral("Erro ao carregar equipamento."), codigo());
}
void TFrmCadAssociado::AbreHistorico()
{
    carregaAba(A::Historico, 66, QStringLiteral("Não foi possível carregar o histórico"), codigo());
}
// When the load succeeds the Evento page is brought forward. Coming from PageControl1Change that
// page is already current, so Qt sends no new currentChanged and there is no loop.
void TFrmCadAssociado::AbreEventos()
{
    if (carregaAba(A::Evento, 25, QStringLiteral("Erro ao carregar eventos."), codigo()))
        PageControl1->setCurrentIndex(1);
}
void TFrmCadAssociado::AbreScpc() { carregaAba(A::SCPC, 39, QStringLiteral("Não foi possível carregar o SCPC"), codigo()); }
void TFrmCadAssociado::AbreHistCobranca()
{
    carregaAba(A::HistCobranca, 66, QStringLiteral("Não foi possível carregar o histórico de cobrança"), codigo());
}
void TFrmCadAssociado::AbreConsultas()
{
    carregaAba(A::Consulta, 29, QStringLiteral("Erro ao carregar consulta."), codigo());
}
void TFrmCadAssociado::AbreRequisicoes()
{
    carregaAba(A::RequisicaoConsulta, 10,
               QStringLiteral("Não foi possível carregar o histórico de requisição de consultas."), codigo());
}
void TFrmCadAssociado::AbreAnexos() { carregaAba(A::Anexo, 39, QStringLiteral("Erro ao carregar anexos."), codigo()); }

// This list is keyed by the CPF typed on screen, which can change while the record is open. That
// is why it is forced to read again each time, unlike the lists keyed by the member's code.
void TFrmCadAssociado::AbreNotificacoes()
{
    const QString cpf = edCpf->text();
    // Without a CPF there is nothing to search by: the list is emptied and the grid redrawn, so
    // that rows of an earlier CPF do not remain on screen.
    if (m_fichaAbas.esvaziaNotificacoesSemCpf(cpf)) {
        mostraAba(A::NotificacaoApp);
        return;
    }
    carregaAba(A::NotificacaoApp, 68, QStringLiteral("Erro ao carregar notificação."), cpf, true);
}

// ---- instalments

void TFrmCadAssociado::SbExcluirMenClick()
{
    if (!abaCarregada(A::Mensalidade) || linhasAba(A::Mensalidade).vazio()) {
        Mensagem(QStringLiteral("Selecione uma mensalidade para excluir."), MsgInformacao);
        return;
    }
    const TituloFicha t = tituloAtual(A::Mensalidade);
    QString aviso;
    // The rule answers in one of two ways: asking for confirmation, which means the exclusion may
    // go on, or with anything else, which is shown and ends the action. The user's right is passed
    // in, so the button stays enabled without it and the rule gives the reason.
    const Desfecho d = ConfereExclusaoMensalidade(t, permitidoAba(16), edDtAux->data(), &aviso);
    if (!d.pedeConfirmacao()) {
        Apresenta(d, this);
        return;
    }
    if (const Desfecho servico = ConfereParcelaDeServicoNaExclusao(Dm(), t.serie, t.parcela); !servico.ok()) {
        Apresenta(servico, this);
        return;
    }
    if (!aviso.isEmpty()) Mensagem(aviso, MsgAlerta);
    // Disabled while the question and the deletion run, so neither a second click nor Delete or
    // F3, which test isEnabled, can start the exclusion again. Setting it back to true below is
    // right because this code is reached only through an enabled button.
    SbExcluirMen->setEnabled(false);
    if (Pergunta(d.texto) && Apresenta(ExcluiMensalidade(Dm(), codigo(), t, windowTitle()), this)) {
        carregaAba(A::Mensalidade, 1, QStringLiteral("Erro ao carregar mensalidade."), codigo(), true);
        // The list was just read by force, so this call normally reads nothing and only moves the
        // cursor, now with ultima = true.
        AbreMensalidades(true);
    }
    SbExcluirMen->setEnabled(true);
}

// An unsaved record has no code and an empty list has nothing to waive. Otherwise the waiving
// screen gets the member's code and name and does the rest.
void TFrmCadAssociado::SbAbonarMensalidadeClick()
{
    if (codigo() <= 0 || linhasAba(A::Mensalidade).vazio()) {
        Mensagem(QStringLiteral("Não existe parcela para ser abonada."), MsgInformacao);
        return;
    }
    QVariantMap a;
    a.insert(QStringLiteral("pes_codigo"), codigo());
    a.insert(QStringLiteral("pes_nome"), edNome->text());
    ExecutaAcao(QStringLiteral("TFrmAbonarParcelas"), this, a);
}

void TFrmCadAssociado::Cancelarremessa1Click()
{
    if (linhaAtual(A::Mensalidade) < 0) return;
    const TituloFicha t = tituloAtual(A::Mensalidade);
    // The lambda serves both steps: called with confirmado false it returns the rule's answer, and
    // only when called with true does it cancel. The rule is checked again on the second call, so
    // a refusal at that point still stops the cancellation.
    const bool feito = ExecutaRegra(
        [&](bool confirmado) {
            const Desfecho d = ConfereCancelamentoRemessa(t);
            if (!d.pedeConfirmacao() || !confirmado) return d;
            return CancelaRemessa(Dm(), codigo(), t, windowTitle());
        },
        this);
    if (feito) {
        carregaAba(A::Mensalidade, 1, QStringLiteral("Erro ao carregar mensalidade."), codigo(), true);
        AbreMensalidades(false);
    }
}

// Only an instalment with nothing paid can be re-priced, so a partly paid one, say 10.00 of 50.00,
// is refused as well. The check on service instalments comes next because it has to read the
// database.
void TFrmCadAssociado::Alterarvalordeparcela1Click()
{
    if (linhaAtual(A::Mensalidade) < 0) return;
    const TituloFicha t = tituloAtual(A::Mensalidade);
    if (!t.pago.isZero()) {
        Mensagem(QStringLiteral("Não é permitido alterar valor de parcelas já pagas, estorne para poder alterar."),
                 MsgInformacao);
        return;
    }
    if (const Desfecho d = ConfereParcelaDeServico(Dm(), t.serie, t.parcela); !d.ok()) {
        Apresenta(d, this);
        return;
    }
    QVariantMap a;
    a.insert(QStringLiteral("pes_codigo"), codigo());
    a.insert(QStringLiteral("rpg_codigo"), t.serie);
    a.insert(QStringLiteral("rpg_parcela"), t.parcela);
    ExecutaAcao(QStringLiteral("TFrmTrocaValorMensalidade"), this, a);
    // The list is read again whatever happened in the other screen, since its result is not
    // examined here.
    carregaAba(A::Mensalidade, 1, QStringLiteral("Erro ao carregar mensalidade."), codigo(), true);
    AbreMensalidades(false);
}

void TFrmCadAssociado::dbgMensalidadeDblClick()
{
    const int r = linhaAtual(A::Mensalidade);
    if (r < 0) return;
    // Rows without collection notes end here with a message, and the focus goes back to the grid
    // so the user can go on with the keyboard.
    if (!m_fichaAbas.temObservacaoCobranca(r)) {
        Mensagem(QStringLiteral("Essa mensalidade não possui observações de cobrança. "), MsgInformacao);
        dbgMensalidade->setFocus();
        return;
    }
    const TituloFicha t = tituloAtual(A::Mensalidade);
    QVariantMap a;
    a.insert(QStringLiteral("rpg_codigo"), t.serie);
    a.insert(QStringLiteral("rpg_parcela"), t.parcela);
    if (!ExecutaAcao(QStringLiteral("TFrmHistCobranca"), this, a)) {
        // the collection notes' screen is not in this build: the tab lists them
        PageControl1->setCurrentIndex(3);
        pgComplementos->setCurrentWidget(PageControl1);
    }
}

// ---- receipts and printouts, done by the member printouts' screen

void TFrmCadAssociado::imprime(int documento, const QVariant &chave, int dependente)
{
    QVariantMap a;
    a.insert(QStringLiteral("pes_codigo"), codigo());
    a.insert(QStringLiteral("documento"), documento);
    a.insert(QStringLiteral("chave"), chave);
    if (dependente > 0) a.insert(QStringLiteral("dep_codigo"), dependente);
    ExecutaAcao(QStringLiteral("TFrmImpAssociado"), this, a);
}

// parcelaFixa above 0 replaces the instalment of the selected row; 0 keeps it. For a loan on
// instalment 3 the settlement of 3 is sought, while a removal passes 1 and always gets that of
// instalment 1.
void TFrmCadAssociado::reimprimeRecibo(AbaFicha aba, int parcelaFixa)
{
    const int r = linhaAtual(aba);
    const TituloFicha t = tituloAtual(aba);
    const Desfecho d = ConfereReimpressaoRecibo(r >= 0, t.pendente);
    if (!d.pedeConfirmacao()) {
        Apresenta(d, this);
        return;
    }
    if (!Pergunta(d.texto)) return;
    // The settlement found and the receipt printed of one moment.
    const auto momento = LeituraDeUmMomento::DoPrograma();
    const auto baixa = BaixaDoTitulo(Dm(), t.serie, parcelaFixa > 0 ? parcelaFixa : t.parcela);
    // A title can pass the check and still have no settlement on record; there is then no key for
    // the receipt, and nothing is printed.
    if (!baixa) {
        Mensagem(QStringLiteral("Não foi encontrada a baixa desse título."), MsgInformacao);
        return;
    }
    imprime(8, *baixa);
}

void TFrmCadAssociado::ReImprimirrecibo1Click() { reimprimeRecibo(A::Mensalidade, 0); }
void TFrmCadAssociado::Reimprimirrecibo2Click() { reimprimeRecibo(A::Remocao, 1); }
void TFrmCadAssociado::Reimprimirrecibo3Click() { reimprimeRecibo(A::Equipamento, 0); }

void TFrmCadAssociado::btImpRemClick()
{
    if (linhaAtual(A::Remocao) < 0) {
        Mensagem(QStringLiteral("Selecione uma remoção para imprimir."), MsgInformacao);
        return;
    }
    imprime(4, tituloAtual(A::Remocao).remocao);
}

// The dependant's code goes twice: as the key of the letter and as dep_codigo. The row is tested
// first because the menu can be opened with no dependant selected.
void TFrmCadAssociado::CartaDependente(int documento)
{
    const int linha = dbgDependente->currentRow();
    if (linha < 0 || linha >= m_dependentes.linhas().size()) return;
    imprime(documento, m_dependentes.linhas()[linha].codigo, m_dependentes.linhas()[linha].codigo);
}

// ---- removals and loans

void TFrmCadAssociado::SbExcluirRemClick()
{
    const TituloFicha t = tituloAtual(A::Remocao);
    const Desfecho d = ConfereExclusaoRemocao(t, permitidoAba(17));
    if (!d.pedeConfirmacao()) {
        Apresenta(d, this);
        return;
    }
    SbExcluirRem->setEnabled(false);
    if (Pergunta(d.texto) && Apresenta(ExcluiRemocao(Dm(), codigo(), t, windowTitle()), this))
        carregaAba(A::Remocao, 28, QStringLiteral("Erro ao carregar remoção."), codigo(), true);
    SbExcluirRem->setEnabled(true);
}

// Same sequence as for the removals, but the right is position 16, the one also used to exclude
// instalments. permissoesAbas does not disable this button for lack of it, so the rule is where
// the refusal comes from.
void TFrmCadAssociado::SbExcluirEmprestimoClick()
{
    const TituloFicha t = tituloAtual(A::Equipamento);
    const Desfecho d = ConfereExclusaoEmprestimo(t, permitidoAba(16));
    if (!d.pedeConfirmacao()) {
        Apresenta(d, this);
        return;
    }
    SbExcluirEmprestimo->setEnabled(false);
    if (Pergunta(d.texto) && Apresenta(ExcluiEmprestimo(Dm(), codigo(), t, windowTitle()), this))
        carregaAba(A::Equipamento, 29, QStringLiteral("Erro ao carregar equipamento."), codigo(), true);
    SbExcluirEmprestimo->setEnabled(true);
}

// ---- history notes, events and collection entries

void TFrmCadAssociado::SpeedButton1Click()
{
    if (codigo() <= 0) {
        Mensagem(QStringLiteral("Só é possível lançar históricos após o cadastro ter sido feito."), MsgInformacao);
        return;
    }
    TFrmDetHistorico f(this, codigo(), 1, {}, {}, {}, {}, {});
    f.exec();
    if (f.bConfirmou)
        carregaAba(A::Historico, 66, QStringLiteral("Não foi possível carregar o histórico"), codigo(), true);
}

void TFrmCadAssociado::SpeedButton2Click()
{
    // The row is taken once, before the question, and used for the deletion, so the note deleted
    // is the one that was selected when the action began.
    const int r = linhaAtual(A::Historico);
    const Desfecho d = ConfereExclusaoHistorico(r >= 0, permitidoAba(28));
    if (!d.pedeConfirmacao()) {
        Apresenta(d, this);
        return;
    }
    if (!Pergunta(d.texto)) return;
    if (Apresenta(ExcluiHistorico(Dm(), m_fichaAbas.codigoHistorico(r), windowTitle()), this))
        carregaAba(A::Historico, 66, QStringLiteral("Não foi possível carregar o histórico"), codigo(), true);
}

void TFrmCadAssociado::dbgHistoricoDblClick()
{
    const int r = linhaAtual(A::Historico);
    if (r < 0) {
        Mensagem(QStringLiteral("Não existe histórico para acesso."), MsgInformacao);
        return;
    }
    abreNota(A::Historico, r);
}

void TFrmCadAssociado::dbHistCobrancaDblClick()
{
    const int r = linhaAtual(A::HistCobranca);
    if (r < 0) return;
    abreNota(A::HistCobranca, r);
}

// Opens the same dialog as SpeedButton1Click, but with 0 and the fields of an existing note. Its
// result is not looked at and the list is not read again, so this path serves for consulting.
void TFrmCadAssociado::abreNota(AbaFicha aba, int linha)
{
    const NotaFicha n = m_fichaAbas.nota(aba, linha);
    TFrmDetHistorico f(this, codigo(), 0, n.texto, n.hora, n.data, n.usuario, n.titulo);
    f.exec();
}

// ---- attachments and the client app

void TFrmCadAssociado::dbgAnexoDblClick()
{
    // Also reached by a double click, so a row normally exists; the test covers a list whose
    // current row has no attachment behind it.
    const int r = linhaAtual(A::Anexo);
    if (r < 0) {
        Mensagem(QStringLiteral("Não existe anexo para ser aberto."), MsgInformacao);
        return;
    }
    AbreAnexo(m_fichaAbas.codigoAnexo(r), this);
}

void TFrmCadAssociado::Button3Click()
{
    const QString cpf = edCpf->text();
    QString digitos = cpf;
    // Strips the punctuation to see whether any digit was typed: "...-" becomes empty and the
    // action ends silently. The stripped text serves just for this test; ZeraSenhaApp receives the
    // CPF as it is on screen.
    digitos.remove(QRegularExpression(QStringLiteral("\\D")));
    if (digitos.isEmpty()) return;
    if (!Pergunta(QStringLiteral("Deseja zerar a senha do aplicativo para ") + edNome->text() +
                  QStringLiteral(", esse processo é irreversível ?")))
        return;
    // Enabled again right after the call and before the result is shown, so the button comes back
    // whether the reset succeeded or was refused.
    Button3->setEnabled(false);
    const Desfecho d = ZeraSenhaApp(cpf);
    Button3->setEnabled(true);
    Apresenta(d, this);
}

void TFrmCadAssociado::btIncluinotClick()
{
    QString digitos = edCpf->text();
    digitos.remove(QRegularExpression(QStringLiteral("\\D")));
    // A notification needs a saved member, a CPF with at least one digit and a name that is not
    // blank, since the dialog is opened with the name and the CPF.
    if (codigo() <= 0 || digitos.isEmpty() || edNome->text().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Para enviar notificação a pessoa tem que obrigatóriamente ser um associado já "
                                "cadastrado, e possuir cpf."),
                 MsgInformacao);
        return;
    }
    TFrmCadAppNotificacao n(this, edNome->text(), edCpf->text());
    n.exec();
    if (n.bConfirmou) AbreNotificacoes();
}

// ---- keys of the grids

bool TFrmCadAssociado::teclaAbas(QWidget *alvo, QKeyEvent *e)
{
    const int k = e->key();
    if (alvo == dbgMensalidade) {
        if ((k == Qt::Key_Delete || k == Qt::Key_F3) && SbExcluirMen->isEnabled()) {
            SbExcluirMenClick();
            return true;
        }
        // Control is tested as one bit among the modifiers, so a plain A in the grid does nothing,
        // while Ctrl+A calls the waiving.
        if (k == Qt::Key_A && (e->modifiers() & Qt::ControlModifier) && SbAbonarMensalidade->isEnabled()) {
            SbAbonarMensalidadeClick();
            return true;
        }
    }
    if (alvo == dbgRemocao && (k == Qt::Key_Delete || k == Qt::Key_F3) && SbExcluirRem->isEnabled()) {
        SbExcluirRemClick();
        return true;
    }
    if (alvo == dbgEquipamento && (k == Qt::Key_Delete || k == Qt::Key_F3) && SbExcluirEmprestimo->isEnabled()) {
        SbExcluirEmprestimoClick();
        return true;
    }
    if (alvo == dbgHistorico) {
        // Delete is not accepted for history notes, unlike the instalments, removals and loans:
        // here only F3 excludes.
        if (k == Qt::Key_F3 && SpeedButton2->isEnabled()) {
            SpeedButton2Click();
            return true;
        }
        if (k == Qt::Key_F1 && SpeedButton1->isEnabled()) {
            SpeedButton1Click();
            return true;
        }
    }
    // Shows the text of the selected event. The key counts as handled even with no event selected,
    // so Insert in this grid goes no further.
    if (alvo == dbgEvento && k == Qt::Key_Insert) {
        const int r = linhaAtual(A::Evento);
        if (r >= 0) Mensagem(m_fichaAbas.textoEvento(r), MsgInformacao);
        return true;
    }
    if (alvo == rzNotificacaoApp && k == Qt::Key_F1 && btIncluinot->isEnabled()) {
        btIncluinotClick();
        return true;
    }
    return false;
}

}  // namespace velkor
