/*
 * Builds the list and editor screens of the simple registers from a DescricaoRegistro instead of
 * writing each by hand. TFrmListaRegistro turns the description into a query and columns;
 * TFrmCadRegistro creates one control per described field and keeps it in m_controles under its
 * column name, which FormShow uses to load and valores() to collect. Plan, product and region
 * editors add their own behaviour on top. Product screens also depend on sessao().TipoProduto,
 * which has to be set before they are created. The functions at the end register the screens for
 * the menu and for the F2 lookups.
 */
#include "admin/frmregistros.h"

#include "admin/ferramentas.h"
#include "admin/frmconsultaramal.h"
#include "admin/frmfornecedor.h"
#include "core/shell/acoesmenu.h"
#include "core/components/editnumerico.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/memoformatado.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/consultaf2.h"
#include "core/forms/consultas.h"
#include "core/forms/ganchosformularios.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velkor {

namespace {

// Turns typed text into capitals. textEdited fires only for user edits, so the setText() inside
// does not trigger the handler again; the cursor is put back because setText() moves it to the
// end.
void maiusculas(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &t) {
        const int pos = edit->cursorPosition();
        edit->setText(t.toUpper());
        edit->setCursorPosition(pos);
    });
}

// Reads a control as text for saving. A combo box gives the index of its current item, not the
// caption, and a widget of another kind gives an empty string.
QString textoControle(const QWidget *w)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(w)) return QString::number(combo->currentIndex());
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(w)) return memo->toPlainText();
    if (const auto *edit = qobject_cast<const QLineEdit *>(w)) return edit->text();
    return {};
}

// Converts a database value to the text its control expects, the reverse of textoControle. Null
// becomes an empty string, amounts get two decimals in the ptBR() format, and byte arrays are read
// as UTF-8.
QString textoValor(const CampoRegistro &c, const QVariant &v)
{
    if (v.isNull()) return {};
    switch (c.tipo) {
    case TipoCampo::Valor:
        return ptBR().toString(v.toDouble(), 'f', 2);
    case TipoCampo::Inteiro:
    case TipoCampo::Indice:
        return QString::number(v.toLongLong());
    default:
        return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    }
}

}  // namespace

// ----------------------------------------------------------------- list

TFrmListaRegistro::TFrmListaRegistro(QWidget *owner, TipoRegistro tipo, FabricaCadastro editor)
    : TFrmPadrao(owner), m_registro(Registro(tipo))
{
    const DescricaoRegistro &d = m_registro;
    // The first character of the class name is dropped, so TFrmBairro would become FrmBairro.
    setObjectName(d.classeLista.mid(1));
    setWindowTitle(d.tituloLista);
    // Read once, here: the product kind shapes both the row condition and the permission line, so
    // changing it later does not alter a list already built.
    const int tipoProduto = sessao().TipoProduto;
    QStringList colunas;
    for (const auto &c : d.colunas) {
        colunas << c.coluna;
        Campos.push_back(Campo(c.coluna.toUpper(), c.titulo, c.pesquisa, c.formato));
    }
    // These two columns are fetched with the product rows but get no entry in Campos.
    if (tipo == TipoRegistro::Produto) colunas << QStringLiteral("pro_natureza") << QStringLiteral("pro_emprestimo");
    sSqlQAux = QStringLiteral("select %1 from %2 where %3")
                   .arg(colunas.join(u','), d.tabela, CondicaoListaRegistro(d, tipoProduto));
    SVarConsulta = d.chavePesquisa;
    sTagPermissao = tipo == TipoRegistro::Produto ? LinhaPermissaoProduto(tipoProduto) : d.linhaPermissao;
    SAcaoClasse = std::move(editor);
    Inicializa();
}

// Hands ExcluiRegistro a callback for asking the user to authenticate again. The callback holds
// its own copy of the hook and answers false when no hook is installed.
void TFrmListaRegistro::Excluir()
{
    const auto &reautentica = ganchosFormularios().Reautentica;
    ExcluiRegistro(Dm(), m_registro, codigoAtual(), Label16->text(),
                   [this, reautentica] { return reautentica && reautentica(this); });
}

// ----------------------------------------------------------------- editor

