/*
 * Keeps one prepared query per SQL text and hands it out by reference. executa drops the whole
 * table when the transaction context has changed or no transaction is open, prepares the statement
 * if it is missing, and runs it; primeiraLinha and primeiro build on it. linha keeps a statement's
 * column layout beside its query after the first read.
 */
#include "core/database/preparados.h"

#include "core/database/dm.h"
#include "core/database/linhas.h"

#include <utility>

namespace velkor {

QSqlQuery &ComandosPreparados::executa(const QString &sql, const QVariantList &valores)
{
    if (m_contexto != m_dm.contexto() || !m_dm.emTransacao()) {
        // Prepared under another transaction: their handle is gone.
        m_comandos.clear();
        m_contexto = m_dm.contexto();
    }
    std::shared_ptr<Preparado> &p = m_comandos[sql];
    if (!p) {
        p = std::make_shared<Preparado>(Preparado{m_dm.prepara(sql), {}});
        p->query.setForwardOnly(true);
    }
    m_dm.executaPreparado(p->query, valores);
    return p->query;
}

QSqlQuery &ComandosPreparados::primeiraLinha(const QString &sql, const QVariantList &valores)
{
    QSqlQuery &q = executa(sql, valores);
    ProximaLinha(m_dm, q);
    return q;
}

QSqlRecord ComandosPreparados::linha(const QSqlQuery &q)
{
    // A run holds a handful of statements: the one that owns `q` is found by address.
    for (const std::shared_ptr<Preparado> &p : std::as_const(m_comandos)) {
        if (&p->query != &q) continue;
        if (p->molde.isEmpty()) p->molde = q.record();
        return LinhaNoMolde(q, p->molde);
    }
    return q.record();
}

QVariant ComandosPreparados::primeiro(const QString &sql, const QVariantList &valores)
{
    QSqlQuery &q = primeiraLinha(sql, valores);
    const QVariant v = q.isValid() ? q.value(0) : QVariant();
    // The value is copied out first, because finish() releases the result set; the statement stays
    // prepared.
    q.finish();
    return v;
}

}  // namespace velkor
