/*
 * Gathers members in a grid and generates the slips of one account for them. edAssociadoExit
 * checks the typed contract and leaves the member's code in m_codigoDigitado; btIncluirClick uses
 * up that code, adding a grid row and an entry to m_codigos; btGravarClick sends the list to
 * GeraBoletos and the resulting titles to visualiza. m_codigos is what counts as the list, since
 * the grid shows a blank row when there are no members. A change to it has to be followed by
 * acompanhaLista, which brings the counter, btGravar and the account combo into line.
 */
#include "bankslips/telas/frmgerarboleto.h"

#include "bankslips/telas/controlesboleto.h"

#include "bankslips/emissaoboleto.h"
#include "bankslips/impressao/saidaboleto.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/consultaf2.h"
#include "core/shell/aguarde.h"
#include "core/shell/aparencia.h"
#include "members/buscasassociado.h"
#include "members/telas/consultasassociado.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
constexpr int AguardeBoletos = 33;
}  // namespace

TFrmGerarBoleto::TFrmGerarBoleto(QWidget *owner) : TFrmAuxPadrao(owner)
{
    auto *layout = IniciaTelaBoleto(this, QStringLiteral("FrmGerarBoleto"), QStringLiteral("Gerar boleto bancário"));
    DefineDicas(Dicas::Processo);

    auto *pnConta = new QGroupBox(corpo);
    auto *lc = new QGridLayout(pnConta);
    cbConta = CriaCombo(pnConta, QStringLiteral("cbConta"));
    edBanco = CampoLeituraBoleto(pnConta, QStringLiteral("edBanco"));
    edAgencia = CampoLeituraBoleto(pnConta, QStringLiteral("edAgencia"));
    edConta = CampoLeituraBoleto(pnConta, QStringLiteral("edConta"));
    LinhaNaGrade(lc, 0, {{"Conta ", cbConta}, {"Banco", edBanco}, {"Agência", edAgencia}, {"Conta", edConta}});
    layout->addWidget(pnConta);

    auto *pnAssociado = new QGroupBox(corpo);
    auto *la = new QHBoxLayout(pnAssociado);
    const CampoAssociadoBoleto associado = CriaCampoAssociadoBoleto(pnAssociado, QStringLiteral("Consulta de associado."));
    edAssociado = associado.contrato;
    btConAssociado = associado.consulta;
    edNomeAssociado = associado.nome;
    btIncluir = BotaoBoleto(pnAssociado, QStringLiteral("Incluir"), QStringLiteral("btIncluir"),
                      QStringLiteral("Incluir associado na lista de impressáo de tíitulo"));
    la->addWidget(CriaRotulo(pnAssociado, QStringLiteral("Associado"), edAssociado, false));
    la->addLayout(associado.linha, 1);
    la->addWidget(btIncluir);
    layout->addWidget(pnAssociado);

    stAssociados = CriaGrade(corpo, QStringLiteral("stAssociados"),
                             {QStringLiteral("Contrato"), QStringLiteral("Associado"), QString()}, {80, 600, 0});
    stAssociados->setZebrado(true);
    // The code column is filled but kept out of sight; generation takes the codes from m_codigos.
    stAssociados->setColumnHidden(Codigo, true);
    stAssociados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stAssociados->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(stAssociados, 1);

    auto *rodape = new QHBoxLayout;
    lbAssociados = new QLabel(QStringLiteral("0"), corpo);
    lbAssociados->setObjectName(QStringLiteral("lbAssociados"));
    rodape->addWidget(new QLabel(QStringLiteral("Associados"), corpo));
    rodape->addWidget(lbAssociados);
    rodape->addStretch();
    layout->addLayout(rodape);

    btGravar->setText(QStringLiteral("Gerar"));
    btGravar->setToolTip(QStringLiteral("Gerar boleto bancário."));
    btCancelar->setToolTip(QStringLiteral("Cancelar emissão de boleto bancário."));
    resize(820, 560);

    visualiza = [](TRLBTitulo &titulo, QWidget *dono) { PreviewModal(titulo, dono); };

    m_contas = CarregaContasBoleto();
    PreencheContasBoleto(cbConta, m_contas);

    connect(cbConta, &QComboBox::currentIndexChanged, this, [this] { cbContaChange(); });
    // The lookup button takes no focus, so clicking it does not make the field emit
    // editingFinished; the check of the contract is therefore called here.
    connect(btConAssociado, &QPushButton::clicked, this, [this] {
        ConsultaF2(F2AssociadoBoleto, edAssociado);
        edAssociadoExit();
    });
    connect(edAssociado, &QLineEdit::editingFinished, this, &TFrmGerarBoleto::edAssociadoExit);
    connect(btIncluir, &QPushButton::clicked, this, &TFrmGerarBoleto::btIncluirClick);
    stAssociados->installEventFilter(this);
    connect(btGravar, &QPushButton::clicked, this, &TFrmGerarBoleto::btGravarClick);
    disconnect(btCancelar, nullptr, this, nullptr);
    connect(btCancelar, &QPushButton::clicked, this, &TFrmGerarBoleto::btCancelarClick);

    // Needs m_codigos and the widgets above in place; it gives the grid its blank row and turns
    // off btIncluir and btGravar.
    reiniciaGrade();
    cbConta->setCurrentIndex(cbConta->count() > 0 ? 0 : -1);
    // Filling a combo normally selects its first item, and that happened before the signal was
    // connected. setCurrentIndex(0) may then change nothing and emit nothing, so the account boxes
    // are filled by this direct call.
    cbContaChange();
}

