#include "core/forms/frmpadrao.h"

#include "core/database/linhas.h"

#include "core/shell/aguarde.h"
#include "core/shell/aparencia.h"
#include "core/database/cfglista.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/frmcadpadrao.h"
#include "core/forms/ganchosformularios.h"
#include "core/forms/teclado.h"
#include "core/base/locale.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/money.h"
#include "core/base/sessao.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QFrame>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
constexpr int PapelOrdem = Qt::UserRole + 1;
constexpr int PapelRegistro = Qt::UserRole + 3;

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

QString formata(const QVariant &v, const QString &formato)
{
    if (v.isNull()) return {};
    if (formato == QStringLiteral(",0.00")) return Money::fromVariant(v).toBr();
    if (v.typeId() == QMetaType::QDate) return formataData(v.toDate());
    if (v.typeId() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
    return v.toString();
}
}  // namespace

TFrmPadrao::TFrmPadrao(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmPadrao"));
    setWindowTitle(QStringLiteral("Formulário Padrão"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(952, 499);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    pnImagem = new QWidget(this);
    pnImagem->setObjectName(QStringLiteral("pnImagem"));
    pnImagem->setFixedHeight(39);
    pnImagem->setAutoFillBackground(true);
    auto *topo = new QHBoxLayout(pnImagem);
    Label16 = new QLabel(pnImagem);
    Label16->setObjectName(QStringLiteral("Label16"));
    topo->addWidget(Label16);
    layout->addWidget(pnImagem);

    tbPadrao = new QWidget(this);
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

    pnFiltros = new QWidget(this);
    pnFiltros->setFixedHeight(26 + 8);
    auto *filtros = new QHBoxLayout(pnFiltros);
    filtros->setContentsMargins(4, 2, 4, 2);
    CbFiltro = new QComboBox(pnFiltros);
    CbFiltro->setObjectName(QStringLiteral("CbFiltro"));
    CbFiltro->setFixedWidth(148);
    Cbparamconsulta = new QComboBox(pnFiltros);
    Cbparamconsulta->setObjectName(QStringLiteral("Cbparamconsulta"));
    Cbparamconsulta->addItems(ModosPesquisa());
    Cbparamconsulta->setCurrentIndex(Contenha);
    EdConteudo = new QLineEdit(pnFiltros);
    EdConteudo->setObjectName(QStringLiteral("EdConteudo"));
    EdConteudo->setFixedWidth(381);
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

    m_modelo = new QStandardItemModel(this);
    m_ordem = new QSortFilterProxyModel(this);
    m_ordem->setSourceModel(m_modelo);
    m_ordem->setSortRole(PapelOrdem);
    dbResultado = new TZNDBGrid(this);
    dbResultado->setObjectName(QStringLiteral("dbResultado"));
    dbResultado->setModel(m_ordem);
    dbResultado->setFocusPolicy(Qt::ClickFocus);
    dbResultado->horizontalHeader()->setSectionsMovable(true);
    dbResultado->horizontalHeader()->setSectionsClickable(true);
    dbResultado->horizontalHeader()->setSortIndicatorShown(false);
    layout->addWidget(dbResultado, 1);

    pcDetalhe = new QTabWidget(this);
    pcDetalhe->setFixedHeight(139);
    pcDetalhe->hide();
    layout->addWidget(pcDetalhe);

    connect(btIncluir, &QToolButton::clicked, this, &TFrmPadrao::btIncluirClick);
    connect(btAlterar, &QToolButton::clicked, this, &TFrmPadrao::btAlterarClick);
    connect(btLeitura, &QToolButton::clicked, this, &TFrmPadrao::btLeituraClick);
    connect(tbexcluir, &QToolButton::clicked, this, &TFrmPadrao::tbexcluirClick);
    connect(btDetalhe, &QToolButton::clicked, this, &TFrmPadrao::MostraDetalhe);
    connect(TbSair, &QToolButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmPadrao::SpeedButton1Click);
    connect(dbResultado, &QTableView::doubleClicked, this, &TFrmPadrao::dbResultadoDblClick);
    connect(dbResultado->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmPadrao::OrdenacaoTitulo);
    connect(CbFiltro, &QComboBox::currentIndexChanged, this, &TFrmPadrao::ConfiguraMascara);
    connect(EdConteudo, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = EdConteudo->cursorPosition();
        EdConteudo->setText(t.toUpper());
        EdConteudo->setCursorPosition(pos);
    });

    new PreVisualizacaoTeclas(this, [this](QWidget *alvo, QKeyEvent *e) { return FormKeyDown(alvo, e); });
}

TFrmPadrao::~TFrmPadrao() = default;

void TFrmPadrao::Inicializa()
{
    bClearPerfil = false;
    InstalaRodaMouse();
    CarregaPerfil();
    if (sTagPermissao > 0) AplicaPermissoes();
    sessao().CodigoSelecionado = 0;
    MostraDetalhe();
    Label16->setText(windowTitle());
    FormataPainelTopo(pnImagem, Label16);
    setWindowTitle(constantes::TituloSistema);
}

bool TFrmPadrao::modoSelecao() const { return QString::number(Tag(this)).startsWith(u'1'); }

int TFrmPadrao::linhas() const { return m_ordem->rowCount(); }

qint64 TFrmPadrao::codigoAtual() const
{
    const QModelIndex atual = dbResultado->currentIndex();
    if (!atual.isValid()) return 0;
    const QModelIndex origem = m_ordem->mapToSource(atual);
    const QVariantMap registro = m_modelo->item(origem.row(), 0)->data(PapelRegistro).toMap();
    return registro.value(SVarConsulta.toUpper()).toLongLong();
}

QString TFrmPadrao::valor(int linha, const QString &campo) const
{
    const QModelIndex origem = m_ordem->mapToSource(m_ordem->index(linha, 0));
    if (!origem.isValid()) return {};
    const QVariant v = m_modelo->item(origem.row(), 0)->data(PapelRegistro).toMap().value(campo.toUpper());
    const CampoLista *c = this->campo(campo);
    return formata(v, c ? c->formato : QString());
}

bool TFrmPadrao::localiza(qint64 codigo)
{
    for (int r = 0; r < m_ordem->rowCount(); ++r) {
        const QModelIndex origem = m_ordem->mapToSource(m_ordem->index(r, 0));
        if (m_modelo->item(origem.row(), 0)->data(PapelRegistro).toMap().value(SVarConsulta.toUpper()).toLongLong() ==
            codigo) {
            dbResultado->setCurrentIndex(m_ordem->index(r, 0));
            return true;
        }
    }
    return false;
}

const CampoLista *TFrmPadrao::campo(const QString &nome) const
{
    for (const auto &c : Campos)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

int TFrmPadrao::colunaVisual(const QString &nomeCampo) const
{
    const int logica = m_colunas.indexOf(nomeCampo);
    return logica < 0 ? 0 : dbResultado->horizontalHeader()->visualIndex(logica);
}

QString TFrmPadrao::campoOrdem() const { return m_campoOrdem; }

void TFrmPadrao::CarregaPerfil()
{
    if (const auto p = FiltraCfgLista(objectName())) {
        SOrdemPadrao = p->ordem;
        sDirecao = p->direcao;
        btDetalhe->setChecked(p->detalhe != 0);
        MontaGrade(p->grid);
        CbFiltro->setCurrentIndex(std::clamp(p->filtro, 0, std::max(0, CbFiltro->count() - 1)));
        Cbparamconsulta->setCurrentIndex(std::clamp(p->parametro, 0, Cbparamconsulta->count() - 1));
    } else {
        GravaCfgLista(0, 0, 0, 0, 0, {}, objectName());
        SOrdemPadrao = 0;
        sDirecao = 0;
        MontaGrade({});
    }
    m_campoOrdem = m_colunas.value(SOrdemPadrao, m_colunas.value(0));
    ConfiguraMascara();
}

void TFrmPadrao::MontaGrade(const QStringList &linhas)
{
    sSqlCondicao = {};
    CbFiltro->blockSignals(true);
    CbFiltro->clear();
    m_campoFiltro.clear();
    m_tagFiltro.clear();
    for (const auto &c : Campos) {
        if (c.tag <= 0) continue;
        CbFiltro->addItem(c.rotulo);
        m_campoFiltro << c.nome;
        m_tagFiltro << c.tag;
    }
    CbFiltro->blockSignals(false);

    const auto colunas = ColunasDaGrade(Campos, linhas);
    m_modelo->clear();
    m_colunas.clear();
    m_modelo->setColumnCount(int(colunas.size()));
    for (const auto &c : colunas) m_colunas << c.campo;
    RestauraTitulos();
    for (int i = 0; i < int(colunas.size()); ++i) {
        dbResultado->setColumnHidden(i, !colunas[size_t(i)].visivel);
        if (colunas[size_t(i)].largura > 0) dbResultado->setColumnWidth(i, colunas[size_t(i)].largura);
    }
    if (linhas.isEmpty() && CbFiltro->count() > 1) CbFiltro->setCurrentIndex(1);
}

QStringList TFrmPadrao::MontaInfoGrid() const
{
    QStringList linhas;
    const QHeaderView *h = dbResultado->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int l = h->logicalIndex(v);
        const bool visivel = !h->isSectionHidden(l);
        const int largura = visivel ? h->sectionSize(l) : h->defaultSectionSize();
        linhas << QStringLiteral("%1;%2;%3;%4").arg(m_colunas.value(l)).arg(v).arg(visivel ? 1 : 0).arg(largura);
    }
    return linhas;
}

void TFrmPadrao::GravaPerfil()
{
    SOrdemPadrao = colunaVisual(m_campoOrdem);
    GravaCfgLista(semLinhaPesquisa ? 0 : CbFiltro->currentIndex(), semLinhaPesquisa ? 0 : Cbparamconsulta->currentIndex(), btDetalhe->isChecked() ? 1 : 0,
                  SOrdemPadrao, sDirecao ? 1 : 0, MontaInfoGrid(), objectName());
}

void TFrmPadrao::RestauraTitulos()
{
    for (int i = 0; i < m_colunas.size(); ++i) {
        const CampoLista *c = campo(m_colunas[i]);
        m_modelo->setHeaderData(i, Qt::Horizontal, c ? c->rotulo : m_colunas[i], Qt::DisplayRole);
        QFont f = dbResultado->horizontalHeader()->font();
        f.setBold(false);
        m_modelo->setHeaderData(i, Qt::Horizontal, f, Qt::FontRole);
    }
}

void TFrmPadrao::MarcaOrdenacao()
{
    const int i = m_colunas.indexOf(m_campoOrdem);
    if (i < 0) return;
    const CampoLista *c = campo(m_campoOrdem);
    const QString titulo = (c ? c->rotulo : m_campoOrdem) + (sDirecao ? QStringLiteral(" ▲") : QStringLiteral(" ▼"));
    m_modelo->setHeaderData(i, Qt::Horizontal, titulo, Qt::DisplayRole);
    QFont f = dbResultado->horizontalHeader()->font();
    f.setBold(true);
    m_modelo->setHeaderData(i, Qt::Horizontal, f, Qt::FontRole);
}

void TFrmPadrao::ordena()
{
    const int i = m_colunas.indexOf(m_campoOrdem);
    if (i >= 0) m_ordem->sort(i, sDirecao ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TFrmPadrao::OrdenacaoTitulo(int coluna)
{
    const QString nome = m_colunas.value(coluna);
    if (!campo(nome)) {
        Mensagem(QStringLiteral("Não é possível ordenar por essa coluna"), MsgInformacao);
        return;
    }
    if (nome == m_campoOrdem) sDirecao = sDirecao ? 0 : 1;
    m_campoOrdem = nome;
    SOrdemPadrao = colunaVisual(nome);
    ordena();
    RestauraTitulos();
    MarcaOrdenacao();
}

void TFrmPadrao::ConfiguraMascara()
{
    const int tag = m_tagFiltro.value(CbFiltro->currentIndex());
    if (tag == 1) {
        EdConteudo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), EdConteudo));
        EdConteudo->setMaxLength(9);
        Cbparamconsulta->setEnabled(true);
    } else if (tag == 2) {
        EdConteudo->setValidator(nullptr);
        EdConteudo->setMaxLength(32767);
    }
}

