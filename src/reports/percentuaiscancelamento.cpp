/*
 * Calendar and percentage arithmetic for a month-by-month analysis, with no state beyond a fixed
 * list of month abbreviations. `MesesDoPeriodo` gives the months and `CabecalhoMes` labels one;
 * the percentage functions take plain counts and each guards its own division by zero.
 */
#include "reports/percentuaiscancelamento.h"

#include <QStringList>

namespace velkor {

namespace {
const QStringList &NomesMeses()
{
    static const QStringList nomes = {QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"),
                                      QStringLiteral("abr"), QStringLiteral("mai"), QStringLiteral("jun"),
                                      QStringLiteral("jul"), QStringLiteral("ago"), QStringLiteral("set"),
                                      QStringLiteral("out"), QStringLiteral("nov"), QStringLiteral("dez")};
    return nomes;
}
}  // namespace

QList<QDate> MesesDoPeriodo(QDate inicio, QDate fim)
{
    QList<QDate> meses;
    if (!inicio.isValid() || !fim.isValid()) return meses;
    const QDate primeiro(inicio.year(), inicio.month(), 1);
    // Calendar months: an average month length would add a month after the
    // period's last one now and then.
    const int quantos = (fim.year() - inicio.year()) * 12 + fim.month() - inicio.month() + 1;
    // November 2023 to February 2024 is 12 + 2 - 11 + 1 = 4 months. An end in an earlier month
    // gives 0 or less, so nothing is added.
    for (int i = 0; i < quantos; ++i) meses << primeiro.addMonths(i);
    return meses;
}

QString CabecalhoMes(QDate mes)
{
    return NomesMeses().value(mes.month() - 1) + u'/' + QString::number(mes.year() % 100).rightJustified(2, u'0');
}

Percentual PercentualAV(int quantidade, int totalDoMes)
{
    if (quantidade == 0 || totalDoMes == 0) return {};
    return Percentual::fromInt(quantidade).mulDiv(100, totalDoMes);
}

// From 8 to 6 is -2 x 100 / 8 = -25.00; from 0 to 3 is 300.00. Widening to qint64 first keeps the
// subtraction and the product from overflowing an int.
Percentual PercentualAH(int anterior, int atual)
{
    if (anterior == 0) return Percentual::fromInt(qint64(atual) * 100);
    return Percentual::fromInt(qint64(atual) - anterior).mulDiv(100, anterior);
}

QString TextoPercentual(Percentual p) { return p.toBr(); }

}  // namespace velkor
