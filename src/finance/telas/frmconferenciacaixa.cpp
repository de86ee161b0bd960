/*
 * Runs the audit of closed desks in two steps on one window, and lists a member's settled
 * instalments on another that only reads. In the audit, the search fills m_caixas, the chosen row
 * names the desk whose instalments go to m_parcelas, and marks gather in that vector until the
 * confirm button hands them to ConfirmaConferencia. Grid row i shows vector element i, so the
 * handlers use the current row as an index. The visible tab also tells the handlers which step is
 * current.
 */
#include "finance/telas/frmconferenciacaixa.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/aguarde.h"
#include "finance/telas/janelascaixa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

using namespace financeiro;

namespace {
constexpr int F2ColaboradorConferencia = 5;
constexpr int F2AssociadoConferencia = 8;
constexpr int AguardeLista = 45;
constexpr int AguardeParcelasColaborador = 52;
// Shared by the legend swatch and the painted rows, so the two cannot drift apart.
const QColor CorConferida(0, 196, 49);

// QColor::name() gives the "#rrggbb" form that a style sheet accepts: (0, 196, 49) becomes
// "#00c431". The label belongs to pai, which deletes it.
QLabel *amostraCor(QWidget *pai, const QColor &cor)
{
    auto *q = new QLabel(pai);
    q->setFixedSize(14, 14);
    q->setStyleSheet(QStringLiteral("background: %1; border: 1px solid gray;").arg(cor.name()));
    return q;
}
}  // namespace

