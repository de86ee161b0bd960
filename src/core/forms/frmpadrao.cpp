/*
 * Runs a record list described by a ConfiguracaoLista: it searches, sorts, and opens, deletes or
 * picks a record. A search turns the chosen field and typed text into sSqlCondicao, which
 * ExecutaPesquisa joins to the base SQL and an optional extra filter. The rows go into m_modelo,
 * whole or page by page, and m_ordem sorts them for the grid, so a grid row must be mapped to the
 * source before its values are read. Columns, sort and search choices come from a stored profile
 * when the screen is built and go back to it when it closes.
 */
#include "core/forms/frmpadrao.h"

#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znstg.h"
#include "core/database/cfglista.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/linhas.h"
#include "core/forms/apresenta.h"
#include "core/forms/frmcadpadrao.h"
#include "core/forms/ganchosformularios.h"
#include "core/forms/modelolista.h"
#include "core/shell/aguarde.h"
#include "core/shell/aparencia.h"
#include "core/shell/teclado.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
// The bar must already have a layout, since it is used unchecked; that is why the constructor
// gives tbPadrao its layout before the first button.
QToolButton *botao(QWidget *barra, const QString &nome, const QString &texto, const QString &dica, bool visivel = true)
{
    auto *b = new QToolButton(barra);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    barra->layout()->addWidget(b);
    b->setVisible(visivel);
    return b;
}

void separador(QWidget *barra)
{
    auto *linha = new QFrame(barra);
    linha->setFrameShape(QFrame::VLine);
    linha->setFrameShadow(QFrame::Sunken);
    barra->layout()->addWidget(linha);
}
}  // namespace

