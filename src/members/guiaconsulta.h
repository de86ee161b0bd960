#pragma once
// The consultation guide of a medical requisition (documents 15 and 16), on
// the receipt printer in the company's layout.

#include "core/base/money.h"
#include "core/report/layout.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace velkor {

class TDm;

struct DadosGuia {
    qint64 numero = 0, pesCodigo = 0;
    QDate data;
    QString hora, paciente, medico, especialidade, clinica, endereco, cidade, atendente, procedimento;
    Money valor;
};
// The guide of a requisition; nullopt when there is no such requisition. A
// missing doctor, clinic, speciality or clinic city leaves its texts empty.
std::optional<DadosGuia> CarregaGuia(TDm &dm, qint64 requisicao);
// "CONSULTA", "PROCEDIMENTO" or "CONSULTA + PROCEDIMENTO"; empty for any other kind.
QString TextoProcedimento(int procedimento);
// Layout 1 or 2 of the company's guide; null for any other.
std::unique_ptr<relatorio::Relatorio> RelatorioGuia(const DadosGuia &guia, int modelo);

}  // namespace velkor
