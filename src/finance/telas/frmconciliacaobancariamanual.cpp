/*
 * Lists the credits of one account, lets the user mark some and conciliates the marked ones
 * together on a chosen date, along with an optional charge. busca() loads m_creditos, the grid and
 * m_marcas in the same order, so one row number serves all three. Alterna changes a mark, and
 * mostraTotais derives the labels and the state of the Conciliar button from m_marcas. An accepted
 * conciliation resets the charge fields and searches again.
 */
#include "finance/telas/frmconciliacaobancariamanual.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/validacoesedit.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/database/listagem.h"
#include "core/database/rotinasbanco.h"
#include "core/forms/apresenta.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultas.h"
#include "core/forms/vinculos.h"
#include "core/shell/aguarde.h"
#include "finance/telas/janelascaixa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

using namespace financeiro;

namespace {
constexpr int AguardeLancamentos = 20;
constexpr int F2PlanoConta = 2;
constexpr int F2Fornecedor = 9;

// Answers 0 when nothing is selected or the index falls outside Vetor. busca() passes that 0 on in
// the filter as it is, for the account and for the operator alike.
qint64 codigoEscolhido(const TZNCombo *c)
{
    const int i = c->currentIndex();
    return i >= 0 && i < c->Vetor.size() ? c->Vetor.at(i).toLongLong() : 0;
}
}  // namespace

