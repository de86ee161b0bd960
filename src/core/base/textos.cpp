/*
 * Formats, pads, cuts and cleans texts, and turns small numeric codes into the Portuguese words
 * and bank codes shown for them. The functions keep no state between calls: they work on a copy of
 * what they get, and the tables inside them are constant. Some build on others: name clean-up
 * passes through the apostrophe rule of sqlliterals and then the capitals, alignment may strip
 * punctuation first, and the weekday of a date goes through the numbered weekday. A code or
 * position out of range gives an empty text or a default instead of an error, whereas text that is
 * no amount makes the conversion to a number throw ErroConversao.
 */
#include "core/base/textos.h"

#include "core/base/sqlliterals.h"

#include <cmath>
#include <initializer_list>

namespace velkor {

// Positions count from 1, and a start below 1 is taken as 1. Copia("ABCDE", 2, 3) reads from index
// 1 and gives "BCD"; a count running past the end gives what is there.
QString Copia(const QString &texto, int inicio, int quantidade)
{
    if (quantidade <= 0) return {};
    const int i = std::max(inicio, 1) - 1;
    if (i >= texto.size()) return {};
    return texto.mid(i, quantidade);
}

QString CopiaTrecho(const QString &texto, int inicio, int quantidade) { return Copia(texto, inicio, quantidade); }

// The bounds are tested before the character is read, so a position outside the text gives
// `padrao`, as a character that is no digit does.
int DigitoNaPosicao(const QString &texto, int posicao, int padrao)
{
    if (posicao < 1 || posicao > texto.size() || !texto.at(posicao - 1).isDigit()) return padrao;
    return texto.at(posicao - 1).digitValue();
}

int ContaOcorrencias(QChar caractere, const QString &texto) { return int(texto.count(caractere)); }

QString FormataFone(const QString &texto)
{
    QString d;
    // Digits past the eleventh are dropped, whatever punctuation came between them.
    for (const QChar c : texto)
        if (c.isDigit() && d.size() < 11) d.append(c);
    if (d.isEmpty()) return {};
    // The parenthesis closes only once a third digit exists, so a number still being typed reads
    // "(11" and then "(11) 9". In full, "11987654321" gives "(11) 98765-4321" and "1134567890"
    // gives "(11) 3456-7890".
    QString r = u'(' + d.left(2);
    if (d.size() <= 2) return r;
    const QString numero = d.mid(2);
    const int prefixo = numero.size() > 8 ? 5 : 4;  // a mobile's nine digits, a landline's eight
    r += QStringLiteral(") ") + numero.left(prefixo);
    if (numero.size() > prefixo) r += u'-' + numero.mid(prefixo);
    return r;
}

// Takes out the listed punctuation and blanks and nothing else: a letter stays, so "12.345-A"
// gives "12345A". A caller that needs pure digits must check for them.
QString SomenteDigitos(const QString &texto)
{
    static const QString fora = QStringLiteral("./-() ,");
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (!fora.contains(c)) r.append(c);
    return r;
}

QString LimpaTextoPesquisa(const QString &texto)
{
    QString r = texto;
    r.remove(u'\'');
    r.remove(u',');
    return r;
}

QString EmMaiusculas(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.unicode() <= 0xFF) {
            // "µ" and "ÿ" have their capitals outside ISO-8859-1, "ß" has two
            // letters for one: each stays as it is, as it can be stored.
            const QChar maiuscula = c.toUpper();
            r += maiuscula.unicode() <= 0xFF ? maiuscula : c;
            continue;
        }
        // Beyond the set: the whole letter's capitals ("ﬁ" is "FI"), a
        // surrogate pair taken whole.
        const qsizetype n = c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate() ? 2 : 1;
        r += texto.mid(i, n).toUpper();
        // The loop's own increment steps over one unit; this steps over the second half of a pair,
        // which would otherwise be added again by itself.
        i += n - 1;
    }
    return r;
}

// The apostrophe rule runs first because it also makes typographic quotes plain and composes loose
// accents, so the capitals work on whole letters: "d’ávila" becomes "D´ÁVILA". The backtick is not
// covered by that rule and is replaced here.
QString TextoNome(const QString &texto)
{
    QString t = TextoComApostrofoGravado(texto);
    t.replace(u'`', QChar(0x00B4));
    return EmMaiusculas(t.trimmed());
}

// In a LIKE pattern the result finds the words in this order with anything between them: " ana
// silva " gives "ana%silva". Trimming first keeps the outer blanks from becoming wildcards.
QString MontaTextoPartes(const QString &texto)
{
    QString r = texto.trimmed();
    r.replace(u' ', u'%');
    return r;
}

