#pragma once
// How the member screens' records become bound values and come back from a
// row: text by the literal rules (null when empty), codes and dates null
// when missing, text blobs read as UTF-8.

#include "core/base/sqlliterals.h"

#include <QDate>
#include <QSqlRecord>
#include <QVariant>

namespace velkor::sqlvalor {

inline QVariant texto(const QString &t) { return TextoValor(t, true); }
inline QVariant codigo(qint64 c) { return c > 0 ? QVariant(c) : QVariant(QMetaType::fromType<qint64>()); }
inline QVariant data(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }
inline QVariant binario(const QByteArray &b)
{
    return b.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(b);
}

// A read value as text; text blobs come as UTF-8 bytes.
inline QString textoDe(const QVariant &v)
{
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

// A column of the row by its upper-case name.
class Linha {
public:
    explicit Linha(const QSqlRecord &r) : m_r(r) {}
    QVariant valor(const char *c) const { return m_r.value(QString::fromLatin1(c)); }
    qint64 numero(const char *c) const { return valor(c).toLongLong(); }
    int inteiro(const char *c) const { return valor(c).toInt(); }
    QDate data(const char *c) const { return valor(c).toDate(); }
    QString texto(const char *c) const { return textoDe(valor(c)); }

private:
    QSqlRecord m_r;
};

}  // namespace velkor::sqlvalor
