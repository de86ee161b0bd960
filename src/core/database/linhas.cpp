#include "core/database/linhas.h"

#include "core/database/dm.h"
#include "core/database/tabelareservada.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace velkor {

int Linhas::coluna(const QString &campo) const { return campos.indexOf(campo.toUpper()); }

QVariant Linhas::valor(int linha, const QString &campo) const
{
    const int c = coluna(campo);
    if (c < 0 || linha < 0 || linha >= valores.size()) return {};
    return valores[linha].value(c);
}

QVariantMap Linhas::registro(int linha) const
{
    QVariantMap r;
    if (linha < 0 || linha >= valores.size()) return r;
    for (int c = 0; c < campos.size(); ++c) r.insert(campos[c], valores[linha].value(c));
    return r;
}

bool ProximaLinha(TDm &dm, QSqlQuery &q)
{
    // A procedure that writes does so as its first row is fetched: a table
    // held for a moment is met there, and the engine undoes the statement
    // whole, so it runs again as a refused execution would. Past the first
    // row the caller holds rows of it: that run is never repeated.
    const bool primeira = q.at() == QSql::BeforeFirstRow;
    std::optional<QDeadlineTimer> tabelaReservada;
    for (;;) {
        if (q.next()) return true;
        QSqlError erro = q.lastError();
        // Its snapshot or transaction ended under it: the engine closed its
        // rows, which is not the end of them.
        if (erro.isValid() && dm.deContextoEncerrado(q)) throw ErroBanco(TDm::MensagemConsultaEncerrada(), q.lastQuery());
        bool executouDeNovo = false;
        while (primeira && !executouDeNovo && EsperaTabelaReservada(erro, tabelaReservada)) {
            executouDeNovo = q.exec();
            if (!executouDeNovo) erro = q.lastError();
        }
        if (executouDeNovo) continue;
        // A row is fetched only when asked for. A searched text longer than
        // what it is compared with may be told at the first fetch: the
        // statement runs again comparing it as any other text. Past the first
        // row, or of no such text, the error is a value of a row that cannot
        // be read, and the list is not whole.
        if (primeira) {
            if (const auto maiores = TDm::SqlComTextosMaiores(erro, q.lastQuery(), q.boundValues())) {
                q = dm.executa(maiores->sql, maiores->valores, q.isForwardOnly());
                continue;
            }
        }
        if (erro.isValid()) dm.falha(erro, q.lastQuery());
        return false;
    }
}

QVariant PrimeiroValor(TDm &dm, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q = dm.executa(sql, valores);
    return ProximaLinha(dm, q) ? q.value(0) : QVariant();
}

Linhas LeLinhas(TDm &dm, const QString &sql, const QVariantList &valores)
{
    Linhas l;
    QSqlQuery q = dm.executa(sql, valores, true);
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) l.campos << r.fieldName(i).toUpper();
    while (ProximaLinha(dm, q)) {
        QVariantList linha;
        linha.reserve(r.count());
        for (int i = 0; i < r.count(); ++i) linha << q.value(i);
        l.valores << linha;
    }
    return l;
}

QSqlRecord LinhaNoMolde(const QSqlQuery &q, QSqlRecord molde)
{
    for (int i = 0; i < molde.count(); ++i) molde.setValue(i, q.value(i));
    return molde;
}

QString SqlPaginaLista(const QString &sql, const QString &chaveSql, bool depoisDaChave)
{
    return sql + (depoisDaChave ? QStringLiteral(" and ") + chaveSql + QStringLiteral(" > ?") : QString()) +
           QStringLiteral(" order by ") + chaveSql + QStringLiteral(" rows ?");
}

Linhas LePaginaLista(TDm &dm, const QString &sql, const QVariantList &valores, const QString &chaveSql,
                     const QVariant &depois, int tamanho)
{
    if (!depois.isValid()) return LeLinhas(dm, SqlPaginaLista(sql, chaveSql, false), valores + QVariantList{tamanho});
    return LeLinhas(dm, SqlPaginaLista(sql, chaveSql, true), valores + QVariantList{depois, tamanho});
}

}  // namespace velkor
