/*
 * Lists cheques from the portfolio, lets the user mark them and applies one movement to the marked
 * ones. A search fills m_cheques and then the grid row for row, so a grid row number is also an
 * index into that vector, and marking, history and movement all rely on it. The movement dialog is
 * built from the marked totals, checks its own input and hands back its choice through
 * movimentacao(), with bConfirmou telling whether it was accepted. After a confirmed movement the
 * search runs again, so the list comes from the database rather than being patched in place.
 */
#include "finance/telas/frmmovcheque.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/znedit.h"
#include "core/components/zncombo.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/consultas.h"
#include "core/shell/aguarde.h"
#include "core/shell/titulopainel.h"
#include "finance/telas/frmhistoricocheque.h"
#include "finance/telas/janelascaixa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

using namespace financeiro;

namespace {
constexpr int AguardeCheques = 60;
constexpr int AguardeMovCheques = 48;
// Portfolio grid columns.
enum ColCheque { ChMarca, ChConta, ChBanco, ChAgencia, ChCC, ChNumero, ChEmissao, ChVencimento, ChValor, ChSituacao,
                 // The order here must match the titles and widths given to CriaGrade and the cell
                 // array in btBuscarClick: 20 of each. Columns with width 0 still receive their
                 // text when the grid is filled.
                 ChVazia10, ChAlinea, ChDevolucao, ChCodigo, ChVazia14, ChVazia15, ChBaixa, ChCtaCodigo, ChChs,
                 ChHistorico, ChTotal };
// An invalid date gives an empty cell instead of being passed to formataData, as with a cheque
// that has no return date.
QString dataCheque(const QDate &d) { return d.isValid() ? formataData(d) : QString(); }
}  // namespace

// Count, total and origin arrive as finished values from the caller; the dialog only displays them
// and never sees the cheques themselves.
TFrmCadMovCheque::TFrmCadMovCheque(QWidget *sformulario, int sQtdeCheque, const Money &SvlrCheque, const QString &sCC)
    : TFrmAuxPadrao(sformulario)
{
    QVBoxLayout *v = IniciaJanelaCaixa(this, QStringLiteral("FrmCadMovCheque"), QStringLiteral("Movimentação de cheques"));
    auto *g = new QGridLayout;
    v->addLayout(g);
    cbTipo = CriaCombo(corpo, QStringLiteral("cbTipo"), TiposMovCheque());
    // No kind is preselected, so the user has to choose one; btGravarClick reports "Tipo" as
    // missing while the index is still -1.
    cbTipo->setCurrentIndex(-1);
    edQtde = CriaEdit(corpo, QStringLiteral("edQtde"));
    edQtde->setText(QString::number(sQtdeCheque));
    edTotal = CriaEdit(corpo, QStringLiteral("edTotal"));
    edTotal->setText(SvlrCheque.toBr());
    edOrigem = CriaEdit(corpo, QStringLiteral("edOrigem"));
    edOrigem->setText(sCC);
    for (QLineEdit *e : {edQtde, edTotal, edOrigem}) e->setReadOnly(true);
    cbConta = new TZNCombo(corpo);
    cbConta->setObjectName(QStringLiteral("cbConta"));
    CarregaContas(cbConta, QStringLiteral("T"), QStringLiteral("N"), 1, false);
    // With no account in the list the index stays at -1, and saving a deposit or transfer then
    // reports "Destino" as missing.
    if (cbConta->count() > 0) cbConta->setCurrentIndex(0);
    edVencimento = CriaData(corpo, QStringLiteral("edVencimento"));
    edVencimento->setText(formataData(QDate::currentDate()));
    LinhaNaGrade(g, 0, {{QStringLiteral("Tipo"), cbTipo}, {QStringLiteral("Qtde"), edQtde},
                        {QStringLiteral("Total de cheques"), edTotal}});
    LinhaNaGrade(g, 1, {{QStringLiteral("Origem"), edOrigem, 5}});
    LinhaNaGrade(g, 2, {{QStringLiteral("Destino"), cbConta, 3}, {QStringLiteral("Conciliação"), edVencimento}});
    connect(cbTipo, &QComboBox::currentIndexChanged, this, &TFrmCadMovCheque::cbTipoChange);
    connect(btGravar, &QPushButton::clicked, this, &TFrmCadMovCheque::btGravarClick);
    // The caller decides by bConfirmou and not by the result of exec(), so cancelling clears the
    // flag explicitly.
    connect(btCancelar, &QPushButton::clicked, this, [this] {
        bConfirmou = false;
        reject();
    });
    // The kind was set before its signal was connected, so the first state is applied by hand:
    // with no kind chosen, date and account both start disabled.
    cbTipoChange();
}