QString RemoveAcentos(const QString &texto)
{
    // The two strings are read in parallel, so a letter added to one needs its plain form at the
    // same index of the other. A letter in neither, such as "ñ", stays as it is.
    static const QString com = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
    static const QString sem = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU");
    QString r = texto;
    for (QChar &c : r) {
        const auto i = com.indexOf(c);
        if (i >= 0) c = sem.at(i);
    }
    return r;
}

QString RemoveAsterisco(const QString &texto)
{
    QString r = texto;
    r.remove(u'*');
    return r;
}

// Trims before replacing, so blanks at the ends are dropped and not replaced even when `caractere`
// is the blank.
QString TrocaCaractere(const QString &texto, QChar caractere, const QString &substituto)
{
    QString r = texto.trimmed();
    r.replace(caractere, substituto);
    return r;
}

QString ParteAntesHifen(const QString &texto)
{
    const auto i = texto.indexOf(u'-');
    return i < 0 ? texto : texto.left(i);
}

// With no hyphen the answer is "0", while ParteAntesHifen gives the whole text: "1234" splits into
// "1234" and "0", "1234-5" into "1234" and "5". Later hyphens are removed, so "12-3-4" gives "34".
QString ParteDepoisHifen(const QString &texto)
{
    const auto i = texto.indexOf(u'-');
    if (i < 0) return QStringLiteral("0");
    QString r = texto.mid(i + 1);
    r.remove(u'-');
    return r;
}

QString AlinhaTexto(const QString &texto, const QString &lado, const QString &preenche, const QString &somenteDigitos,
                    int largura)
{
    QString r = somenteDigitos == QLatin1String("S") ? SomenteDigitos(texto) : texto;
    // Measured after the punctuation is gone, so the width applies to what is written. A text
    // already longer is not cut. Each missing place adds the whole of `preenche`, which must
    // therefore be one character for the width to come out right.
    const auto faltam = largura - r.size();
    for (qsizetype i = 0; i < faltam; ++i) {
        if (lado == QLatin1String("D"))
            r.append(preenche);
        else
            r.prepend(preenche);
    }
    return r;
}

QString CompletaTexto(const QString &modo, const QString &preenche, const QString &texto, int tamanho)
{
    QString r = texto;
    bool direita = true;
    for (auto i = texto.size(); i < tamanho; ++i) {
        if (modo == QLatin1String("d")) {
            r.append(preenche);
        } else if (modo == QLatin1String("e")) {
            r.prepend(preenche);
        } else {
            // Any other mode centres the text by alternating sides, right first: "AB" filled with
            // "*" to 5 goes "AB*", "*AB*", "*AB**".
            if (direita)
                r.append(preenche);
            else
                r.prepend(preenche);
            direita = !direita;
        }
    }
    return r;
}

bool TextoPreenchido(qint64 valor) { return valor != 0; }

// Reads the amount in the pt-BR form, "1.234,56" as 1234.56. A blank text gives 0, since
// NumeroValor is asked for no null.
double TextoParaFloat(const QString &texto)
{
    try {
        return NumeroValor(texto, false).toDouble();
    } catch (const ErroConversao &) {
        throw ErroConversao(QStringLiteral("'%1' não é um número válido").arg(texto));
    }
}

bool MaiorQueZero(double valor) { return valor > 0; }
int BoolParaInt(bool valor) { return valor ? 1 : 0; }
// Only 1 is true; 2 or -1 counts as false, unlike C++'s own conversion.
bool IntParaBool(int valor) { return valor == 1; }

Taxa TruncaValor(int casas, Taxa valor)
{
    if (casas < 2 || casas > 5) return valor;
    if (casas >= 4) return valor;  // a Taxa already holds four decimals
    // Units are ten-thousandths, so two decimals drop the last two digits and three drop the last
    // one: 1.2399 is 12399 units, giving 12300 (1.23) or 12390 (1.239).
    const int64_t passo = casas == 2 ? 100 : 10;
    return Taxa::fromUnits(valor.units() / passo * passo);  // C++ division truncates toward zero
}

// Matches the untouched input mask exactly; a partly filled date is not empty here.
bool DataVazia(const QString &texto) { return texto == QLatin1String("  /  /    "); }
bool HoraVazia(const QString &texto) { return texto == QLatin1String("  :  "); }

int TipoTituloNatureza(const QString &natureza) { return natureza == QLatin1String("D") ? 0 : 1; }

QString DescricaoNatureza(int natureza)
{
    switch (natureza) {
    case 1: return QStringLiteral("MENSALIDADE");
    case 2: return QStringLiteral("REMOÇÃO");
    case 3: return QStringLiteral("TX.ADESÃO");
    case 4: return QStringLiteral("FUNERAL");  // a funeral's instalments carry 7, as typed receivables do
    case 8: return QStringLiteral("RENEGOCIAÇÃO");
    case 20: return QStringLiteral("EMPRÉSTIMO");
    default: return {};
    }
}

