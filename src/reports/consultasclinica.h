#pragma once
// The clinic's booking reports: "Relatório de repasse" (the doctor's share
// per doctor and speciality) and "Consultas por período" (the same bookings
// with the patient's address and documents). Cancelled bookings never count.

#include "core/database/linhas.h"
#include "core/database/rotinasbanco.h"
#include "core/report/layout.h"

#include <QDate>
#include <QStringList>

#include <memory>

namespace velkor {

class TDm;

// "Status :": whether the share was passed on to the doctor.
enum class StatusRepasse { Todas, EmAberto, Repassadas };
const QStringList &TextosStatusRepasse();
// "Consulta :": where the booking stands.
enum class SituacaoConsulta { Finalizada, Aguardando, Agendadas, Todas };
const QStringList &TextosSituacaoConsulta();

struct FiltroConsultasClinica {
    qint64 medico = 0, procedimento = 0;  // 0: any
    QDate inicial, final;                 // booking date; invalid: open
    StatusRepasse status = StatusRepasse::Todas;
    SituacaoConsulta consulta = SituacaoConsulta::Finalizada;
};
FiltroSql CondicaoConsultasClinica(const FiltroConsultasClinica &f);

// One row per booking, by doctor, speciality, date and time: AGM_CODIGO,
// COL_MEDICO, COL_NOME, COL_RENDIMENTO (0 when empty), ESP_CODIGO,
// ESP_DESCRICAO, AGM_DATA, AGM_HORA, PES_CODIGO, AGM_PESSOA (the name as
// booked), AGM_VALOR, AGM_VLRREPASSE, COL_AGENDOU ("hh:mm/code - name" of the
// booking), PTO_DESCRICAO, and DIFERENCA: the value total of the row's doctor
// and speciality less the doctor's COL_RENDIMENTO, the same on each row.
Linhas RepassesMedicos(TDm &dm, const FiltroConsultasClinica &f);

// The share report's rows plus PES_CONTRATO and the patient's ENDERECO,
// NUMERO, CPF, RG, BAIRRO, CIDADE ("name - UF"), CEP and FONE: the holder's
// when the booking names no dependant, the dependant's otherwise (also one
// excluded after the booking).
Linhas ConsultasPorPeriodo(TDm &dm, const FiltroConsultasClinica &f);

struct EcoConsultasClinica {
    QString periodo, status, consulta;
};
// Per doctor ("Vlr : " his COL_RENDIMENTO) and speciality, with the count,
// the value and share totals and "Diferença:" when the doctor has a
// COL_RENDIMENTO. Without `mostraValores` only the counts are printed.
std::unique_ptr<relatorio::Relatorio> RelatorioRepasse(const Linhas &linhas, const EcoConsultasClinica &eco,
                                                       bool mostraValores);
// Per doctor and speciality, six lines a booking, the count per speciality.
std::unique_ptr<relatorio::Relatorio> RelatorioConsultasPorPeriodo(const Linhas &linhas, const EcoConsultasClinica &eco);

}  // namespace velkor
