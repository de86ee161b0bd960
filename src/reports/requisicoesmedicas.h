#pragma once
// "Requisições médicas": the consultation requisitions to accredited doctors
// per speciality and doctor, in two models that differ in the first column:
// who issued the requisition, or the member and the patient.

#include "core/database/linhas.h"
#include "core/database/rotinasbanco.h"
#include "core/report/layout.h"

#include <QDate>
#include <QStringList>

#include <memory>

namespace velkor {

class TDm;

enum class ModeloRequisicoes { QuemEmitiu, Associado };
// "MODELO 1", "MODELO 2".
const QStringList &TextosModeloRequisicoes();

struct FiltroRequisicoesMedicas {
    QDate inicial, final;  // requisition date; invalid: open
    qint64 especialidade = 0, medico = 0;  // 0: any
};
FiltroSql CondicaoRequisicoesMedicas(const FiltroRequisicoesMedicas &f);

// By speciality, doctor and issuing user: MED_NOME, MED_CODIGO, ESP_CODIGO,
// ESP_DESCRICAO ("ESPECIALIDADE NAO CADASTRADA" without one), RME_MICROLOG,
// RME_PACIENTE, RME_HORA, RME_DATA, RME_CODIGO, PES_CODIGO, PROCEDIMENTO (the
// kind as text), PES_FONE (the member's) and PES_CODNOME ("code - patient").
Linhas RequisicoesMedicas(TDm &dm, const FiltroRequisicoesMedicas &f);

struct EcoRequisicoes {
    QString periodo, especialidade, medico;
};
std::unique_ptr<relatorio::Relatorio> RelatorioRequisicoes(const Linhas &linhas, ModeloRequisicoes modelo,
                                                           const EcoRequisicoes &eco);

}  // namespace velkor