TFrmCadRegistro::TFrmCadRegistro(QWidget *owner, TipoRegistro tipo) : TFrmCadPadrao(owner), m_registro(Registro(tipo))
{
    const DescricaoRegistro &d = m_registro;
    setObjectName(d.classeEditor.mid(1));
    setWindowTitle(d.tituloEditor);
    pcCadastro = new QTabWidget(corpo);
    pcCadastro->setObjectName(QStringLiteral("pcCadastro"));
    // Created first so that the general page is the first tab; fields with no tab title of their
    // own are placed on it.
    auto *geral = aba(QStringLiteral("&1 - Informações gerais"));
    auto *form = qobject_cast<QFormLayout *>(geral->layout());

    edCodigo = new TZNEdit(geral);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setReadOnly(true);
    edCodigo->setFocusPolicy(Qt::NoFocus);
    edDescricao = new TZNEdit(geral);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setMaxLength(d.tamanhoDescricao);
    maiusculas(edDescricao);
    lbDescricao = new QLabel(QStringLiteral("Descrição"), geral);
    lbDescricao->setBuddy(edDescricao);
    DefineTag(lbDescricao, 1);
    form->addRow(new QLabel(QStringLiteral("Código"), geral), edCodigo);
    form->addRow(lbDescricao, edDescricao);

    // Creates the controls in the order of the description, which is also their order on each
    // page. A field without a control name is skipped and never enters m_controles, so neither
    // FormShow nor the base valores() handles it.
    for (const auto &c : d.campos) {
        if (c.controle.isEmpty()) continue;
        QWidget *pagina = c.aba.isEmpty() ? geral : aba(c.aba);
        QWidget *w = nullptr;
        switch (c.tipo) {
        case TipoCampo::Texto: {
            auto *e = new TZNEdit(pagina);
            if (c.tamanho > 0) e->setMaxLength(c.tamanho);
            if (c.maiusculo) maiusculas(e);
            w = e;
            break;
        }
        case TipoCampo::Memo: {
            auto *m = new TMemoFormatado(pagina);
            if (c.tamanho > 0)
                connect(m, &QPlainTextEdit::textChanged, m, [m, n = c.tamanho] {
                    // Cuts the text back to the limit after each change. setPlainText() fires
                    // textChanged again, but by then the length equals n, so the second pass does
                    // nothing. With a limit of 200, a paste that brings the text to 230 characters
                    // loses the last 30.
                    if (m->toPlainText().size() > n) m->setPlainText(m->toPlainText().left(n));
                });
            w = m;
            break;
        }
        case TipoCampo::Valor: {
            auto *e = new TeditNumerico(pagina);
            e->CasaDecimal = 2;
            e->MostraTexto = true;
            w = e;
            break;
        }
        case TipoCampo::Inteiro: {
            auto *e = new TZNEdit(pagina);
            e->SomenteNumero = true;
            e->setText(c.padrao);
            w = e;
            break;
        }
        case TipoCampo::Indice: {
            auto *cb = new QComboBox(pagina);
            cb->addItems(c.itens);
            // A default that is empty or not a number converts to 0, which selects the first item.
            cb->setCurrentIndex(c.padrao.toInt());
            w = cb;
            break;
        }
        }
        w->setObjectName(c.controle);
        auto *rotulo = new QLabel(c.rotulo, pagina);
        rotulo->setBuddy(w);
        if (c.obrigatorio) DefineTag(rotulo, 1);
        // The cast relies on pages made by aba(), which gives each one a QFormLayout.
        qobject_cast<QFormLayout *>(pagina->layout())->addRow(rotulo, w);
        m_controles.insert(c.coluna, w);
        m_rotulos.insert(c.coluna, rotulo);
    }
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(pcCadastro);
}

// Returns the page with this title, creating it on first use. Fields that name the same title
// therefore share a tab, and tabs appear in the order in which their titles are first requested.
// The title must match exactly, including the shortcut prefix.
QWidget *TFrmCadRegistro::aba(const QString &titulo)
{
    if (QWidget *p = m_abas.value(titulo)) return p;
    auto *pagina = new QWidget(pcCadastro);
    new QFormLayout(pagina);
    pcCadastro->addTab(pagina, titulo);
    m_abas.insert(titulo, pagina);
    return pagina;
}

// Collects the description and each generated control as text, keyed by column name, in the form
// GravaRegistro receives.
ValoresRegistro TFrmCadRegistro::valores() const
{
    ValoresRegistro v;
    v.insert(m_registro.descricao, edDescricao->text());
    for (auto it = m_controles.cbegin(); it != m_controles.cend(); ++it) v.insert(it.key(), textoControle(it.value()));
    return v;
}

