#pragma once
// A booking of the medical agenda as the desk fills it in, and the states a
// booking goes through.

#include <QDate>
#include <QString>

#include <optional>

namespace velkor {

// agm_status: 2 is only shown (the doctor's queue), never written here.
enum StatusAgendamento {
    AgDesmarcado = -1,
    AgPendente = 0,
    AgAguardando = 1,
    AgEmAtendimento = 2,
    AgFinalizado = 4,
};

struct Agendamento {
    qint64 codigo = 0;  // 0: not saved yet
    QDate data;
    QString hora;  // "HH:MM"
    int medico = 0;
    int especialidade = 0;
    bool encaixe = false;
    // The member and which of his family (0 the holder); no member: a
    // patient booked by name only.
    std::optional<qint64> associado;
    std::optional<int> dependente;
    QString paciente;
    QString fone;
    QString obs;
    int procedimento = 0;
    // Priced by the agreement's list: the agreement shown on the form.
    int convenio = 0;
    // Priced by the procedure's matrix: a private patient (else a plan member).
    bool particular = false;
};

}  // namespace velkor
