/*
 * Reads from recpag what holds a title and words the answer for the user. One query collects the
 * signs of each hold, the struct's predicates drop the free titles, and a second query per billed
 * title tells whether its closing is closed. The single-title, whole-series and locking variants
 * all go through that same query, so they judge alike. A caller about to write uses the locking
 * variant inside its own transaction and turns a non-empty list into a refusal.
 */
#include "members/tituloretido.h"

#include "core/database/dm.h"
#include "core/database/linhas.h"

#include <QSqlQuery>

#include <algorithm>

namespace velkor {

QString TituloRetido::nome() const
{
    // A blank label falls back to the number: parcela 2 of series 123 reads "a parcela 2 do título
    // 123", and with the label "01/02" it reads "a parcela 01/02 do título 123".
    const QString r = rotulo.trimmed();
    return (r.isEmpty() ? QStringLiteral("a parcela %1").arg(parcela) : QStringLiteral("a parcela ") + r) +
           QStringLiteral(" do título %1").arg(serie);
}

QString TituloRetido::motivo() const
{
    // The first match wins, so a title that is both paid and in closing 7 is reported only as
    // received. The order must stay in step with what the header promises.
    if (baixa)
        return pago > Money() ? QStringLiteral("já foi recebida (%1 pago)").arg(pago.toBr())
                              : QStringLiteral("já foi baixada sem valor pago (desconto ou abono)");
    if (renegociado)
        return renegociacao > 0 ? QStringLiteral("foi absorvida pela renegociação do título %1").arg(renegociacao)
                                : QStringLiteral("foi absorvida por uma renegociação");
    if (fechamento > 0) return QStringLiteral("está no fechamento de convênio nº %1").arg(fechamento);
    if (!nossoNumero.isEmpty())
        return remessa > 0 ? QStringLiteral("tem boleto emitido (nosso número %1) enviado na remessa nº %2")
                                 .arg(nossoNumero)
                                 .arg(remessa)
                           : QStringLiteral("tem boleto emitido (nosso número %1)").arg(nossoNumero);
    if (remessa > 0) return QStringLiteral("foi enviada ao banco na remessa nº %1").arg(remessa);
    return {};
}

QString TituloRetido::texto() const
{
    QString n = nome();
    // Indexing is valid because nome() begins with "a parcela" in both of its forms.
    n[0] = n[0].toUpper();
    return n + u' ' + motivo();
}

QString TituloRetido::comoLiberar() const
{
    // Freed only when one thing holds it: a slip number stays for good and a
    // renegotiation is not undone.
    const int prendem = int(baixa) + int(renegociado) + int(fechamento > 0) + int(!nossoNumero.isEmpty()) +
                        int(remessa > 0);
    // A slip number and its remittance count as two holds: number 45 sent in remittance 9 gives 2
    // and no advice, since cancelling the remittance would still leave the number.
    if (prendem != 1) return {};
    if (baixa) return QStringLiteral("Estorne o recebimento para poder alterá-la.");
    if (fechamento > 0)
        return fechamentoFechado
                   ? QStringLiteral("Reabra o fechamento de convênio nº %1 (\"Re-abrir\") e retire-a dele com a tecla "
                                    "DELETE na tela \"Fechamento de convênio\".")
                         .arg(fechamento)
                   : QStringLiteral("Retire-a do fechamento de convênio nº %1 com a tecla DELETE na tela "
                                    "\"Fechamento de convênio\" e grave-o.")
                         .arg(fechamento);
    if (remessa > 0) return QStringLiteral("Tire-a da remessa com \"Cancelar remessa\" na aba \"Mensalidades\" do associado.");
    // Reached when the single hold is a renegotiation or a slip number.
    return {};
}

QList<TituloRetido> TitulosRetidos(TDm &dm, const QString &condicao, const QVariantList &valores)
{
    // A removal's title keeps its removal number in rem_codigo: only a row
    // that carries no removal was sent in a remittance. A closing's row
    // counts even when the title lost its pointer to it.
    QSqlQuery q = dm.executa(
        QStringLiteral(
            "select r.rpg_codigo, r.rpg_parcela, r.rpg_pcldesc, coalesce(r.rpg_vlrpago, 0), "
            "(select count(*) from baixa b where b.rpg_codigo = r.rpg_codigo and b.rpg_parcela = r.rpg_parcela), "
            "trim(coalesce(r.rpg_nossonumero, '')), "
            "case when r.rpg_dtremocao is null and r.rpg_removido is null then coalesce(r.rem_codigo, 0) else 0 end, "
            "coalesce(r.rpg_tipo, 0), coalesce(r.rpg_agrupamento, 0), "
            "coalesce(r.fcv_codigo, (select first 1 x.fcv_codigo from fechamentoconveniorpg x "
            "where x.rpg_codigo = r.rpg_codigo and x.rpg_parcela = r.rpg_parcela and x.fcr_situacao = 1 "
            "order by x.fcv_codigo), 0) "
            "from recpag r where ") +
            condicao + QStringLiteral(" order by r.rpg_codigo, r.rpg_parcela"),
        valores);
    // The condition follows "where" directly, so it cannot be empty. The fixed text has no markers
    // of its own, so the values bind in the order the condition uses them.
    QList<TituloRetido> r;
    while (ProximaLinha(dm, q)) {
        TituloRetido t;
        // Columns are read by position: a change to the select list must be matched here.
        t.serie = q.value(0).toLongLong();
        t.parcela = q.value(1).toInt();
        t.rotulo = q.value(2).toString();
        t.pago = Money::fromVariant(q.value(3));
        // The count of baixa rows catches a settlement with no money: 0,00 paid and one row still
        // makes it settled.
        t.baixa = t.pago > Money() || q.value(4).toInt() > 0;
        t.nossoNumero = q.value(5).toString();
        t.remessa = q.value(6).toLongLong();
        t.renegociado = q.value(7).toInt() == 3;
        // The grouping number is taken as a renegotiation only for type 3; on other types it is
        // dropped.
        t.renegociacao = t.renegociado ? q.value(8).toLongLong() : 0;
        t.fechamento = q.value(9).toLongLong();
        if (t.retido()) r << t;
    }
    // Lets go of the finished result before further queries run on the same connection.
    q = QSqlQuery();
    for (TituloRetido &t : r) {
        if (t.fechamento <= 0) continue;
        QSqlQuery f = dm.executa(QStringLiteral("select trim(coalesce(fcv_micrologfechamento, '')) from "
                                                "fechamentoconvenio where fcv_codigo = ?"),
                                 {t.fechamento});
        // A filled closing log means closed; a blank log, or no such closing, leaves it open.
        t.fechamentoFechado = ProximaLinha(dm, f) && !f.value(0).toString().isEmpty();
    }
    return r;
}

QList<TituloRetido> TitulosRetidosDaSerie(TDm &dm, qint64 serie)
{
    return TitulosRetidos(dm, QStringLiteral("r.rpg_codigo = ?"), {serie});
}

bool AlgumaBaixa(const QList<TituloRetido> &retidos)
{
    return std::any_of(retidos.begin(), retidos.end(), [](const TituloRetido &t) { return t.baixa; });
}

std::optional<TituloRetido> TituloRetidoPor(TDm &dm, qint64 serie, int parcela)
{
    const QList<TituloRetido> r =
        TitulosRetidos(dm, QStringLiteral("r.rpg_codigo = ? and r.rpg_parcela = ?"), {serie, parcela});
    if (r.isEmpty()) return std::nullopt;
    return r.front();
}

QList<std::pair<qint64, int>> TravaTitulos(TDm &dm, const QString &condicao, const QVariantList &valores)
{
    QSqlQuery q = dm.executa(QStringLiteral("select r.rpg_codigo, r.rpg_parcela from recpag r where ") + condicao +
                                 QStringLiteral(" with lock"),
                             valores);
    // Firebird locks these rows as they are fetched, so the loop must run to the end even when the
    // caller has no use for the keys.
    QList<std::pair<qint64, int>> r;
    while (ProximaLinha(dm, q)) r.append({q.value(0).toLongLong(), q.value(1).toInt()});
    return r;
}

Desfecho RecusaTituloRetido(const QList<TituloRetido> &retidos, const QString &acao)
{
    if (retidos.isEmpty()) return Desfecho::feito();
    const TituloRetido &t = retidos.front();
    return Desfecho::recusado(acao + QStringLiteral(": ") + t.nome() + u' ' + t.motivo());
}

QList<TituloRetido> TitulosRetidosTravando(TDm &dm, const QString &condicao, const QVariantList &valores)
{
    // The lock comes before the reading: the other way round, a title could be settled or billed
    // after it was judged free. The keys are dropped, as only the locks matter here.
    TravaTitulos(dm, condicao, valores);
    return TitulosRetidos(dm, condicao, valores);
}

}  // namespace velkor
