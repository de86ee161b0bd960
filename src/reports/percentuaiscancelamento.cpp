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
    const QDate ultimo(fim.year(), fim.month(), QDate(fim.year(), fim.month(), 1).daysInMonth());
    if (ultimo < primeiro) return meses;
    // Whole days over 30.4375, in integers: days * 10000 / 304375.
    const qint64 dias = primeiro.daysTo(ultimo);
    const qint64 quantos = dias * 10000 / 304375 + 1;
    for (qint64 i = 0; i < quantos; ++i) meses << primeiro.addMonths(int(i));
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

Percentual PercentualAH(int anterior, int atual)
{
    if (anterior == 0) return Percentual::fromInt(qint64(atual) * 100);
    return Percentual::fromInt(qint64(atual) - anterior).mulDiv(100, anterior);
}

QString TextoPercentual(Percentual p) { return p.toBr(); }

}  // namespace velkor
