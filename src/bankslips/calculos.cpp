/*
 * Computes due-date factors and check digits and shapes text for bank files and edit masks. The
 * functions keep no state between calls. The numeric formatters first refuse what does not fit and
 * then hand the digits to FormatarCampo, which on its own cuts without complaint. Check digits go
 * through digito, which throws ErroConversao on the first character that is no digit.
 */
#include "bankslips/calculos.h"

#include "bankslips/erroboleto.h"
#include "core/base/sqlliterals.h"

namespace velkor {

namespace {
// Takes the whole string only so that the exception can show it, not just the bad character.
int digito(QChar c, QStringView digitos)
{
    if (c < u'0' || c > u'9') throw ErroConversao(digitos.toString());
    return c.unicode() - u'0';
}

// The files' character set: blank, digits, plain letters and the printable
// ASCII signs other than "?".
bool permitido(char16_t c)
{
    if (c == u' ') return true;
    if (c < 0x21 || c > 0x7e) return false;
    return c != u'?';
}

// The two strings pair up by index, so they must stay equal in length. Only capitals are listed,
// which is why FormatarCampo raises the case first.
QChar semAcento(char16_t c)
{
    static const QString com = QStringLiteral("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜ");
    static const QString sem = QStringLiteral("AAAAACEEEEIIIINOOOOOUUUU");
    const auto i = com.indexOf(QChar(c));
    return i >= 0 ? sem.at(i) : QChar(u' ');
}

bool letraOuDigito(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

[[noreturn]] void naoCabe(const QString &valor, int largura, const QString &nossoNumero, const QString &campo)
{
    throw ErroBoleto(QStringLiteral("O título de nosso número %1 tem no campo \"%2\" o valor %3, que não cabe em %4 "
                                    "posições: o arquivo não foi gerado.")
                         .arg(nossoNumero.trimmed(), campo, valor)
                         .arg(largura));
}
}  // namespace

QString CalcularFatorVencimento(const QDate &vencimento)
{
    static const QDate base(1997, 10, 7);
    if (!vencimento.isValid()) return QStringLiteral("0");
    // Day 10000 gives (10000 - 1000) % 9000 + 1000 = 1000, day 18999 gives 9999 and day 19000
    // gives 1000 again.
    qint64 dias = base.daysTo(vencimento);
    if (dias < 0) return QStringLiteral("0");
    // Day 10000 (22/02/2025) starts the count again at 1000.
    if (dias >= 10000) dias = (dias - 1000) % 9000 + 1000;
    return QString::number(dias);
}

// For "125": 5 doubled is 10, adding 1 + 0; 2 adds 2; 1 doubled adds 2. The sum is 5 and the digit
// 5. An empty input gives 0.
int DigitoModulo10(QStringView digitos)
{
    int soma = 0;
    bool dobra = true;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int d = digito(digitos[i], digitos);
        if (dobra) {
            const int p = d * 2;
            soma += p / 10 + p % 10;
        } else {
            soma += d;
        }
        dobra = !dobra;
    }
    const int resto = soma % 10;
    return resto == 0 ? 0 : 10 - resto;
}

// With pesoMaximo 9 the eighth digit from the right weighs 9 and the ninth starts again at 2.
int RestoModulo11(QStringView digitos, int pesoMaximo)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digito(digitos[i], digitos) * peso;
        peso = peso >= pesoMaximo ? 2 : peso + 1;
    }
    return soma % 11;
}

QString Modulo10(QStringView digitos) { return QString(QChar(u'0' + DigitoModulo10(digitos))); }

QString Modulo11(QStringView digitos, int pesoMaximo, bool bruto)
{
    const int resto = RestoModulo11(digitos, pesoMaximo);
    if (bruto) return QString::number(resto);
    // "123" sums 3*2 + 2*3 + 1*4 = 16, remainder 5, digit 6. Remainders 0 and 1 would give 11 and
    // 10, which are no single digit, so they become 0.
    const int dv = 11 - resto;
    return QString(QChar(u'0' + (dv >= 10 ? 0 : dv)));
}

QString FormatarCampo(const QString &valor, int largura, bool alinhaEsquerda, QChar preenche)
{
    if (largura <= 0) return {};
    preenche = letraOuDigito(preenche) ? preenche.toUpper() : QChar(u' ');
    // Stored names keep "ß" (their capitals leave it as it is): the file gets
    // the "SS" its capital is, as before.
    QString semEszett;
    // Done before the width is measured, because "SS" takes two positions.
    if (valor.contains(QChar(0x00DF))) semEszett = QString(valor).replace(QChar(0x00DF), QStringLiteral("SS"));
    const QString &fonte = semEszett.isNull() ? valor : semEszett;
    const QStringView t = QStringView(fonte).trimmed();
    // Left-aligned keeps the first characters, right-aligned the last ones.
    const qsizetype n = std::min<qsizetype>(t.size(), largura);
    const QStringView parte = alinhaEsquerda ? t.left(n) : t.right(n);
    // The buffer starts without contents; the n characters and the largura - n fills below
    // together must write every position.
    QString r(largura, Qt::Uninitialized);
    QChar *p = r.data();
    if (!alinhaEsquerda)
        for (qsizetype i = n; i < largura; ++i) *p++ = preenche;
    for (QChar c : parte) {
        char16_t u = c.unicode();
        // Case is raised before the set is checked: "ã" becomes "Ã", which semAcento turns into
        // "A". One character in gives one out, so the width holds.
        if (u >= u'a' && u <= u'z') u = char16_t(u - 32);
        else if (u > 0x7e) u = c.toUpper().unicode();
        *p++ = permitido(u) ? QChar(u) : semAcento(u);
    }
    if (alinhaEsquerda)
        for (qsizetype i = n; i < largura; ++i) *p++ = preenche;
    return r;
}

