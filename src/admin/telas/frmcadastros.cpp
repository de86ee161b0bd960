/*
 * Builds the registry editors that need more than their description, and registers the registries,
 * lookups and tools by name. Each editor extends TFrmCadRegistro: the constructor adds its
 * controls, Carrega fills them after the base has loaded the record, and dependente() hands over
 * the rows that belong to the record. The product editor differs in taking its kind from the
 * session, so whoever opens it must set TipoProduto first.
 */
#include "admin/telas/frmcadastros.h"

#include "admin/telas/ferramentas.h"
#include "admin/telas/frmconsultaramal.h"
#include "admin/telas/frmfornecedor.h"
#include "admin/telas/gradescolaborador.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncompetencia.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultaf2.h"
#include "core/shell/acoesmenu.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velkor {

namespace {
// Makes the factory for editor T. T must derive from TFrmCadPadrao and be constructible from the
// owner alone.
template <class T>
FabricaCadastro editor()
{
    return [](QWidget *owner) -> TFrmCadPadrao * { return new T(owner); };
}
}  // namespace

// ----------------------------------------------------------------- plan

TFrmCadPlano::TFrmCadPlano(QWidget *owner) : TFrmCadRegistro(owner, Registro(QStringLiteral("Plano")))
{
    QWidget *desconto = aba(QStringLiteral("&2 - Informação de desconto"));
    // The tab is hidden and not removed, so the indexes of the other tabs do not move.
    pcCadastro->setTabVisible(pcCadastro->indexOf(desconto), MostraAbaDesconto(sessao().InfoEmp.Emp_Parametro));
}

// ----------------------------------------------------------------- product

TFrmCadProduto::TFrmCadProduto(QWidget *owner) : TFrmCadRegistro(owner, Registro(QStringLiteral("Produto"))) {}

void TFrmCadProduto::Prepara()
{
    TFrmCadRegistro::Prepara();
    const bool emprestimo = sessao().TipoProduto == 1;
    controle(QStringLiteral("pro_natureza"))->setVisible(!emprestimo);
    // The label has to follow its control, or the caption would stand alone for a loan.
    rotulo(QStringLiteral("pro_natureza"))->setVisible(!emprestimo);
}

ValoresRegistro TFrmCadProduto::valores() const
{
    ValoresRegistro v = TFrmCadRegistro::valores();
    // The kind comes from the session at the moment the values are collected. Anything other than
    // 1 is stored as 0.
    v.insert(QStringLiteral("pro_emprestimo"), QString::number(sessao().TipoProduto == 1 ? 1 : 0));
    return v;
}

// ----------------------------------------------------------------- region

TFrmCadRegiao::TFrmCadRegiao(QWidget *owner) : TFrmCadRegistro(owner, Registro(QStringLiteral("Regiao")))
{
    auto *pagina = new QWidget(pcCadastro);
    pcCadastro->addTab(pagina, QStringLiteral("Cidades"));
    edCidade = new TCampoConsulta(pagina, QStringLiteral("edCidade"), QStringLiteral("Cidade"), 1);
    DefineEntradaDeLinha(edCidade);  // it adds to the list, the save never checks it
    btIncCidade = new QPushButton(QStringLiteral("Incluir"), pagina);
    btIncCidade->setObjectName(QStringLiteral("btIncCidade"));
    btIncCidade->setToolTip(QStringLiteral("Incluir cidade na lista da região."));
    // Without this, Enter elsewhere in the dialog could press the button.
    btIncCidade->setAutoDefault(false);
    stCidade = new TZNStg(pagina);
    stCidade->setObjectName(QStringLiteral("stCidade"));
    DefineTag(stCidade, 12);
    stCidade->installEventFilter(this);
    mostraCidades();

    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Cidade"), pagina));
    linha->addWidget(edCidade, 1);
    linha->addWidget(btIncCidade);
    auto *layout = new QVBoxLayout(pagina);
    layout->addLayout(linha);
    layout->addWidget(stCidade, 1);
    connect(btIncCidade, &QPushButton::clicked, this, &TFrmCadRegiao::btIncCidadeClick);
}

void TFrmCadRegiao::mostraCidades()
{
    stCidade->clear();
    stCidade->setColumnCount(2);
    stCidade->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Cidade")});
    stCidade->setColumnWidth(0, 80);
    stCidade->setColumnWidth(1, 200);
    // An empty list still shows one blank row: 0 cities give 1 row, 3 cities give 3. The row count
    // therefore cannot be used as the number of cities.
    stCidade->setRowCount(std::max<int>(1, int(m_cidades.size())));
    for (int r = 0; r < int(m_cidades.size()); ++r) {
        stCidade->setItem(r, 0, new QTableWidgetItem(QString::number(m_cidades[r].codigo)));
        stCidade->setItem(r, 1, new QTableWidgetItem(m_cidades[r].descricao));
    }
}

void TFrmCadRegiao::Carrega()
{
    TFrmCadRegistro::Carrega();
    // Both lists start equal. Only m_cidades is edited afterwards, so dependente() can pass the
    // edited list together with the loaded one.
    m_cidades = m_cidadesLidas = CarregaCidadesRegiao(Dm(), codigo());
    mostraCidades();
}

