/*
 * Finds bookings by patient name and status, lists them in a grid and cancels the one on the
 * current row. A search refills the grid and m_codigos together, so a grid row and the list entry
 * with the same index are the same booking. The cancel depends on that pairing to get its booking
 * code, then searches again so the list shows what the database now holds. The dialog is shown
 * through a replaceable function kept here, which runs it modally by default.
 */
#include "clinic/telas/frmagpesqpaciente.h"

#include "clinic/pesquisapaciente.h"
#include "clinic/diaagenda.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/shell/aguarde.h"
#include "core/shell/aparencia.h"
#include "core/base/textos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace velkor {

namespace {
const QString Titulo = QStringLiteral("Consulta agendamento por paciente");

// Holds the one function that shows the dialog. It is a local static built on the first call, so
// it is ready even if another file's static initialiser asks for it. The reference returned lets
// the setter below replace it in place.
ExibePesquisa &exibicaoPesquisa()
{
    static ExibePesquisa e = [](TFrmAgPesqPaciente &f) { f.exec(); };
    return e;
}
}  // namespace

void DefineExibicaoPesquisaPaciente(ExibePesquisa exibe)
{
    // An empty function puts the modal default back, so the stored one can always be called;
    // calling an empty std::function would throw.
    exibicaoPesquisa() = exibe ? std::move(exibe) : [](TFrmAgPesqPaciente &f) { f.exec(); };
}

void ExibePesquisaPaciente(TFrmAgPesqPaciente &pesquisa) { exibicaoPesquisa()(pesquisa); }

