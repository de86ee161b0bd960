/*
 * Shows the cash movements of today's caixa with their totals and starts the screens that add to
 * them or reverse them. Carrega is the centre: it rereads m_movimentos for m_caixa, rebuilds the
 * grid from it and has mostraTotais recompute m_totais. abre runs another screen and then calls
 * Carrega, and btEstornarClick does so after a successful reversal, so grid, list and totals
 * change together. A grid row is an index into m_movimentos, which is how a reversal finds its
 * movement.
 */
#include "finance/telas/frmmovcaixa.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/zncombo.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/database/listagem.h"
#include "core/forms/apresenta.h"
#include "core/forms/consultas.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/aguarde.h"
#include "finance/financeiro.h"
#include "finance/telas/frmcadmovcontacorrente.h"
#include "finance/telas/janelascaixa.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

using namespace financeiro;

namespace {
constexpr int AguardeMovimentacao = 32;
const QColor CorCredito(0, 0, 128);  // navy
const QColor CorDebito(128, 0, 0);   // maroon

// Puts a titled box in row 0 of the grid and returns the label inside it, which mostraTotais later
// writes to. The default colour is an invalid QColor, which leaves the label in the style's own
// colour.
QLabel *totalEmGrupo(QWidget *pai, QGridLayout *g, int coluna, const QString &titulo, const QString &nome,
                     const QColor &cor = QColor())
{
    auto *grupo = new QGroupBox(titulo, pai);
    auto *l = new QVBoxLayout(grupo);
    auto *v = new QLabel(QStringLiteral("0,00"), grupo);
    v->setObjectName(nome);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (cor.isValid()) v->setStyleSheet(QStringLiteral("color: %1;").arg(cor.name()));
    l->addWidget(v);
    g->addWidget(grupo, 0, coluna);
    return v;
}
}  // namespace