void TFrmCadRegiao::btIncCidadeClick()
{
    // The button is off for the length of the call. There is no return before the last line, so it
    // comes back after a refusal too.
    btIncCidade->setEnabled(false);
    const QString recusa = IncluiCidadeLista(m_cidades, edCidade->codigo(), edCidade->edDescricao->text());
    if (!recusa.isEmpty()) {
        Mensagem(recusa, MsgInformacao);
    } else {
        mostraCidades();
        // The entry is cleared only when the city was accepted; after a refusal it stays for
        // correction.
        edCidade->limpa();
    }
    edCidade->edCodigo->setFocus();
    btIncCidade->setEnabled(true);
}

void TFrmCadRegiao::ExcluiCidadeSelecionada()
{
    const int linha = stCidade->currentRow();
    // The row is checked against the list and not the grid: with no cities the blank row 0 can be
    // selected, and it stops here before the question is asked.
    if (m_cidades.isEmpty() || linha < 0 || linha >= int(m_cidades.size())) return;
    if (!Pergunta(QStringLiteral("Deseja excluir essa cidade ?"))) return;
    m_cidades.removeAt(linha);
    mostraCidades();
}

bool TFrmCadRegiao::eventFilter(QObject *o, QEvent *e)
{
    // Returning true consumes Delete, so the grid does not handle the key a second time.
    if (o == stCidade && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Delete) {
        ExcluiCidadeSelecionada();
        return true;
    }
    return TFrmCadRegistro::eventFilter(o, e);
}

// ----------------------------------------------------------------- goal group

TFrmCadGrupoMeta::TFrmCadGrupoMeta(QWidget *owner) : TFrmCadRegistro(owner, Registro(QStringLiteral("GrupoMeta")))
{
    QWidget *geral = aba(QStringLiteral("&1 - Informações gerais"));
    auto *grupo = new QGroupBox(QStringLiteral("Metas"), geral);
    auto *gl = new QVBoxLayout(grupo);
    const EntradaMetas entrada = CriaEntradaMetas(grupo, gl);
    edMetaMesAno = entrada.mesAno;
    edMetaValor = entrada.valor;
    btIncMeta = entrada.incluir;
    stMeta = entrada.grade;
    gl->addWidget(stMeta);
    // The cast is unchecked: it relies on the general tab being laid out by a QFormLayout.
    static_cast<QFormLayout *>(geral->layout())->addRow(grupo);
    metas = new GradeMetas(stMeta);
    metas->ConfiguraGrade();
    connect(btIncMeta, &QPushButton::clicked, this, &TFrmCadGrupoMeta::btIncMetaClick);
}

// Passes the same four widgets that CriaEntradaMetas returned, in the order month, value, button,
// grid.
void TFrmCadGrupoMeta::btIncMetaClick() { metas->incluiDaEntrada({edMetaMesAno, edMetaValor, btIncMeta, stMeta}); }

void TFrmCadGrupoMeta::Carrega()
{
    TFrmCadRegistro::Carrega();
    metas->carrega(CarregaValoresGrupoMeta(Dm(), int(codigo())));
}

GravacaoDependente TFrmCadGrupoMeta::dependente() const { return MesesDoGrupo(metas->lista(), windowTitle()); }

// ----------------------------------------------------------------- registration

void RegistraTelasCadastros()
{
    // The descriptions come first, since the calls below ask Registro() for them by name.
    RegistraDescricoesCadastros();
    const auto registra = [](const QString &nome, FabricaCadastro e = {}) {
        RegistraCadastro(Registro(nome), std::move(e));
    };
    // These seven pass an empty factory and so keep the forms' own editor.
    for (const char *nome : {"Cidade", "Bairro", "Equipe", "Setor", "Parentesco", "MotivoCancelamento", "Ramal"})
        registra(QString::fromLatin1(nome));
    registra(QStringLiteral("Plano"), editor<TFrmCadPlano>());
    registra(QStringLiteral("Regiao"), editor<TFrmCadRegiao>());
    registra(QStringLiteral("GrupoMeta"), editor<TFrmCadGrupoMeta>());
    // The menu gives the product kind as its argument; the lookup kinds choose it too.
    RegistraCadastro(Registro(QStringLiteral("Produto")), editor<TFrmCadProduto>(),
                     [](const QVariant &tipo) { sessao().TipoProduto = tipo.toInt(); });
    // The kind is set before the list is built: lookup 17 sets 1, and 18 and 21 set 0. The lambda
    // holds its own copy of the number, because the loop variables are gone when it runs. The kind
    // stays in the session afterwards, where TFrmCadProduto reads it.
    for (const auto &[tipoF2, tipoProduto] : {std::pair{17, 1}, std::pair{18, 0}, std::pair{21, 0}})
        RegistraConsultaF2(tipoF2, [tipoProduto = tipoProduto](QWidget *o) -> QDialog * {
            sessao().TipoProduto = tipoProduto;
            return CriaListaRegistro(QStringLiteral("Produto"), o);
        });

    RegistraAcao(QStringLiteral("TFrmFornecedor"), [](QWidget *dono, const QVariant &) { AbreFornecedores(dono); });
    // Suppliers have two ways in: the menu action calls AbreFornecedores, while lookup 9 receives
    // a new window to run itself.
    RegistraConsultaF2(9, [](QWidget *o) -> QDialog * { return new TFrmFornecedor(o); });
    RegistraAcao(QStringLiteral("TFrmConsultaRamal"), [](QWidget *dono, const QVariant &) { AbreConsultaRamal(dono); });
    RegistraFerramentas();
}

}  // namespace velkor