// Both pages are built once here and stay alive; moving between the steps only shows one and hides
// the other, so filters and search results survive an audit.
TFrmConferenciaCaixa::TFrmConferenciaCaixa(QWidget *owner) : TFrmAuxPadrao(owner)
{
    QVBoxLayout *l = IniciaJanelaCaixa(this, QStringLiteral("FrmConferenciaCaixa"), QStringLiteral("Conferência de caixa"));
    pcAbas = new QTabWidget(corpo);
    l->addWidget(pcAbas, 1);

    auto *lista = new QWidget(pcAbas);
    auto *ll = new QVBoxLayout(lista);
    auto *g = new QGridLayout;
    ll->addLayout(g);
    edColaborador = new TCampoConsulta(lista, QStringLiteral("edColaborador"), QStringLiteral("Colaborador"), F2ColaboradorConferencia);
    edColaborador->btConsulta->setToolTip(QStringLiteral("Consulta de colaborador"));
    // The order matters: btBuscarClick takes index 1 to mean the desks already audited.
    cbTipo = CriaCombo(lista, QStringLiteral("cbTipo"), {QStringLiteral("NÃO CONFERIDOS"), QStringLiteral("CONFERIDOS")});
    edDataIni = CriaData(lista, QStringLiteral("edDataIni"));
    edDataFim = CriaData(lista, QStringLiteral("edDataFim"));
    btBuscar = new QPushButton(QStringLiteral("Buscar"), lista);
    btBuscar->setToolTip(QStringLiteral("Iniciar busca de conferência."));
    LinhaNaGrade(g, 0, {{QStringLiteral("Colaborador"), edColaborador, 3}});
    LinhaNaGrade(g, 1, {{QStringLiteral("Tipo"), cbTipo}, {QStringLiteral("Data"), edDataIni},
                        {QStringLiteral("até"), edDataFim}});
    g->addWidget(btBuscar, 1, 6);
    // These nine columns are filled by position from the array in btBuscarClick; a column added or
    // moved here must be changed there too, along with its loop limit.
    stCaixas = CriaGrade(lista, QStringLiteral("stCaixas"),
                         {QStringLiteral("Caixa"), QStringLiteral("Colaborador"), QStringLiteral("Dt.Abertura"),
                          QStringLiteral("Dt.Fechamento"), QStringLiteral("Dinheiro"), QStringLiteral("Comissão"),
                          QStringLiteral("Cheque"), QStringLiteral("Cartão"), QStringLiteral("Saldo")},
                         {60, 250, 85, 85, 80, 80, 80, 80, 80});
    ll->addWidget(stCaixas, 1);
    pcAbas->addTab(lista, QStringLiteral("Caixas pendentes de conferência"));

    auto *conf = new QWidget(pcAbas);
    auto *lc = new QVBoxLayout(conf);
    auto *linha = new QHBoxLayout;
    lc->addLayout(linha);
    edBarras = CriaEditNumero(conf, QStringLiteral("edBarras"), 20);
    btBuscarParcela = new QPushButton(QStringLiteral("Buscar"), conf);
    btBuscarParcela->setToolTip(QStringLiteral("Iniciar busca de parcela"));
    linha->addWidget(CriaRotulo(conf, QStringLiteral("Cód. de barras ou Associado"), edBarras, false));
    linha->addWidget(edBarras, 1);
    linha->addWidget(btBuscarParcela);
    // Eleven columns, filled by position in mostraParcelas. The untitled ones hold, in order,
    // code, instalment number, user mark, time of marking, tick and barcode; code, number, time
    // and barcode are given width 0.
    stParcelas = CriaGrade(conf, QStringLiteral("stParcelas"),
                           {QStringLiteral("Contrato"), QStringLiteral("Associado"), QStringLiteral("Vencimento"),
                            QStringLiteral("Valor"), QStringLiteral("Vlr.Pago"), QString(), QString(), QString(),
                            QString(), QString(), QString()},
                           {90, 350, 100, 100, 100, 0, 0, 50, 0, 22, 0});
    // Row background carries meaning in this grid, as the legend below explains, so it must not be
    // used for striping.
    stParcelas->setZebrado(false);
    TeclaDeleteNaGrade(stParcelas, [this] { DesmarcaAtual(); });
    lc->addWidget(stParcelas, 1);
    auto *legenda = new QHBoxLayout;
    lc->addLayout(legenda);
    lbFaltam = new QLabel(conf);
    lbFaltam->setObjectName(QStringLiteral("lbFaltam"));
    legenda->addWidget(lbFaltam);
    legenda->addStretch();
    legenda->addWidget(amostraCor(conf, CorConferida));
    legenda->addWidget(new QLabel(QStringLiteral("Parcelas conferidas"), conf));
    legenda->addWidget(amostraCor(conf, Qt::white));
    legenda->addWidget(new QLabel(QStringLiteral("Parcelas a conferir"), conf));
    pcAbas->addTab(conf, QStringLiteral("Conferência de caixa"));

    // No new buttons here: btConferir and btGravar are the same object, as are btSair and
    // btCancelar, so a change through one pointer shows through the other. Only btConfirmar is
    // added.
    btConferir = btGravar;
    btSair = btCancelar;
    btSair->setText(QStringLiteral("Sair"));
    btSair->setToolTip(QStringLiteral("Sair da conferência de caixa."));
    btConfirmar = AdicionaBotao(QStringLiteral("Confirmar"), QStringLiteral("btConfirmar"),
                                QStringLiteral("Gravar mensalidades conferidas."));
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btBuscar, &QPushButton::clicked, this, &TFrmConferenciaCaixa::btBuscarClick);
    connect(btConferir, &QPushButton::clicked, this, &TFrmConferenciaCaixa::btConferirClick);
    connect(btConfirmar, &QPushButton::clicked, this, &TFrmConferenciaCaixa::btConfirmarClick);
    connect(btBuscarParcela, &QPushButton::clicked, this, &TFrmConferenciaCaixa::btBuscarParcelaClick);
    // Enter in the field does the same as the button, so a reader that ends each code with Enter
    // needs no click.
    connect(edBarras, &QLineEdit::returnPressed, this, &TFrmConferenciaCaixa::btBuscarParcelaClick);
    // The lambda drops the row and column of the signal; btConferirClick works from the current
    // row, which the double click has just set.
    connect(stCaixas, &QTableWidget::cellDoubleClicked, this, [this] { btConferirClick(); });
    // Has to come after btConferir and btConfirmar are assigned, because mostraAba writes to both.
    mostraAba(false);
}