TFrmPadrao::TFrmPadrao(QWidget *owner, ConfiguracaoLista configuracao) : TDialogoPadrao(owner), m_cfg(std::move(configuracao))
{
    // The object name is also the key the profile is stored under, so it has to be set before
    // carregaPerfil runs.
    setObjectName(m_cfg.nome);
    resize(952, 499);
    layout()->setContentsMargins(0, 0, 0, 0);
    pnBotoes->hide();
    auto *layout = new QVBoxLayout(corpo);
    layout->setContentsMargins(0, 0, 0, 0);

    pnImagem = new QWidget(corpo);
    pnImagem->setObjectName(QStringLiteral("pnImagem"));
    pnImagem->setFixedHeight(39);
    pnImagem->setAutoFillBackground(true);
    auto *topo = new QHBoxLayout(pnImagem);
    Label16 = new QLabel(m_cfg.titulo, pnImagem);
    Label16->setObjectName(QStringLiteral("Label16"));
    topo->addWidget(Label16);
    layout->addWidget(pnImagem);

    tbPadrao = new QWidget(corpo);
    tbPadrao->setObjectName(QStringLiteral("tbPadrao"));
    new QHBoxLayout(tbPadrao);
    btIncluir = botao(tbPadrao, QStringLiteral("btIncluir"), QStringLiteral("Incluir"), QStringLiteral("Incluir novo registro."));
    btAlterar = botao(tbPadrao, QStringLiteral("btAlterar"), QStringLiteral("Alterar"), QStringLiteral("Alterar registro"));
    btLeitura = botao(tbPadrao, QStringLiteral("btLeitura"), QStringLiteral("Leitura"), QStringLiteral("Modo somente leitura."));
    tbexcluir = botao(tbPadrao, QStringLiteral("tbexcluir"), QStringLiteral("Excluir"), QStringLiteral("Excluir registro."));
    separador(tbPadrao);
    btDetalhe = botao(tbPadrao, QStringLiteral("btDetalhe"), QStringLiteral("Detalhe"), QStringLiteral("Mostrar detalhes."), false);
    btDetalhe->setCheckable(true);
    btImprimir = botao(tbPadrao, QStringLiteral("btImprimir"), QStringLiteral("Imprimir"), QStringLiteral("Impressão"), false);
    btAux1 = botao(tbPadrao, QStringLiteral("btAux1"), QStringLiteral("Auxiliar"), QStringLiteral("Botão auxiliar"), false);
    btAux2 = botao(tbPadrao, QStringLiteral("btAux2"), QStringLiteral("Auxiliar2"), QString(), false);
    btAux3 = botao(tbPadrao, QStringLiteral("btAux3"), QStringLiteral("Auxiliar 3"), QString(), false);
    separador(tbPadrao);
    TbSair = botao(tbPadrao, QStringLiteral("TbSair"), QStringLiteral("Sair"), QStringLiteral("Sair."));
    static_cast<QHBoxLayout *>(tbPadrao->layout())->addStretch(1);
    layout->addWidget(tbPadrao);

    pnFiltros = new QWidget(corpo);
    pnFiltros->setFixedHeight(26 + 8);
    auto *filtros = new QHBoxLayout(pnFiltros);
    filtros->setContentsMargins(4, 2, 4, 2);
    CbFiltro = CriaCombo(pnFiltros, QStringLiteral("CbFiltro"));
    CbFiltro->setFixedWidth(148);
    Cbparamconsulta = CriaCombo(pnFiltros, QStringLiteral("Cbparamconsulta"), ModosPesquisa());
    Cbparamconsulta->setCurrentIndex(Contenha);
    EdConteudo = new QLineEdit(pnFiltros);
    EdConteudo->setObjectName(QStringLiteral("EdConteudo"));
    EdConteudo->setFixedWidth(381);
    ForcaMaiusculas(EdConteudo);
    LbResultados = new QLabel(pnFiltros);
    LbResultados->hide();
    SpeedButton1 = new QToolButton(pnFiltros);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("⟲"));
    SpeedButton1->setToolTip(QStringLiteral("Limpar perfil dessa tela."));
    filtros->addWidget(CbFiltro);
    filtros->addWidget(Cbparamconsulta);
    filtros->addWidget(EdConteudo);
    filtros->addWidget(LbResultados);
    filtros->addStretch(1);
    filtros->addWidget(SpeedButton1);
    layout->addWidget(pnFiltros);

    m_modelo = new ModeloLista(this);
    m_ordem = new QSortFilterProxyModel(this);
    m_ordem->setSourceModel(m_modelo);
    // Sorting compares the values of this role instead of the displayed text.
    m_ordem->setSortRole(ModeloLista::PapelOrdem);
    dbResultado = new TZNDBGrid(corpo);
    dbResultado->setObjectName(QStringLiteral("dbResultado"));
    dbResultado->setModel(m_ordem);
    // Click focus keeps the grid out of the Tab order; a search that finds rows focuses it by
    // code.
    dbResultado->setFocusPolicy(Qt::ClickFocus);
    dbResultado->horizontalHeader()->setSectionsMovable(true);
    dbResultado->horizontalHeader()->setSectionsClickable(true);
    // The sort column is marked through the model by marcaOrdenacao, so the header's own arrow
    // stays off.
    dbResultado->horizontalHeader()->setSortIndicatorShown(false);
    layout->addWidget(dbResultado, 1);

    pcDetalhe = new QTabWidget(corpo);
    pcDetalhe->setFixedHeight(139);
    pcDetalhe->hide();
    layout->addWidget(pcDetalhe);

    connect(btIncluir, &QToolButton::clicked, this, &TFrmPadrao::btIncluirClick);
    connect(btAlterar, &QToolButton::clicked, this, &TFrmPadrao::btAlterarClick);
    connect(btLeitura, &QToolButton::clicked, this, &TFrmPadrao::btLeituraClick);
    connect(tbexcluir, &QToolButton::clicked, this, &TFrmPadrao::tbexcluirClick);
    connect(btDetalhe, &QToolButton::clicked, this, &TFrmPadrao::mostraDetalhe);
    connect(TbSair, &QToolButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmPadrao::SpeedButton1Click);
    connect(dbResultado, &QTableView::doubleClicked, this, &TFrmPadrao::dbResultadoDblClick);
    connect(dbResultado->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmPadrao::OrdenacaoTitulo);
    connect(CbFiltro, &QComboBox::currentIndexChanged, this, &TFrmPadrao::configuraMascara);

    // Builds the columns and sets the combos, so the model, the grid and both combos must exist by
    // now.
    carregaPerfil();
    if (m_cfg.permissao > 0 && ganchosFormularios().AplicaPermissoes)
        ganchosFormularios().AplicaPermissoes(*this, m_cfg.permissao);
    // Zeroed so that a lookup closed without a pick does not leave the code chosen on an earlier
    // screen.
    sessao().CodigoSelecionado = 0;
    // The profile may have checked btDetalhe, and setChecked does not emit clicked, so the panel
    // is matched to the button here.
    mostraDetalhe();
    FormataPainelTopo(pnImagem, Label16);
    setWindowTitle(constantes::TituloSistema);
}

