#include "core/database/preparados.h"

#include "core/database/dm.h"

#include <QSqlError>

namespace velkor {

QSqlQuery &ComandosPreparados::executa(const QString &sql, const QVariantList &valores)
{
    if (m_contexto != m_dm.contexto() || !m_dm.emTransacao()) {
        // Prepared under another transaction: their handle is gone.
        m_comandos.clear();
        m_contexto = m_dm.contexto();
    }
    auto i = m_comandos.find(sql);
    if (i == m_comandos.end()) {
        QSqlQuery q = m_dm.prepara(sql);
        q.setForwardOnly(true);
        i = m_comandos.insert(sql, std::move(q));
    }
    m_dm.executaPreparado(*i, valores);
    return *i;
}

QSqlQuery &ComandosPreparados::primeiraLinha(const QString &sql, const QVariantList &valores)
{
    QSqlQuery &q = executa(sql, valores);
    if (!q.next() && q.lastError().isValid()) m_dm.falha(q.lastError(), sql);
    return q;
}

QVariant ComandosPreparados::primeiro(const QString &sql, const QVariantList &valores)
{
    QSqlQuery &q = primeiraLinha(sql, valores);
    const QVariant v = q.isValid() ? q.value(0) : QVariant();
    q.finish();
    return v;
}

}  // namespace velkor