// Switches between the list (false) and the audit (true). btConferir changes its caption with the
// step, and btConferirClick changes its meaning by the same tab index, so the two must stay in
// agreement.
void TFrmConferenciaCaixa::mostraAba(bool conferencia)
{
    pcAbas->setTabVisible(0, !conferencia);
    pcAbas->setTabVisible(1, conferencia);
    // Hiding the current tab can make QTabWidget move to another by itself, so the index is set
    // last.
    pcAbas->setCurrentIndex(conferencia ? 1 : 0);
    btConfirmar->setVisible(conferencia);
    btConferir->setText(conferencia ? QStringLiteral("Cancelar") : QStringLiteral("Conferir"));
    btConferir->setToolTip(conferencia ? QStringLiteral("Cancelar conferência desse caixa.")
                                       : QStringLiteral("Iniciar conferência de caixa."));
}

// Reloads the list from the filters. A refused date returns before anything is touched, leaving
// the previous list and its vector in step.
void TFrmConferenciaCaixa::btBuscarClick()
{
    if (!ConfereDigitacao({edDataIni, edDataFim})) return;
    FiltroConferencia f;
    // The description decides whether there is a staff filter; with it empty, f.colaborador keeps
    // the default of FiltroConferencia.
    if (!edColaborador->edDescricao->text().isEmpty()) f.colaborador = int(edColaborador->codigo());
    f.de = edDataIni->data();
    f.ate = edDataFim->data();
    f.conferidos = cbTipo->currentIndex() == 1;
    MostraAguarde(AguardeLista);
    m_caixas = CaixasParaConferencia(Dm(), f);
    FechaAguarde();
    // Going through zero rows discards the old cells and the old current row before the new ones
    // are made.
    stCaixas->setRowCount(0);
    stCaixas->setRowCount(int(m_caixas.size()));
    for (int i = 0; i < int(m_caixas.size()); ++i) {
        const CaixaConferencia &c = m_caixas[size_t(i)];
        const QString celulas[] = {QString::number(c.caixa), c.colaborador, formataData(c.abertura),
                                   formataData(c.fechamento), c.dinheiro.toBr(), c.comissao.toBr(),
                                   c.cheque.toBr(), c.cartao.toBr(), c.saldo.toBr()};
        // Columns 4 to 8, from "Dinheiro" to "Saldo", are the amounts and get the flag; column 3,
        // the closing date, does not.
        for (int col = 0; col < 9; ++col) stCaixas->setItem(i, col, CelulaGrade(celulas[col], col >= 4));
    }
    // With results, the first row is made current so that "Conferir" works at once without a click
    // on the grid.
    if (m_caixas.empty())
        Mensagem(SemCaixasFiltro, MsgInformacao);
    else
        stCaixas->setCurrentCell(0, 0);
}

// One button, two actions: on the audit tab it cancels, on the list tab it opens the current desk.
void TFrmConferenciaCaixa::btConferirClick()
{
    if (pcAbas->currentIndex() == 1) {
        if (Pergunta(QStringLiteral("Confirma o cancelamento da conferência desse caixa ?"))) {
            // Cancelling drops the marks gathered so far without calling ConfirmaConferencia; the
            // desk list is still as the last search left it.
            m_parcelas.clear();
            mostraAba(false);
        }
        return;
    }
    // currentRow() is -1 when no cell is current. With three desks only rows 0 to 2 pass, which
    // keeps the index below within the vector.
    const int linha = stCaixas->currentRow();
    if (m_caixas.empty() || linha < 0 || linha >= int(m_caixas.size())) {
        Mensagem(SemCaixaPendente, MsgInformacao);
        return;
    }
    const CaixaConferencia &c = m_caixas[size_t(linha)];
    // The "CONFERIDOS" filter can list desks already audited; they may be looked at in the list
    // but not opened.
    if (c.conferido) {
        Mensagem(CaixaJaConferido, MsgInformacao);
        return;
    }
    if (!Pergunta(QStringLiteral("Confirma conferência desse caixa \nColab: ") + c.colaborador +
                  QStringLiteral("\nDia: ") + formataData(c.fechamento) + u'?'))
        return;
    // Kept in a member because btConfirmarClick needs the desk number later, when the list row is
    // no longer consulted.
    m_caixa = c.caixa;
    m_parcelas = ParcelasDoCaixa(Dm(), m_caixa);
    mostraAba(true);
    mostraParcelas();
    edBarras->setFocus();
}