TFrmPadrao::~TFrmPadrao() = default;

// The mode is read from the first decimal digit of Tag: 1, 10 and 125 mean selection, 21 does not.
bool TFrmPadrao::modoSelecao() const { return QString::number(Tag(this)).startsWith(u'1'); }

// Reads the pages still pending before counting, so the result is the full total; on a long list
// one call may mean many reads.
int TFrmPadrao::linhas() const
{
    completaLeitura();
    return m_ordem->rowCount();
}

// The key of the current row, or 0 when no row is current. The pending pages are not needed, as a
// current row has already been read.
qint64 TFrmPadrao::codigoAtual() const
{
    const QModelIndex atual = dbResultado->currentIndex();
    if (!atual.isValid()) return 0;
    return m_modelo->valor(m_ordem->mapToSource(atual).row(), m_cfg.chave).toLongLong();
}

// linha counts rows as the grid shows them, after sorting. A row outside the list gives an empty
// text.
QString TFrmPadrao::valor(int linha, const QString &campo) const
{
    completaLeitura();
    const QModelIndex origem = m_ordem->mapToSource(m_ordem->index(linha, 0));
    return origem.isValid() ? m_modelo->texto(origem.row(), campo) : QString();
}

// Looks through the rows in grid order, after reading the pending pages because the record may be
// in one of them. When the code is not found the current row stays where it was.
bool TFrmPadrao::localiza(qint64 codigo)
{
    completaLeitura();
    for (int r = 0; r < m_ordem->rowCount(); ++r) {
        if (m_modelo->valor(m_ordem->mapToSource(m_ordem->index(r, 0)).row(), m_cfg.chave).toLongLong() == codigo) {
            dbResultado->setCurrentIndex(m_ordem->index(r, 0));
            return true;
        }
    }
    return false;
}