TFrmMovCaixa::TFrmMovCaixa(QWidget *owner) : TFrmAuxPadrao(owner)
{
    QVBoxLayout *l = IniciaJanelaCaixa(this, QStringLiteral("FrmMovCaixa"), QStringLiteral("Movimentação de caixa"));

    const TInfoUsuario &u = sessao().InfoUsuario;
    // Found once, when the window opens; each later Carrega lists this same code.
    m_caixa = BuscaCaixaDia(QDate::currentDate());
    // The session gets the same code, so whatever reads it there agrees with this window.
    sessao().InfoUsuario.Usr_CaiCodigo = m_caixa;
    m_conta = u.Usr_CC.toLongLong();

    auto *topo = new QGridLayout;
    l->addLayout(topo);
    lbUsuario = new QLabel(QString::number(u.Usr_Codigo) + QStringLiteral(" - ") + u.Usr_Nome, corpo);
    lbUsuario->setObjectName(QStringLiteral("lbUsuario"));
    cbConta = new TZNCombo(corpo);
    cbConta->setObjectName(QStringLiteral("cbConta"));
    CarregaContas(cbConta, QStringLiteral("T"), QStringLiteral("N"), 1, false);
    // The selection can only be marked after CarregaContas has filled the list; the user starts on
    // his own account.
    cbConta->VetSel = u.Usr_CC;
    cbConta->MarcaSelecionados();
    LinhaNaGrade(topo, 0, {{QStringLiteral("Usuário"), lbUsuario}, {QStringLiteral("Conta"), cbConta}});

    auto *totais = new QGridLayout;
    l->addLayout(totais);
    lbDinheiro = totalEmGrupo(corpo, totais, 0, QStringLiteral("Dinheiro"), QStringLiteral("lbDinheiro"));
    lbCheque = totalEmGrupo(corpo, totais, 1, QStringLiteral("Cheque"), QStringLiteral("lbCheque"));
    lbCartao = totalEmGrupo(corpo, totais, 2, QStringLiteral("Cartão"), QStringLiteral("lbCartao"));
    lbCredito = totalEmGrupo(corpo, totais, 3, QStringLiteral("Crédito Atual"), QStringLiteral("lbCredito"), CorCredito);
    lbDebito = totalEmGrupo(corpo, totais, 4, QStringLiteral("Débito atual"), QStringLiteral("lbDebito"), CorDebito);
    lbTotal = totalEmGrupo(corpo, totais, 5, QStringLiteral("Total"), QStringLiteral("lbTotal"));

    auto *grupo = new QGroupBox(QStringLiteral("Lançamentos"), corpo);
    auto *lg = new QVBoxLayout(grupo);
    // The five untitled columns have width 0 and carry baixa, transferencia, origem, tipo and
    // conta; Carrega fills the eleven columns in this same order.
    stLancamentos = CriaGrade(grupo, QStringLiteral("stLancamentos"),
                              {QStringLiteral("Data"), QStringLiteral("Lçto"), QStringLiteral("Histórico"),
                               QStringLiteral("C/D"), QStringLiteral("Valor"), QString(), QString(),
                               QStringLiteral("Tipo"), QString(), QString(), QString()},
                              {65, 60, 515, 25, 80, 0, 0, 32, 0, 0, 0});
    // The history takes what the other columns leave: the value stays in sight.
    stLancamentos->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    TeclaDeleteNaGrade(stLancamentos, [this] { btEstornarClick(); });
    lg->addWidget(stLancamentos);
    l->addWidget(grupo, 1);

    // The process dialog's own buttons become "Prévia" (F5) and "Sair" (Esc).
    btPrevia = btGravar;
    btPrevia->setText(QStringLiteral("Prévia"));
    btPrevia->setToolTip(QStringLiteral("Imprimir prévia."));
    btSair = btCancelar;
    btSair->setText(QStringLiteral("Sair"));
    btSair->setToolTip(QStringLiteral("Sair da tela de movimentação de caixa."));
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    btEstornar = AdicionaBotao(QStringLiteral("Estornar"), QStringLiteral("btEstornar"),
                               QStringLiteral("Estornar lançamento."));
    btIncluir = AdicionaBotao(QStringLiteral("Incluir"), QStringLiteral("btIncluir"),
                              QStringLiteral("Incluir lançamento no caixa."));
    btDinheiro = AdicionaBotao(QStringLiteral("Dinheiro"), QStringLiteral("btDinheiro"),
                               QStringLiteral("Transferência de dinheiro entre contas."));
    btCheque = AdicionaBotao(QStringLiteral("Cheque"), QStringLiteral("btCheque"),
                             QStringLiteral("Transferência de cheques entre contas."));
    btBoleto = AdicionaBotao(QStringLiteral("Boleto"), QStringLiteral("btBoleto"),
                             QStringLiteral("Importar arquivo de retorno."));
    connect(btEstornar, &QPushButton::clicked, this, &TFrmMovCaixa::btEstornarClick);
    connect(btPrevia, &QPushButton::clicked, this, [this] {
        abre(btPrevia, QStringLiteral("TFrmFechamentoCaixa"), QVariantList{m_caixa, QStringLiteral("P")});
    });
    // The entry and the money transfer go on the account chosen here (the
    // user's own at first), so that they count in the desk's totals.
    connect(btIncluir, &QPushButton::clicked, this,
            [this] { abre(btIncluir, QStringLiteral("TFrmCadMovContaCorrente"), CodigoCombo(cbConta)); });
    connect(btDinheiro, &QPushButton::clicked, this, &TFrmMovCaixa::btDinheiroClick);
    connect(btCheque, &QPushButton::clicked, this, [this] {
        abre(btCheque, QStringLiteral("TFrmTransfChequeContaCorrente"), QVariantList{m_conta, cbConta->currentText()});
    });
    connect(btBoleto, &QPushButton::clicked, this,
            [this] { abre(btBoleto, QStringLiteral("TFrmRetornoBanco"), QVariant()); });
    // Screens of other parts of the program switch their buttons on once registered.
    btIncluir->setEnabled(AcaoDisponivel(QStringLiteral("TFrmCadMovContaCorrente")));
    btDinheiro->setEnabled(AcaoDisponivel(QStringLiteral("TFrmTransfMovContaCorrente")));
    btCheque->setEnabled(AcaoDisponivel(QStringLiteral("TFrmTransfChequeContaCorrente")));
    btBoleto->setEnabled(AcaoDisponivel(QStringLiteral("TFrmRetornoBanco")));

    // Comes last because it writes to the grid and to the six total labels, which have to exist by
    // now.
    Carrega();
}