QString CodigoBanco(int indice)
{
    // The position in this list is the index callers pass, counted from 1 (3 is "237"), so
    // reordering it changes what an index means, and a new entry needs the limit below raised.
    static const char *codigos[] = {"001", "104", "237", "341", "356", "399", "756", "748", "033"};
    if (indice < 1 || indice > 9) return {};
    return QString::fromLatin1(codigos[indice - 1]);
}

QStringList CarteirasBanco(const QString &codigo)
{
    static const struct {
        const char *banco;
        std::initializer_list<const char *> carteiras;
    } tabela[] = {{"001", {"17"}}, {"104", {"12", "14", "24", "80"}}, {"237", {"06", "09"}},
                  {"341", {"109", "112", "157"}}, {"756", {"01"}}, {"748", {"01"}}, {"033", {"101"}}};
    for (const auto &b : tabela)
        if (codigo == QLatin1String(b.banco)) {
            QStringList r;
            for (const char *c : b.carteiras) r << QString::fromLatin1(c);
            return r;
        }
    // Also reached for "356" and "399", which CodigoBanco can give but the table does not hold.
    return {};
}

bool BancoUsaConvenio(const QString &codigo)
{
    return codigo == QLatin1String("001") || codigo == QLatin1String("756") || codigo == QLatin1String("748");
}

// Both numbers get at least two digits, "03/12"; a larger one is written whole, "100/120".
QString RotuloParcela(int parcela, int quantidade)
{
    return QStringLiteral("%1/%2").arg(parcela, 2, 10, QLatin1Char('0')).arg(quantidade, 2, 10, QLatin1Char('0'));
}

QString EstadoCivil(int codigo)
{
    // Codes count from 0: up to 9 the even ones are masculine and the next odd one feminine, and
    // 10 has a single form.
    static const char *estados[] = {"SOLTEIRO", "SOLTEIRA", "CASADO",     "CASADA",     "SEPARADO",  "SEPARADA",
                                    "VIUVO",    "VIUVA",    "DIVORCIADO", "DIVORCIADA", "CONVIVENTE"};
    if (codigo < 0 || codigo > 10) return {};
    return QString::fromLatin1(estados[codigo]);
}

QString DiaSemana(int dia)
{
    static const QString dias[] = {QStringLiteral("DOMINGO"),      QStringLiteral("SEGUNDA-FEIRA"),
                                   QStringLiteral("TERÇA-FEIRA"),  QStringLiteral("QUARTA-FEIRA"),
                                   QStringLiteral("QUINTA-FEIRA"), QStringLiteral("SEXTA-FEIRA"),
                                   QStringLiteral("SÁBADO")};
    if (dia < 1 || dia > 7) return {};
    return dias[dia - 1];
}

// The remainder moves Sunday to the front as the numbered version expects: Sunday 7 becomes 1,
// Monday 1 becomes 2, Saturday 6 becomes 7.
QString DiaSemana(const QDate &data)
{
    if (!data.isValid()) return {};
    return DiaSemana(data.dayOfWeek() % 7 + 1);  // Qt counts Monday as 1 and Sunday as 7
}

QString MesExtenso(const QVariant &valor)
{
    static const char *meses[] = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",   "MAIO",     "JUNHO",
                                  "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    int mes = 0;
    switch (valor.typeId()) {
    case QMetaType::QDate:
        mes = valor.toDate().month();
        break;
    case QMetaType::QDateTime:
        mes = valor.toDateTime().date().month();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        mes = int(std::lround(valor.toDouble()));
        break;
    // Integers and texts both pass through their written form, so 3 and " 03 " give "MARCO". What
    // is no whole number ends as month 0, refused below, as does an invalid date, whose month Qt
    // gives as 0.
    default: {
        bool ok = false;
        mes = valor.toString().trimmed().toInt(&ok);
        if (!ok) mes = 0;
    }
    }
    if (mes < 1 || mes > 12) return {};
    return QString::fromLatin1(meses[mes - 1]);
}

QString NumeroMesAbreviado(const QString &abreviado)
{
    static const QStringList meses = {QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"),
                                      QStringLiteral("abr"), QStringLiteral("mai"), QStringLiteral("jun"),
                                      QStringLiteral("jul"), QStringLiteral("ago"), QStringLiteral("set"),
                                      QStringLiteral("out"), QStringLiteral("nov"), QStringLiteral("dez")};
    // The match is exact and in lower case: "mar" is at index 2 and gives "03", "Mar" gives an
    // empty text.
    const auto i = meses.indexOf(abreviado);
    if (i < 0) return {};
    return QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

}  // namespace velkor