const CampoLista *TFrmPadrao::campo(const QString &nome) const
{
    for (const auto &c : m_cfg.campos)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// Position on screen of a column, which differs from its model index once the user drags it: model
// column 2 dragged to the front gives 0. An unknown field also gives 0.
int TFrmPadrao::colunaVisual(const QString &nomeCampo) const
{
    const int logica = int(m_modelo->colunas().indexOf(nomeCampo));
    return logica < 0 ? 0 : dbResultado->horizontalHeader()->visualIndex(logica);
}

void TFrmPadrao::carregaPerfil()
{
    if (const auto p = FiltraCfgLista(objectName())) {
        SOrdemPadrao = p->ordem;
        sDirecao = p->direcao;
        btDetalhe->setChecked(p->detalhe != 0);
        montaGrade(p->grid);
        // The stored index may no longer exist: with three search fields, a stored 7 becomes 2.
        // The inner max keeps the upper bound at 0 when the combo is empty, because clamp needs
        // its bounds in order.
        CbFiltro->setCurrentIndex(std::clamp(p->filtro, 0, std::max(0, CbFiltro->count() - 1)));
        Cbparamconsulta->setCurrentIndex(std::clamp(p->parametro, 0, Cbparamconsulta->count() - 1));
    } else {
        // First use of this screen: a zeroed profile is stored and the grid takes its default
        // columns.
        GravaCfgLista(0, 0, 0, 0, 0, {}, objectName());
        SOrdemPadrao = 0;
        sDirecao = 0;
        montaGrade({});
    }
    // A grid just built has its columns in the profile's order.
    m_campoOrdem = m_modelo->colunas().value(SOrdemPadrao, m_modelo->colunas().value(0));
    // Called directly because the combo stays silent when its index does not change, and signals
    // were blocked while it was filled.
    configuraMascara();
}

void TFrmPadrao::montaGrade(const QStringList &linhas)
{
    sSqlCondicao = {};
    // Entry i of the combo and entry i of m_campoFiltro name the same field. Signals stay blocked
    // while the two are out of step, or configuraMascara would look up the wrong one.
    CbFiltro->blockSignals(true);
    CbFiltro->clear();
    m_campoFiltro.clear();
    for (const auto &c : m_cfg.campos) {
        // A field without a positive tag can be a column but is not offered for searching.
        if (c.tag <= 0) continue;
        CbFiltro->addItem(c.rotulo);
        m_campoFiltro << c.nome;
    }
    CbFiltro->blockSignals(false);

    const auto colunas = ColunasDaGrade(m_cfg.campos, linhas);
    QStringList nomes;
    for (const auto &c : colunas) nomes << c.campo;
    m_modelo->defineColunas(m_cfg.campos, nomes);
    for (int i = 0; i < int(colunas.size()); ++i) {
        // The model took its columns from this same list in this order, so i is the model column
        // too.
        dbResultado->setColumnHidden(i, !colunas[size_t(i)].visivel);
        if (colunas[size_t(i)].largura > 0) dbResultado->setColumnWidth(i, colunas[size_t(i)].largura);
    }
    // With no stored columns the second search field is preselected when there is one; if a
    // profile exists, carregaPerfil then applies its own index.
    if (linhas.isEmpty() && CbFiltro->count() > 1) CbFiltro->setCurrentIndex(1);
}

// One line per column, from left to right, as name;position;visible;width: the third column, shown
// 180 wide, ends in ";2;1;180".
QStringList TFrmPadrao::montaInfoGrid() const
{
    QStringList linhas;
    const QHeaderView *h = dbResultado->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int l = h->logicalIndex(v);
        const bool visivel = !h->isSectionHidden(l);
        // A hidden section reports size 0, so the default width is stored for it to have a usable
        // one when shown again.
        const int largura = visivel ? h->sectionSize(l) : h->defaultSectionSize();
        linhas << QStringLiteral("%1;%2;%3;%4").arg(m_modelo->colunas().value(l)).arg(v).arg(visivel ? 1 : 0).arg(largura);
    }
    return linhas;
}

void TFrmPadrao::gravaPerfil()
{
    // Worked out again because columns may have been dragged since the last sort. The position on
    // screen is stored since the next grid is built in that order: a sort column dragged to
    // position 1 is saved as 1 and found there.
    SOrdemPadrao = colunaVisual(m_campoOrdem);
    GravaCfgLista(semLinhaPesquisa ? 0 : CbFiltro->currentIndex(), semLinhaPesquisa ? 0 : Cbparamconsulta->currentIndex(),
                  btDetalhe->isChecked() ? 1 : 0, SOrdemPadrao, sDirecao ? 1 : 0, montaInfoGrid(), objectName());
}

void TFrmPadrao::marcaOrdenacao() { m_modelo->marcaOrdem(m_campoOrdem, sDirecao != 0); }