void TFrmPadrao::MostraDetalhe() { pcDetalhe->setVisible(btDetalhe->isChecked()); }

void TFrmPadrao::AplicaPermissoes()
{
    if (ganchosFormularios().AplicaPermissoes) ganchosFormularios().AplicaPermissoes(*this, sTagPermissao);
}

void TFrmPadrao::Pesquisa()
{
    const int i = CbFiltro->currentIndex();
    const int tag = m_tagFiltro.value(i);
    if (tag == 1 || tag == 2) {
        const CampoLista *c = campo(m_campoFiltro.value(i));
        sSqlCondicao = c ? CondicaoPesquisa(c->origemSql(), Cbparamconsulta->currentIndex(), EdConteudo->text())
                         : FiltroSql{};
    }
    ExecutaPesquisa();
}

void TFrmPadrao::ExecutaPesquisa()
{
    AntesPesquisa();
    CarregaConsulta(sSqlQAux + sSqlCondicao.condicao + sSqlExtra, sValoresBase + sSqlCondicao.valores + sValoresExtra);
    if (linhas() == 0) {
        EdConteudo->setFocus();
        return;
    }
    ordena();
    dbResultado->setCurrentIndex(m_ordem->index(0, 0));
    dbResultado->setFocus();
}

void TFrmPadrao::CarregaConsulta(const QString &sql, const QVariantList &valores)
{
    QWidget *ativa = QApplication::activeWindow();
    MostraAguarde(58);
    try {
        preenche(LeLinhas(Dm(), sql, valores));
    } catch (...) {
        FechaAguarde();
        throw;
    }
    FechaAguarde();
    // The wait window took the activation; the screen behind it gets it back.
    if (ativa && ativa->isVisible()) QApplication::setActiveWindow(ativa);
    sultQry = sql;
}

