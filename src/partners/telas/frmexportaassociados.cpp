/*
 * Common base of the screens that gather members in a list and write them to files. A contract
 * confirmed in the lookup enables "Incluir", which reads the member and puts it in m_lista; the
 * grid is then redrawn from that list, which is the real data. "Gerar" runs the virtual confere,
 * asks the folder and calls the derived gera. m_gravada links these steps: a successful gera sets
 * it, a change to the list clears it, and leaving without a question depends on it.
 */
#include "partners/telas/frmexportaassociados.h"

#include "core/base/mensagem.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/aguarde.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

TFrmExportaAssociados::TFrmExportaAssociados(QWidget *owner, const QString &titulo, const QString &perguntaExclusao)
    : TFrmAuxPadrao(owner), m_perguntaExclusao(perguntaExclusao)
{
    setWindowTitle(QStringLiteral("Velkor - Gerenciamento para planos de assistência familiar"));
    resize(760, 560);
    m_layout = new QVBoxLayout(corpo);
    lbTitulo = new QLabel(titulo, corpo);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    m_layout->addWidget(lbTitulo);
    lbAndamento = new QLabel(QStringLiteral("Andamento da exportação"), corpo);
    lbAndamento->setObjectName(QStringLiteral("lbAndamento"));
    m_layout->addWidget(lbAndamento);
    pbAndamento = new QProgressBar(corpo);
    pbAndamento->setObjectName(QStringLiteral("pbAndamento"));
    pbAndamento->setValue(0);
    m_layout->addWidget(pbAndamento);

    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Associado"), corpo));
    edAssociado = new TCampoConsulta(corpo, QStringLiteral("edAssociado"), QStringLiteral("Associado"), 8);
    edAssociado->btConsulta->setToolTip(QStringLiteral("Consulta associado."));
    linha->addWidget(edAssociado, 1);
    btIncluir = new QPushButton(QStringLiteral("Incluir"), corpo);
    btIncluir->setObjectName(QStringLiteral("btIncluir"));
    btIncluir->setEnabled(false);
    linha->addWidget(btIncluir);
    m_layout->addLayout(linha);

    grdAssociados = new TZNStg(corpo);
    grdAssociados->setObjectName(QStringLiteral("grdAssociados"));
    grdAssociados->setColumnCount(3);
    grdAssociados->setHorizontalHeaderLabels({QStringLiteral("Matricula"), QStringLiteral("Nome"), QStringLiteral("CPF")});
    grdAssociados->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAssociados->setSelectionMode(QAbstractItemView::SingleSelection);
    grdAssociados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAssociados->verticalHeader()->setVisible(false);
    m_layout->addWidget(grdAssociados, 1);

    btGravar->setText(QStringLiteral("Gerar"));
    btCancelar->setText(QStringLiteral("Sair"));
    // Starts from the folder given, which btGerarClick takes from sDestino. A cancelled dialog
    // returns an empty text.
    escolhePasta = [](QWidget *dono, const QString &inicio) {
        return QFileDialog::getExistingDirectory(dono, QStringLiteral("Selecionar diretório"), inicio);
    };

    // The lookup's signal, not a button, decides whether "Incluir" can be used.
    connect(edAssociado, &TCampoConsulta::conferido, this, [this] { edAssociadoExit(); });
    connect(btIncluir, &QPushButton::clicked, this, &TFrmExportaAssociados::btIncluirClick);
    connect(btGravar, &QPushButton::clicked, this, &TFrmExportaAssociados::btGerarClick);
    connect(btCancelar, &QPushButton::clicked, this, &TFrmExportaAssociados::btSairClick);
}

void TFrmExportaAssociados::edAssociadoExit()
{
    // A code without a description was not found, so there is nothing to include.
    const bool achou = !edAssociado->edDescricao->text().isEmpty();
    btIncluir->setEnabled(achou);
    if (achou) btIncluir->setFocus();
}

// Does not redraw the grid: whoever calls it runs mostraLista() afterwards, so many members can be
// added with a single redraw. With avisaRepetido false a refusal is silent and shows only in the
// result.
bool TFrmExportaAssociados::inclui(const AssociadoExportacao &a, bool avisaRepetido)
{
    const Desfecho d = m_lista.inclui(a);
    if (!d.ok() && avisaRepetido) Apresenta(d, this);
    if (d.ok()) m_gravada = false;
    return d.ok();
}

