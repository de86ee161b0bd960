/*
 * Works out the end of a grace period and an age, and checks birth dates before a save. Only the
 * grace period reads the database, for the company's setting; the rest depends on the arguments.
 * ConfereNascimentoDigitado lets an unchanged date through, then takes an empty text from
 * RecusaNascimento as acceptance.
 */
#include "core/database/datas.h"
#include "core/database/linhas.h"

#include "core/database/dm.h"
#include "core/base/locale.h"
#include "core/base/sqlliterals.h"

namespace velkor {

QDate CalculaDataCarencia(const QDate &inicio, int empresa)
{
    if (!inicio.isValid()) throw ErroConversao(QStringLiteral("Data de início da carência inválida"));
    QSqlQuery q = Dm().executa(
        QStringLiteral("select coalesce(emp_diascarcad,0) emp_diascarcad from empresa where emp_codigo = ?"), {empresa});
    // A company not found counts as 0, like a null setting, and the start date comes back
    // unchanged.
    const int n = ProximaLinha(Dm(), q) ? q.value(0).toInt() : 0;
    // From 10 January 2024, 12 gives 10 January 2025 but 13 gives 23 January 2024.
    return n > 12 ? inicio.addDays(n) : inicio.addMonths(n);
}

int CalculaIdade(const QDate &nascimento, const QDate &referencia)
{
    // Calendar age: the years only turn on the birthday itself (days / 365
    // lost one year around every birthday). Born on 29 February, the year
    // turns on 1 March in common years.
    if (!nascimento.isValid() || !referencia.isValid() || nascimento > referencia) return 0;
    int anos = referencia.year() - nascimento.year();
    // Born 20 May 1990: on 19 May 2020 the 30 drops to 29.
    if (referencia.month() < nascimento.month() ||
        (referencia.month() == nascimento.month() && referencia.day() < nascimento.day()))
        --anos;
    return anos;
}

QString RecusaNascimento(const QDate &nascimento, const QString &campo, const QDate &hoje)
{
    if (!nascimento.isValid()) return {};
    if (nascimento > hoje) return MensagemDataFutura(campo, nascimento);
    // Only the year is compared, so 1 January of PrimeiroAnoNascimento is accepted.
    if (nascimento.year() < PrimeiroAnoNascimento) return MensagemNascimentoAntigo(campo, nascimento);
    return {};
}

Desfecho ConfereNascimentoDigitado(const QDate &nascimento, const std::optional<QDate> &carregado,
                                   const QString &campo, const QDate &hoje)
{
    if (carregado && *carregado == nascimento) return Desfecho::feito();
    const QString recusa = RecusaNascimento(nascimento, campo, hoje);
    if (recusa.isEmpty()) return Desfecho::feito();
    Desfecho d = Desfecho::recusado(recusa);
    d.campos = {campo};
    return d;
}

}  // namespace velkor