// Fills the controls from the stored row in modes 2 (alter) and 3 (read-only). If no row comes
// back, the controls keep their initial values.
void TFrmCadRegistro::FormShow()
{
    TFrmCadPadrao::FormShow();
    if (sAcao == 2 || sAcao == 3) {
        if (const auto linha = CarregaRegistro(Dm(), m_registro, sCodigo)) {
            edCodigo->setText(QString::number(sCodigo));
            edDescricao->setText(linha->value(m_registro.descricao).toString());
            for (const auto &c : m_registro.campos) {
                QWidget *w = m_controles.value(c.coluna);
                if (!w) continue;
                const QString texto = textoValor(c, linha->value(c.coluna));
                // A null index arrives here as empty text, which converts to 0 and selects the
                // first item.
                if (auto *combo = qobject_cast<QComboBox *>(w))
                    combo->setCurrentIndex(texto.toInt());
                else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
                    memo->setPlainText(texto);
                else if (auto *edit = qobject_cast<QLineEdit *>(w))
                    edit->setText(texto);
            }
        }
        if (sAcao == 3) somenteLeituraFrm();
    }
    edDescricao->setFocus();
}

void TFrmCadRegistro::btGravarClick()
{
    if (VerificaObrigatorios(this)) return;
    // Off while the save runs, so it cannot be started twice; on failure the button comes back and
    // the dialog stays open with what was typed.
    btGravar->setEnabled(false);
    // GravaRegistro gets a copy of the code, and sCodigo takes the result only after a successful
    // save in mode 1 or 2.
    qint64 codigo = sCodigo;
    const bool ok = GravaRegistro(Dm(), m_registro, sAcao, codigo, valores(), m_registro.tituloEditor, cidades());
    btGravar->setEnabled(true);
    if (!ok) return;
    if (sAcao == 1 || sAcao == 2) {
        sCodigo = codigo;
        bConfirmou = true;
    }
    accept();
}

// ----------------------------------------------------------------- plan

TFrmCadPlano::TFrmCadPlano(QWidget *owner) : TFrmCadRegistro(owner, TipoRegistro::Plano)
{
    // The title has to equal the one used in the field descriptions, otherwise aba() would add a
    // new empty page. Hiding the tab does not remove its controls from m_controles, so their
    // values are still loaded and collected.
    QWidget *desconto = aba(QStringLiteral("&2 - Informação de desconto"));
    pcCadastro->setTabVisible(pcCadastro->indexOf(desconto), MostraAbaDesconto(sessao().InfoEmp.Emp_Parametro));
}

// ----------------------------------------------------------------- product

TFrmCadProduto::TFrmCadProduto(QWidget *owner) : TFrmCadRegistro(owner, TipoRegistro::Produto)
{
    // New products start with a stock of 0; FormShow replaces it when an existing row is loaded.
    // The cast is used unchecked, so the product description must keep pro_estoque as a line edit.
    qobject_cast<QLineEdit *>(controle(QStringLiteral("pro_estoque")))->setText(QStringLiteral("0"));
}

void TFrmCadProduto::FormShow()
{
    TFrmCadRegistro::FormShow();
    // Kind 1 hides the pro_natureza field along with its label. The hidden combo or edit remains
    // in m_controles, so valores() still includes it.
    const bool emprestimo = sessao().TipoProduto == 1;
    controle(QStringLiteral("pro_natureza"))->setVisible(!emprestimo);
    rotulo(QStringLiteral("pro_natureza"))->setVisible(!emprestimo);
}

// Adds pro_emprestimo, which follows the session's product kind rather than a choice on the form:
// 1 for kind 1, otherwise 0.
ValoresRegistro TFrmCadProduto::valores() const
{
    ValoresRegistro v = TFrmCadRegistro::valores();
    v.insert(QStringLiteral("pro_emprestimo"), QString::number(sessao().TipoProduto == 1 ? 1 : 0));
    return v;
}

TFrmProduto::TFrmProduto(QWidget *owner) : TFrmListaRegistro(owner, TipoRegistro::Produto, Fabrica<TFrmCadProduto>()) {}

// ----------------------------------------------------------------- region

