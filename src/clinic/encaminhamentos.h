#pragma once
// Referrals of the booking's patient to another professional or service: to
// whom (mandatory), why, stored under the booking's doctor whoever is
// logged in, and the letter printed from it.

#include "core/base/desfecho.h"
#include "core/database/linhas.h"

#include <QDateTime>
#include <QString>

namespace velkor {

class TDm;

inline constexpr int TamanhoEncaminhouPara = 100;

// Stores the referral (texts in capitals; an empty reason is null); its code
// into `codigo`. One transaction.
Desfecho GravaEncaminhamento(TDm &dm, qint64 agendamento, const QString &para, const QString &motivo, qint64 &codigo,
                             const QDateTime &quando = QDateTime::currentDateTime());

// The patient's referrals for the record's tab, by date and time: ENC_CODIGO,
// COL_CODIGO, ENC_DATA, ENC_HORA, COL_NOME, ENC_ENCAMINHOUPARA, ENC_OBS.
Linhas EncaminhamentosDoPaciente(TDm &dm, qint64 associado, int dependente);
// Only the doctor who referred prints the letter again.
Desfecho PodeImprimirEncaminhamento(int medicoDoEncaminhamento, int usuario);

inline const QString RotuloEncaminhouPara = QStringLiteral("Para ");
inline const QString RotuloMotivoEncaminhamento = QStringLiteral("Motivo do encaminhamento");
inline const QString ErroGravacaoEncaminhamento = QStringLiteral("Erro ao encaminhar o paciente.");
inline const QString EncaminhamentoDeOutroMedico =
    QStringLiteral("Não é permitido imprimir uma encaminhamento feito por outro médico.");

}  // namespace velkor
