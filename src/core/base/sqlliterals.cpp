#include "core/base/sqlliterals.h"

#include "core/base/locale.h"
#include "core/base/money.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

namespace velkor {

namespace {

bool mascaraVazia(const QString &texto)
{
    static const QStringList mascaras = {
        QStringLiteral("(  )     -    "),      // phone
        QStringLiteral("  .   -   "),          // postcode
        QStringLiteral("  .   .   /    -  "),  // CNPJ
        QStringLiteral("   .   .   -  "),      // CPF
    };
    return mascaras.contains(texto);
}

bool textoUtil(const QString &texto)
{
    return !texto.trimmed().isEmpty() && !mascaraVazia(texto);
}

QString normalizaTexto(const QString &texto) { return TextoComApostrofoGravado(texto).trimmed(); }

// The decimal text in "1234.56" form, or empty when the number is zero or blank.
QString normalizaNumero(const QString &texto)
{
    const QString t = TextoDoValorDigitado(texto).trimmed();
    if (t.isEmpty()) return {};
    // The zero test reads the amount as a four-decimal currency value.
    const auto valor = decimal_detail::parse(t, 4, true, decimal_detail::Excesso::Arredonda);
    if (!valor) throw ErroConversao(texto);
    if (*valor == 0) return {};
    // Read: every dot left is a thousands mark, the one comma the decimal mark.
    QString n = t;
    n.remove(u'.');
    n.remove(u' ');
    n.replace(u',', u'.');
    return n;
}

QString literal(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return QStringLiteral("null");
    switch (v.typeId()) {
    case QMetaType::QDate:
        return u'\'' + v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + u'\'';
    case QMetaType::QDateTime:
        return u'\'' + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u'\'';
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QByteArray:
        return QStringLiteral("'<binário>'");
    default:
        return u'\'' + normalizaTexto(v.toString()) + u'\'';
    }
}

}  // namespace

QString TextoDoValorDigitado(const QString &texto)
{
    QString t = texto;
    const qsizetype ultima = t.lastIndexOf(u',');
    if (ultima > 0) {
        QString inteiro = t.left(ultima);
        inteiro.replace(u',', u'.');
        t = inteiro + t.mid(ultima);
    }
    return t;
}

ErroConversao::ErroConversao(const QString &texto)
    : std::runtime_error(QStringLiteral("'%1' não é um valor numérico válido").arg(texto).toStdString())
{
}

QVariant TextoValor(const QString &texto, bool nulo)
{
    if (!textoUtil(texto)) return nulo ? QVariant(QMetaType::fromType<QString>()) : QVariant(QString(""));
    return normalizaTexto(texto);
}

namespace {
// The one character of ISO-8859-1 no text holds: a NUL ends a text in most of
// the programs that read it back, so it is refused as those beyond the set.
bool foraDoBanco(QChar c) { return c.unicode() > 0xFF || c.unicode() == 0; }

// A character as a text of its own, its surrogate pair kept whole.
QString caractereEm(const QString &t, qsizetype i)
{
    const bool par = t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate();
    return t.mid(i, par ? 2 : 1);
}
}  // namespace

bool TextoJaPlano(const QString &texto)
{
    // Every character TextoPlano replaces is a no-break space or lies beyond
    // ISO-8859-1; a NUL is looked at for its refusal.
    for (const QChar c : texto)
        if (c.unicode() == 0xA0 || foraDoBanco(c)) return false;
    return true;
}

QString TextoPlano(const QString &texto)
{
    if (TextoJaPlano(texto)) return texto;
    // An accent pasted as a mark of its own after its letter ("A" + U+0303,
    // as text copied from some PDF files and web pages carries it) is the
    // one letter "Ã".
    const QString composto = texto.normalized(QString::NormalizationForm_C);
    QString r;
    r.reserve(composto.size());
    for (const QChar c : composto) {
        switch (c.unicode()) {
        case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032: case 0x2035: case 0x02BC: case 0xFF07:
            r += u'\'';
            break;
        case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033: case 0x2036: case 0xFF02:
            r += u'"';
            break;
        case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212: case 0xFE58:
        case 0xFE63: case 0xFF0D:
            r += u'-';
            break;
        case 0x00A0: case 0x1680: case 0x2000: case 0x2001: case 0x2002: case 0x2003: case 0x2004: case 0x2005:
        case 0x2006: case 0x2007: case 0x2008: case 0x2009: case 0x200A: case 0x202F: case 0x205F: case 0x3000:
            r += u' ';
            break;
        // Zero-width characters, and the selectors that ask for a symbol drawn
        // as a picture ("➡" + U+FE0F from a phone).
        case 0x200B: case 0x200C: case 0x200D: case 0x2060: case 0xFEFF: case 0xFE0E: case 0xFE0F:
            break;
        // Arrows as they are typed without them ("Atraso → 3 meses" is "Atraso
        // -> 3 meses"); "≤", "≥" and "≠" have no such writing and stay as typed.
        case 0x2192: case 0x21E8: case 0x2794: case 0x2799: case 0x279B: case 0x279C: case 0x279D: case 0x279E:
        case 0x27A1: case 0x27F6: case 0x2B95:
            r += QStringLiteral("->");
            break;
        case 0x2190: case 0x21E6: case 0x27F5: case 0x2B05:
            r += QStringLiteral("<-");
            break;
        case 0x2194: case 0x27F7: case 0x2B0C:
            r += QStringLiteral("<->");
            break;
        case 0x21D2: case 0x27F9:
            r += QStringLiteral("=>");
            break;
        case 0x21D0: case 0x27F8:
            r += QStringLiteral("<=");
            break;
        case 0x21D4: case 0x27FA:
            r += QStringLiteral("<=>");
            break;
        case 0x2026:
            r += QStringLiteral("...");
            break;
        // The Greek "μ" some PDF files and web pages give for the micro sign
        // ("50 μg"): the "µ" of the set, which it stands for.
        case 0x03BC:
            r += QChar(0x00B5);
            break;
        // The ligatures a PDF file's text carries ("ﬁ" in "PROﬁSSÃO").
        case 0xFB00: r += QStringLiteral("ff"); break;
        case 0xFB01: r += QStringLiteral("fi"); break;
        case 0xFB02: r += QStringLiteral("fl"); break;
        case 0xFB03: r += QStringLiteral("ffi"); break;
        case 0xFB04: r += QStringLiteral("ffl"); break;
        case 0xFB05: case 0xFB06: r += QStringLiteral("st"); break;
        default:
            r += c;
        }
    }
    return r;
}

QString CortaComoGravado(const QString &texto, qsizetype maximo)
{
    QString t = TextoPlano(texto);
    if (t.size() <= maximo) return t;
    qsizetype n = std::max<qsizetype>(maximo, 0);
    if (n > 0 && t.at(n - 1).isHighSurrogate()) --n;
    t.truncate(n);
    return t;
}

QString TextoComApostrofoGravado(const QString &texto)
{
    QString t = TextoPlano(texto);
    t.replace(u'\'', QChar(0x00B4));
    return t;
}

QString CaractereForaDoBanco(const QString &texto)
{
    if (TextoJaPlano(texto)) return {};
    const QString t = TextoPlano(texto);
    for (qsizetype i = 0; i < t.size(); ++i)
        if (foraDoBanco(t[i])) return caractereEm(t, i);
    return {};
}

QString DescreveCaractere(const QString &caractere)
{
    const QList<uint> pontos = caractere.toUcs4();
    const uint ponto = pontos.isEmpty() ? 0 : pontos.first();
    const QString codigo = QStringLiteral("U+%1").arg(ponto, 4, 16, QLatin1Char('0')).toUpper();
    if (ponto == 0) return QStringLiteral("nulo (%1)").arg(codigo);
    // An accent left alone is shown on a dotted circle, as character tables show it.
    const bool marca = QChar::category(char32_t(ponto)) == QChar::Mark_NonSpacing ||
                       QChar::category(char32_t(ponto)) == QChar::Mark_Enclosing;
    return QStringLiteral("\"%1%2\" (%3)").arg(marca ? QStringLiteral("\u25CC") : QString(), caractere, codigo);
}

QString TextoComCaractereVisivel(const QString &texto, const QString &caractere, qsizetype maximo)
{
    QString t = texto;
    t.replace(QChar(0), QChar(0x2400));  // "␀": a NUL would end the message where it stands
    const qsizetype onde = std::max<qsizetype>(0, t.indexOf(caractere == QString(QChar(0)) ? QString(QChar(0x2400))
                                                                                         : caractere));
    if (t.size() <= maximo) return t;
    // A long text is shown around the character, so the message stays readable.
    const qsizetype metade = maximo / 2;
    const qsizetype de = std::clamp<qsizetype>(onde - metade, 0, t.size() - maximo);
    return (de > 0 ? QStringLiteral("...") : QString()) + t.mid(de, maximo) +
           (de + maximo < t.size() ? QStringLiteral("...") : QString());
}

QString TextoInformativo(const QString &texto)
{
    if (TextoJaPlano(texto)) return texto;
    QString t = TextoPlano(texto);
    QString r;
    r.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!foraDoBanco(t[i])) {
            r += t[i];
        } else {
            r += u'?';
            i += caractereEm(t, i).size() - 1;
        }
    }
    return r;
}

