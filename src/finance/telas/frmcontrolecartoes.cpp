/*
 * Lists card movements still to be reconciled, lets the user mark rows and stamps the marked ones
 * with a receipt date. btBuscarClick turns the filter fields into a FiltroCartoes, keeps the
 * result in m_movs, fills the grid from it and restarts m_marcas with the same amounts. From then
 * on one row index means the same movement in the grid, in m_movs and in m_marcas, so the three
 * must be refilled together. btBaixarClick turns the marked rows back into movement codes for
 * ConciliaCartoes and closes the window when that succeeds.
 */
#include "finance/telas/frmcontrolecartoes.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/consultas.h"
#include "core/forms/vinculos.h"
#include "core/shell/aguarde.h"
#include "finance/telas/janelascaixa.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace velkor {

using namespace financeiro;

namespace {
constexpr int AguardeServidor = 34;
}  // namespace

TFrmControleCartoes::TFrmControleCartoes(QWidget *owner) : TFrmAuxPadrao(owner)
{
    QVBoxLayout *l = IniciaJanelaCaixa(this, QStringLiteral("FrmControleCartoes"), QStringLiteral("Controle de Cartões"));
    auto *g = new QGridLayout;
    l->addLayout(g);
    edEmissaoIni = CriaData(corpo, QStringLiteral("edEmissaoIni"));
    edEmissaoFim = CriaData(corpo, QStringLiteral("edEmissaoFim"));
    edVencimentoIni = CriaData(corpo, QStringLiteral("edVencimentoIni"));
    edVencimentoFim = CriaData(corpo, QStringLiteral("edVencimentoFim"));
    edValorIni = CriaEditDecimalOpcional(corpo, QStringLiteral("edValorIni"));
    edValorFim = CriaEditDecimalOpcional(corpo, QStringLiteral("edValorFim"));
    cbConta = new TZNCombo(corpo);
    cbConta->setObjectName(QStringLiteral("cbConta"));
    // Several accounts can be ticked at once; btBuscarClick reads them back from VetSel as a
    // comma-separated list.
    cbConta->setMostraCheckbox(true);
    btBuscar = new QPushButton(QStringLiteral("Buscar"), corpo);
    btBuscar->setToolTip(QStringLiteral("Iniciar a busca de títulos."));
    LinhaNaGrade(g, 0, {{QStringLiteral("Emissão"), edEmissaoIni}, {QStringLiteral("até"), edEmissaoFim},
                        {QStringLiteral("Vencimento"), edVencimentoIni}, {QStringLiteral("até"), edVencimentoFim}});
    LinhaNaGrade(g, 1, {{QStringLiteral("Valor"), edValorIni}, {QStringLiteral("Até"), edValorFim},
                        {QStringLiteral("Conta"), cbConta, 2}});
    g->addWidget(btBuscar, 1, 7);

    stCartoes = CriaGrade(corpo, QStringLiteral("stCartoes"),
                          {QString(), QStringLiteral("Emissão"), QStringLiteral("Vencimento"),
                           QStringLiteral("Documento"), QStringLiteral("Valor"), QStringLiteral("Vlr. Recebido"),
                           QString()},
                          {20, -1, -1, 120, -1, -1, 0});
    l->addWidget(stCartoes, 1);

    auto *rodape = new QHBoxLayout;
    l->addLayout(rodape);
    const auto valores = LinhaDeTotais(corpo, rodape,
                                       {{QStringLiteral("Registros "), QStringLiteral("lbRegistros")},
                                        {QStringLiteral("Total"), QStringLiteral("lbTotal")},
                                        {QStringLiteral("Selecionados"), QStringLiteral("lbSelecionados")},
                                        {QStringLiteral("Total"), QStringLiteral("lbTotalSelecionados")}});
    lbRegistros = valores[0];
    lbTotal = valores[1];
    lbSelecionados = valores[2];
    lbTotalSelecionados = valores[3];
    edRecebimento = CriaData(corpo, QStringLiteral("edRecebimento"));
    edRecebimento->setText(formataData(QDate::currentDate()));
    rodape->addStretch();
    rodape->addWidget(CriaRotulo(corpo, QStringLiteral("Recebimento"), edRecebimento));
    rodape->addWidget(edRecebimento);

    // btBaixar and btSair are second names for the base window's own buttons, not new widgets:
    // disabling btBaixar disables btGravar as well.
    btBaixar = btGravar;
    btSair = btCancelar;
    btBaixar->setText(QStringLiteral("&Baixar"));
    btBaixar->setToolTip(QStringLiteral("Efetuar conciliação dos cartões."));
    btSair->setText(QStringLiteral("&Sair"));
    btSair->setToolTip(QStringLiteral("Sair da tela de conciliação."));
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btBuscar, &QPushButton::clicked, this, &TFrmControleCartoes::btBuscarClick);
    connect(btBaixar, &QPushButton::clicked, this, &TFrmControleCartoes::btBaixarClick);
    LigaMarcacao(stCartoes, [this](int linha) { Alterna(linha); });

    // "QUALQUER" stands for every account the list offers.
    CarregaContas(cbConta, TipoContasCartoes, QStringLiteral("N"), 1, true);
    mostraTotais();
}