QString FormatarNumero(const QString &valor, int largura, const QString &nossoNumero, const QString &campo)
{
    const QString t = valor.trimmed();
    qsizetype inicio = 0;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            throw ErroBoleto(QStringLiteral("O título de nosso número %1 tem no campo \"%2\" o valor \"%3\", que não é "
                                            "um número: o arquivo não foi gerado.")
                                 .arg(nossoNumero.trimmed(), campo, t));
    while (inicio < t.size() && t[inicio] == u'0') ++inicio;
    // Leading zeros do not count: "00123" fits in 3. An empty value passes and becomes all zeros.
    if (t.size() - inicio > largura) naoCabe(t, largura, nossoNumero, campo);
    return FormatarCampo(t.mid(inicio), largura, false, u'0');
}

QString FormatarNumero(qint64 valor, int largura, const QString &nossoNumero, const QString &campo)
{
    // Caught here so that the message speaks of a value that does not fit, not of a "-" that is no
    // number.
    if (valor < 0) naoCabe(QString::number(valor), largura, nossoNumero, campo);
    return FormatarNumero(QString::number(valor), largura, nossoNumero, campo);
}

QString FormatarValor(Money valor, int largura, const QString &nossoNumero, const QString &campo)
{
    if (valor.isNegative()) naoCabe(valor.toBr(), largura, nossoNumero, campo);
    const QString centavos = QString::number(valor.units());
    // Checked before FormatarCampo, which would keep the last digits and so write a smaller
    // amount.
    if (centavos.size() > largura) naoCabe(valor.toBr(), largura, nossoNumero, campo);
    return FormatarCampo(centavos, largura, false, u'0');
}

QString FormatarMascara(const QString &mascara, const QString &valor)
{
    // "corpo;gravaLiterais;branco": the two trailing fields are optional.
    QString corpo = mascara;
    QChar branco = u'_';
    bool comLiterais = true;
    auto separador = [&corpo](qsizetype i) { return i >= 0 && corpo[i] == u';' && (i == 0 || corpo[i - 1] != u'\\'); };
    // The longer tail is tried first: "##;0;_" also satisfies the shorter test, which would leave
    // ";0" in the mask. An escaped ";" does not count as a separator.
    if (corpo.size() >= 4 && separador(corpo.size() - 2) && separador(corpo.size() - 4)) {
        branco = corpo.back();
        comLiterais = corpo[corpo.size() - 3] != u'0';
        corpo.chop(4);
    } else if (corpo.size() >= 2 && separador(corpo.size() - 2)) {
        comLiterais = corpo.back() != u'0';
        corpo.chop(2);
    }
    static const QString posicoes = QStringLiteral("09#LlAaCc");
    struct Casa {
        bool literal;
        QChar c;
    };
    QList<Casa> casas;
    bool frente = false;
    for (qsizetype i = 0; i < corpo.size(); ++i) {
        const QChar c = corpo[i];
        if (c == u'!') frente = true;
        else if (c == u'<' || c == u'>') continue;
        else if (c == u'\\' && i + 1 < corpo.size()) casas.append({true, corpo[++i]});
        else if (posicoes.contains(c)) casas.append({false, c});
        else casas.append({true, c});
    }
    // With literals in the value each position takes one of its characters.
    const auto consome = [&](const Casa &k) { return comLiterais || !k.literal; };
    qsizetype lugares = 0;
    for (const Casa &k : casas)
        if (consome(k)) ++lugares;
    QString v = valor;
    // An overlong value loses its start when "!" is set, otherwise its end.
    if (v.size() > lugares) v = frente ? v.right(lugares) : v.left(lugares);
    // Places to leave blank at the front: "123" in "!##/##;0;_" skips one and gives "_1/23";
    // without "!" it gives "12/3_".
    qsizetype pulo = frente ? lugares - v.size() : 0;
    qsizetype j = 0;
    QString r;
    r.reserve(casas.size());
    for (const Casa &k : casas) {
        if (!consome(k)) {
            r.append(k.c);
            continue;
        }
        QChar c = branco;
        if (pulo > 0) --pulo;
        else if (j < v.size()) c = v[j++];
        // A literal place uses up one character of the value but prints the mask's own.
        r.append(k.literal ? k.c : c);
    }
    return r;
}

}  // namespace velkor
