/*
 * Searches the cancelled members by date, place and text, and offers actions on the rows found. A
 * search fills m_modelo, and the grid, printing, export and selection all read from that model, so
 * they work on the last result and not on filters typed since. Restoring a contract, or confirming
 * in the opened record, runs the search again to refresh the list.
 */
#include "members/telas/frmarqassoccancelado.h"

#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/abreformulario.h"
#include "core/forms/apresenta.h"
#include "core/forms/frmcadpadrao.h"
#include "core/forms/modelolista.h"
#include "core/report/relatorio.h"
#include "core/shell/visualizacao.h"
#include "core/shell/aguarde.h"
#include "core/network/exportacao.h"
#include "core/shell/titulopainel.h"
#include "members/telas/frmcadassociado.h"
#include "members/pesquisaassociado.h"
#include "members/relatoriosassociado.h"
#include "members/telas/planilhaassociados.h"
#include "members/situacaocontrato.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
// The order here is the order of the grid columns. PES_CODIGO is not a column, yet codigoAtual and
// localiza read it from the rows, so the search must keep returning it.
std::vector<CampoLista> camposCancelados()
{
    return {Campo(QStringLiteral("PES_CONTRATO"), QStringLiteral("Contrato"), 0),
            Campo(QStringLiteral("PES_NOME"), QStringLiteral("Nome"), 0),
            Campo(QStringLiteral("PES_ENDERECO"), QStringLiteral("Endereço"), 0),
            Campo(QStringLiteral("BAI_DESCRICAO"), QStringLiteral("Bairro"), 0),
            Campo(QStringLiteral("CID_DESCRICAO"), QStringLiteral("Cidade"), 0),
            Campo(QStringLiteral("PES_FONE"), QStringLiteral("Fone"), 0),
            Campo(QStringLiteral("PES_CELULAR"), QStringLiteral("Celular"), 0),
            Campo(QStringLiteral("PES_DTCANCELAMENTO"), QStringLiteral("Dt.Cancelamento"), 0),
            Campo(QStringLiteral("PES_CPFCNPJ"), QStringLiteral("Cpf"), 0)};
}
}  // namespace

TFrmArqAssocCancelado::TFrmArqAssocCancelado(QWidget *owner) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmArqAssocCancelado"));
    setWindowTitle(QStringLiteral("Arquivo de associados cancelados"));
    resize(980, 560);
    auto *l = new QVBoxLayout(corpo);
    l->addWidget(CriaTituloPainel(QStringLiteral("Arquivo de associados cancelados"), corpo));
    auto *g = new QGridLayout;
    edDtInicial = new TData(corpo);
    edDtInicial->setObjectName(QStringLiteral("edDtInicial"));
    edDtFinal = new TData(corpo);
    edDtFinal->setObjectName(QStringLiteral("edDtFinal"));
    edBairro = new QLineEdit(corpo);
    edBairro->setObjectName(QStringLiteral("edBairro"));
    edCidade = new QLineEdit(corpo);
    edCidade->setObjectName(QStringLiteral("edCidade"));
    cbFiltro = new TZNCombo(corpo);
    cbFiltro->setObjectName(QStringLiteral("cbFiltro"));
    cbFiltro->addItems({QStringLiteral("Matricula / Nome"), QStringLiteral("CPF")});
    edFiltro = new QLineEdit(corpo);
    edFiltro->setObjectName(QStringLiteral("edFiltro"));
    for (QLineEdit *e : {edBairro, edCidade, edFiltro}) ForcaMaiusculas(e);
    btBuscar = new QPushButton(QStringLiteral("Buscar"), corpo);
    btBuscar->setObjectName(QStringLiteral("btBuscar"));
    // Captions that name their fields in what the fields refuse.
    RotuloNaGrade(g, 0, 0, QStringLiteral("Cancelados de"), edDtInicial);
    RotuloNaGrade(g, 0, 2, QStringLiteral("até"), edDtFinal);
    RotuloNaGrade(g, 1, 0, QStringLiteral("Bairro"), edBairro);
    RotuloNaGrade(g, 1, 2, QStringLiteral("Cidade"), edCidade);
    g->addWidget(cbFiltro, 2, 0);
    g->addWidget(edFiltro, 2, 1, 1, 3);
    g->addWidget(btBuscar, 2, 4);
    l->addLayout(g);
    m_modelo = new ModeloLista(this);
    QStringList colunas;
    // The names come from the same list as the definitions, so a column added there appears in the
    // grid without a change here.
    for (const auto &c : camposCancelados()) colunas << c.nome;
    m_modelo->defineColunas(camposCancelados(), colunas);
    dbgResultado = new TZNDBGrid(corpo);
    dbgResultado->setObjectName(QStringLiteral("dbgResultado"));
    dbgResultado->setModel(m_modelo);
    l->addWidget(dbgResultado, 1);

    // There is nothing to save in this dialog; the contract change goes through btRestaurar.
    btGravar->hide();
    btCancelar->setText(QStringLiteral("Sair"));
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    btRestaurar = AdicionaBotao(QStringLiteral("Restaurar contrato"), QStringLiteral("btRestaurar"), QString());
    btImprimir = AdicionaBotao(QStringLiteral("Imprimir listagem"), QStringLiteral("btImprimir"), QString());
    btExportar = AdicionaBotao(QStringLiteral("Exportar para excel"), QStringLiteral("btExportar"), QString());
    connect(btBuscar, &QPushButton::clicked, this, &TFrmArqAssocCancelado::btBuscarClick);
    connect(btRestaurar, &QPushButton::clicked, this, &TFrmArqAssocCancelado::btRestaurarClick);
    connect(btImprimir, &QPushButton::clicked, this, &TFrmArqAssocCancelado::btImprimirClick);
    connect(btExportar, &QPushButton::clicked, this, &TFrmArqAssocCancelado::btExportarClick);
    connect(dbgResultado, &QTableView::doubleClicked, this, &TFrmArqAssocCancelado::dbgResultadoDblClick);
    // Enter in the text filter runs the same search as the button.
    connect(edFiltro, &QLineEdit::returnPressed, this, &TFrmArqAssocCancelado::btBuscarClick);
}

