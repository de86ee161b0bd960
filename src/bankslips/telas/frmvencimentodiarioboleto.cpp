/*
 * Searches slip titles by member, period, company and account, lists them with their days overdue
 * and total, and prints the same list. btBuscarClick does the main work: it turns the fields into
 * a filter and stores the result in m_titulos and the filter's text in m_cabecalho.
 * btImprimirClick prints from these two, so the paper matches the last search even if the fields
 * were edited since. edAssociadoExit prepares the member filter, because the search looks at the
 * name it fills in to decide whether to restrict by member.
 */
#include "bankslips/telas/frmvencimentodiarioboleto.h"

#include "bankslips/telas/controlesboleto.h"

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
#include "core/forms/consultaf2.h"
#include "core/forms/consultas.h"
#include "core/report/cabecalho.h"
#include "core/shell/visualizacao.h"
#include "core/shell/aguarde.h"
#include "core/shell/aparencia.h"
#include "members/buscasassociado.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
constexpr int AguardeTitulosVencendo = 1;

// Turns the combo's comma-separated selection into numbers. Blanks around a code are trimmed,
// while empty parts and parts that are not whole numbers are dropped: "3, 7,,x" gives 3 and 7.
// With nothing marked the list is empty.
QList<int> codigosMarcados(const TZNCombo *combo)
{
    QList<int> r;
    for (const QString &parte : combo->VetSel.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int c = parte.trimmed().toInt(&ok);
        if (ok) r << c;
    }
    return r;
}
}  // namespace

// Builds the listing from the titles and filter texts it is given, without a query, and returns it
// to the caller to generate.
std::unique_ptr<relatorio::Relatorio> RelatorioVencimentoDiario(const QList<TituloVencimentoDiario> &titulos,
                                                                const CabecalhoVencimentoDiario &cab)
{
    using namespace relatorio;
    auto r = std::make_unique<Relatorio>();
    r->nome = QStringLiteral("Vencimentos diários boleto");
    r->papel = Papel::A4();
    const double largura = r->papel.larguraUtil();
    ConfiguraCabecalhoRelatorio(r->cabecalhoPagina, QStringLiteral("Vencimentos diários boleto"), largura);

    Banda &filtro = r->titulo;
    const QStringList linhas{QStringLiteral("Associado : ") + cab.associado, QStringLiteral("Conta : ") + cab.contas,
                             QStringLiteral("Período : ") + cab.periodo, QStringLiteral("Empresa : ") + cab.empresas};
    // The band grows with the number of filter lines: four lines give 5 * 4 + 2 = 22, and the last
    // one starts at 1 + 15 = 16.
    filtro.altura = 5.0 * linhas.size() + 2;
    for (int i = 0; i < linhas.size(); ++i) filtro.rotulo(0, 1 + 5.0 * i, largura, 4.5, linhas[i]);

    // The one-letter keys tie each column to the field names given to DadosMemoria below. The last
    // column starts at 176 and takes whatever width is left.
    ColunasListaBoleto(*r, largura,
                       {{0, 18, "Contrato", "C", false},
                        {19, 70, "Associado", "N", false},
                        {90, 22, "Fone", "F", false},
                        {113, 22, "Celular", "L", false},
                        {136, 20, "Vcto", "V", false},
                        {157, 18, "Valor", "R", true},
                        {176, largura - 176, "Dias", "D", true}});
    r->detalhe.corAlternada = QColor(235, 235, 235);

    // The total is summed again here from the titles, so the report does not depend on the form's
    // labels.
    Money total;
    std::vector<QVariantList> dados;
    dados.reserve(titulos.size());
    for (const TituloVencimentoDiario &t : titulos) {
        total += t.valor;
        // The raw days: a title not yet due shows how many days remain, negative.
        dados.push_back({t.contrato, t.nome, t.fone, t.celular, formataData(t.vencimento), t.valor.toBr(),
                         QString::number(t.dias)});
    }
    // Both summary texts share one line: the total starts at the left edge, and the count sits in
    // a box 80 wide that ends at the right edge.
    r->resumo.altura = 8;
    r->resumo.linha(0, 0.5, largura, 0.5);
    r->resumo.rotulo(0, 1.5, 80, 4.5, QStringLiteral("Total pendente : ") + total.toBr());
    r->resumo.rotulo(largura - 80, 1.5, 80, 4.5, QStringLiteral("Qtde de títulos : ") + QString::number(dados.size()))
        .alinhamento = Qt::AlignRight;

    // These names follow the order in which the values were pushed into each row above; changing
    // one order without the other would print values under the wrong titles.
    r->dados = std::make_shared<DadosMemoria>(
        QStringList{QStringLiteral("C"), QStringLiteral("N"), QStringLiteral("F"), QStringLiteral("L"),
                    QStringLiteral("V"), QStringLiteral("R"), QStringLiteral("D")},
        dados);
    return r;
}

