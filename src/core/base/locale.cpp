/*
 * Turns dates and times into Brazilian text and back, and words the messages about bad ones.
 * Reading has a strict path, interpretaData and interpretaHora, and a lenient one,
 * lerDataDigitada, which completes what was typed and then passes it through the strict one. The
 * functions that complete a year take today's date from the caller, so their result depends on the
 * arguments alone.
 */
#include "core/base/locale.h"

#include <QStringList>

#include <algorithm>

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

DataLida interpretaData(const QString &texto)
{
    const QString t = texto.trimmed();
    // An empty text passes too, and so does "  /  /    ", the slashes of a field left blank;
    // neither is reported as invalid.
    const bool vazia = std::all_of(t.begin(), t.end(), [](QChar c) { return c == u'/' || c.isSpace(); });
    if (vazia) return {};
    bool forma = t.size() == 10;
    for (qsizetype i = 0; forma && i < t.size(); ++i)
        forma = (i == 2 || i == 5) ? t[i] == u'/' : (t[i] >= u'0' && t[i] <= u'9');
    // The form alone is not enough: "31/02/2024" has it, but fromString gives an invalid date.
    const QDate d = forma ? QDate::fromString(t, QStringLiteral("dd/MM/yyyy")) : QDate();
    if (!d.isValid()) return {DataLida::Estado::Invalida, {}};
    return {DataLida::Estado::Valida, d};
}

QString MensagemDataInvalida(const QString &campo, const QString &texto)
{
    return QStringLiteral("Data inválida em \"%1\": %2.").arg(campo, texto.trimmed());
}

QDate lerData(const QString &text)
{
    // The state is dropped here; a caller that must tell an invalid text from an empty one needs
    // interpretaData.
    return interpretaData(text).data;
}

QString CompletaAnoDigitado(const QString &ano, const QDate &hoje)
{
    const QString t = ano.trimmed();
    if (t.isEmpty()) return QString::number(hoje.year());
    bool numero = false;
    const int valor = t.toInt(&numero);
    // Anything but a number of one or two digits is only padded: "1985" stays, "987" becomes
    // "0987".
    if (!numero || t.size() > 2 || valor < 0) return t.rightJustified(4, u'0');
    // The one year of the hundred from today - 79 to today + 20 ending in these digits.
    const int inicio = hoje.year() - 79;
    // The remainder of a negative number is negative in C++, hence the + 100 and the second % 100.
    // With today in 2024 inicio is 1945, so "45" gives 1945 and "44" gives 2044.
    const int ano4 = inicio + ((valor - inicio) % 100 + 100) % 100;
    return QString::number(ano4).rightJustified(4, u'0');
}

QString CompletaAnoNoPassado(const QString &ano, int dia, int mes, const QDate &hoje)
{
    const QString t = ano.trimmed();
    bool numero = false;
    const int valor = t.toInt(&numero);
    if (t.isEmpty() || !numero || t.size() > 2 || valor < 0) return CompletaAnoDigitado(ano, hoje);
    // The latest year not after this one with these digits: in 2024, "24" gives 2024 and "30"
    // gives 1930.
    int ano4 = hoje.year() - ((hoje.year() - valor) % 100 + 100) % 100;
    // In the current year the day may still be ahead: 31/12/24 typed in June 2024 becomes 1924.
    if (QDate(ano4, mes, dia) > hoje) ano4 -= 100;
    return QString::number(ano4).rightJustified(4, u'0');
}

QString MensagemDataFutura(const QString &campo, const QDate &data)
{
    return QStringLiteral("Data posterior a hoje em \"%1\": %2.").arg(campo, formataData(data));
}

QString MensagemNascimentoAntigo(const QString &campo, const QDate &data)
{
    return QStringLiteral("Data anterior a %1 em \"%2\": %3.").arg(PrimeiroAnoNascimento).arg(campo, formataData(data));
}

QDate lerDataDigitada(const QString &texto, const QDate &hoje)
{
    const QStringList partes = texto.trimmed().split(u'/');
    if (partes.size() != 3) return {};
    const QString dia = partes.at(0).trimmed(), mes = partes.at(1).trimmed(), ano = partes.at(2).trimmed();
    // A year of three digits is refused, since CompletaAnoDigitado would pad "202" to the year
    // 0202.
    if (dia.isEmpty() || dia.size() > 2 || mes.isEmpty() || mes.size() > 2 || ano.isEmpty() || ano.size() == 3 ||
        ano.size() > 4)
        return {};
    // In 2024, "5/3/24" becomes "05/03/2024"; lerData then refuses days that do not exist.
    return lerData(dia.rightJustified(2, u'0') + u'/' + mes.rightJustified(2, u'0') + u'/' +
                   CompletaAnoDigitado(ano, hoje));
}

QString formataHora(const QTime &t)
{
    return t.toString(QStringLiteral("HH:mm"));
}

QTime interpretaHora(const QString &texto)
{
    const QString t = texto.trimmed();
    // Both hour digits are required: "08:30" is read, "8:30" gives an invalid time. "24:00" has
    // the form, but QTime refuses it.
    bool forma = t.size() == 5;
    for (qsizetype i = 0; forma && i < t.size(); ++i)
        forma = i == 2 ? t[i] == u':' : (t[i] >= u'0' && t[i] <= u'9');
    return forma ? QTime::fromString(t, QStringLiteral("HH:mm")) : QTime();
}

QString MensagemHoraInvalida(const QString &campo, const QString &texto)
{
    return QStringLiteral("Hora inválida em \"%1\": %2.").arg(campo, texto.trimmed());
}

QString horaAtual()
{
    return formataHora(QTime::currentTime());
}

}  // namespace velkor
