#pragma once
// The doctor's working list of a day: the patients booked with him who have
// arrived and wait or whose attendance is finished, in booking-time order,
// with how long each one waited. Read once per load; only the waiting times
// age between loads.

#include "clinic/medicosagenda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace velkor {

class TDm;

struct LinhaFila {
    qint64 agendamento = 0;
    qint64 associado = 0;
    int dependente = 0;  // 0: the holder (also when the booking has none)
    QString chegada;      // "HH:MM" as the desk stamped it, or empty
    QString finalizacao;  // likewise
    QString paciente;
    QString procedimento;
    bool encaixe = false;
    int status = 0;
};

struct FilaAtendimento {
    QList<LinhaFila> linhas;
    int aguardando = 0;
    int finalizados = 0;
    int foco = 0;  // index of the row to select: the first waiting one, else the first
};

// Staff flagged as having an agenda; a user restricted to his own agenda gets
// only himself (nobody when he has none).
QList<ItemAgenda> MedicosAtendimento(TDm &dm, int usuario);

// Bookings of the day with status 1 or beyond (never the cancelled or not yet arrived).
FilaAtendimento CarregaFila(TDm &dm, const QDate &dia, int medico);

// "HH:MM" of now (waiting) or of the finishing time (anything else) minus the
// arrival; empty when either time is missing or unreadable.
QString TempoEspera(const LinhaFila &linha, const QTime &agora);

// The name the medical record screen registers under; the queue opens it with
// a map of "paciente", "agendamento", "especialidade", "medico", "dependente"
// and "associado", and offers it only once it is registered.
inline const QString TelaProntuario = QStringLiteral("TFrmProntuario");

QString TextoTipoFila(const LinhaFila &linha);
QString TextoStatusFila(const LinhaFila &linha);  // empty for a status other than 1 and 4
QString TextoAguardando(const FilaAtendimento &fila);
QString TextoAtendidos(const FilaAtendimento &fila);

}  // namespace velkor
