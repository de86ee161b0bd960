#pragma once
// A booking's states (agm_status), the fixed texts of its history
// (agmedicaevento), shared by the agenda's actions and the booking forms, and
// a booking as the desk fills it in.

#include <QDate>
#include <QString>

#include <optional>

namespace velkor {

namespace situacaoagenda {
constexpr int Desmarcado = -1;  // always with agm_desmarcado 1
constexpr int Pendente = 0;
constexpr int Aguardando = 1;
constexpr int EmAtendimento = 2;
constexpr int Finalizado = 4;
}  // namespace situacaoagenda

namespace eventoagenda {
inline const QString Inclusao = QStringLiteral("INCLUSÃO DE AGENDAMENTO");
inline const QString Alteracao = QStringLiteral("ALTERAÇÃO DE AGENDAMENTO");
inline const QString Desmarcado = QStringLiteral("AGENDAMENTO DESMARCADO");
inline const QString Chegada = QStringLiteral("CHEGADA DO PACIENTE");
inline const QString CancelaChegada = QStringLiteral("CANCELAMENTO DA CHEGADA DO PACIENTE");
inline const QString Finalizacao = QStringLiteral("FINALIZAÇÃO DO ATENDIMENTO PELA AGENDA");
inline const QString Sms = QStringLiteral("ENVIO DE SMS");
inline const QString EstornoRecebimento = QStringLiteral("ESTORNO DO RECEBIMENTO DA CONSULTA");
}  // namespace eventoagenda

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
