/*
 * Shows one doctor's patients for one day in a grid and hands the selected one to the medical
 * record screen. CarregaLista reads the queue into m_fila and draws it so that grid row r stands
 * for m_fila.linhas[r]; AtualizaTempos and btProntuarioClick both look rows up by that match. A
 * timer calls AtualizaTempos, which rewrites the clock label and the waiting column from m_fila
 * alone. The constructor builds the widgets, wires the signals and then makes the first load.
 */
#include "clinic/telas/frmatendimentoclinica.h"

#include "clinic/agendamento.h"
#include "clinic/prontuario.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/base/textos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/abreformulario.h"
#include "core/shell/acoesmenu.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace velkor {

namespace {

// Column positions, with CfColunas last as their count. The header labels, the widths in larguras
// and the texts in CarregaLista are plain lists in this same order, so a new column has to be
// added at the same place in all of them.
enum ColunaFila { CfOrdem, CfChegada, CfEspera, CfPaciente, CfProcedimento, CfTipo, CfStatus, CfColunas };

// The same two colours as the style sheets of lbAguardando and lbAtendidos, so the footer totals
// serve as the legend of the rows.
const QColor VerdeFila(0, 128, 0), MarromFila(128, 0, 0);

}  // namespace

TFrmAtendimentoClinica::TFrmAtendimentoClinica(QWidget *owner) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmAtendimentoClinica"));
    setWindowTitle(QStringLiteral("Atendimento"));
    btGravar->setText(QStringLiteral("Prontuário"));
    btGravar->setToolTip(QStringLiteral("Abrir prontuário do paciente selecionado."));
    btCancelar->setText(QStringLiteral("Sair"));
    btCancelar->setToolTip(QStringLiteral("Sair do atendimento."));

    edData = new TData(corpo);
    edData->setObjectName(QStringLiteral("edData"));
    edData->setText(formataData(TData::Hoje()));
    cbMedico = new TZNCombo(corpo);
    cbMedico->setObjectName(QStringLiteral("cbMedico"));
    const int usuario = sessao().InfoUsuario.Usr_Codigo;
    // The list depends on the logged-in user. Names go to the combo and codes to Vetor in the same
    // pass, so index i means the same doctor in both; medicoSelecionado relies on it.
    const QList<ItemAgenda> medicos = MedicosAtendimento(Dm(), usuario);
    for (const ItemAgenda &m : medicos) {
        cbMedico->addItem(m.nome);
        cbMedico->Vetor << QString::number(m.codigo);
    }
    // An empty list would read as a day without patients.
    if (medicos.isEmpty() && AlcanceAgendaUsuario(Dm(), usuario) == AlcanceAgenda::Propria)
        Mensagem(SemAtendimentoProprio, MsgInformacao);
    lbDataHora = new QLabel(corpo);
    lbDiaSemana = new QLabel(DiaSemana(TData::Hoje()), corpo);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Data:"), corpo));
    topo->addWidget(edData);
    topo->addWidget(new QLabel(QStringLiteral("Médico:"), corpo));
    topo->addWidget(cbMedico, 1);
    topo->addWidget(lbDataHora);
    topo->addWidget(lbDiaSemana);

    stLista = new TZNStg(corpo);
    stLista->setObjectName(QStringLiteral("stLista"));
    stLista->setZebrado(true);
    stLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    stLista->setSelectionMode(QAbstractItemView::SingleSelection);
    stLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stLista->verticalHeader()->hide();
    stLista->verticalHeader()->setDefaultSectionSize(24);
    stLista->setColumnCount(CfColunas);
    stLista->setHorizontalHeaderLabels({QStringLiteral("Ordem"), QStringLiteral("Chegada"), QStringLiteral("Aguardando a "),
                                        QStringLiteral("Paciente"), QStringLiteral("Procedimento"), QStringLiteral("Tipo"),
                                        QStringLiteral("Status")});
    const int larguras[CfColunas] = {46, 77, 77, 280, 150, 100, 100};
    for (int c = 0; c < CfColunas; ++c) stLista->setColumnWidth(c, larguras[c]);

    lbAguardando = new QLabel(corpo);
    lbAguardando->setObjectName(QStringLiteral("lbAguardando"));
    lbAtendidos = new QLabel(corpo);
    lbAtendidos->setObjectName(QStringLiteral("lbAtendidos"));
    lbAguardando->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0)"));
    lbAtendidos->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0)"));
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lbAguardando);
    rodape->addWidget(lbAtendidos);
    rodape->addStretch();

    auto *layout = new QVBoxLayout(corpo);
    layout->addLayout(topo);
    layout->addWidget(stLista, 1);
    layout->addLayout(rodape);

    tmLista = new QTimer(this);
    tmLista->setInterval(1000);
    connect(tmLista, &QTimer::timeout, this, [this] { AtualizaTempos(QTime::currentTime()); });
    // editingFinished also fires when the user merely leaves the field or presses Enter, so the
    // text is compared with the last one seen to spare a needless read of the queue.
    connect(edData, &QLineEdit::editingFinished, this, [this] {
        if (edData->texto() != edData->OldValue) CarregaLista();
        edData->OldValue = edData->texto();
    });
    // The zero-delay timer runs the load from the event loop, after the combo's own Change
    // handling has returned.
    connect(cbMedico, &TZNCombo::Change, this, [this] { QTimer::singleShot(0, this, &TFrmAtendimentoClinica::CarregaLista); });
    connect(btGravar, &QPushButton::clicked, this, &TFrmAtendimentoClinica::btProntuarioClick);
    connect(stLista, &QTableWidget::cellDoubleClicked, this, &TFrmAtendimentoClinica::btProntuarioClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The starting date counts as already seen, so leaving the field untouched does not load
    // again.
    edData->OldValue = edData->texto();
    CarregaLista();
    // With an empty queue CarregaLista returns before it reaches the clock label; this call fills
    // it in that case too.
    AtualizaTempos(QTime::currentTime());
}