// Rebuilds the whole grid and the count from m_parcelas. Emptying the grid also loses the current
// row, so a caller that needs it must set it again.
void TFrmConferenciaCaixa::mostraParcelas()
{
    stParcelas->setRowCount(0);
    stParcelas->setRowCount(int(m_parcelas.size()));
    for (int i = 0; i < int(m_parcelas.size()); ++i) {
        const ParcelaConferencia &p = m_parcelas[size_t(i)];
        const QString celulas[] = {p.contrato, p.associado, formataData(p.vencimento), p.valor.toBr(), p.pago.toBr(),
                                   QString::number(p.codigo), QString::number(p.parcela), p.marca,
                                   p.quando.isValid() ? p.quando.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString(),
                                   p.marcada() ? QStringLiteral("✔") : QString(), p.barras};
        for (int c = 0; c < 11; ++c) {
            QTableWidgetItem *item = CelulaGrade(celulas[c], c == 3 || c == 4);
            // Painted on every cell, so that the whole row shows the mark and not just the tick
            // column.
            if (p.marcada()) item->setBackground(CorConferida);
            stParcelas->setItem(i, c, item);
        }
    }
    lbFaltam->setText(QStringLiteral("Faltam ") + QString::number(ParcelasAConferir(m_parcelas)) +
                      QStringLiteral(" (s) para conferir."));
}

// Marks whatever the typed text matches, all with the same user mark and the same time, since the
// clock is read once for the call. A result of 0 means nothing was marked and gives the message.
void TFrmConferenciaCaixa::btBuscarParcelaClick()
{
    if (MarcaParcelas(m_parcelas, edBarras->text(), MarcaUsuario(), QDateTime::currentDateTime()) == 0)
        Mensagem(ParcelaNaoEncontradaCaixa, MsgInformacao);
    mostraParcelas();
    // Cleared on both outcomes, otherwise the next code read would be appended to this one.
    edBarras->clear();
    edBarras->setFocus();
}

// Undoes the mark of the current row, in memory only. MotivoNaoDesmarca decides with the user's
// own mark: an empty text allows it, any other text is shown as the reason for refusing.
void TFrmConferenciaCaixa::DesmarcaAtual()
{
    const int linha = stParcelas->currentRow();
    if (linha < 0 || linha >= int(m_parcelas.size())) return;
    ParcelaConferencia &p = m_parcelas[size_t(linha)];
    const QString motivo = MotivoNaoDesmarca(p, MarcaUsuario());
    if (!motivo.isEmpty()) {
        Mensagem(motivo, MsgInformacao);
        return;
    }
    if (!Pergunta(QStringLiteral("Confirma estorno da conferência dessa parcela ?"))) return;
    // The mark and its time go together; mostraParcelas prints an invalid time as an empty cell.
    p.marca.clear();
    p.quando = QDateTime();
    mostraParcelas();
    // The redraw lost the current row; restoring it lets the user go on with the keyboard from the
    // same place.
    stParcelas->setCurrentCell(linha, 0);
}

