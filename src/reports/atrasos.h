#pragma once
// Who is behind and by how much: "Atrasos por período" (members with open
// monthly fees up to a base date), "Envio para cobrança" (members to hand
// over to collection) and "Meta de cobrança" (per collector, the open amounts
// by age in months and their sum as his goal).

#include "core/base/money.h"
#include "core/database/linhas.h"
#include "core/network/exportacao.h"
#include "core/report/layout.h"

#include <QDate>

#include <memory>
#include <optional>

namespace velkor {

class TDm;
struct ComandoSql;

// "Atrasos por período"
enum class FiltroDocumento { ComFuneral, SomenteEmAtraso };
enum class OrdemAtrasos { Alfabetica, Contrato, Bairro, BairroEndereco };
enum class ModeloAtrasos { Sintetico, Analitico, Cobranca, SinteticoMod2 };

struct FiltroAtrasos {
    QDate base;             // titles due on or before it
    int meses = 1;          // least number of open fees
    bool somenteIgual = false;  // exactly that number
    FiltroDocumento documento = FiltroDocumento::ComFuneral;
    OrdemAtrasos ordem = OrdemAtrasos::Alfabetica;
    QString cobradores;     // checked codes; none: all
    qint64 bairro = 0, cidade = 0;  // 0: any
    QString empresas;       // checked codes; none: the user's companies
};

// One row per member: PES_NOME, PES_CODIGO, CID_DESCRICAO, QTDE, TOTAL,
// PES_CONTRATO, PES_ENDERECO, PES_NUMERO, BAI_DESCRICAO, BAI_CODIGO, AGROUP1,
// PES_FONE, PES_WHATSAPP, PES_REFERENCIA, VCTO, COL_NOME and QTDEPAGAS (his
// monthly fees already paid, any date), read together.
Linhas AtrasosPorPeriodo(TDm &dm, const FiltroAtrasos &filtro);
// Its statement and bound values.
ComandoSql ConsultaAtrasos(const FiltroAtrasos &filtro);

// The rows for the spreadsheet: the fields by name, the values as read.
TabelaExportacao TabelaAtrasos(const Linhas &linhas);

struct EcoAtrasos {
    QString meses, filtro, cobrador, base;
};
// The layout of the model; none for "SINTÉTICO MOD 2", which has no layout.
std::unique_ptr<relatorio::Relatorio> RelatorioAtrasos(ModeloAtrasos modelo, const Linhas &linhas,
                                                     const EcoAtrasos &eco);

// "Envio para cobrança": documento -1 for "TODOS", else the document-control
// code; titles overdue against the database's date.
struct FiltroEnvioCobranca {
    int atraso = 1;
    int documento = -1;
    QString empresas;
};
// PES_CODIGO, PES_NOME, PES_ENDERECO (street, ", " and number), PES_RGIE,
// PES_CPFCNPJ, PES_FONE, PES_CELULAR, PLA_TAXA, CID_DESCRICAO, PRIMEIRA, QTDE,
// ULTIMA, PES_CONTRATO; ordered by city.
Linhas EnvioParaCobranca(TDm &dm, const FiltroEnvioCobranca &filtro);
std::unique_ptr<relatorio::Relatorio> RelatorioEnvioCobranca(const Linhas &linhas, const QString &atraso,
                                                           const QString &documento);

// "Meta de cobrança"
struct FiltroMetaCobranca {
    QDate data;
    qint64 cobrador = 0;  // 0: every collector
    QString empresas;
};
// Per collector: COL_CODIGO, COL_NOME, MESATUAL, IGUAL1..IGUAL3, MAIORIGUAL4
// (amounts by whole months between due date and the date), the counts
// MAIORIGUALQTDEATUAL, MAIORIGUALQTDE1..4, and COL_META (the five amounts
// summed: his goal) and PERC_ATRASO (the overdue share of the goal, empty
// when the goal is 0).
Linhas MetaCobranca(TDm &dm, const FiltroMetaCobranca &filtro);
// Adds COL_META and PERC_ATRASO to rows holding the five amounts.
void CalculaMetas(Linhas &linhas);
// The share of the goal in percent, none when there is no goal to divide by.
std::optional<double> PercentualDaMeta(Money parte, Money meta);

struct EcoMeta {
    QString data, cobrador, empresas;
};
std::unique_ptr<relatorio::Relatorio> RelatorioMetaCobranca(const Linhas &linhas, const EcoMeta &eco);

}  // namespace velkor
