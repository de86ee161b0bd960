#pragma once
// The pre-consultation: the configured questions asked before the
// consultation, their answers appended to the patient's record as a block.

#include "core/base/desfecho.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace velkor {
class TDm;
}

namespace velkor::clinica {

inline const QString TituloPreConsulta = QStringLiteral("PRE CONSULTA");

// The questions of the configuration text, one a line (empty lines kept).
QStringList PerguntasPreConsulta(const QString &configuracao);
// "PESO....: 70": each question padded with dots to the longest, ".: " and the answer.
QStringList LinhasPreConsulta(const QStringList &perguntas, const QStringList &respostas);

struct PacienteAgendado {
    bool achado = false;
    qint64 pesCodigo = 0;
    int depCodigo = 0;
    QString nome;  // as typed in the booking
};

PacienteAgendado PacienteDoAgendamento(TDm &dm, qint64 agmCodigo);

// Appends the answers to the patient's record (created when missing), in one
// transaction tried again when another workstation held the record.
Desfecho GravaPreConsulta(TDm &dm, const PacienteAgendado &paciente, const QStringList &linhas,
                          const QDateTime &quando = QDateTime::currentDateTime());

}  // namespace velkor::clinica

namespace velkor::clinica {

// The agenda's checks before the pre-consultation opens, on the booking's
// row: the questions configured, a booking chosen, not finished, a patient
// with a registry entry.
Desfecho PodeAbrirPreConsulta(const QString &perguntas, const QString &agmCodigo, const QString &situacao,
                              const QString &cadastro);

// Says where the questions are set: no other screen reaches them.
inline const QString PreConsultaNaoConfigurada =
    QStringLiteral("A Pré consulta não está configurada.\nO suporte informa as perguntas em \"Configuração do "
                   "sistema\", aba \"4 - Instalação\".");
inline const QString ConsultaJaFinalizada = QStringLiteral("Essa consulta já foi finalizada.");
inline const QString PacienteSemCadastro = QStringLiteral("Esse paciente não possui cadastro.");

}  // namespace velkor::clinica