void TFrmConferenciaCaixa::btConfirmarClick()
{
    if (!Pergunta(QStringLiteral("Confirma conferência das parcelas ?"))) return;
    // Three ways on from here: success and a refusal both fall through to the clean-up below,
    // while any other failure returns with m_parcelas and its marks intact, so the user can
    // confirm again.
    const Desfecho d = ConfirmaConferencia(Dm(), m_caixa, m_parcelas);
    // A desk reopened or audited elsewhere meanwhile cannot be audited here:
    // back to the list as it is now.
    if (!Apresenta(d, this) && !d.recusou()) return;
    m_parcelas.clear();
    edBarras->clear();
    stParcelas->setRowCount(0);
    mostraAba(false);
    // Runs the search again with the filters as they stand, because the list on screen dates from
    // before the confirmation. If no desk is left, the usual empty message appears.
    btBuscarClick();
}

// Instalments settled in the user's desks

TFrmCorrigirParcelasBaixadasEmOutroCaixa::TFrmCorrigirParcelasBaixadasEmOutroCaixa(QWidget *owner)
    : TFrmAuxPadrao(owner)
{
    QVBoxLayout *l = IniciaJanelaCaixa(this, QStringLiteral("FrmCorrigirParcelasBaixadasEmOutroCaixa"),
                                  QStringLiteral("Corrigir mensalidades baixadas erradas de outro caixa"));
    auto *g = new QGridLayout;
    l->addLayout(g);
    edAssociado = new TCampoConsulta(corpo, QStringLiteral("edAssociado"), QStringLiteral("Associado"), F2AssociadoConferencia);
    edAssociado->btConsulta->setToolTip(QStringLiteral("Consulta de pessoas."));
    btBuscar = new QPushButton(QStringLiteral("Buscar"), corpo);
    btBuscar->setToolTip(QStringLiteral("Iniciar a busca de títulos."));
    LinhaNaGrade(g, 0, {{QStringLiteral("Associado"), edAssociado}});
    g->addWidget(btBuscar, 0, 2);
    // The seven columns are filled by position in btBuscarClick of this class.
    stParcelas = CriaGrade(corpo, QStringLiteral("stParcelas"),
                           {QStringLiteral("RPG_DTVENCIMENTO"), QStringLiteral("RPG_DTCOBRANCA"),
                            QStringLiteral("RPG_VALOR"), QStringLiteral("RPG_DTBAIXA"), QStringLiteral("RPG_VLRPAGO"),
                            QStringLiteral("RPG_NOSSONUMERO"), QStringLiteral("RPG_MICROLOG")},
                           {-1, -1, -1, -1, -1, -1, -1});
    l->addWidget(stParcelas, 1);
    // Nothing to reverse from here: the process dialog's save button stays out of sight.
    btGravar->setVisible(false);
    // Disabled as well as hidden, since a disabled button also ignores click() called from code.
    btGravar->setEnabled(false);
    btCancelar->setText(QStringLiteral("Sair"));
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btBuscar, &QPushButton::clicked, this, &TFrmCorrigirParcelasBaixadasEmOutroCaixa::btBuscarClick);
}

// Lists the member's instalments for the logged-in user, whose code is part of the query. The
// result lives only during this call: nothing on the window refers back to it, and an empty one
// just leaves the grid empty.
void TFrmCorrigirParcelasBaixadasEmOutroCaixa::btBuscarClick()
{
    MostraAguarde(AguardeParcelasColaborador);
    const auto parcelas =
        ParcelasBaixadasNosCaixas(Dm(), edAssociado->edCodigo->text(), sessao().InfoUsuario.Usr_Codigo);
    FechaAguarde();
    stParcelas->setRowCount(0);
    stParcelas->setRowCount(int(parcelas.size()));
    for (int i = 0; i < int(parcelas.size()); ++i) {
        const ParcelaBaixadaCaixa &p = parcelas[size_t(i)];
        const QString celulas[] = {formataData(p.vencimento), formataData(p.cobranca), p.valor.toBr(),
                                   formataData(p.baixa), p.pago.toBr(), p.nossoNumero, p.quemBaixou};
        // Columns 2 and 4, the value and the amount paid, get the amount flag.
        for (int c = 0; c < 7; ++c) stParcelas->setItem(i, c, CelulaGrade(celulas[c], c == 2 || c == 4));
    }
}

}  // namespace velkor
