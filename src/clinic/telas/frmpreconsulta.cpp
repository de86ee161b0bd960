/*
 * Asks the configured pre-consultation questions in a two-column grid and saves the answers for
 * the patient of one booking. `AbrePreConsultaDaAgenda` first checks that the booking allows it,
 * then opens the dialog modally; the constructor looks up the patient and `montaGrade` lays out
 * one row per question. Enter walks down the answers to the save button, and `btGravarClick`
 * collects the two columns as parallel lists. The dialog is accepted once the save succeeds.
 */
#include "clinic/telas/frmpreconsulta.h"

#include "clinic/prontuario.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/shell/aparencia.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velkor {

TFrmPreConsulta::TFrmPreConsulta(QWidget *owner, qint64 agmCodigo) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmPreConsulta"));
    setWindowTitle(constantes::TituloSistema);
    m_paciente = clinica::PacienteDoAgendamento(Dm(), agmCodigo);
    auto *painel = CriaPainelTitulo(corpo, m_paciente.nome);
    stPreConsulta = new TZNStg(corpo);
    stPreConsulta->setObjectName(QStringLiteral("stPreConsulta"));
    stPreConsulta->setZebrado(true);
    stPreConsulta->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
    btGravar->setToolTip(QStringLiteral("Confirmar dados da pré consulta."));
    btCancelar->setToolTip(QStringLiteral("Cancelar dados da pré consulta."));
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(painel);
    layout->addWidget(stPreConsulta, 1);
    montaGrade();
    resize(460, 360);
    connect(btGravar, &QPushButton::clicked, this, &TFrmPreConsulta::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmPreConsulta::montaGrade()
{
    // `clear` drops the header captions along with the cells, so they are set again after it.
    stPreConsulta->clear();
    stPreConsulta->setColumnCount(2);
    stPreConsulta->setHorizontalHeaderLabels({QStringLiteral("Pergunta"), QStringLiteral("Resposta")});
    stPreConsulta->larguraMinima(0, 150);
    stPreConsulta->larguraMinima(1, 250);
    stPreConsulta->horizontalHeader()->setStretchLastSection(true);
    const QStringList perguntas = clinica::PerguntasPreConsulta(sessao().InfoCfg.Cfg_PreConsulta);
    iQtdeCarac = 0;
    // Questions of 10, 25 and 18 characters leave 25 here; with none it stays 0.
    for (const QString &p : perguntas) iQtdeCarac = std::max(iQtdeCarac, int(p.size()));
    // With no questions configured one row remains, without any items in it; `btGravarClick` has
    // to cope with those null cells.
    stPreConsulta->setRowCount(std::max(1, int(perguntas.size())));
    for (int i = 0; i < int(perguntas.size()); ++i) {
        auto *pergunta = new QTableWidgetItem(perguntas[i]);
        pergunta->setFlags(pergunta->flags() & ~Qt::ItemIsEditable);  // only the answer is typed
        stPreConsulta->setItem(i, 0, pergunta);
        stPreConsulta->setItem(i, 1, new QTableWidgetItem());
    }
    // Starts on the first answer, since column 0 can't be edited.
    stPreConsulta->setCurrentCell(0, 1);
}

void TFrmPreConsulta::btGravarClick()
{
    QStringList perguntas, respostas;
    for (int i = 0; i < stPreConsulta->rowCount(); ++i) {
        const QTableWidgetItem *p = stPreConsulta->item(i, 0), *r = stPreConsulta->item(i, 1);
        // `item` gives null for a cell that was never filled. An empty text goes in its place, so
        // both lists keep one entry per row and question and answer stay paired.
        perguntas << (p ? p->text() : QString());
        respostas << (r ? r->text() : QString());
    }
    // Off while the save runs, and on again before a refusal is shown, so the user can try once
    // more.
    btGravar->setEnabled(false);
    const Desfecho d = clinica::GravaPreConsulta(Dm(), m_paciente, clinica::LinhasPreConsulta(perguntas, respostas));
    btGravar->setEnabled(true);
    if (!d.ok()) {
        Mensagem(d.texto, d.caixa);
        // The dialog stays open with the answers as typed.
        return;
    }
    accept();
}

void TFrmPreConsulta::showEvent(QShowEvent *e)
{
    TFrmAuxPadrao::showEvent(e);
    stPreConsulta->setFocus();
}

bool TFrmPreConsulta::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    // The grid takes its own keys; Enter walks down the answers.
    if (alvo != stPreConsulta && !stPreConsulta->isAncestorOf(alvo)) return TFrmAuxPadrao::FormKeyDown(alvo, e);
    // False leaves the other keys to the grid, so typing and the arrows work as usual.
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    if (alvo != stPreConsulta) stPreConsulta->setFocus();  // leaving the cell editor commits it
    const int linha = stPreConsulta->currentRow();
    // With four questions, Enter on row 2 goes to row 3, and Enter on row 3 goes to the save
    // button. The column is kept.
    if (linha + 1 < stPreConsulta->rowCount()) stPreConsulta->setCurrentCell(linha + 1, stPreConsulta->currentColumn());
    else btGravar->setFocus();
    return true;
}

void AbrePreConsultaDaAgenda(QWidget *agenda, const QString &agmCodigo, const QString &situacao,
                             const QString &cadastro)
{
    const Desfecho d = clinica::PodeAbrirPreConsulta(sessao().InfoCfg.Cfg_PreConsulta, agmCodigo, situacao, cadastro);
    if (!d.ok()) {
        // A refusal may come without a text; then nothing opens and nothing is shown.
        if (!d.texto.isEmpty()) Mensagem(d.texto, d.caixa);
        return;
    }
    const clinica::PacienteAgendado p = clinica::PacienteDoAgendamento(Dm(), agmCodigo.toLongLong());
    clinica::BuscaProntuario(Dm(), p.pesCodigo, p.depCodigo, p.nome);
    // The dialog takes just the booking's code and looks the patient up itself; `p` serves the
    // record lookup above.
    TFrmPreConsulta tela(agenda, agmCodigo.toLongLong());
    tela.exec();
}

}  // namespace velkor