// A nonzero sDirecao means ascending and 0 descending. A field that is not among the columns
// leaves the order as it is.
void TFrmPadrao::ordena()
{
    const int i = int(m_modelo->colunas().indexOf(m_campoOrdem));
    if (i >= 0) m_ordem->sort(i, sDirecao ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TFrmPadrao::OrdenacaoTitulo(int coluna)
{
    const QString nome = m_modelo->colunas().value(coluna);
    if (!campo(nome)) {
        Mensagem(QStringLiteral("Não é possível ordenar por essa coluna"), MsgInformacao);
        return;
    }
    // A click on the current sort column reverses it; a click on another column keeps the
    // direction in use.
    if (nome == m_campoOrdem) sDirecao = sDirecao ? 0 : 1;
    m_campoOrdem = nome;
    SOrdemPadrao = colunaVisual(nome);
    ordena();
    marcaOrdenacao();
}

void TFrmPadrao::configuraMascara()
{
    const CampoLista *c = campo(m_campoFiltro.value(CbFiltro->currentIndex()));
    // With nothing selected the index is -1, the field name comes out empty and no field matches,
    // so the edit keeps its settings.
    if (!c) return;
    if (c->tag == 1) {
        // Up to nine digits: the largest, 999999999, still fits a 32-bit integer.
        EdConteudo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), EdConteudo));
        EdConteudo->setMaxLength(9);
        Cbparamconsulta->setEnabled(true);
    } else if (c->tag == 2) {
        EdConteudo->setValidator(nullptr);
        // This is QLineEdit's own default limit, which undoes the 9 left by a number field.
        EdConteudo->setMaxLength(32767);
    }
}

void TFrmPadrao::mostraDetalhe() { pcDetalhe->setVisible(btDetalhe->isChecked()); }

void TFrmPadrao::Pesquisa()
{
    const CampoLista *c = campo(m_campoFiltro.value(CbFiltro->currentIndex()));
    if (c && (c->tag == 1 || c->tag == 2)) {
        // A refused text returns before sSqlCondicao changes, so the rows and the condition of the
        // last search both stay.
        if (const QString recusa = RecusaPesquisa(*c, EdConteudo->text()); !recusa.isEmpty()) {
            Mensagem(recusa, MsgInformacao);
            EdConteudo->setFocus();
            return;
        }
        sSqlCondicao = CondicaoPesquisa(c->origemSql(), Cbparamconsulta->currentIndex(), EdConteudo->text());
    }
    ExecutaPesquisa();
}

// False only when one of the screen's own filters is refused; a search that finds nothing still
// returns true, with the focus back on the search text.
bool TFrmPadrao::ExecutaPesquisa()
{
    if (m_filtrosProprios && !ConfereDigitacao(m_filtrosProprios)) return false;
    // The extra filter is asked for on every run, so it follows what its source holds at that
    // moment.
    const FiltroSql extra = m_cfg.filtro ? m_cfg.filtro() : FiltroSql{};
    // The values are joined in the same order as the SQL pieces, base, search, extra, because
    // positional placeholders bind by place. Changing one order without the other would bind
    // values to the wrong conditions.
    CarregaConsulta(m_cfg.sql + sSqlCondicao.condicao + extra.condicao, m_cfg.valores + sSqlCondicao.valores + extra.valores);
    if (m_ordem->rowCount() == 0) {  // the first page is enough to know
        EdConteudo->setFocus();
        return true;
    }
    ordena();
    dbResultado->setCurrentIndex(m_ordem->index(0, 0));
    dbResultado->setFocus();
    return true;
}

void TFrmPadrao::RefazPesquisa(qint64 localizar)
{
    // Ends here when the filters are refused, when there is no code to find (a deletion passes 0)
    // or when the row is found. Otherwise, say a record found by "CASA" and saved as "LOJA", the
    // search text is dropped and the list read again.
    if (!ExecutaPesquisa() || localizar <= 0 || localiza(localizar)) return;
    // The saved row no longer matches the search text: list without it.
    sSqlCondicao = {};
    EdConteudo->clear();
    ExecutaPesquisa();
    localiza(localizar);
}

