#pragma once
// "Cobrança": the sheet a collector takes into the street, one line per member
// of his route in one city who owes instalments up to a limit date. Printed in
// two layouts, or written as fixed-width text pages to a dot-matrix device.

#include "core/base/money.h"
#include "core/database/linhas.h"
#include "core/report/layout.h"

#include <QByteArray>
#include <QDate>

#include <memory>

namespace velkor {

class TDm;
struct ComandoSql;

// The tag of the collection list; flag 2 fixes the limit at today, flag 3
// keeps the collector to the user himself.
inline constexpr int TagCobranca = 3045;
// Whether that flag is set ("1") in the logged user's line of the tag; a
// session without lines sets none.
bool FlagCobranca(int posicao);

enum class OrdemCobranca { Contrato, Nome, Endereco, Bairro };

struct FiltroCobranca {
    QDate final;           // last collection date included
    qint64 cobrador = 0;
    qint64 cidade = 0;
    int minimoParcelas = 1;  // least number of open instalments
    OrdemCobranca ordem = OrdemCobranca::Contrato;
};

// One row per member: PES_CODIGO, PES_CONTRATO, PES_NOME, PES_ENDERECO,
// PES_NUMERO, PES_COBENDERECO, PES_COBNUMERO, PES_LOCALCOBASSOC,
// PES_REFERENCIA, PES_FONE, PES_CELULAR, PES_NROTA, PLA_CODIGO, PES_ENDNUM
// (street and number where he is collected), PES_BAIRRO (that district),
// TOTAL (open amount), TOTPCL (open titles), ULTIMA and PVENCIMENTO (latest
// and earliest collection dates), COL_VENDEDOR.
Linhas ListaCobranca(TDm &dm, const FiltroCobranca &filtro);
// Its statement and bound values.
ComandoSql ConsultaCobranca(const FiltroCobranca &filtro);

// The open instalments by value (RPG_VALOR, QTDE), counting per value only
// the members with at least the minimum of open titles of that value, due
// (not collected) by the limit date.
Linhas DesmembramentoParcelas(TDm &dm, const FiltroCobranca &filtro);

// Whether the company prints the list on a dot-matrix printer: booklet
// layout "0" in the first company flag.
bool CobrancaMatricial(const QString &empParametro);

struct CabecalhoCobranca {
    QString empresa, cobrador, cidade;
    QDate limite;
};

// The text pages for the dot-matrix device: 52 members a page of 66 lines,
// each line ended by CR LF, the total and a form feed at the end. Names and
// addresses lose their accents; the text is Latin-1.
QByteArray TextoCobranca(const Linhas &linhas, const CabecalhoCobranca &cab);

// Layout 1 (two lines a member, the seller when `vendedor`) or 2 (one line);
// with `desmembramento` rows, the breakdown after the summary.
std::unique_ptr<relatorio::Relatorio> RelatorioCobranca(int modelo, const Linhas &linhas,
                                                       const CabecalhoCobranca &cab, bool vendedor,
                                                       const Linhas *desmembramento);

}  // namespace velkor