void TFrmControleCartoes::btBuscarClick()
{
    // A field that fails the check ends the search here, before m_movs or the marks are touched,
    // so the earlier list stays usable.
    if (!ConfereDigitacao({edEmissaoIni, edEmissaoFim, edVencimentoIni, edVencimentoFim, edValorIni, edValorFim}))
        return;
    btBuscar->setEnabled(false);
    // The guard turns the button back on when the method ends, also if the search throws.
    const auto reabilita = qScopeGuard([this] { btBuscar->setEnabled(true); });
    FiltroCartoes f;
    // "3,7" gives accounts 3 and 7. Empty parts are skipped, so an empty selection leaves the list
    // empty instead of adding account 0.
    for (const QString &c : cbConta->VetSel.split(u',', Qt::SkipEmptyParts)) f.contas.push_back(c.toLongLong());
    f.emissaoIni = edEmissaoIni->data();
    f.emissaoFim = edEmissaoFim->data();
    f.vencimentoIni = edVencimentoIni->data();
    f.vencimentoFim = edVencimentoFim->data();
    f.valorIni = LeValorConferido(edValorIni);
    f.valorFim = LeValorConferido(edValorFim);
    m_movs = ComAguarde(AguardeServidor, [&] { return BuscaCartoesNaoConciliados(Dm(), f); });
    std::vector<Money> valores;
    // Going through zero rows drops the old cells, their marks and the current row before the new
    // result comes in.
    stCartoes->setRowCount(0);
    stCartoes->setRowCount(int(m_movs.size()));
    for (int i = 0; i < int(m_movs.size()); ++i) {
        const MovimentoCartao &m = m_movs[size_t(i)];
        // The order follows the grid's headings. The movement's value fills both "Valor" and "Vlr.
        // Recebido", and its code goes in the last column, created with width 0.
        const QString celulas[] = {QString(), formataData(m.emissao), formataData(m.vencimento), m.documento,
                                   m.valor.toBr(), m.valor.toBr(), QString::number(m.codigo)};
        for (int c = 0; c < 7; ++c) stCartoes->setItem(i, c, CelulaGrade(celulas[c], c == 4 || c == 5));
        valores.push_back(m.valor);
    }
    // The amounts were collected in row order, so mark i belongs to m_movs[i]. Restarting also
    // drops the marks of the previous search, which would otherwise point at other movements.
    m_marcas.reinicia(std::move(valores));
    mostraTotais();
    if (m_movs.empty()) {
        Mensagem(CartoesSemFiltro, MsgInformacao);
        edEmissaoIni->setFocus();
    } else {
        stCartoes->setCurrentCell(0, 1);
        stCartoes->setFocus();
    }
}

void TFrmControleCartoes::Alterna(int linha)
{
    // Only a listed movement can be marked.
    if (!m_marcas.alterna(linha)) return;
    MostraMarca(stCartoes, linha, m_marcas.marcada(linha));
    mostraTotais();
}

// Shows two pairs: rows and amount of the whole list, then count and amount of the marked ones.
// With rows of 10,00, 20,00 and 30,00 and the last two marked, that is 3 and 60,00, then 2 and
// 50,00.
void TFrmControleCartoes::mostraTotais()
{
    lbRegistros->setText(QString::number(m_marcas.linhas()));
    lbTotal->setText(m_marcas.totalListado().toBr());
    lbSelecionados->setText(QString::number(m_marcas.quantidade()));
    lbTotalSelecionados->setText(m_marcas.total().toBr());
}

void TFrmControleCartoes::btBaixarClick()
{
    if (!ConfereValor(edRecebimento)) return;
    std::vector<qint64> codigos;
    // Marks are row numbers, not codes: rows 0 and 2 marked send the codes of m_movs[0] and
    // m_movs[2].
    for (int linha : m_marcas.marcadas()) codigos.push_back(m_movs[size_t(linha)].codigo);
    btBaixar->setEnabled(false);
    const Desfecho d = ConciliaCartoes(Dm(), codigos, edRecebimento->data());
    btBaixar->setEnabled(true);
    // An outcome that Apresenta does not report as done leaves the window open with its list and
    // marks.
    if (Apresenta(d, this)) accept();
}

}  // namespace velkor