// With a page size and a key expression just the first page is read now and the rest follows
// through agendaPagina. Without them the whole result is read behind the wait window.
void TFrmPadrao::CarregaConsulta(const QString &sql, const QVariantList &valores)
{
    m_faltamPaginas = false;  // the previous search's pages are not wanted any more
    if (m_cfg.pagina > 0 && !m_cfg.chaveSql.isEmpty()) {
        // A page is read faster than the wait window would show.
        m_sqlPaginas = sql;
        m_valoresPaginas = valores;
        const Linhas primeira = LePaginaLista(Dm(), sql, valores, m_cfg.chaveSql, {}, m_cfg.pagina);
        // A full page means there may be more. When the total is an exact multiple of the page
        // size, one last empty read ends the list.
        m_faltamPaginas = primeira.tamanho() == m_cfg.pagina;
        // The next page continues from the key of the last row read.
        if (m_faltamPaginas) m_ultimaChave = primeira.valor(primeira.tamanho() - 1, m_cfg.chave);
        m_modelo->defineLinhas(primeira);
        agendaPagina();
        sultQry = sql;
        return;
    }
    QWidget *ativa = QApplication::activeWindow();
    MostraAguarde(58);
    try {
        m_modelo->defineLinhas(LeLinhas(Dm(), sql, valores));
    } catch (...) {
        // The wait window is closed before the error goes on to the caller, or it would stay on
        // the screen.
        FechaAguarde();
        throw;
    }
    FechaAguarde();
    // The wait window took the activation; the screen behind it gets it back.
    if (ativa && ativa->isVisible()) QApplication::setActiveWindow(ativa);
    sultQry = sql;
}

void TFrmPadrao::agendaPagina()
{
    if (!m_faltamPaginas) return;
    // After the screen has shown what it has; a new search in between takes over.
    const QString sql = m_sqlPaginas;
    // The search and the last key are copied so that the timer can tell whether it is still the
    // one wanted.
    const QVariant depois = m_ultimaChave;
    // Each run reads one page and schedules the next, so the screen answers between pages. With
    // this as context, the timer does not fire once the screen is destroyed.
    QTimer::singleShot(0, this, [this, sql, depois] {
        // completaLeitura may have read the rest meanwhile, or another search may have begun; this
        // run then does nothing.
        if (!m_faltamPaginas || sql != m_sqlPaginas || depois != m_ultimaChave) return;
        try {
            proximaPagina();
            agendaPagina();
        } catch (const std::exception &e) {
            // The rows read so far stay; the list says it could not read the rest.
            m_faltamPaginas = false;
            RegistraFalha(e, m_sqlPaginas, objectName());
            Mensagem(QString::fromUtf8(e.what()), MsgErro);
        }
    });
}

void TFrmPadrao::proximaPagina()
{
    const Linhas mais = LePaginaLista(Dm(), m_sqlPaginas, m_valoresPaginas, m_cfg.chaveSql, m_ultimaChave, m_cfg.pagina);
    m_faltamPaginas = mais.tamanho() == m_cfg.pagina;
    // An empty page has no last row, so the key stays; the flag was already cleared because the
    // page came short.
    if (!mais.vazio()) m_ultimaChave = mais.valor(mais.tamanho() - 1, m_cfg.chave);
    m_modelo->acrescentaLinhas(mais);
}

void TFrmPadrao::completaLeitura() const
{
    // Const readers such as linhas and valor need the complete list, so reading ahead is allowed
    // through the cast. The loop ends at the first page that is not full.
    auto *eu = const_cast<TFrmPadrao *>(this);
    while (eu->m_faltamPaginas) eu->proximaPagina();
}

void TFrmPadrao::AplicaOrdenacao(const QString &mensagem)
{
    // Counting completes the list first, so the sort and the selected first row take in all the
    // rows.
    if (linhas() == 0) {
        Mensagem(mensagem, MsgInformacao);
        return;
    }
    ordena();
    dbResultado->setCurrentIndex(m_ordem->index(0, 0));
    dbResultado->setFocus();
}

void TFrmPadrao::abreCadastro(ModoCadastro modo, qint64 chave)
{
    try {
        const std::unique_ptr<TFrmCadPadrao> form = AbreCadastro(m_cfg.editor, this, modo, chave);
        const bool confirmou = form->bConfirmou;
        // For a new record this is the key the form gave itself with DefineCodigo, not the 0
        // passed in.
        const qint64 salvo = form->codigo();
        if (confirmou) RefazPesquisa(salvo);
        if (modo == ModoCadastro::Alteracao) {
            // Also after a cancelled edit, so the row that was opened is current again.
            localiza(chave);
            dbResultado->setFocus();
        }
    } catch (const std::exception &e) {
        GravaLogErro(QString::fromUtf8(e.what()), sultQry, objectName());
        Mensagem(QStringLiteral("Erro ao abrir o formulario de cadastro."), MsgErro);
    }
}

