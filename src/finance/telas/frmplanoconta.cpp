/*
 * Sets up the chart-of-accounts list form and its editor. The list is driven by a configuration
 * record holding the query, columns, permission, filter, delete routine and a factory that opens
 * the editor. A delegate styles each row by account kind, and the print button turns the listed
 * rows into a report. The editor binds its four fields to a PlanoConta: loading keeps a copy in
 * m_lido, and saving starts from that copy, reads the fields over it and writes the result.
 */
#include "finance/telas/frmplanoconta.h"

#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/vinculos.h"
#include "core/report/relatorio.h"
#include "core/shell/visualizacao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

ConfiguracaoLista listaPlanosConta()
{
    ConfiguracaoLista c;
    c.nome = QStringLiteral("FrmPlanoConta");
    c.titulo = QStringLiteral("Plano de contas");
    c.sql = ConsultaPlanosConta();
    c.campos = {
        Campo(QStringLiteral("PLC_CODIGO"), QStringLiteral("Código"), 1),
        Campo(QStringLiteral("PLC_DESCRICAO"), QStringLiteral("Descrição"), 2),
        Campo(QStringLiteral("PLC_CONTA"), QStringLiteral("Conta"), 0),
    };
    c.chave = QStringLiteral("PLC_CODIGO");
    c.permissao = 1010;
    // The list form creates its editor through this factory, so the configuration is the place
    // that ties the two forms together.
    c.editor = [](QWidget *owner) -> TFrmCadPadrao * { return new TFrmCadPlanoConta(owner); };
    c.filtro = FiltroPlanosContaUsuario;
    c.perguntaExclusao = QStringLiteral("Deseja excluir esse plano de conta ?");
    c.exclui = ExcluiPlanoConta;
    return c;
}

// Posting accounts in blue, grouping ones in bold black; a selected row keeps the grid's colours.
class DesenhoPlanoConta : public QStyledItemDelegate {
public:
    // The list is both the data source and the QObject parent. A view does not take ownership of
    // its delegate, so the parent link is what frees it.
    explicit DesenhoPlanoConta(TFrmPlanoConta *lista) : QStyledItemDelegate(lista), m_lista(lista) {}

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        // The base call fills the option from the model first; run after the changes below, it
        // could overwrite the font and colour set here.
        QStyledItemDelegate::initStyleOption(opcao, indice);
        if (opcao->state & QStyle::State_Selected) return;
        // The account kind comes from the row's PLC_CONTA, whichever column is being painted, so
        // the whole row gets one style.
        const bool analitica = PlanoContaAnalitico(m_lista->valor(indice.row(), QStringLiteral("PLC_CONTA")));
        opcao->font.setBold(!analitica);
        opcao->palette.setColor(QPalette::Text, analitica ? QColor(Qt::blue) : QColor(Qt::black));
    }

private:
    TFrmPlanoConta *m_lista;
};

}  // namespace

TFrmPlanoConta::TFrmPlanoConta(QWidget *owner) : TFrmPadrao(owner, listaPlanosConta())
{
    btImprimir->setVisible(true);
    btImprimir->setToolTip(QStringLiteral("Imprimir plano de contas."));
    dbResultado->setItemDelegate(new DesenhoPlanoConta(this));
    connect(btImprimir, &QToolButton::clicked, this, [this] { EnquantoDesabilitado(btImprimir, [this] { btImprimirClick(); }); });
}

std::vector<QVariantList> TFrmPlanoConta::linhasListadas() const
{
    // Rows are read through valor by field name, so the code, number, description order here does
    // not depend on the grid's column order.
    std::vector<QVariantList> r;
    for (int i = 0; i < linhas(); ++i)
        r.push_back({valor(i, QStringLiteral("PLC_CODIGO")), valor(i, QStringLiteral("PLC_CONTA")),
                     valor(i, QStringLiteral("PLC_DESCRICAO"))});
    return r;
}

void TFrmPlanoConta::btImprimirClick()
{
    // The printout is built from what is listed at the moment of the click; an empty list ends
    // with a message and no report.
    const auto rows = linhasListadas();
    if (rows.empty()) {
        Mensagem(QStringLiteral("Não existe plano de contas listado para impressão."), MsgInformacao);
        return;
    }
    auto rel = RelatorioPlanoConta(rows);
    relatorio::VisualizaRelatorio(rel->gera(), this);
}

TFrmCadPlanoConta::TFrmCadPlanoConta(QWidget *owner) : TFrmCadPadrao(owner)
{
    setObjectName(QStringLiteral("FrmCadPlanoConta"));
    setWindowTitle(QStringLiteral("Cadastro de plano de contas"));
    auto *abas = new QTabWidget(corpo);
    auto *geral = new QWidget(abas);
    abas->addTab(geral, QStringLiteral("&1 - Informações gerais"));
    auto *form = new QFormLayout(geral);

    edConta = CriaEditMascara(geral, QStringLiteral("edConta"), MascaraPlanoConta);
    // The first choice is blank, so an account can be stored with an empty natureza; the binding
    // below saves the chosen text as it stands.
    cbNatureza = CriaCombo(geral, QStringLiteral("cbNatureza"), {QString(), QStringLiteral("C"), QStringLiteral("D")});
    edDescricao = CriaEdit(geral, QStringLiteral("edDescricao"), 100, true);
    edMeta = CriaEditDecimalOpcional(geral, QStringLiteral("edMeta"));

    auto *lbDescricao = new QLabel(QStringLiteral("Descrição"), geral);
    lbDescricao->setBuddy(edDescricao);
    DefineTag(lbDescricao, 1);
    form->addRow(QStringLiteral("Conta"), edConta);
    form->addRow(QStringLiteral("Natureza"), cbNatureza);
    form->addRow(lbDescricao, edDescricao);
    form->addRow(QStringLiteral("Meta"), edMeta);
    (new QVBoxLayout(corpo))->addWidget(abas);

    // The number as the mask shows it: an untouched mask keeps its dots.
    m_campos.liga(
        edConta, [this](const PlanoConta &p) { edConta->setText(p.conta); },
        [this](PlanoConta &p) { p.conta = NumeroPlanoContaDigitado(edConta->displayText()); });
    m_campos.liga(
        cbNatureza, [this](const PlanoConta &p) { MostraTexto(cbNatureza, p.natureza); },
        [this](PlanoConta &p) { p.natureza = cbNatureza->currentText(); });
    m_campos.liga(edDescricao, &PlanoConta::descricao);
    m_campos.liga(edMeta, &PlanoConta::meta);
}

void TFrmCadPlanoConta::Carrega()
{
    // When no record comes back for the code, the fields and m_lido stay as they were.
    const auto p = CarregaPlanoConta(Dm(), codigo());
    if (!p) return;
    m_lido = *p;
    m_campos.mostra(*p);
}

Desfecho TFrmCadPlanoConta::Grava()
{
    // Starting from the loaded copy carries over whatever part of the record has no field on this
    // form. For a new account the copy is empty.
    PlanoConta p = m_lido;
    p.codigo = codigo();
    m_campos.le(p, alterados());
    const Desfecho d = GravaPlanoConta(Dm(), modo(), p);
    // Runs after the save, whatever its outcome, so a code the save puts into p reaches the form.
    DefineCodigo(p.codigo);
    return d;
}

void TFrmCadPlanoConta::Prepara() { edConta->setFocus(); }

}  // namespace velkor