// The combo index is compared with the enum value, so the entries of TiposMovCheque() must follow
// the order of TipoMovCheque. A settlement enables the date only, another chosen kind enables the
// account only, and no choice enables neither.
void TFrmCadMovCheque::cbTipoChange()
{
    const bool baixa = cbTipo->currentIndex() == int(TipoMovCheque::Baixa);
    edVencimento->setEnabled(baixa);
    cbConta->setEnabled(cbTipo->currentIndex() >= 0 && !baixa);
}

// Collects the fields as they stand, without checking them. It also works after the dialog has
// closed, as long as the object exists, which is how btMovimentacaoClick uses it.
MovimentacaoCheque TFrmCadMovCheque::movimentacao() const
{
    MovimentacaoCheque m;
    // An index of -1 is raised to 0 and so reads as the first kind. A caller that must tell
    // "nothing chosen" apart has to look at cbTipo itself.
    m.tipo = TipoMovCheque(std::max(0, cbTipo->currentIndex()));
    m.data = edVencimento->data();
    // Vetor runs parallel to the entries of the combo: the value at the current index is the
    // account code behind the visible text.
    m.destino = cbConta->Vetor.value(cbConta->currentIndex()).toLongLong();
    m.destinoDescricao = cbConta->currentText();
    m.situacoes = SituacoesCheque::daEmpresa();
    return m;
}

// Gathers all missing fields before reporting, so the user gets one message instead of one per
// attempt. The dialog stays open until nothing is missing.
void TFrmCadMovCheque::btGravarClick()
{
    if (!ConfereDigitacao(this)) return;
    QStringList faltam;
    if (cbTipo->currentIndex() < 0) faltam << QStringLiteral("Tipo");
    const TipoMovCheque tipo = movimentacao().tipo;
    // The index is tested again because tipo falls back to the first kind when none is chosen; the
    // date is demanded only for a settlement that was really selected.
    if (cbTipo->currentIndex() >= 0 && tipo == TipoMovCheque::Baixa && !edVencimento->data().isValid())
        faltam << QStringLiteral("Conciliação");
    if ((tipo == TipoMovCheque::Deposito || tipo == TipoMovCheque::Transferencia) && cbConta->currentIndex() < 0)
        faltam << QStringLiteral("Destino");
    if (!faltam.isEmpty()) {
        Apresenta(Desfecho::faltam(faltam), this);
        return;
    }
    // Set before accept(), because this flag is what the caller reads once the dialog has closed.
    bConfirmou = true;
    accept();
}

// The returned int is ignored by btMovimentacaoClick, so a replacement must set bConfirmou on the
// dialog it receives for the movement to go ahead.
std::function<int(TFrmCadMovCheque &)> TFrmMovCheque::ExibeMovimentacao = [](TFrmCadMovCheque &d) { return d.exec(); };