// Key 0 stands for a record that does not exist yet.
void TFrmPadrao::Incluir() { abreCadastro(ModoCadastro::Inclusao, 0); }

void TFrmPadrao::Alterar()
{
    if (linhas() == 0) {
        Mensagem(QStringLiteral("Selecione um registro para alterar."), MsgInformacao);
        return;
    }
    abreCadastro(ModoCadastro::Alteracao, codigoAtual());
}

void TFrmPadrao::SomenteLeitura()
{
    if (linhas() == 0) {
        Mensagem(QStringLiteral("Selecione um registro para abrir como somente leitura."), MsgInformacao);
        return;
    }
    abreCadastro(ModoCadastro::Leitura, codigoAtual());
}

// The title is changed in m_cfg as well as in the model, because montaGrade builds the columns
// again from m_cfg.
void TFrmPadrao::DefineTituloColuna(const QString &campo, const QString &titulo)
{
    for (CampoLista &c : m_cfg.campos)
        if (c.nome.compare(campo, Qt::CaseInsensitive) == 0) c.rotulo = titulo;
    m_modelo->defineTitulo(campo, titulo);
}

// Keeps the button disabled while its action runs, so it cannot be started twice. The state is
// restored in a destructor, which also covers an action that throws.
void TFrmPadrao::EnquantoDesabilitado(QToolButton *b, const std::function<void()> &acao)
{
    // Back as the permissions left it: a button they denied stays denied.
    struct Reabilita {
        QToolButton *b;
        bool estava;
        ~Reabilita() { b->setEnabled(estava); }
    } r{b, b->isEnabled()};
    b->setEnabled(false);
    acao();
}

void TFrmPadrao::btIncluirClick() { EnquantoDesabilitado(btIncluir, [this] { Incluir(); }); }
void TFrmPadrao::btAlterarClick() { EnquantoDesabilitado(btAlterar, [this] { Alterar(); }); }
void TFrmPadrao::btLeituraClick() { EnquantoDesabilitado(btLeitura, [this] { SomenteLeitura(); }); }

// The steps run in a fixed order, and a refusal at one of them ends the deletion: the record's own
// check, the question, the second authentication when configured, then the delete itself.
void TFrmPadrao::Excluir()
{
    if (!m_cfg.exclui) return;
    if (m_cfg.podeExcluir && !Apresenta(m_cfg.podeExcluir(Dm(), codigoAtual()), this)) return;
    if (!m_cfg.perguntaExclusao.isEmpty() && !Pergunta(m_cfg.perguntaExclusao)) return;
    if (m_cfg.reautenticaAposPergunta) {
        const auto &reautentica = ganchosFormularios().Reautentica;
        // Comes on top of the authentication tbexcluirClick has already asked for; a hook that is
        // not installed counts as a refusal.
        if (!reautentica || !reautentica(this)) return;
    }
    Apresenta(m_cfg.exclui(Dm(), codigoAtual(), Label16->text()), this);
}

void TFrmPadrao::tbexcluirClick()
{
    EnquantoDesabilitado(tbexcluir, [this] {
        if (linhas() == 0) {
            Mensagem(QStringLiteral("Não existe registro para ser excluído."), MsgInformacao);
            return;
        }
        const auto &reautentica = ganchosFormularios().Reautentica;
        // Without the hook nobody can confirm who is deleting, so the request is logged and
        // dropped.
        if (!reautentica) {
            GravaLogErro(QStringLiteral("Reautenticação indisponível: exclusão recusada."), {}, objectName());
            return;
        }
        if (!reautentica(this)) return;
        Excluir();
        // Runs even when Excluir stopped early; 0 means there is no row to look for.
        RefazPesquisa(0);
    });
}