QVariant NumeroValor(const QString &texto, bool nulo)
{
    const QString n = normalizaNumero(texto);
    if (n.isEmpty()) return nulo ? QVariant(QMetaType::fromType<double>()) : QVariant(qlonglong(0));
    if (!n.contains(u'.')) return QVariant(n.toLongLong());
    return QVariant(n.toDouble());
}

QString ExcessoDeCasas(const QString &texto, int casas, const QString &campo)
{
    if (decimal_detail::casasDigitadas(texto, true) <= casas) return {};
    const QString onde = campo.isEmpty() ? QString() : QStringLiteral(" em \"%1\"").arg(campo);
    if (casas == 0)
        return QStringLiteral("\"%1\"%2 deve ser um número inteiro: digite o valor sem casas decimais.")
            .arg(texto.trimmed(), onde);
    return QStringLiteral("\"%1\"%2 tem mais de %3 casas decimais: digite o valor com no máximo %3 casas decimais "
                          "(ele não é arredondado).")
        .arg(texto.trimmed(), onde)
        .arg(casas);
}

QVariant DataValor(const QString &texto)
{
    const QDate d = lerData(texto);
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

QString SqlComValores(const QString &sql, const QVariantList &valores)
{
    QString out;
    out.reserve(sql.size() + valores.size() * 8);
    qsizetype next = 0;
    bool emTexto = false;
    for (QChar c : sql) {
        if (c == u'\'') emTexto = !emTexto;
        if (c == u'?' && !emTexto && next < valores.size()) {
            out += literal(valores.at(next++));
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace velkor