TFrmVencimentoDiarioBoleto::TFrmVencimentoDiarioBoleto(QWidget *owner) : TFrmAuxPadrao(owner)
{
    auto *layout = IniciaTelaBoleto(this, QStringLiteral("FrmVencimentoDiarioBoleto"),
                                    QStringLiteral("Vencimentos diários boleto"));

    auto *pnFiltro = new QGroupBox(corpo);
    auto *g = new QGridLayout(pnFiltro);
    const CampoAssociadoBoleto associado = CriaCampoAssociadoBoleto(pnFiltro, QStringLiteral("Consulta de associado."));
    edAssociado = associado.contrato;
    btConAssociado = associado.consulta;
    edNomeAssociado = associado.nome;
    g->addWidget(CriaRotulo(pnFiltro, QStringLiteral("Associado"), edAssociado, false), 0, 0);
    g->addLayout(associado.linha, 0, 1, 1, 5);

    edDe = CriaData(pnFiltro, QStringLiteral("edDe"));
    edAte = CriaData(pnFiltro, QStringLiteral("edAte"));
    cbEmpresa = new TZNCombo(pnFiltro);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    // Check boxes let the user mark several companies. The search reads the marks from VetSel, not
    // from the current index, which is set to -1 so that no entry looks chosen at the start.
    cbEmpresa->setMostraCheckbox(true);
    CarregaEmpresas(cbEmpresa);
    cbEmpresa->setCurrentIndex(-1);
    cbConta = new TZNCombo(pnFiltro);
    cbConta->setObjectName(QStringLiteral("cbConta"));
    cbConta->setMostraCheckbox(true);
    CarregaContasBoletoCombo(cbConta);
    cbConta->setCurrentIndex(-1);
    btBuscar = BotaoBoleto(pnFiltro, QStringLiteral("buscar"), QStringLiteral("btBuscar"),
                           QStringLiteral("Iniciar a busca de títulos."));
    LinhaNaGrade(g, 1, {{"Período", edDe}, {"até", edAte}, {"Empresa", cbEmpresa}});
    LinhaNaGrade(g, 2, {{"Conta ", cbConta}});
    g->addWidget(btBuscar, 2, 5);
    layout->addWidget(pnFiltro);

    const QString n;
    // Titles and widths have one entry per column, in the order of the column constants
    // btBuscarClick fills. The empty titles belong to the mark column and to the three columns
    // hidden just below.
    stTitulos = CriaGrade(corpo, QStringLiteral("stTitulos"),
                          {n, QStringLiteral("Contrato"), QStringLiteral("Associado"), QStringLiteral("Vencimento"),
                           QStringLiteral("Valor"), QStringLiteral("D. Atraso"), n, n, QStringLiteral("Fone"),
                           QStringLiteral("Celular"), n},
                          {20, 70, 400, 80, 70, 60, 0, 0, 90, 90, 0});
    // These columns keep the codes of the title, its instalment and the person in the row without
    // showing them.
    for (int c : {int(Titulo), int(Parcela), int(Pessoa)}) stTitulos->setColumnHidden(c, true);
    stTitulos->setZebrado(true);
    // The list is for reading: cells cannot be edited, and a click selects the whole row.
    stTitulos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stTitulos->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *gbTitulos = new QGroupBox(QStringLiteral("Títulos"), corpo);
    auto *lt = new QVBoxLayout(gbTitulos);
    lt->addWidget(stTitulos);
    layout->addWidget(gbTitulos, 1);

    auto *rodape = new QHBoxLayout;
    lbTotal = new QLabel(QStringLiteral("0,00"), corpo);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    lbQuantidade = new QLabel(QStringLiteral("0"), corpo);
    lbQuantidade->setObjectName(QStringLiteral("lbQuantidade"));
    btImprimir = BotaoBoleto(corpo, QStringLiteral("Imprimir"), QStringLiteral("btImprimir"),
                             QStringLiteral("Imprimir listagem."));
    rodape->addWidget(new QLabel(QStringLiteral("Total de títulos listados:"), corpo));
    rodape->addWidget(lbTotal);
    rodape->addSpacing(24);
    rodape->addWidget(new QLabel(QStringLiteral("Qtde de títulos listados:"), corpo));
    rodape->addWidget(lbQuantidade);
    rodape->addStretch();
    rodape->addWidget(btImprimir);
    layout->addLayout(rodape);

    // This screen saves nothing, so the inherited save button is hidden and the cancel button
    // serves as the exit.
    btGravar->hide();
    btCancelar->setText(QStringLiteral("Sair"));
    btCancelar->setToolTip(QStringLiteral("Sair da tela de vencimentos diários de boleto."));
    resize(1000, 600);

    visualiza = [](const relatorio::Documento &doc, QWidget *dono) { relatorio::VisualizaRelatorio(doc, dono); };

    // The lookup is followed by an explicit call because QLineEdit does not emit editingFinished
    // when its text is set by code. Without it the name would stay that of the former contract.
    connect(btConAssociado, &QPushButton::clicked, this, [this] {
        ConsultaF2(F2AssociadoBoleto, edAssociado);
        edAssociadoExit();
    });
    connect(edAssociado, &QLineEdit::editingFinished, this, &TFrmVencimentoDiarioBoleto::edAssociadoExit);
    connect(btBuscar, &QPushButton::clicked, this, &TFrmVencimentoDiarioBoleto::btBuscarClick);
    connect(btImprimir, &QPushButton::clicked, this, &TFrmVencimentoDiarioBoleto::btImprimirClick);
    // Removes the button's existing connections to this form, so the window cannot close without
    // going through the question in btSairClick.
    disconnect(btCancelar, nullptr, this, nullptr);
    connect(btCancelar, &QPushButton::clicked, this, &TFrmVencimentoDiarioBoleto::btSairClick);
}