TFrmCadRegiao::TFrmCadRegiao(QWidget *owner) : TFrmCadRegistro(owner, TipoRegistro::Regiao)
{
    // This page is built by hand because it needs a grid rather than a form layout. It is not
    // entered in m_abas, so aba() does not know it.
    auto *pagina = new QWidget(pcCadastro);
    pcCadastro->addTab(pagina, QStringLiteral("Cidades"));
    edCidade = new TZNEdit(pagina);
    edCidade->setObjectName(QStringLiteral("edCidade"));
    edCidade->SomenteNumero = true;
    btConCidade = new QPushButton(QStringLiteral("..."), pagina);
    btConCidade->setObjectName(QStringLiteral("btConCidade"));
    btConCidade->setAutoDefault(false);
    edCidade->btConsulta = btConCidade;
    edCidadeDesc = new TZNEdit(pagina);
    edCidadeDesc->setObjectName(QStringLiteral("edCidadeDesc"));
    edCidadeDesc->setReadOnly(true);
    edCidadeDesc->setFocusPolicy(Qt::NoFocus);
    btIncCidade = new QPushButton(QStringLiteral("Incluir"), pagina);
    btIncCidade->setObjectName(QStringLiteral("btIncCidade"));
    btIncCidade->setToolTip(QStringLiteral("Incluir cidade na lista da região."));
    btIncCidade->setAutoDefault(false);
    stCidade = new TZNStg(pagina);
    stCidade->setObjectName(QStringLiteral("stCidade"));
    DefineTag(stCidade, 12);
    // The Delete key is caught in eventFilter() through this filter.
    stCidade->installEventFilter(this);
    ConfiguraGradeCidades();

    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Cidade"), pagina));
    linha->addWidget(edCidade, 1);
    linha->addWidget(btConCidade);
    linha->addWidget(edCidadeDesc, 3);
    linha->addWidget(btIncCidade);
    auto *layout = new QVBoxLayout(pagina);
    layout->addLayout(linha);
    layout->addWidget(stCidade, 1);

    connect(btConCidade, &QPushButton::clicked, this, &TFrmCadRegiao::btConCidadeClick);
    connect(edCidade, &QLineEdit::editingFinished, this, &TFrmCadRegiao::edCidadeExit);
    connect(btIncCidade, &QPushButton::clicked, this, &TFrmCadRegiao::btIncCidadeClick);
}

// Redraws the whole grid from m_cidades, which is the real list; call it after each change to that
// list. The headers are set again because clear() removes them too.
void TFrmCadRegiao::ConfiguraGradeCidades()
{
    stCidade->clear();
    stCidade->setColumnCount(2);
    stCidade->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Cidade")});
    stCidade->setColumnWidth(0, 80);
    stCidade->setColumnWidth(1, 200);
    // An empty list still shows one blank row, so the row count cannot be used as the number of
    // cities.
    stCidade->setRowCount(std::max<int>(1, int(m_cidades.size())));
    for (int r = 0; r < int(m_cidades.size()); ++r) {
        stCidade->setItem(r, 0, new QTableWidgetItem(QString::number(m_cidades[r].codigo)));
        stCidade->setItem(r, 1, new QTableWidgetItem(m_cidades[r].descricao));
    }
}

// The base form is loaded first, then the cities of the stored region. The grid is redrawn in
// other modes as well, from whatever m_cidades holds.
void TFrmCadRegiao::FormShow()
{
    TFrmCadRegistro::FormShow();
    if (sAcao == 2 || sAcao == 3) m_cidades = CarregaCidadesRegiao(Dm(), sCodigo);
    ConfiguraGradeCidades();
}

void TFrmCadRegiao::btConCidadeClick() { ConsultaF2(1, edCidade); }

void TFrmCadRegiao::edCidadeExit()
{
    QString descricao;
    // Cleared before the lookup, so a code that is not found does not keep the previous city's
    // name beside it.
    edCidadeDesc->clear();
    if (BuscaCidade(edCidade, descricao)) edCidadeDesc->setText(descricao);
}

void TFrmCadRegiao::btIncCidadeClick()
{
    btIncCidade->setEnabled(false);
    // An empty or non-numeric code reaches IncluiCidadeLista as 0. An empty answer means the city
    // was accepted; otherwise the text is the reason shown to the user, and the entry is left in
    // place for correction.
    const QString recusa = IncluiCidadeLista(m_cidades, edCidade->text().trimmed().toLongLong(), edCidadeDesc->text());
    if (!recusa.isEmpty()) {
        Mensagem(recusa, MsgInformacao);
    } else {
        ConfiguraGradeCidades();
        edCidade->clear();
        edCidadeDesc->clear();
    }
    edCidade->setFocus();
    btIncCidade->setEnabled(true);
}

void TFrmCadRegiao::ExcluiCidadeSelecionada()
{
    const int linha = stCidade->currentRow();
    // Checks against m_cidades, not the grid: with no cities the blank row can be current at index
    // 0, yet there is nothing to remove.
    if (m_cidades.isEmpty() || linha < 0 || linha >= int(m_cidades.size())) return;
    if (!Pergunta(QStringLiteral("Deseja excluir essa cidade ?"))) return;
    // Row r of the grid is element r of m_cidades, so the grid must not be sorted or reordered on
    // its own. The removal affects only the list in memory.
    m_cidades.removeAt(linha);
    ConfiguraGradeCidades();
}

