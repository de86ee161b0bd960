#pragma once
// The two alerts of a patient's record: one shown whenever the record opens,
// one read when prescribing. Addressed by member and dependant.

#include "core/base/desfecho.h"

#include <QString>

namespace velkor {

class TDm;

struct AlertasProntuario {
    QString prontuario;  // kept in upper case
    QString prescricao;
};

// Empty texts when the patient has no record yet.
AlertasProntuario CarregaAlertas(TDm &dm, qint64 associado, int dependente);
// Writes on the patient's record (an empty text stores null) the alerts
// changed since `lidos` (as the screen loaded them; none: both), each while no
// other desk changed it; refused when the patient has no record yet.
Desfecho GravaAlertas(TDm &dm, qint64 associado, int dependente, const AlertasProntuario &alertas,
                      const AlertasProntuario *lidos = nullptr);

// The fields as a refusal names them (and the dialog finds them by).
inline const QString RotuloAlertaProntuario = QStringLiteral("Alerta para prontuário");
inline const QString RotuloAlertaPrescricao = QStringLiteral("Alerta para prescrição");
inline const QString PacienteSemProntuario = QStringLiteral("Esse paciente ainda não possui prontuário.");
inline const QString ErroGravacaoAlertas = QStringLiteral("Erro ao incluir mensagem");

}  // namespace velkor
