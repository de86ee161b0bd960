#include "core/base/locale.h"

#include <QStringList>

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

QString CompletaAnoDigitado(const QString &ano, const QDate &hoje)
{
    const QString t = ano.trimmed();
    if (t.isEmpty()) return QString::number(hoje.year());
    bool numero = false;
    const int valor = t.toInt(&numero);
    if (!numero || t.size() > 2 || valor < 0) return t.rightJustified(4, u'0');
    // The one year of the hundred from today - 79 to today + 20 ending in these digits.
    const int inicio = hoje.year() - 79;
    const int ano4 = inicio + ((valor - inicio) % 100 + 100) % 100;
    return QString::number(ano4).rightJustified(4, u'0');
}

QDate lerDataDigitada(const QString &texto, const QDate &hoje)
{
    const QStringList partes = texto.trimmed().split(u'/');
    if (partes.size() != 3) return {};
    const QString dia = partes.at(0).trimmed(), mes = partes.at(1).trimmed(), ano = partes.at(2).trimmed();
    if (dia.isEmpty() || dia.size() > 2 || mes.isEmpty() || mes.size() > 2 || ano.isEmpty() || ano.size() == 3 ||
        ano.size() > 4)
        return {};
    return lerData(dia.rightJustified(2, u'0') + u'/' + mes.rightJustified(2, u'0') + u'/' +
                   CompletaAnoDigitado(ano, hoje));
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
