#pragma once
// The tasks of a staff member: booklets the automatic generation asks him to
// print, reschedulings and history notes a collector entered on his tablet,
// and the welcome SMS to new members and dependants. Widget-free: the screen
// is frmtarefa.h.

#include "core/database/linhas.h"
#include "members/documentosassociado.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace velkor {

namespace relatorio {
class Relatorio;
}

class TDm;

namespace tarefa {
constexpr int Carne = 1, HistoricoTablet = 2, ReagendamentoTablet = 3;
}

// The open booklet tasks of the staff member, oldest first:
// PES_CODIGO, TAR_CODIGO, TAR_DESCRICAO, TAR_DTCRIACAO, TAR_HRCRIACAO, RPG_CODIGO.
Linhas CarregaTarefasCarne(TDm &dm, int colaborador);
// The open tablet tasks of a kind (2 history, 3 rescheduling) of the staff
// member, oldest first: TAR_DTCRIACAO, PES_CONTRATO, PES_NOME, TAR_CODIGO.
Linhas CarregaTarefasTablet(TDm &dm, int colaborador, int tipo);

// Finishes the task (today, now), in a transaction of its own; false, with
// nothing changed, when the write failed or the task was already finished.
bool FinalizaTarefa(TDm &dm, qint64 tarefa);

struct TarefaCarne {
    qint64 tarefa = 0, membro = 0;
    QString descricao;  // names the task when it stays open
};
// Prints one member's booklet document and tells how it ended; throws when
// the printing failed.
using ImpressaoCarne = std::function<SaidaCarne(qint64 membro, int documento)>;
struct ResultadoCarnes {
    QList<qint64> finalizadas;
    QList<qint64> falhas;  // the printing failed: each gets "Não foi possível executar essa tarefa."
    QString aviso;         // why the other tasks left open were not finished; empty when none was
};
// Prints the booklet of each task with the document of the company's booklet
// layout and finishes the task only when its booklet went out. A task stays
// open, and the warning says why, when the layout prints no booklet (0,
// "MATRICIAL"), when the member has no open fee to print, or when the
// preview or print dialog was closed without printing; and when the printing
// failed.
ResultadoCarnes ImprimeCarnesTarefas(TDm &dm, const QList<TarefaCarne> &tarefas, int leiaute,
                                     const ImpressaoCarne &imprime);

// "Lista de Tarefas Pendentes" of the booklet tasks (rows of
// CarregaTarefasCarne), with an empty "Realizada ?" box per task.
std::unique_ptr<relatorio::Relatorio> RelatorioTarefasPendentes(const Linhas &tarefas,
                                                                const QDate &hoje = QDate::currentDate());

// ---- welcome SMS

struct SmsBoasVindas {
    qint64 membro = 0;
    int dependente = 0;  // 0: the holder
    QString contrato, nome, celular;
    bool titular() const { return dependente == 0; }
};
// Holders and dependants still waiting for their welcome SMS who have a mobile number.
QList<SmsBoasVindas> CarregaSmsBoasVindas(TDm &dm);
QString TextoSmsBoasVindas(const QString &nome);

// Sends `numero` the text; false when the gateway did not take it.
using EnvioSms = std::function<bool(const QString &numero, const QString &texto)>;
struct ResultadoSms {
    int enviados = 0;
    QStringList falhas;       // names whose SMS the gateway did not take
    QStringList naoMarcados;  // sent (and counted), but the mark could not be saved: sent again next time
};
// Sends each SMS and, only when the gateway took it, marks it as sent (and
// writes the holder's event) in a transaction of its own. An SMS the gateway
// refused leaves that person pending; one sent whose mark could not be saved
// counts as sent, the failure in the error log, and is sent again the next
// time. The others go on. `antes` is told of each person before the send.
ResultadoSms EnviaSmsBoasVindas(TDm &dm, const QList<SmsBoasVindas> &lista, const EnvioSms &envia,
                                const std::function<void(const SmsBoasVindas &)> &antes = {});

}  // namespace velkor