TFrmConciliacaoBancariaManual::TFrmConciliacaoBancariaManual(QWidget *owner) : TFrmAuxPadrao(owner)
{
    QVBoxLayout *l = IniciaJanelaCaixa(this, QStringLiteral("FrmConciliacaoBancariaManual"),
                                       QStringLiteral("Conciliação bancária manual"));
    auto *g = new QGridLayout;
    l->addLayout(g);
    cbCCorrente = new TZNCombo(corpo);
    cbCCorrente->setObjectName(QStringLiteral("cbCCorrente"));
    cbColaborador = new TZNCombo(corpo);
    cbColaborador->setObjectName(QStringLiteral("cbColaborador"));
    edInicial = CriaData(corpo, QStringLiteral("edInicial"));
    edFinal = CriaData(corpo, QStringLiteral("edFinal"));
    // The order of the items is part of the logic: busca() casts the current index straight to
    // NaturezaConciliacao. An item inserted in the middle would shift the meaning of those after
    // it.
    cbNatureza = CriaCombo(corpo, QStringLiteral("cbNatureza"),
                           {QStringLiteral("Somente lançamentos não conciliados"),
                            QStringLiteral("Somente lançamentos conciliados"), QStringLiteral("Todos os lançamentos")});
    btBuscar = new QPushButton(QStringLiteral("Buscar"), corpo);
    btBuscar->setToolTip(QStringLiteral("Iniciar busca de movimentação."));
    LinhaNaGrade(g, 0, {{QStringLiteral("Conta "), cbCCorrente, 3}, {QStringLiteral("Colab"), cbColaborador, 3}});
    LinhaNaGrade(g, 1, {{QStringLiteral("Emissão"), edInicial}, {QStringLiteral("Até"), edFinal},
                        {QStringLiteral("Natureza"), cbNatureza, 3}});
    g->addWidget(btBuscar, 1, 8);

    // The second column carries the movement's code, with no title and width 0. The conciliation
    // takes the codes from m_creditos, not from these cells.
    stMovimentos = CriaGrade(corpo, QStringLiteral("stMovimentos"),
                             {QString(), QString(), QStringLiteral("Data "), QStringLiteral("Valor"),
                              QStringLiteral("Colaborador")},
                             {20, 0, 80, 80, 450});
    l->addWidget(stMovimentos, 1);

    auto *totais = new QHBoxLayout;
    l->addLayout(totais);
    const auto valores = LinhaDeTotais(corpo, totais,
                                       {{QStringLiteral("Listados"), QStringLiteral("lbListados")},
                                        {QStringLiteral("Selecionados"), QStringLiteral("lbSelecionados")},
                                        {QStringLiteral("Total"), QStringLiteral("lbTotal")}});
    // The labels are taken by position, in the order of the pairs passed to LinhaDeTotais;
    // reordering those pairs would swap the totals.
    lbListados = valores[0];
    lbSelecionados = valores[1];
    lbTotal = valores[2];
    totais->addStretch();

    auto *tarifa = new QGridLayout;
    l->addLayout(tarifa);
    edPlc = new TCampoConsulta(corpo, QStringLiteral("edPlc"), QStringLiteral("PlanoConta"), F2PlanoConta);
    edPlc->btConsulta->setToolTip(QStringLiteral("Consulta plano de contas."));
    edFornecedor = new TCampoConsulta(corpo, QStringLiteral("edFornecedor"), QStringLiteral("Fornecedor"), F2Fornecedor);
    edFornecedor->btConsulta->setToolTip(QStringLiteral("Consulta Fornecedor."));
    edValor = CriaEditDecimal(corpo, QStringLiteral("edValor"));
    edDtConciliacao = CriaData(corpo, QStringLiteral("edDtConciliacao"));
    tarifa->addWidget(CriaRotulo(corpo, QStringLiteral("Plc.Conta"), edPlc, false), 0, 0);
    tarifa->addWidget(edPlc, 0, 1, 1, 3);
    tarifa->addWidget(CriaRotulo(corpo, QStringLiteral("Valor"), edValor, false), 1, 0);
    tarifa->addWidget(edValor, 1, 1);
    tarifa->addWidget(CriaRotulo(corpo, QStringLiteral("Data"), edDtConciliacao), 1, 2);
    tarifa->addWidget(edDtConciliacao, 1, 3);
    tarifa->addWidget(CriaRotulo(corpo, QStringLiteral("Fornecedor"), edFornecedor, false), 2, 0);
    tarifa->addWidget(edFornecedor, 2, 1, 1, 3);

    // The base form's buttons under local names; btSair goes straight to reject, with no question
    // asked.
    btConciliar = btGravar;
    btSair = btCancelar;
    btConciliar->setText(QStringLiteral("Conciliar"));
    btConciliar->setToolTip(QStringLiteral("Conciliar lançamentos selecionados."));
    btSair->setText(QStringLiteral("Sair"));
    btSair->setToolTip(QStringLiteral("Sair do formulário de conciliação."));
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btBuscar, &QPushButton::clicked, this, &TFrmConciliacaoBancariaManual::btBuscarClick);
    connect(btConciliar, &QPushButton::clicked, this, &TFrmConciliacaoBancariaManual::btConciliarClick);
    // editingFinished comes from the user leaving the field or pressing Enter, not from setText,
    // so the date written by limpaTarifa does not trigger this check.
    connect(edDtConciliacao, &QLineEdit::editingFinished, this, [this] { ValidaLancamentoRetroativo(edDtConciliacao); });
    LigaMarcacao(stMovimentos, [this](int linha) { Alterna(linha); });

    CarregaContas(cbCCorrente, QStringLiteral("T"), QStringLiteral("N"), 1, false);
    if (cbCCorrente->count() > 0) cbCCorrente->setCurrentIndex(0);
    // The operators of company 0 too (no company of their own).
    FiltroSql empresas;
    // Company 0 is put in front of the user's own list: codes 3 and 5 give 0, 3 and 5. When
    // CodigosDaLista returns no value, value_or supplies an empty list and the filter is left with
    // company 0 alone.
    empresas.acrescentaLista(QStringLiteral("emp_codigo"),
                             QVariantList{0} + CodigosDaLista(sessao().InfoUsuario.Usr_EmpVisualiza).value_or(QVariantList{}));
    CarregaOperadoresCaixa(cbColaborador, empresas, true);
    // These two calls write to the fields and labels, so they must stay after the widgets are
    // created. mostraTotais also disables Conciliar while nothing is marked.
    limpaTarifa();
    mostraTotais();
}

// Runs at opening and after each accepted conciliation, so that one charge is not carried into the
// next. The configured account plan is filled in again only when its code is positive; otherwise
// the field stays empty.
void TFrmConciliacaoBancariaManual::limpaTarifa()
{
    edPlc->limpa();
    const int plano = sessao().InfoCfg.Cfg_PlcTarBancaria;
    if (plano > 0) edPlc->defineCodigo(plano);
    edValor->setText(QStringLiteral("0,00"));
    edDtConciliacao->setText(formataData(QDate::currentDate()));
    edFornecedor->limpa();
}

// A false from busca() means the dates were refused, and nothing more is done. An empty result is
// a success there, so it is announced here.
void TFrmConciliacaoBancariaManual::btBuscarClick()
{
    if (!busca()) return;
    if (m_creditos.empty()) {
        Mensagem(CreditosNaoEncontrados, MsgInformacao);
        cbCCorrente->setFocus();
    } else {
        // Row 0 exists because m_creditos is not empty; column 2, the date, is the first one with
        // a title.
        stMovimentos->setCurrentCell(0, 2);
        stMovimentos->setFocus();
    }
}