// Returning true consumes the Delete key, so the grid does not process it as well; other events go
// on to the base class.
bool TFrmCadRegiao::eventFilter(QObject *o, QEvent *e)
{
    if (o == stCidade && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Delete) {
        ExcluiCidadeSelecionada();
        return true;
    }
    return TFrmCadRegistro::eventFilter(o, e);
}

// ----------------------------------------------------------------- openers

void AbreBairros(QWidget *owner) { AbreFormulario<TFrmBairro>(owner, 0, 0, 0); }
void AbreEquipes(QWidget *owner) { AbreFormulario<TFrmEquipe>(owner, 0, 0, 0); }
void AbrePlanos(QWidget *owner) { AbreFormulario<TFrmPlano>(owner, 0, 0, 0); }
// The kind is stored before the form is created because the list constructor reads it for its
// condition and permission line. It stays in the session afterwards, where the product editor
// reads it too.
void AbreProdutos(QWidget *owner, int tipoProduto)
{
    sessao().TipoProduto = tipoProduto;
    AbreFormulario<TFrmProduto>(owner, 0, 0, 0);
}
void AbreRegioes(QWidget *owner) { AbreFormulario<TFrmRegiao>(owner, 0, 0, 0); }
void AbreSetores(QWidget *owner) { AbreFormulario<TFrmSetor>(owner, 0, 0, 0); }
void AbreParentescos(QWidget *owner) { AbreFormulario<TFrmParentesco>(owner, 0, 0, 0); }
void AbreMotivosCancelamento(QWidget *owner) { AbreFormulario<TFrmMotivoCancelamento>(owner, 0, 0, 0); }
void AbreRamais(QWidget *owner) { AbreFormulario<TFrmRamal>(owner, 0, 0, 0); }

void RegistraTelasCadastros()
{
    const std::vector<std::pair<QString, void (*)(QWidget *)>> listas = {
        {QStringLiteral("TFrmBairro"), AbreBairros},
        {QStringLiteral("TFrmEquipe"), AbreEquipes},
        {QStringLiteral("TFrmFornecedor"), AbreFornecedores},
        {QStringLiteral("TFrmParentesco"), AbreParentescos},
        {QStringLiteral("TFrmPlano"), AbrePlanos},
        {QStringLiteral("TFrmMotivoCancelamento"), AbreMotivosCancelamento},
        {QStringLiteral("TFrmRegiao"), AbreRegioes},
        {QStringLiteral("TFrmSetor"), AbreSetores},
        {QStringLiteral("TFrmRamal"), AbreRamais},
        {QStringLiteral("TFrmConsultaRamal"), AbreConsultaRamal},
    };
    // The opener is captured by value because listas is destroyed when this function returns,
    // while the registered actions live on.
    for (const auto &[alvo, abre] : listas)
        RegistraAcao(alvo, [abre](QWidget *dono, const QVariant &) { abre(dono); });
    // The menu gives the product kind as its argument.
    RegistraAcao(QStringLiteral("TFrmProduto"),
                 [](QWidget *dono, const QVariant &tipo) { AbreProdutos(dono, tipo.toInt()); });
    RegistraFerramentas();
}

// Ties each lookup number to the list form it opens. The forms are created only when a lookup is
// requested, each owned by the widget passed in.
void RegistraConsultasCadastros()
{
    RegistraConsultaF2(3, [](QWidget *o) -> QDialog * { return new TFrmEquipe(o); });
    RegistraConsultaF2(6, [](QWidget *o) -> QDialog * { return new TFrmBairro(o); });
    RegistraConsultaF2(7, [](QWidget *o) -> QDialog * { return new TFrmPlano(o); });
    RegistraConsultaF2(9, [](QWidget *o) -> QDialog * { return new TFrmFornecedor(o); });
    RegistraConsultaF2(17, [](QWidget *o) -> QDialog * {
        // Lookup 17 lists products of kind 1, while 18 and 21 list kind 0. The kind is set inside
        // the factory, just before construction, so an earlier product screen cannot leave the
        // wrong one behind.
        sessao().TipoProduto = 1;
        return new TFrmProduto(o);
    });
    for (int tipo : {18, 21})
        RegistraConsultaF2(tipo, [](QWidget *o) -> QDialog * {
            sessao().TipoProduto = 0;
            return new TFrmProduto(o);
        });
    RegistraConsultaF2(24, [](QWidget *o) -> QDialog * { return new TFrmRegiao(o); });
    RegistraConsultaF2(26, [](QWidget *o) -> QDialog * { return new TFrmSetor(o); });
}

}  // namespace velkor