TFrmMovCheque::TFrmMovCheque(QWidget *owner) : TDialogoPadrao(owner)
{
    setObjectName(QStringLiteral("FrmMovCheque"));
    setWindowTitle(constantes::TituloSistema);
    resize(1000, 600);
    auto *l = new QVBoxLayout(corpo);
    l->addWidget(CriaTituloPainel(QStringLiteral("Movimentação de cheques"), corpo));

    auto *f = new QGridLayout;
    cbConta = new TZNCombo(corpo);
    cbConta->setObjectName(QStringLiteral("cbConta"));
    CarregaContas(cbConta, QStringLiteral("T"), QStringLiteral("N"), 1, true);
    cbConta->setCurrentIndex(0);
    edVencimentoDe = CriaData(corpo, QStringLiteral("edVencimentoDe"));
    edVencimentoAte = CriaData(corpo, QStringLiteral("edVencimentoAte"));
    edBanco = CriaEdit(corpo, QStringLiteral("edBanco"), 20, true);
    edAgencia = CriaEdit(corpo, QStringLiteral("edAgencia"), 20, true);
    edConta = CriaEdit(corpo, QStringLiteral("edConta"), 20, true);
    edNumero = CriaEdit(corpo, QStringLiteral("edNumero"), 20, true);
    cbSituacao = new TZNCombo(corpo);
    cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
    CarregaSituacoesCheque(cbSituacao, true);
    btBuscar = new QPushButton(QStringLiteral("Buscar"), corpo);
    btBuscar->setObjectName(QStringLiteral("btBuscar"));
    btBuscar->setToolTip(QStringLiteral("Iniciar busca de cheques."));
    LinhaNaGrade(f, 0, {{QStringLiteral("Conta "), cbConta, 3}, {QStringLiteral("Vencimento"), edVencimentoDe},
                        {QStringLiteral("Até"), edVencimentoAte}});
    LinhaNaGrade(f, 1, {{QStringLiteral("Banco"), edBanco}, {QStringLiteral("Agência"), edAgencia},
                        {QStringLiteral("Conta"), edConta}, {QStringLiteral("Nº Cheque"), edNumero},
                        {QStringLiteral("Situação"), cbSituacao}});
    f->addWidget(btBuscar, 0, 10);
    l->addLayout(f);

    stCheques = CriaGrade(corpo, QStringLiteral("stCheques"),
                          {QString(), QStringLiteral("Conta"), QStringLiteral("Banco"), QStringLiteral("Agência"),
                           QStringLiteral("C/C"), QStringLiteral("Nº Cheque"), QStringLiteral("Emissão"),
                           QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Situação"), QString(),
                           QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                           QString()},
                          {20, 200, 40, 55, 65, 65, 65, 65, 65, 104, 0, 0, 0, 0, 0, 22, 0, 0, 0, 0});
    // Qt emits customContextMenuRequested only under this policy; without it the history menu
    // would not open.
    stCheques->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(stCheques);
    menu->addAction(QStringLiteral("Histórico do cheque"), this, &TFrmMovCheque::historico);
    // For a scrolling widget such as this grid the point is relative to the viewport, so it is
    // mapped through the viewport and not through the grid, whose headers would shift the menu.
    connect(stCheques, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(stCheques->viewport()->mapToGlobal(p)); });
    l->addWidget(stCheques, 1);

    auto *rodape = new QHBoxLayout;
    lbTotal = new QLabel(QStringLiteral("0,00"), corpo);
    lbSelecionados = new QLabel(QStringLiteral("0"), corpo);
    lbListados = new QLabel(QStringLiteral("0,00"), corpo);
    // The captions are plain char literals, which is why they go through fromUtf8 below.
    const std::pair<const char *, QLabel *> rotulos[] = {
        {"Total", lbTotal}, {"Selecionados", lbSelecionados}, {"Listados", lbListados}};
    for (const auto &[t, lb] : rotulos) {
        rodape->addWidget(new QLabel(QString::fromUtf8(t), corpo));
        rodape->addWidget(lb);
    }
    rodape->addStretch(1);
    l->addLayout(rodape);

    btDevolucao = AdicionaBotao(QStringLiteral("Devolução"), QStringLiteral("btDevolucao"),
                                QStringLiteral("Devolução de cheques."));
    btMovimentacao = AdicionaBotao(QStringLiteral("Movimentação"), QStringLiteral("btMovimentacao"),
                                   QStringLiteral("Movimentação de cheques."));
    btSair = AdicionaBotao(QStringLiteral("Sair"), QStringLiteral("btSair"), QStringLiteral("Sair do controle de cheques."));
    DefineTeclas(nullptr, btSair, false);
    connect(btBuscar, &QPushButton::clicked, this, &TFrmMovCheque::btBuscarClick);
    // A double click on any column toggles the mark of its row.
    connect(stCheques, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { marca(linha); });
    connect(btMovimentacao, &QPushButton::clicked, this, &TFrmMovCheque::btMovimentacaoClick);
    connect(btDevolucao, &QPushButton::clicked, this, &TFrmMovCheque::btDevolucaoClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
}

