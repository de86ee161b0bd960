#include "core/database/preparados.h"

#include "core/database/dm.h"
#include "core/database/linhas.h"

#include <QSqlError>

namespace velkor {

QSqlQuery &ComandosPreparados::executa(const QString &sql, const QVariantList &valores)
{
    if (m_contexto != m_dm.contexto() || !m_dm.emTransacao()) {
        // Prepared under another transaction: their handle is gone.
        m_comandos.clear();
        m_moldes.clear();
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

QSqlRecord ComandosPreparados::linha(const QSqlQuery &q)
{
    for (auto i = m_comandos.cbegin(); i != m_comandos.cend(); ++i) {
        if (&i.value() != &q) continue;
        auto molde = m_moldes.find(i.key());
        if (molde == m_moldes.end()) molde = m_moldes.insert(i.key(), q.record());
        return LinhaNoMolde(q, *molde);
    }
    return q.record();
}

QVariant ComandosPreparados::primeiro(const QString &sql, const QVariantList &valores)
{
    QSqlQuery &q = primeiraLinha(sql, valores);
    const QVariant v = q.isValid() ? q.value(0) : QVariant();
    q.finish();
    return v;
}

}  // namespace velkor