// m_contas must not be indexed with the combo position: item 0 was filled from m_contas[1].
const TInfoCta &TFrmGerarBoleto::contaAtual() const { return ContaDoItem(m_contas, cbConta->currentIndex()); }

void TFrmGerarBoleto::cbContaChange()
{
    const TInfoCta &c = contaAtual();
    // Shows the first three characters alone: "123-4" appears as "123".
    edBanco->setText(c.cta_banco.left(3));
    edAgencia->setText(c.cta_agencia);
    edConta->setText(c.cta_conta);
}

void TFrmGerarBoleto::reiniciaGrade()
{
    m_codigos.clear();
    // An empty list still has one row of blank cells, so the grid's row count says 1 where
    // quantidade() says 0. Code that needs the number of members has to use quantidade().
    stAssociados->setRowCount(1);
    for (int c = 0; c < Colunas; ++c) stAssociados->setItem(0, c, CelulaGrade(QString()));
    m_codigoDigitado = 0;
    btIncluir->setEnabled(false);
    acompanhaLista();
}

void TFrmGerarBoleto::acompanhaLista()
{
    lbAssociados->setText(QString::number(quantidade()));
    btGravar->setEnabled(quantidade() > 0);
    // The account is locked while members are listed: each was checked against it by
    // PodeListarAssociado, and GeraBoletos receives a single account for the whole list. Removing
    // the last member unlocks it.
    cbConta->setEnabled(quantidade() == 0);
}

void TFrmGerarBoleto::edAssociadoExit()
{
    const QString contrato = edAssociado->text().trimmed();
    // Forgotten before anything is checked, so each early return below leaves no member to
    // include. The method runs whenever editing of the field finishes, also for a contract that
    // was already checked.
    m_codigoDigitado = 0;
    btIncluir->setEnabled(false);
    if (contrato.isEmpty()) {
        edNomeAssociado->clear();
        return;
    }
    const DadosAssociado d = BuscaDadosAssociado(contrato);
    edNomeAssociado->setText(d.achou ? d.campos.value(1) : QString());
    if (!d.achou) {
        AvisaAssociadoNaoEncontrado(edAssociado);
        return;
    }
    // Kept in a local until the member is accepted; a refusal leaves m_codigoDigitado at 0 and
    // btIncluir off.
    qint64 codigo = 0;
    const Desfecho h = AssociadoHabilitadoBoleto(Dm(), contrato, codigo);
    if (!h.ok()) {
        Apresenta(h, this);
        edAssociado->setFocus();
        return;
    }
    m_codigoDigitado = codigo;
    btIncluir->setEnabled(true);
    btIncluir->setFocus();
}