void TFrmPadrao::AplicaOrdenacao(const QString &mensagem)
{
    if (linhas() == 0) {
        Mensagem(mensagem, MsgInformacao);
        return;
    }
    ordena();
    dbResultado->setCurrentIndex(m_ordem->index(0, 0));
    dbResultado->setFocus();
}

void TFrmPadrao::preenche(const Linhas &linhas)
{
    m_modelo->setRowCount(0);
    QList<int> indices;
    for (const QString &c : m_colunas) indices << linhas.coluna(c);
    for (int l = 0; l < linhas.tamanho(); ++l) {
        const QVariantMap registro = linhas.registro(l);
        QList<QStandardItem *> linha;
        for (int c = 0; c < m_colunas.size(); ++c) {
            const QVariant v = indices[c] >= 0 ? linhas.valores[l].value(indices[c]) : QVariant();
            const CampoLista *campo = this->campo(m_colunas[c]);
            auto *item = new QStandardItem(formata(v, campo ? campo->formato : QString()));
            item->setData(v.isNull() ? QVariant(QString()) : v, PapelOrdem);
            item->setEditable(false);
            linha << item;
        }
        if (linha.isEmpty()) linha << new QStandardItem;
        linha.first()->setData(registro, PapelRegistro);
        m_modelo->appendRow(linha);
    }
}