void TFrmPadrao::dbResultadoDblClick()
{
    if (linhas() == 0) return;
    // The session receives the code in both modes; in selection mode the dialog then closes as
    // accepted.
    sessao().CodigoSelecionado = codigoAtual();
    if (modoSelecao()) {
        accept();
        return;
    }
    AbrePeloBotaoPermitido();
}

void TFrmPadrao::AbrePeloBotaoPermitido()
{
    // Only what a button the user may press would open: with "Alterar" and
    // "Leitura" both denied nothing opens.
    if (btAlterar->isEnabled())
        btAlterarClick();
    else if (btLeitura->isEnabled())
        btLeituraClick();
}

void TFrmPadrao::SpeedButton1Click()
{
    if (!Pergunta(QStringLiteral("Deseja limpar o perfil de configuração dessa tela ?"))) return;
    GravaCfgLista(0, 0, 0, 0, 0, {}, objectName());
    // Keeps done from writing the current layout over the profile just cleared. The open screen
    // keeps its look until it is built again.
    bClearPerfil = true;
    Mensagem(QStringLiteral("Perfil restaurado com sucesso."), MsgInformacao);
}

bool TFrmPadrao::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (TeclaEnter(e)) {
        // The cast gives null for a target that is not a line edit, so other controls fall through
        // to the next tests.
        if (alvo == EdConteudo || m_editsPesquisa.contains(qobject_cast<QLineEdit *>(alvo)))
            Pesquisa();
        else if (alvo == dbResultado)
            dbResultadoDblClick();
        else
            ProximoControle(this, alvo);
        return true;
    }
    // The key counts as handled even when the button is disabled, so a shortcut does no more than
    // a click could.
    auto clica = [](QToolButton *b) {
        if (b->isEnabled()) b->click();
        return true;
    };
    switch (e->key()) {
    case Qt::Key_Escape: reject(); return true;
    case Qt::Key_F1: return clica(btIncluir);
    case Qt::Key_F2: return clica(btAlterar);
    case Qt::Key_F3: return clica(tbexcluir);
    case Qt::Key_F4: EdConteudo->setFocus(); return true;
    case Qt::Key_F6: CbFiltro->setFocus(); return true;
    case Qt::Key_F7: Cbparamconsulta->setFocus(); return true;
    default: break;
    }
    // Typing over the grid goes on with the search text. Shift is accepted for capitals, while a
    // key held with Ctrl or Alt is not taken as text.
    if (alvo == dbResultado && (e->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
        if (e->key() == Qt::Key_Backspace) {
            EdConteudo->setFocus();
            // Moves to the end without selecting, so the backspace removes one character: "ABC"
            // becomes "AB".
            EdConteudo->end(false);
            EdConteudo->backspace();
            return true;
        }
        if (LetraParaPesquisa(e, EdConteudo)) return true;
    }
    return false;
}

void TFrmPadrao::showEvent(QShowEvent *e)
{
    TDialogoPadrao::showEvent(e);
    // Show events can come again, and a later one must not replace the search text or start
    // another lookup search.
    if (m_mostrado) return;
    m_mostrado = true;
    EdConteudo->setText(sessao().TextoPesquisaInicial);
    // Cleared once taken, so the next list opened does not start with the same text.
    sessao().TextoPesquisaInicial.clear();
    EdConteudo->end(false);
    marcaOrdenacao();
    // A lookup shows its rows at once: the user picks one or narrows them.
    // The search runs once the screen is up (its wait window needs the loop).
    if (modoSelecao())
        QTimer::singleShot(0, this, [this] {
            // By the time this runs the screen may have been closed or may already have rows; in
            // both cases no search is started.
            if (isVisible() && linhas() == 0) Pesquisa();
        });
    EdConteudo->setFocus();
}

// accept and reject both end here, so the profile is saved however the dialog is left, unless it
// was cleared during this session of the screen.
void TFrmPadrao::done(int r)
{
    if (!bClearPerfil) gravaPerfil();
    TDialogoPadrao::done(r);
}

}  // namespace velkor