void TFrmExportaAssociados::btIncluirClick()
{
    const qint64 contrato = edAssociado->codigo();
    // Checked before reading the member, so a contract already listed costs no query.
    if (m_lista.temContrato(contrato)) {
        Apresenta(Desfecho::recusado(AssociadoJaListado), this);
    } else {
        AssociadoExportacao a;
        const Desfecho d = AssociadoParaExportacao(Dm(), contrato, a);
        if (d.ok())
            inclui(a, true);
        else
            Apresenta(d, this);
        mostraLista();
    }
    // Done after success and refusal alike: the field is ready for the next contract, and
    // "Incluir" waits for a new lookup.
    edAssociado->limpa();
    btIncluir->setEnabled(false);
    edAssociado->edCodigo->setFocus();
}

void TFrmExportaAssociados::mostraLista()
{
    // Rows are written in list order, which lets excluiLinhaAtual use the grid's row as the
    // position in m_lista.
    const QList<AssociadoExportacao> &linhas = m_lista.linhas();
    grdAssociados->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        grdAssociados->setItem(i, 0, new QTableWidgetItem(QString::number(linhas[i].codigo)));
        grdAssociados->setItem(i, 1, new QTableWidgetItem(linhas[i].nome));
        grdAssociados->setItem(i, 2, new QTableWidgetItem(linhas[i].cpf));
    }
}

void TFrmExportaAssociados::excluiLinhaAtual()
{
    const int linha = grdAssociados->currentRow();
    // The current row is -1 when none is picked; this returns before the question is asked.
    if (linha < 0 || linha >= m_lista.tamanho()) return;
    if (!Pergunta(m_perguntaExclusao, QStringLiteral("Confirmação"))) return;
    m_lista.remove(linha);
    // The files written earlier no longer match the list, so leaving has to ask again.
    m_gravada = false;
    mostraLista();
}

Desfecho TFrmExportaAssociados::confere() const
{
    // Derived screens may replace this check; an override then answers for the empty list too, as
    // the base's test is not run besides it.
    return m_lista.tamanho() == 0 ? Desfecho::recusado(ListaExportacaoVazia) : Desfecho::feito();
}

void TFrmExportaAssociados::btGerarClick()
{
    const Desfecho d = confere();
    if (!d.ok()) {
        Apresenta(d, this);
        // The focus moves only when members are missing; other refusals leave it where it was.
        if (m_lista.tamanho() == 0) edAssociado->edCodigo->setFocus();
        return;
    }
    // Kept disabled until the export returns, so that a second click cannot start another one in
    // the middle of it.
    btGravar->setEnabled(false);
    const QString pasta = escolhePasta(this, sDestino);
    if (!pasta.isEmpty()) sDestino = pasta;
    // A gera that returns false leaves m_gravada as it was.
    if (!sDestino.isEmpty() && gera(sDestino)) m_gravada = true;
    btGravar->setEnabled(true);
}

void TFrmExportaAssociados::btSairClick()
{
    // Once written, leaving loses nothing.
    if (m_gravada || Pergunta(QStringLiteral("Se sair perderá todos os associados escolhidos até agora, confirma ?")))
        reject();
}

Progresso TFrmExportaAssociados::progressoNaBarra()
{
    Progresso p;
    p.passo = [this](const QString &, int pos, int max) {
        // Painted once a percent: a list of every member repaints a hundred times.
        const int antes = pbAndamento->maximum() > 0 ? pbAndamento->value() * 100 / pbAndamento->maximum() : -1;
        // The old percentage is taken before this, while value and maximum still belong together.
        // The maximum goes first because QProgressBar ignores a value outside its range.
        pbAndamento->setMaximum(max);
        pbAndamento->setValue(pos);
        // With max 400, going from 3 to 4 passes from 0 to 1 percent and paints, while 4 to 5
        // stays at 1 and does not. A max of 0 skips the division.
        if (max > 0 && pos * 100 / max != antes) DeixaPintar();
    };
    return p;
}

bool TFrmExportaAssociados::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    // Delete counts as handled when the grid has it, even if no row is removed; other keys go on
    // to the base form.
    if (alvo == grdAssociados && e->key() == Qt::Key_Delete) {
        excluiLinhaAtual();
        return true;
    }
    return TFrmAuxPadrao::FormKeyDown(alvo, e);
}

}  // namespace velkor