void TFrmPadrao::Incluir()
{
    try {
        std::unique_ptr<TFrmCadPadrao> form(SAcaoClasse(this));
        SAcaoFrm = form.get();
        form->DefineModo(1, 0);
        form->exec();
        const bool confirmou = form->bConfirmou;
        SAcaoFrm = nullptr;
        form.reset();
        if (confirmou) Pesquisa();
    } catch (const std::exception &e) {
        GravaLogErro(QString::fromUtf8(e.what()), sultQry, objectName());
        Mensagem(QStringLiteral("Erro ao abrir o formulario de cadastro."), MsgErro);
    }
}

void TFrmPadrao::Alterar()
{
    if (linhas() == 0) {
        Mensagem(QStringLiteral("Selecione um registro para alterar."), MsgInformacao);
        return;
    }
    try {
        iBookMark = codigoAtual();
        std::unique_ptr<TFrmCadPadrao> form(SAcaoClasse(this));
        SAcaoFrm = form.get();
        form->DefineModo(2, iBookMark);
        form->exec();
        const bool confirmou = form->bConfirmou;
        SAcaoFrm = nullptr;
        form.reset();
        if (confirmou) ExecutaPesquisa();
        localiza(iBookMark);
        dbResultado->setFocus();
    } catch (const std::exception &e) {
        GravaLogErro(QString::fromUtf8(e.what()), sultQry, objectName());
        Mensagem(QStringLiteral("Erro ao abrir o formulario de cadastro."), MsgErro);
    }
}