void TFrmGerarBoleto::btIncluirClick()
{
    if (m_codigoDigitado <= 0) return;
    btIncluir->setEnabled(false);
    const QString contrato = edAssociado->text().trimmed();
    // The contracts already in the grid go along, so the check can take them into account. Rows
    // are counted by quantidade(), which leaves out the blank row of an empty list.
    QStringList listados;
    for (int i = 0; i < quantidade(); ++i) listados << stAssociados->item(i, Contrato)->text();
    const Desfecho d = PodeListarAssociado(Dm(), m_codigoDigitado, contrato, contaAtual().cta_codigo, listados);
    if (!d.ok()) {
        Apresenta(d, this);
        // A refusal keeps m_codigoDigitado, so the same member can be tried again, for instance
        // after another account is chosen while the list is still empty.
        btIncluir->setEnabled(true);
        edAssociado->setFocus();
        return;
    }
    // Taken before m_codigos grows. With two members listed it is 2, the grid goes to three rows
    // and the new member fills row 2; with none it is 0 and the blank row is overwritten.
    const int linha = quantidade();
    stAssociados->setRowCount(linha + 1);
    stAssociados->setItem(linha, Contrato, CelulaGrade(contrato));
    stAssociados->setItem(linha, Associado, CelulaGrade(edNomeAssociado->text()));
    stAssociados->setItem(linha, Codigo, CelulaGrade(QString::number(m_codigoDigitado)));
    // Entry i of m_codigos belongs to grid row i. excluiAssociado removes by that index and
    // btGravarClick pairs codes with contracts by it, so both must be appended together.
    m_codigos << m_codigoDigitado;
    m_codigoDigitado = 0;
    edAssociado->clear();
    edNomeAssociado->clear();
    acompanhaLista();
    edAssociado->setFocus();
}

bool TFrmGerarBoleto::eventFilter(QObject *alvo, QEvent *e)
{
    // Delete is caught before the grid sees it, and returning true keeps it from going further.
    if (alvo == stAssociados && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(e)->key() == Qt::Key_Delete) {
        excluiAssociado();
        return true;
    }
    return TFrmAuxPadrao::eventFilter(alvo, e);
}

void TFrmGerarBoleto::excluiAssociado()
{
    if (quantidade() == 0) {
        Mensagem(QStringLiteral("Não existe associado na sua lista para excluir."), MsgInformacao);
        return;
    }
    const int linha = stAssociados->currentRow();
    // currentRow is -1 when no cell is current; the upper limit is the member count, not the
    // grid's row count.
    if (linha < 0 || linha >= quantidade()) return;
    if (!Pergunta(QStringLiteral("Excluir esse associado da lista ?"))) return;
    m_codigos.removeAt(linha);
    // m_codigos is already one shorter here. If that emptied it, the row is cleared instead of
    // removed, which keeps the blank row that reiniciaGrade also sets up.
    if (m_codigos.isEmpty())
        LimpaPrimeiraLinhaGrid(stAssociados);
    else
        stAssociados->removeRow(linha);
    acompanhaLista();
}

void TFrmGerarBoleto::btGravarClick()
{
    if (quantidade() == 0) {
        Mensagem(SemAssociadosBoleto, MsgInformacao);
        edAssociado->setFocus();
        return;
    }
    PedidoBoleto p;
    p.conta = contaAtual();
    p.associados = m_codigos;
    // Contracts come from the grid and codes from m_codigos, both in row order, so position i
    // means the same member in the two lists.
    for (int i = 0; i < quantidade(); ++i) p.contratos << stAssociados->item(i, Contrato)->text();
    p.hoje = QDate::currentDate();
    TRLBTitulo titulo;
    Desfecho d;
    // btGravar is enabled again when this returns. After an error that lets the user retry with
    // the list intact; after success reiniciaGrade turns it off through acompanhaLista.
    AguardandoBoleto(btGravar, AguardeBoletos, [&] { d = GeraBoletos(Dm(), p, titulo); });
    if (!d.ok()) {
        Apresenta(d, this);
        return;
    }
    // No preview of an empty run: the message says nothing was printed.
    if (!titulo.Records().empty()) visualiza(titulo, this);
    Apresenta(d, this);
    // Starts a new list, which also frees the account combo.
    reiniciaGrade();
}

void TFrmGerarBoleto::btCancelarClick()
{
    // Asks just when there is a list to lose; an empty one closes at once.
    if (quantidade() > 0 && !Pergunta(QStringLiteral("Deseja cancelar a geração do boleto bancário ?"))) return;
    reject();
}

}  // namespace velkor