// Returns false only when the typed dates fail the check, in which case the previous list and its
// marks stay untouched. Callers look at m_creditos to learn whether anything was found.
bool TFrmConciliacaoBancariaManual::busca()
{
    if (!ConfereDigitacao({edInicial, edFinal})) return false;
    btBuscar->setEnabled(false);
    // The button is off during the search so that another click cannot start a second one, and the
    // guard turns it back on at every exit, an exception included.
    const auto reabilita = qScopeGuard([this] { btBuscar->setEnabled(true); });
    FiltroCreditosConta f;
    f.conta = codigoEscolhido(cbCCorrente);
    f.colaborador = codigoEscolhido(cbColaborador);
    f.emissaoIni = edInicial->data();
    f.emissaoFim = edFinal->data();
    f.natureza = NaturezaConciliacao(cbNatureza->currentIndex());
    m_creditos = ComAguarde(AguardeLancamentos, [&] { return BuscaCreditosConta(Dm(), f); });
    std::vector<Money> valores;
    stMovimentos->setRowCount(0);
    stMovimentos->setRowCount(int(m_creditos.size()));
    for (int i = 0; i < int(m_creditos.size()); ++i) {
        const CreditoConta &c = m_creditos[size_t(i)];
        const QString celulas[] = {QString(), QString::number(c.codigo), formataData(c.emissao), c.valor.toBr(),
                                   c.colaborador};
        // The 5 must agree with the entries in celulas and with the columns given to CriaGrade.
        // Column 3 is the value.
        for (int col = 0; col < 5; ++col) stMovimentos->setItem(i, col, CelulaGrade(celulas[col], col == 3));
        valores.push_back(c.valor);
    }
    // Marks are kept by row number, so they have to restart with the values in the order of the
    // new rows; marks from the earlier list would point at other credits.
    m_marcas.reinicia(std::move(valores));
    mostraTotais();
    return true;
}

// A row that m_marcas refuses changes nothing on screen. Otherwise the new state is read back from
// m_marcas, which stays the only record of what is marked, and the cell merely displays it.
void TFrmConciliacaoBancariaManual::Alterna(int linha)
{
    if (!m_marcas.alterna(linha)) return;
    MostraMarca(stMovimentos, linha, m_marcas.marcada(linha));
    mostraTotais();
}

// Has to run after every change to m_marcas. With 100,00, 50,00 and 25,50 listed and the first and
// last marked, it shows 175,50 listed, 2 selected and a total of 125,50, and enables Conciliar.
void TFrmConciliacaoBancariaManual::mostraTotais()
{
    lbListados->setText(m_marcas.totalListado().toBr());
    lbSelecionados->setText(QString::number(m_marcas.quantidade()));
    lbTotal->setText(m_marcas.total().toBr());
    btConciliar->setEnabled(m_marcas.quantidade() > 0);
}

void TFrmConciliacaoBancariaManual::btConciliarClick()
{
    // Stops at the first field that fails, before anything is gathered, so the charge value and
    // the date below are read from checked fields.
    if (!ConfereValor(edValor) || !ConfereValor(edDtConciliacao)) return;
    ConciliacaoManual c;
    c.conta = codigoEscolhido(cbCCorrente);
    c.data = edDtConciliacao->data();
    // Turns marked rows into movement codes, which relies on m_creditos being the same list the
    // marks were made on.
    for (int linha : m_marcas.marcadas()) c.movimentos.push_back(m_creditos[size_t(linha)].codigo);
    c.planoConta = edPlc->codigo();
    c.fornecedor = edFornecedor->codigo();
    c.valorTarifa = LeValorConferido(edValor);
    // Looked up by today's date, which may differ from the conciliation date in c.data.
    c.caixa = BuscaCaixaDia(QDate::currentDate());
    c.empresa = sessao().InfoUsuario.Usr_EmpCodigo;
    const Desfecho d = ConciliaManual(Dm(), c);
    // On refusal the marks and the charge fields stay as they are, so the user can correct them
    // and try again.
    if (!Apresenta(d, this)) return;
    limpaTarifa();
    // Reads the list again under the filter now on screen, which also restarts the marks, so the
    // credits just sent are no longer selected.
    busca();
    if (m_creditos.empty()) Mensagem(CreditosNaoEncontrados, MsgInformacao);
}

}  // namespace velkor