int TFrmAtendimentoClinica::medicoSelecionado() const
{
    // An empty combo has index -1 and gives 0, which CarregaLista takes as no doctor chosen.
    const int i = cbMedico->currentIndex();
    return i >= 0 && i < cbMedico->Vetor.size() ? cbMedico->Vetor.at(i).toInt() : 0;
}

void TFrmAtendimentoClinica::CarregaLista()
{
    // A day the field refuses is no day: the list stays until it is mended.
    if (!ConfereValor(edData)) return;
    const int medico = medicoSelecionado();
    // Without a doctor there is no day to read: the empty texts.
    m_fila = medico ? CarregaFila(Dm(), edData->data(), medico) : FilaAtendimento();
    stLista->clearContents();
    // An empty day still gets one blank row. That row has no entry in m_fila, and the range test
    // in btProntuarioClick is what turns a double click on it away.
    stLista->setRowCount(std::max(1, int(m_fila.linhas.size())));
    for (int r = 0; r < m_fila.linhas.size(); ++r) {
        const LinhaFila &l = m_fila.linhas.at(r);
        const QString status = TextoStatusFila(l);
        // The waiting text is left empty here because it depends on the current time;
        // AtualizaTempos fills it at the end of the load. The order is the position in the queue
        // counted from 1.
        const QString textos[CfColunas] = {QString::number(r + 1), l.chegada, {}, l.paciente, l.procedimento,
                                           TextoTipoFila(l), status};
        for (int c = 0; c < CfColunas; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            // Rows in other states keep the grid's default text colour.
            if (l.status == situacaoagenda::Aguardando) item->setForeground(VerdeFila);
            if (l.status == situacaoagenda::Finalizado) item->setForeground(MarromFila);
            // The grid owns the item from here on, and clearContents deletes it at the next load.
            stLista->setItem(r, c, item);
        }
    }
    lbAguardando->setText(TextoAguardando(m_fila));
    lbAtendidos->setText(TextoAtendidos(m_fila));
    btGravar->setEnabled(!m_fila.linhas.isEmpty() && AcaoDisponivel(TelaProntuario));
    // Without rows there is no waiting time to age and nothing to select. Returning here also
    // keeps m_fila.foco from being used on an empty queue.
    if (m_fila.linhas.isEmpty()) {
        tmLista->stop();
        return;
    }
    tmLista->start();
    stLista->selectRow(m_fila.foco);
    AtualizaTempos(QTime::currentTime());
}

void TFrmAtendimentoClinica::AtualizaTempos(const QTime &agora)
{
    lbDataHora->setText(formataData(TData::Hoje()) + QStringLiteral(" - ") + agora.toString(QStringLiteral("HH:mm")));
    for (int r = 0; r < m_fila.linhas.size(); ++r)
        if (QTableWidgetItem *item = stLista->item(r, CfEspera)) item->setText(TempoEspera(m_fila.linhas.at(r), agora));
}

void TFrmAtendimentoClinica::btProntuarioClick()
{
    const int r = stLista->currentRow();
    // The button is already disabled in these cases, but a double click on the grid arrives here
    // without passing through it, so row and permission are tested again.
    if (r < 0 || r >= m_fila.linhas.size() || !AcaoDisponivel(TelaProntuario)) return;
    // A copy rather than a reference, since any CarregaLista replaces m_fila and its rows.
    const LinhaFila l = m_fila.linhas.at(r);
    clinica::BuscaProntuario(Dm(), l.associado, l.dependente, l.paciente);
    // The booking may be finished or reopened from the record: the list is read again after it.
    ExecutaAcao(TelaProntuario, this,
                QVariantMap{{QStringLiteral("paciente"), l.paciente},
                            {QStringLiteral("agendamento"), l.agendamento},
                            {QStringLiteral("especialidade"), 0},
                            {QStringLiteral("medico"), medicoSelecionado()},
                            {QStringLiteral("dependente"), l.dependente},
                            {QStringLiteral("associado"), l.associado}});
    // The reload selects the row named by the new m_fila.foco, which need not be the patient just
    // seen.
    CarregaLista();
}

void TFrmAtendimentoClinica::showEvent(QShowEvent *e)
{
    TFrmAuxPadrao::showEvent(e);
    DimensionaPelaJanelaPrincipal(this);
}

}  // namespace velkor