void TFrmMovCaixa::Carrega()
{
    MostraAguarde(AguardeMovimentacao);
    m_movimentos = LeMovimentosCaixa(Dm(), m_caixa);
    FechaAguarde();
    stLancamentos->setRowCount(0);
    stLancamentos->setRowCount(int(m_movimentos.size()));
    for (int i = 0; i < int(m_movimentos.size()); ++i) {
        const MovimentoCaixa &m = m_movimentos[size_t(i)];
        const QString celulas[] = {formataData(m.emissao), QString::number(m.codigo), m.historico, m.natureza,
                                   m.valor.toBr(), QString::number(m.baixa), QString::number(m.transferencia),
                                   SiglaMeio(m.tipo), QString::number(m.origem), QString::number(m.tipo),
                                   QString::number(m.conta)};
        for (int c = 0; c < 11; ++c) stLancamentos->setItem(i, c, CelulaGrade(celulas[c], c == 4));
    }
    // The cursor goes to the first row after each reload, on the history column; an empty list
    // leaves no current row, which btEstornarClick tests for.
    if (!m_movimentos.empty()) stLancamentos->setCurrentCell(0, 2);
    mostraTotais();
}

void TFrmMovCaixa::mostraTotais()
{
    // m_totais is kept because btDinheiroClick decides on it without adding up again.
    m_totais = SomaMovimentos(m_movimentos);
    lbDinheiro->setText(m_totais.dinheiro.toBr());
    lbCheque->setText(m_totais.cheque.toBr());
    lbCartao->setText(m_totais.cartao.toBr());
    lbCredito->setText(m_totais.credito().toBr());
    lbDebito->setText(m_totais.debito.toBr());
    lbTotal->setText(m_totais.total().toBr());
    // A total of exactly zero does not count as positive: 0,01 shows in navy, 0,00 and -0,01 in
    // maroon.
    const QColor cor = m_totais.total() > Money{} ? CorCredito : CorDebito;
    lbTotal->setStyleSheet(QStringLiteral("color: %1;").arg(cor.name()));
}

// Runs another screen with its button off in the meantime, so a second click cannot open it twice.
// Switching it on again needs no test, since the click shows it was enabled before. The list is
// reread whatever the screen did, cancelled or not.
void TFrmMovCaixa::abre(QPushButton *botao, const QString &tela, const QVariant &argumento)
{
    botao->setEnabled(false);
    ExecutaAcao(tela, this, argumento);
    botao->setEnabled(true);
    Carrega();
}

void TFrmMovCaixa::btDinheiroClick()
{
    // There has to be something to transfer: with a total of 0,00 or less the transfer screen is
    // not opened. The figure is the one from the last Carrega.
    if (m_totais.total() <= Money{}) {
        Mensagem(SemSaldoTransferir, MsgInformacao);
        return;
    }
    abre(btDinheiro, QStringLiteral("TFrmTransfMovContaCorrente"), CodigoCombo(cbConta));
}

void TFrmMovCaixa::btEstornarClick()
{
    const int linha = stLancamentos->currentRow();
    // currentRow is -1 without a current cell; the test keeps the index below inside m_movimentos.
    if (m_movimentos.empty() || linha < 0 || linha >= int(m_movimentos.size())) {
        Mensagem(SemLancamentosEstornar, MsgInformacao);
        return;
    }
    // Copied, so the movement authorised, asked about and reversed stays the same one while the
    // dialogs are open.
    const MovimentoCaixa m = m_movimentos[size_t(linha)];
    // The third field starts empty and is handed to AutorizaEstorno, so the request carries who
    // allowed the reversal.
    PedidoEstorno pedido{m.codigo, windowTitle(), {}};
    const bool autorizado = AutorizaEstorno(this, pedido.autorizadoPor);
    // Comes before the test, so the grid gets the focus back also when the authorisation is
    // refused.
    stLancamentos->setFocus();
    if (!autorizado) return;
    // The question is made up from the movement's code and the database; a "no" ends here, before
    // EstornaMovimento is called.
    if (!Pergunta(PerguntaEstorno(Dm(), m.codigo))) return;
    btEstornar->setEnabled(false);
    const Desfecho d = EstornaMovimento(Dm(), pedido);
    btEstornar->setEnabled(true);
    // A settlement goes whole: every row of it leaves the list.
    if (d.ok()) Carrega();
    // By now a successful reversal has reloaded the list, so the message appears over current
    // figures; after a failure the old rows are still there.
    Apresenta(d, this);
    stLancamentos->setFocus();
}

}  // namespace velkor
