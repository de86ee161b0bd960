/*
 * Lets the user compose a filter one element at a time, the focus going from the field list to the
 * condition list, the content edit and the operator list. Each of the first three steps hands its
 * choice to m_filtro, which takes it or returns a message; a taken step redraws the readable text
 * and moves on. The session is not touched until OK, when m_filtro confirms the expression and its
 * result replaces FiltroAdicional. Showing the dialog empties the filter, so a session filter set
 * earlier is not loaded for editing.
 */
#include "core/forms/frmfiltro.h"

#include "core/shell/aparencia.h"
#include "core/shell/teclado.h"
#include "core/base/mensagem.h"
#include "core/base/textos.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
// Adding conteudo to the layout reparents it to the box, so the box owns it whatever parent it was
// created with.
QGroupBox *grupo(const QString &titulo, QWidget *conteudo, QWidget *pai)
{
    auto *g = new QGroupBox(titulo, pai);
    auto *l = new QVBoxLayout(g);
    l->addWidget(conteudo);
    return g;
}
}  // namespace

TFrmFiltro::TFrmFiltro(QWidget *owner) : TDialogoPadrao(owner)
{
    setObjectName(QStringLiteral("FrmFiltro"));
    resize(733, 516);
    auto *layout = new QVBoxLayout(corpo);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *pnImagem = new QWidget(this);
    pnImagem->setAutoFillBackground(true);
    auto *topo = new QHBoxLayout(pnImagem);
    auto *Label8 = new QLabel(QStringLiteral("Filtro personalizado"), pnImagem);
    topo->addWidget(Label8);
    layout->addWidget(pnImagem);

    LbCampo = new QListWidget(this);
    for (const auto &c : CamposFiltro()) LbCampo->addItem(c.rotulo);
    LbCondicao = new QListWidget(this);
    LbCondicao->addItems(CondicoesFiltro());
    EdConteudo = new QLineEdit(this);
    LbOperador = new QListWidget(this);
    LbOperador->addItems(OperadoresFiltro());
    MmMostra = new QPlainTextEdit(this);
    MmMostra->setReadOnly(true);
    auto *conteudo = new QWidget(this);
    auto *lc = new QVBoxLayout(conteudo);
    lc->addWidget(EdConteudo);
    lc->addWidget(new QLabel(QStringLiteral("Pressione ENTER para confirmar o conteúdo"), conteudo));
    lc->addStretch(1);

    auto *grade = new QGridLayout;
    grade->addWidget(grupo(QStringLiteral("Campo"), LbCampo, this), 0, 0);
    grade->addWidget(grupo(QStringLiteral("Condição"), LbCondicao, this), 0, 1);
    grade->addWidget(grupo(QStringLiteral("Conteúdo"), conteudo, this), 0, 2);
    grade->addWidget(grupo(QStringLiteral("Operador"), LbOperador, this), 0, 3);
    grade->addWidget(grupo(QStringLiteral("Filtro"), MmMostra, this), 1, 0, 1, 4);
    layout->addLayout(grade, 1);

    btGravar = AdicionaBotao(QStringLiteral("OK"), {}, QStringLiteral("Confirmar filtro."));
    btLimpar = AdicionaBotao(QStringLiteral("Limpar"), {}, QStringLiteral("Limpar filtro selecionado."));
    btSair = AdicionaBotao(QStringLiteral("Sair"), {}, QStringLiteral("Sair do filtro personalizado."));
    DefineTeclas(nullptr, btSair, false);

    connect(LbCampo, &QListWidget::itemDoubleClicked, this, &TFrmFiltro::LbCampoDblClick);
    connect(LbCondicao, &QListWidget::itemDoubleClicked, this, &TFrmFiltro::LbCondicaoDblClick);
    connect(LbOperador, &QListWidget::itemDoubleClicked, this, &TFrmFiltro::LbOperadorDblClick);
    connect(btGravar, &QPushButton::clicked, this, &TFrmFiltro::btGravarClick);
    connect(btLimpar, &QPushButton::clicked, this, &TFrmFiltro::btLimparClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);

    // btLimparClick does not touch this list's row, so the row set here is the one Enter takes
    // when the dialog first shows.
    LbCampo->setCurrentRow(0);
    setWindowTitle(constantes::TituloSistema);
    FormataPainelTopo(pnImagem, Label8);
}