TFrmAgPesqPaciente::TFrmAgPesqPaciente(QWidget *owner) : TDialogoPadrao(owner)
{
    setObjectName(QStringLiteral("FrmAgPesqPaciente"));
    setWindowTitle(constantes::TituloAplicacao);
    resize(820, 480);
    auto *raiz = new QVBoxLayout(corpo);
    raiz->addWidget(CriaPainelTitulo(corpo, Titulo));
    auto *filtro = new QWidget(corpo);
    auto *g = new QGridLayout(filtro);
    edNome = CriaEdit(filtro, QStringLiteral("edNome"), 100, true);
    // The order of these texts matters: the search casts the combo's index straight to
    // FiltroStatusPaciente, so a text added or moved here must match that enum.
    cbStatus = CriaCombo(filtro, QStringLiteral("cbStatus"),
                         {QStringLiteral("TODOS"), QStringLiteral("PENDENTE"), QStringLiteral("FINALIZADO")});
    cbStatus->setCurrentIndex(1);
    btBuscar = CriaBotao(filtro, QStringLiteral("btBuscar"), QStringLiteral("Buscar"));
    btBuscar->setToolTip(QStringLiteral("Iniciar a busca de paciente."));
    g->addWidget(new QLabel(QStringLiteral("Paciente"), filtro), 0, 0);
    g->addWidget(edNome, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Status"), filtro), 0, 2);
    g->addWidget(cbStatus, 0, 3);
    g->addWidget(btBuscar, 0, 4);
    raiz->addWidget(filtro);
    stPacientes = CriaGrade(corpo, QStringLiteral("stPacientes"),
                            {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Paciente"),
                             QStringLiteral("Médico"), QStringLiteral("Procedimento"), QStringLiteral("Status"),
                             QStringLiteral("Tipo")},
                            {80, 50, 220, 180, 160, 100, 80});
    raiz->addWidget(stPacientes, 1);
    btDesmarcar = AdicionaBotao(QStringLiteral("&Desmarcar"), QStringLiteral("btDesmarcar"),
                                QStringLiteral("Desmarcar consulta"));
    btSair = AdicionaBotao(QStringLiteral("Sair"), QStringLiteral("btSair"),
                           QStringLiteral("Sair da consulta de agendamento por paciente."));
    DefineTeclas(nullptr, btSair, false);
    connect(btBuscar, &QPushButton::clicked, this, [this] { BuscaAgendamentosPaciente(); });
    connect(btDesmarcar, &QPushButton::clicked, this, [this] { DesmarcaAgendamentoPaciente(); });
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmAgPesqPaciente::BuscaAgendamentosPaciente()
{
    Linhas l;
    {
        // The wait object lives only in this inner block, so it is destroyed before the message
        // for an empty result can open.
        TFrmWait espera(this, 15);
        // The velkor:: prefix is needed: inside the class the bare name finds this method, which
        // takes no arguments.
        l = velkor::BuscaAgendamentosPaciente(Dm(), edNome->text(),
                                              static_cast<FiltroStatusPaciente>(cbStatus->currentIndex()));
    }
    m_codigos.clear();
    // The grid keeps one blank row when nothing is found, so its row count does not tell how many
    // bookings there are; m_codigos does. With no results the grid has 1 row and m_codigos has 0
    // entries.
    stPacientes->setRowCount(std::max(1, l.tamanho()));
    // setRowCount leaves the cells of the surviving rows as they were, so without this the blank
    // row of an empty result would still show an old booking.
    stPacientes->clearContents();
    for (int i = 0; i < l.tamanho(); ++i) {
        const QStringList celulas{l.valor(i, QStringLiteral("AGM_DATA")).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                  l.valor(i, QStringLiteral("AGM_HORA")).toString(),
                                  l.valor(i, QStringLiteral("AGM_PESSOA")).toString(),
                                  l.valor(i, QStringLiteral("COL_NOME")).toString(),
                                  l.valor(i, QStringLiteral("PTO_DESCRICAO")).toString(),
                                  TextoStatusAgenda(l.valor(i, QStringLiteral("AGM_STATUS")).toInt()),
                                  l.valor(i, QStringLiteral("TIPO")).toString()};
        for (int c = 0; c < celulas.size(); ++c) stPacientes->setItem(i, c, CelulaGrade(celulas[c]));
        // Added once per row in grid order, which keeps index i the same in both.
        m_codigos << l.valor(i, QStringLiteral("AGM_CODIGO")).toLongLong();
    }
    // This is also reached from the cancel, when no booking matches the filter any more.
    if (l.vazio()) {
        Mensagem(QStringLiteral("Não foram encontrados pacientes com esse filtro."), MsgInformacao);
        edNome->setFocus();
        return;
    }
    stPacientes->setCurrentCell(0, 0);
    stPacientes->setFocus();
}

void TFrmAgPesqPaciente::DesmarcaAgendamentoPaciente()
{
    const int linha = stPacientes->currentRow();
    // The row is checked against m_codigos and not the grid: on the blank row of an empty search
    // the current row can be 0 while there is no code to read. It is -1 when no cell is current.
    if (m_codigos.isEmpty() || linha < 0 || linha >= m_codigos.size()) {
        Mensagem(QStringLiteral("Não foram listados agendamentos para serem desmarcados."), MsgInformacao);
        return;
    }
    const QString paciente = stPacientes->item(linha, 2) ? stPacientes->item(linha, 2)->text() : QString();
    if (!Pergunta(QStringLiteral("Deseja desmarcar a consulta de ") + paciente + QStringLiteral(" ?"),
                  QStringLiteral("Confirmação")))
        return;
    btDesmarcar->setEnabled(false);
    const Desfecho d = velkor::DesmarcaAgendamentoPaciente(Dm(), m_codigos[linha]);
    btDesmarcar->setEnabled(true);
    // The flag is only ever raised here, so a later cancel that fails does not undo an earlier one
    // that worked. The search below runs in both cases.
    if (d.ok()) bDesmarcou = true;
    else Apresenta(d, this);
    BuscaAgendamentosPaciente();
}

// In the grid, Delete cancels the current booking and a letter starts a new name search; other
// keys go to the base class.
bool TFrmAgPesqPaciente::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (alvo == stPacientes) {
        if (e->key() == Qt::Key_Delete) {
            DesmarcaAgendamentoPaciente();
            return true;
        }
        const QString t = e->text();
        // Takes one plain ASCII letter: "m" replaces the whole name with "M" and the cursor goes
        // after it, so typing carries on from there. A digit, or an accented letter such as "ã"
        // (code 227), is left to the base class.
        if (t.size() == 1 && t.at(0).isLetter() && t.at(0).unicode() < 128) {
            edNome->setText(EmMaiusculas(t));
            edNome->setFocus();
            edNome->setCursorPosition(int(edNome->text().size()));
            return true;
        }
    }
    return TDialogoPadrao::FormKeyDown(alvo, e);
}

}  // namespace velkor
