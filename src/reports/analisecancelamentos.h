#pragma once
// "Cancelamentos por período / motivo": the cancellations of each reason in
// each month of a period, with the reason's share of the month (AV) and its
// change from the previous month (AH).

#include "core/network/exportacao.h"
#include "reports/percentuaiscancelamento.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velkor {

class TDm;

struct FiltroAnaliseCancelamentos {
    QDate inicio, fim;  // any day of the first and of the last month
    QString empresas;   // checked codes; none: the user's companies
    QString equipes;    // checked sales teams of the seller; none: any
    int cobrador = 0;   // 0: any
    int vendedor = 0;   // 0: any
};

struct MotivoAnalise {
    int codigo = 0;
    QString descricao;
    QList<int> quantidades;  // one per month
};

struct AnaliseCancelamentos {
    QList<QDate> meses;            // first days, in order
    QList<MotivoAnalise> motivos;  // every reason, by description

    int total(int mes) const;
    int totalDoMotivo(int motivo) const;
    Percentual av(int motivo, int mes) const;
    Percentual ah(int motivo, int mes) const;
};

// Members cancelled in the months of the period per reason; only those with
// a seller count, the teams being the seller's. Every reason has its row,
// zeros included.
AnaliseCancelamentos AnalisaCancelamentos(TDm &dm, const FiltroAnaliseCancelamentos &filtro);

// The columns of the matrix: the code (hidden), the description, then per
// month the count, "AV(%)" and "AH(%)"; a hidden column has width 0. The AH
// of the first month is always hidden.
enum class TipoColunaAnalise { Codigo, Descricao, Quantidade, AV, AH };
struct ColunaAnalise {
    TipoColunaAnalise tipo;
    int mes = -1;
    QString titulo;
    int largura = 0;
    bool visivel() const { return largura > 0; }
};
QList<ColunaAnalise> ColunasAnalise(const AnaliseCancelamentos &a, bool mostraAV, bool mostraAH);
inline const QString TotalCancelamentos = QStringLiteral("TOTAL DE CANCELAMENTOS");

// A cell of a reason's row: the code and the counts as integers, the
// description as text, the shares as numbers of two decimals.
QVariant ValorAnalise(const AnaliseCancelamentos &a, int motivo, const ColunaAnalise &c);
// The same as the grids show it: shares with two decimals.
QString TextoAnalise(const AnaliseCancelamentos &a, int motivo, const ColunaAnalise &c);
// The total row: its description and the month totals; empty shares.
QString TextoTotalAnalise(const AnaliseCancelamentos &a, const ColunaAnalise &c);

// The pie: one slice per month of the period, labelled with the month's
// header and valued with the month's total.
struct FatiaAnalise {
    QString rotulo;
    int valor = 0;
};
QList<FatiaAnalise> FatiasAnalise(const AnaliseCancelamentos &a);

// The reason rows for the spreadsheet: the visible columns but the code,
// counts and shares as numbers.
TabelaExportacao TabelaAnalise(const AnaliseCancelamentos &a, const QList<ColunaAnalise> &colunas);

}  // namespace velkor