void TFrmPadrao::SomenteLeitura()
{
    if (linhas() == 0) {
        Mensagem(QStringLiteral("Selecione um registro para abrir como somente leitura."), MsgInformacao);
        return;
    }
    try {
        std::unique_ptr<TFrmCadPadrao> form(SAcaoClasse(this));
        SAcaoFrm = form.get();
        form->DefineModo(3, codigoAtual());
        form->exec();
        SAcaoFrm = nullptr;
    } catch (const std::exception &e) {
        GravaLogErro(QString::fromUtf8(e.what()), sultQry, objectName());
        Mensagem(QStringLiteral("Erro ao abrir o formulario de cadastro."), MsgErro);
    }
}

void TFrmPadrao::EnquantoDesabilitado(QToolButton *b, const std::function<void()> &acao)
{
    b->setEnabled(false);
    struct Reabilita {
        QToolButton *b;
        ~Reabilita() { b->setEnabled(true); }
    } r{b};
    acao();
}

void TFrmPadrao::btIncluirClick() { EnquantoDesabilitado(btIncluir, [this] { Incluir(); }); }
void TFrmPadrao::btAlterarClick() { EnquantoDesabilitado(btAlterar, [this] { Alterar(); }); }
void TFrmPadrao::btLeituraClick() { EnquantoDesabilitado(btLeitura, [this] { SomenteLeitura(); }); }

void TFrmPadrao::tbexcluirClick()
{
    EnquantoDesabilitado(tbexcluir, [this] {
        if (linhas() == 0) {
            Mensagem(QStringLiteral("Não existe registro para ser excluído."), MsgInformacao);
            return;
        }
        const auto &reautentica = ganchosFormularios().Reautentica;
        if (!reautentica) {
            GravaLogErro(QStringLiteral("Reautenticação indisponível: exclusão recusada."), {}, objectName());
            return;
        }
        if (!reautentica(this)) return;
        Excluir();
        Pesquisa();
    });
}

void TFrmPadrao::dbResultadoDblClick()
{
    if (linhas() == 0) return;
    sessao().CodigoSelecionado = codigoAtual();
    if (modoSelecao()) {
        accept();
        return;
    }
    if (btAlterar->isEnabled())
        btAlterarClick();
    else
        btLeituraClick();
}

void TFrmPadrao::SpeedButton1Click()
{
    if (!Pergunta(QStringLiteral("Deseja limpar o perfil de configuração dessa tela ?"))) return;
    GravaCfgLista(0, 0, 0, 0, 0, {}, objectName());
    bClearPerfil = true;
    Mensagem(QStringLiteral("Perfil restaurado com sucesso."), MsgInformacao);
}

bool TFrmPadrao::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    QWidget *foco = alvo;
    if (TeclaEnter(e)) {
        if (foco == EdConteudo || m_editsPesquisa.contains(qobject_cast<QLineEdit *>(foco)))
            Pesquisa();
        else if (foco == dbResultado)
            dbResultadoDblClick();
        else
            ProximoControle(this, alvo);
        return true;
    }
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
    if (foco == dbResultado && (e->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
        if (e->key() == Qt::Key_Backspace) {
            EdConteudo->setFocus();
            EdConteudo->end(false);
            EdConteudo->backspace();
            return true;
        }
        if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) {
            EdConteudo->setText(e->text().toUpper());
            EdConteudo->setFocus();
            EdConteudo->end(false);
            return true;
        }
    }
    return false;
}

void TFrmPadrao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_mostrado) return;
    m_mostrado = true;
    EdConteudo->setText(sessao().TextoPesquisaInicial);
    sessao().TextoPesquisaInicial.clear();
    EdConteudo->end(false);
    MarcaOrdenacao();
    EdConteudo->setFocus();
}

void TFrmPadrao::done(int r)
{
    if (!bClearPerfil) GravaPerfil();
    QDialog::done(r);
}

}  // namespace velkor
