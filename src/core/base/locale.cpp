#include "core/base/locale.h"

namespace velkor {

const QLocale &ptBR()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

QString formataData(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate lerData(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() != 10) return {};
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

QString formataHora(const QTime &t)
{
    return t.toString(QStringLiteral("HH:mm"));
}

QString horaAtual()
{
    return formataHora(QTime::currentTime());
}

}  // namespace velkor