void TFrmFiltro::showEvent(QShowEvent *e)
{
    TDialogoPadrao::showEvent(e);
    btLimparClick();
}

// Enter runs the step of the control it was pressed in, and anywhere else moves on; other keys are
// left to the base.
bool TFrmFiltro::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (!TeclaEnter(e)) return TDialogoPadrao::FormKeyDown(alvo, e);
    if (alvo == LbCampo)
        LbCampoDblClick();
    else if (alvo == LbCondicao)
        LbCondicaoDblClick();
    else if (alvo == EdConteudo)
        EdConteudoEnter();
    else if (alvo == LbOperador)
        LbOperadorEnter();
    else
        ProximoControle(this, alvo);
    return true;
}

void TFrmFiltro::mostra() { MmMostra->setPlainText(m_filtro.textoLegivel()); }

void TFrmFiltro::LbCampoDblClick()
{
    if (const QString m = m_filtro.escolheCampo(LbCampo->currentRow()); !m.isEmpty()) {
        Mensagem(m, MsgInformacao);
        return;
    }
    mostra();
    // This drops the highlight but keeps the current row, so Enter pressed here again offers the
    // same field.
    LbCampo->clearSelection();
    LbCondicao->setCurrentRow(0);
    LbCondicao->setFocus();
}

void TFrmFiltro::LbCondicaoDblClick()
{
    if (const QString m = m_filtro.escolheCondicao(LbCondicao->currentRow()); !m.isEmpty()) {
        Mensagem(m, MsgInformacao);
        return;
    }
    mostra();
    LbCondicao->clearSelection();
    EdConteudo->setFocus();
}

void TFrmFiltro::EdConteudoEnter()
{
    // A refused content stays in the edit to be corrected; it is cleared only once taken.
    if (const QString m = m_filtro.informaConteudo(EmMaiusculas(EdConteudo->text())); !m.isEmpty()) {
        Mensagem(m, MsgInformacao);
        return;
    }
    mostra();
    EdConteudo->clear();
    // Row 0 is "Fim ", the operator confirma requires, so a filter of one element can be confirmed
    // at once.
    LbOperador->setCurrentRow(0);
    LbOperador->setFocus();
}

void TFrmFiltro::LbOperadorDblClick()
{
    const int i = LbOperador->currentRow();
    m_filtro.escolheOperador(i);
    mostra();
    if (i == 1) LbCampo->setFocus();
}

void TFrmFiltro::LbOperadorEnter()
{
    // "Fim " adds no operator to the expression: it is just noted as the selection and the focus
    // goes to OK. Another row, such as 3 for "(", is added first and the focus returns to the
    // fields.
    if (LbOperador->currentRow() == 0) {
        m_filtro.defineOperadorSelecionado(0);
        btGravar->setFocus();
        return;
    }
    LbOperadorDblClick();
    LbCampo->setFocus();
}

void TFrmFiltro::btGravarClick()
{
    // The row showing now replaces the selection noted earlier, because confirma judges that
    // selection and the row may have changed without a double click.
    m_filtro.defineOperadorSelecionado(LbOperador->currentRow());
    if (const QString m = m_filtro.confirma(); !m.isEmpty()) {
        Mensagem(m, MsgInformacao);
        return;
    }
    bConfirmou = true;
    sessao().FiltroAdicional = m_filtro.resultado();
    accept();
}

void TFrmFiltro::btLimparClick()
{
    m_filtro.limpa();
    mostra();
    LbCondicao->setCurrentRow(-1);
    // With no operator row current, OK is refused until an element has been completed and "Fim "
    // is selected.
    LbOperador->setCurrentRow(-1);
    LbCampo->setFocus();
}

}  // namespace velkor
