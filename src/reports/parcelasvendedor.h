#pragma once
// Sellers and collectors judged by their members' instalments: "Comissões
// por vendedor", "Primeiras parcelas recebidas por vendedor" and "Primeiras
// parcelas em aberto" per collector or per seller.

#include "core/base/money.h"
#include "core/database/linhas.h"
#include "core/report/layout.h"
#include "reports/filtrosrelatorio.h"

#include <QDate>

#include <memory>

namespace velkor {

class TDm;

// The seller's commission on what was received: the percentage of the total,
// rounded half away from zero to the cent; no percentage (or 0) gives 0.
Money ComissaoVenda(Money recebido, Taxa percentual);

struct FiltroComissao {
    QDate inicial, final;  // settlement dates, each alone
    qint64 vendedor = 0;
    bool analitico = false;
};
// Per seller (and, analytic, per member and receiving user): COL_CODIGO,
// COL_NOME, VLR_COMISSAO, BXA_TOTAL, VLRCOMISSAOLIQ (analytic also
// PES_CONTRATO, PES_NOME, RPG_MICROLOG).
Linhas Comissoes(TDm &dm, const FiltroComissao &filtro);
std::unique_ptr<relatorio::Relatorio> RelatorioComissoes(const Linhas &linhas, bool analitico, const QString &periodo);

struct FiltroPrimeirasRecebidas {
    QDate inicial, final;
    qint64 vendedor = 0;
    QString empresas;  // the sellers' companies; none: all
};
// The members whose earliest-due paid monthly fee was settled in the period
// with nothing given up: CODVENDEDOR, VENDEDOR, CODASSOCIADO, NOME, CONTRATO,
// PVENCIMENTO, VLRPAGO, DTBAIXA.
Linhas PrimeirasParcelasRecebidas(TDm &dm, const FiltroPrimeirasRecebidas &filtro);
struct EcoPrimeirasRecebidas {
    QString vendedor, empresas, periodo;
};
std::unique_ptr<relatorio::Relatorio> RelatorioPrimeirasRecebidas(const Linhas &linhas, const EcoPrimeirasRecebidas &eco);

enum class PorColaboradorParcelas { Cobrador = 1, Vendedor = 2 };
struct FiltroPrimeirasAbertas {
    PorColaboradorParcelas por = PorColaboradorParcelas::Cobrador;
    qint64 colaborador = 0;
    int parcelas = 3;   // the first N monthly fees by due date
    QString empresas;   // the staff members' companies; none: the user's
    QDate hoje = QDate::currentDate();
};
// The members whose first N monthly fees leave something open: CODCOBRADOR,
// COBRADOR, CODASSOCIADO, NOME, CONTRATO, QTDEPAGA, QTDEAVENCER, QTDEABERTA and
// PVENCIMENTO (the first overdue one's due date).
Linhas PrimeirasParcelasAbertas(TDm &dm, const FiltroPrimeirasAbertas &filtro);
// The quantity typed, or 3 when it is below 1 or no number.
int QtdeParcelasValida(const QString &texto);
struct EcoPrimeirasAbertas {
    QString colaborador, empresas;
    int parcelas = 3;
};
std::unique_ptr<relatorio::Relatorio> RelatorioPrimeirasAbertas(const Linhas &linhas, PorColaboradorParcelas por,
                                                                const EcoPrimeirasAbertas &eco);

}  // namespace velkor