// Looks up the typed contract and shows the member's name. An unknown contract blanks the name and
// tells the user.
void TFrmVencimentoDiarioBoleto::edAssociadoExit()
{
    const QString contrato = edAssociado->text().trimmed();
    // An empty contract skips the lookup. The name is cleared without a message, since searching
    // without a member is allowed.
    const DadosAssociado d = contrato.isEmpty() ? DadosAssociado{} : BuscaDadosAssociado(contrato);
    edNomeAssociado->setText(d.achou ? d.campos.value(1) : QString());
    if (!contrato.isEmpty() && !d.achou) Mensagem(AssociadoNaoEncontrado, MsgInformacao);
}

// Runs the search and refills the grid, the totals and the data kept for printing.
void TFrmVencimentoDiarioBoleto::btBuscarClick()
{
    // The check covers the panel that holds the dates. When it fails the method ends before
    // anything is cleared, so the former list stays on screen and printable.
    if (!ConfereDigitacao(edDe->parentWidget())) return;
    // Cleared before the query, so a search that finds nothing leaves zero totals and nothing to
    // print.
    m_titulos.clear();
    stTitulos->setRowCount(0);
    lbTotal->setText(QStringLiteral("0,00"));
    lbQuantidade->setText(QStringLiteral("0"));

    FiltroVencimentoDiario f;
    // A filled name means edAssociadoExit found the contract. With a blank name the member field
    // of the filter keeps its default.
    if (!edNomeAssociado->text().isEmpty()) f.membro = BuscaCodigoAssociado(edAssociado->text().trimmed());
    f.de = edDe->data();
    f.ate = edAte->data();
    f.empresas = codigosMarcados(cbEmpresa);
    f.contas = codigosMarcados(cbConta);
    f.hoje = QDate::currentDate();
    // The header texts are taken at the same moment as the filter. Accounts and companies appear
    // as the selection text that codigosMarcados parses, for example "3,7".
    m_cabecalho.associado = edNomeAssociado->text();
    m_cabecalho.contas = cbConta->VetSel;
    // A missing date leaves its side blank: with just a start date the text ends in "até", and
    // with neither date that word stands alone.
    m_cabecalho.periodo = (f.de.isValid() ? formataData(f.de) : QString()) + QStringLiteral(" até ") +
                          (f.ate.isValid() ? formataData(f.ate) : QString());
    m_cabecalho.empresas = cbEmpresa->VetSel;

    // Capturing by reference is fine here because the search has finished when the call returns;
    // its result is tested on the next line.
    AguardandoBoleto(btBuscar, AguardeTitulosVencendo, [&] { m_titulos = BuscaVencimentosDiarios(Dm(), f); });
    if (m_titulos.isEmpty()) {
        Mensagem(SemTitulosNoFiltro, MsgInformacao);
        edAssociado->setFocus();
        return;
    }
    // Painting is suspended while the rows are filled and resumed after the loop, so the grid is
    // redrawn once and not per cell.
    stTitulos->setUpdatesEnabled(false);
    stTitulos->setRowCount(int(m_titulos.size()));
    Money total;
    for (int i = 0; i < m_titulos.size(); ++i) {
        const TituloVencimentoDiario &t = m_titulos.at(i);
        QStringList c(Colunas);
        c[Contrato] = t.contrato;
        c[Associado] = t.nome;
        c[Vencimento] = formataData(t.vencimento);
        c[Valor] = t.valor.toBr();
        // The grid takes its days from diasAtraso(), the report from the raw dias, so a title not
        // yet due can show different figures in the two.
        c[Atraso] = QString::number(t.diasAtraso());
        c[Titulo] = QString::number(t.codigo);
        c[Parcela] = QString::number(t.parcela);
        c[Fone] = t.fone;
        c[Celular] = t.celular;
        c[Pessoa] = QString::number(t.pessoa);
        // Covers the hidden columns too. Only the value and the days are passed with the numeric
        // flag set.
        for (int col = 0; col < Colunas; ++col)
            stTitulos->setItem(i, col, CelulaGrade(c.at(col), col == Valor || col == Atraso));
        total += t.valor;
    }
    stTitulos->setUpdatesEnabled(true);
    lbTotal->setText(total.toBr());
    lbQuantidade->setText(QString::number(m_titulos.size()));
}

void TFrmVencimentoDiarioBoleto::btImprimirClick()
{
    // Empty before the first search and after one without results.
    if (m_titulos.isEmpty()) {
        Mensagem(SemTitulosParaImprimir, MsgInformacao);
        edAssociado->setFocus();
        return;
    }
    visualiza(RelatorioVencimentoDiario(m_titulos, m_cabecalho)->gera(), this);
}

// Leaves the screen only if the user confirms; any other answer keeps the list and the filter as
// they are.
void TFrmVencimentoDiarioBoleto::btSairClick()
{
    if (Pergunta(QStringLiteral("Deseja sair da tela de vencimento diário ?"))) reject();
}

}  // namespace velkor