// Replaces the whole list, so marks made before are not carried over. It also serves as the
// refresh after a movement or a return, using the filter fields as they are at that moment.
void TFrmMovCheque::btBuscarClick()
{
    if (!ConfereDigitacao({edVencimentoDe, edVencimentoAte})) return;
    btBuscar->setEnabled(false);
    MostraAguarde(AguardeCheques);
    FiltroCheques f;
    f.conta = cbConta->Vetor.value(cbConta->currentIndex()).toLongLong();
    f.banco = edBanco->text();
    f.agencia = edAgencia->text();
    f.contaCheque = edConta->text();
    f.numero = edNumero->text();
    f.vencimentoDe = edVencimentoDe->data();
    f.vencimentoAte = edVencimentoAte->data();
    f.situacao = cbSituacao->Vetor.value(cbSituacao->currentIndex()).toInt();
    m_cheques = BuscaCheques(Dm(), f);
    // The wait notice is closed before the grid is filled and before the message about an empty
    // result can appear.
    FechaAguarde();
    stCheques->setRowCount(int(m_cheques.size()));
    for (int i = 0; i < int(m_cheques.size()); ++i) {
        const ChequeCarteira &c = m_cheques[size_t(i)];
        // One text per ColCheque entry in the same order; the mark cell starts empty and is later
        // rewritten by marca().
        const QString celulas[ChTotal] = {QString(), c.contaDescricao, c.banco, c.agencia, c.contaCheque, c.numero,
                                          dataCheque(c.emissao), dataCheque(c.vencimento), c.valor.toBr(),
                                          c.situacaoDescricao, QString(), c.alinea, dataCheque(c.devolucao),
                                          QString::number(c.codigo), QString(), QString(), QString::number(c.baixa),
                                          QString::number(c.conta), QString::number(c.situacao), c.historico};
        for (int col = 0; col < ChTotal; ++col) stCheques->setItem(i, col, CelulaGrade(celulas[col], col == ChValor));
    }
    // Runs for an empty result too, so the totals of the previous search do not stay on screen.
    mostraRodape();
    btBuscar->setEnabled(true);
    if (m_cheques.empty()) {
        Mensagem(NenhumCheque, MsgInformacao);
        cbConta->setFocus();
        return;
    }
    stCheques->setFocus();
}

// Recomputes everything from m_cheques instead of adjusting the labels. "Total" shows the amount
// of the marked cheques, while "Listados" shows that of the whole list.
void TFrmMovCheque::mostraRodape()
{
    const TotaisCheques t = SomaCheques(m_cheques);
    lbListados->setText(t.listados.toBr());
    lbTotal->setText(t.marcados.toBr());
    lbSelecionados->setText(QString::number(t.selecionados));
}

void TFrmMovCheque::marca(int linha)
{
    // The keyboard path passes currentRow(), which is -1 when no cell is current.
    if (linha < 0 || linha >= int(m_cheques.size())) return;
    // Has to be a reference: the mark lives in m_cheques, where the totals and the movement read
    // it, and the "-" in the grid only mirrors it.
    ChequeCarteira &c = m_cheques[size_t(linha)];
    c.marcado = !c.marcado;
    stCheques->item(linha, ChMarca)->setText(c.marcado ? QStringLiteral("-") : QString());
    mostraRodape();
}

void TFrmMovCheque::btMovimentacaoClick()
{
    const TotaisCheques t = SomaCheques(m_cheques);
    if (t.selecionados <= 0) {
        Mensagem(SemChequesMarcados, MsgInformacao);
        return;
    }
    TFrmCadMovCheque dialogo(this, t.selecionados, t.marcados, cbConta->currentText());
    ExibeMovimentacao(dialogo);
    if (!dialogo.bConfirmou) return;
    MostraAguarde(AguardeMovCheques);
    // The dialog is closed but still in scope, so its fields can still be read here.
    const ResultadoMovimentacao r = MovimentaCheques(Dm(), m_cheques, dialogo.movimentacao());
    FechaAguarde();
    // Every cheque had its own transaction; the summary comes once they are all over.
    Mensagem(ResumoMovimentacao(r), MsgInformacao);
    // The reload picks up the situations the movement has just written and drops the old marks.
    btBuscarClick();
}

void TFrmMovCheque::btDevolucaoClick()
{
    // The button stays disabled while the modal dialog runs, so it cannot be triggered a second
    // time.
    btDevolucao->setEnabled(false);
    TFrmDevolucaoCheque dialogo(this);
    dialogo.exec();
    btDevolucao->setEnabled(true);
    // A returned cheque shows its new situation in the list.
    if (dialogo.bConfirmou && !m_cheques.empty()) btBuscarClick();
}

// Acts on the current row and does nothing when there is none, for instance in an empty grid.
void TFrmMovCheque::historico()
{
    const int linha = stCheques->currentRow();
    if (linha < 0 || linha >= int(m_cheques.size())) return;
    const ChequeCarteira &c = m_cheques[size_t(linha)];
    TFrmHistoricoCheque dialogo(this, c.codigo, c.banco, c.agencia, c.contaCheque, c.numero);
    dialogo.exec();
}

// Space on the grid does the same as a double click. Returning true consumes the key; other keys
// and other widgets go to the base class.
bool TFrmMovCheque::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (alvo == stCheques && e->key() == Qt::Key_Space) {
        marca(stCheques->currentRow());
        return true;
    }
    return TDialogoPadrao::FormKeyDown(alvo, e);
}

}  // namespace velkor