int TFrmArqAssocCancelado::linhas() const { return m_modelo->rowCount(); }

QString TFrmArqAssocCancelado::valor(int linha, const QString &campo) const { return m_modelo->texto(linha, campo); }

// Gives 0 when no row is current, which the callers treat as nothing to do.
qint64 TFrmArqAssocCancelado::codigoAtual() const
{
    const QModelIndex i = dbgResultado->currentIndex();
    return i.isValid() ? m_modelo->valor(i.row(), QStringLiteral("PES_CODIGO")).toLongLong() : 0;
}

// Moves the selection to the first row with this code. When the member is not in the list, the
// selection stays as it was and the answer is false.
bool TFrmArqAssocCancelado::localiza(qint64 codigo)
{
    for (int r = 0; r < linhas(); ++r)
        if (m_modelo->valor(r, QStringLiteral("PES_CODIGO")).toLongLong() == codigo) {
            dbgResultado->setCurrentIndex(m_modelo->index(r, 0));
            return true;
        }
    return false;
}

void TFrmArqAssocCancelado::btBuscarClick()
{
    if (!ConfereDigitacao({edDtInicial, edDtFinal})) return;
    // The first text refused ends the search before anything is read, and the previous result
    // stays in the grid.
    for (QLineEdit *campo : {edFiltro, edBairro, edCidade})
        if (!AceitaTextoPesquisa(campo)) return;
    FiltroCancelados f;
    f.de = edDtInicial->data();
    f.ate = edDtFinal->data();
    f.bairro = edBairro->text();
    f.cidade = edCidade->text();
    // Index 1 is the CPF entry added in the constructor; the order of the items there must match
    // this test.
    f.porCpf = cbFiltro->currentIndex() == 1;
    f.texto = edFiltro->text();
    // The wait notice has to be closed on both paths: on a failure it is closed first and the
    // exception then goes on to the caller. Without the catch, the notice would stay open after a
    // failed query.
    MostraAguarde(37);
    try {
        m_modelo->defineLinhas(PesquisaCancelados(Dm(), f));
    } catch (...) {
        FechaAguarde();
        throw;
    }
    FechaAguarde();
    // The model already holds the new, empty result here, so the rows of the earlier search are
    // gone when the message appears.
    if (linhas() == 0) {
        Mensagem(QStringLiteral("Não foi encontrado associado com esse filtro."), MsgInformacao);
        edFiltro->setFocus();
        return;
    }
    // The first row becomes current, so restoring or opening a record has a row to act on right
    // after a search.
    dbgResultado->setCurrentIndex(m_modelo->index(0, 0));
    dbgResultado->setFocus();
}

void TFrmArqAssocCancelado::btRestaurarClick()
{
    const qint64 codigo = codigoAtual();
    if (codigo <= 0) return;
    // codigoAtual returned a code, so a current row exists and its index is valid for the texts of
    // the question.
    const int r = dbgResultado->currentIndex().row();
    if (!Pergunta(QStringLiteral("Deseja realmente reativar o contrato \r") + valor(r, QStringLiteral("PES_CONTRATO")) +
                  QStringLiteral(" - ") + valor(r, QStringLiteral("PES_NOME"))))
        return;
    // The list is searched again only after an accepted reactivation, using the filters now on the
    // screen.
    if (Apresenta(ReativaContrato(Dm(), codigo, objectName()), this)) btBuscarClick();
}

void TFrmArqAssocCancelado::btImprimirClick()
{
    if (linhas() == 0) {
        Mensagem(QStringLiteral("Não existem associados para impressão."), MsgInformacao);
        return;
    }
    // The report asks for each cell by row and field name and gets it from the rows in the grid,
    // so no second query is made.
    const auto rel = RelatorioListagemCancelados(linhas(), [this](int i, const QString &c) { return valor(i, c); });
    relatorio::VisualizaRelatorio(rel->gera(), this);
}

void TFrmArqAssocCancelado::btExportarClick()
{
    // Unlike printing, an empty list ends here without a message.
    if (linhas() == 0) return;
    ExportaPlanilhaAssociados(*m_modelo, QStringLiteral("Associados cancelados"), objectName());
}

// Opens the member's record in archive mode for the current row. The code is taken before opening
// because a new search replaces the rows and resets the selection.
void TFrmArqAssocCancelado::dbgResultadoDblClick()
{
    const qint64 codigo = codigoAtual();
    if (codigo <= 0) return;
    try {
        const auto form = AbreCadastro(Fabrica<TFrmCadAssociado>(), this, ModoCadastro::Arquivo, codigo);
        // The search selects row 0, so localiza must come after it to return to the member just
        // opened. If that member has left the list, the first row stays selected.
        if (form->bConfirmou) btBuscarClick();
        localiza(codigo);
    } catch (const std::exception &e) {
        // Failures in opening, searching again or selecting all end here: the detail goes to the
        // log and the user sees a general message.
        GravaLogErro(QString::fromUtf8(e.what()), {}, objectName());
        Mensagem(QStringLiteral("Erro ao abrir o formulario de cadastro."), MsgErro);
    }
}

}  // namespace velkor
