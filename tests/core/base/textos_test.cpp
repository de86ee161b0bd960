/*
 * Pins the text helpers: cleaning and upper-casing names, padding and splitting codes, reading
 * numbers and flags, turning codes into words and shaping phone numbers. The tests share no state,
 * so they can run in any order. Most feed fixed inputs, often from a table, and compare the exact
 * result, including what blank or unknown input gives. The checks on capitals also lean on
 * CaractereForaDoBanco from sqlliterals.h, which tells whether a text can be stored.
 */
#include "core/base/textos.h"
#include "core/base/sqlliterals.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace velkor;

TEST(Textos, SomenteDigitosEPesquisa)
{
    EXPECT_EQ(SomenteDigitos(QStringLiteral("123.456.789-09")), QStringLiteral("12345678909"));
    EXPECT_EQ(SomenteDigitos(QStringLiteral("(11) 4567-8900")), QStringLiteral("1145678900"));
    EXPECT_EQ(SomenteDigitos(QStringLiteral("12.345/0001-95")), QStringLiteral("12345000195"));
    EXPECT_EQ(SomenteDigitos(QStringLiteral("1,5 x")), QStringLiteral("15x"));  // other characters stay
    // The apostrophe and the comma are dropped with nothing put in their place, while accents and
    // case stay.
    EXPECT_EQ(LimpaTextoPesquisa(QStringLiteral("D'Ávila, José")), QStringLiteral("DÁvila José"));
    // A name as stored and as searched: the apostrophe however typed is "´".
    for (const char *digitado : {"d'ávila", " D’ÁVILA ", "D`ávila", "D´ÁVILA", "d‘ávila"})
        EXPECT_EQ(TextoNome(QString::fromUtf8(digitado)), QStringLiteral("D´ÁVILA")) << digitado;
    // The en dash becomes a plain hyphen and the no-break space a plain one, so a pasted name
    // equals a typed one.
    EXPECT_EQ(TextoNome(QStringLiteral("maria–josé\u00A0silva")), QStringLiteral("MARIA-JOSÉ SILVA"));
    // Pasted from a PDF: accents apart from their letters, a ligature.
    EXPECT_EQ(TextoNome(QStringLiteral("joa\u0303o conceic\u0327a\u0303o d'a\u0301vila")),
              QStringLiteral("JOÃO CONCEIÇÃO D´ÁVILA"));
    // One ligature character becomes two letters, so the result can be longer than the input.
    EXPECT_EQ(TextoNome(QStringLiteral("ﬁlipe")), QStringLiteral("FILIPE"));
    // The ends are trimmed before the inner spaces become "%", the wildcard of SQL's LIKE. A blank
    // text therefore gives an empty one and not a row of wildcards.
    EXPECT_EQ(MontaTextoPartes(QStringLiteral("  JOSE DA SILVA ")), QStringLiteral("JOSE%DA%SILVA"));
    EXPECT_EQ(MontaTextoPartes(QStringLiteral("   ")), QString());
    // The "ñ" stays as it is, though the tilde of "ã" goes.
    EXPECT_EQ(RemoveAcentos(QStringLiteral("Conceição à JOÃO Müller ñ")), QStringLiteral("Conceicao a JOAO Muller ñ"));
    EXPECT_EQ(RemoveAsterisco(QStringLiteral("*A*B")), QStringLiteral("AB"));
    // Trimming comes first here too: "  A B C " has no "_" at its ends, and a blank text gives an
    // empty one.
    EXPECT_EQ(TrocaCaractere(QStringLiteral("  A B C "), u' ', QStringLiteral("_")), QStringLiteral("A_B_C"));
    EXPECT_EQ(TrocaCaractere(QStringLiteral("   "), u' ', QStringLiteral("_")), QString());
    EXPECT_EQ(ContaOcorrencias(u'-', QStringLiteral("a-b-c")), 2);
    // Positions count from 1: three characters from position 2 of "ABCDEF" are "BCD". A start past
    // the end gives an empty text.
    EXPECT_EQ(Copia(QStringLiteral("ABCDEF"), 2, 3), QStringLiteral("BCD"));
    EXPECT_EQ(Copia(QStringLiteral("ABC"), 5, 3), QString());
}

// Capitals the database can store: a letter whose capital is outside
// Latin-1, or two letters, stays as typed.
TEST(Textos, MaiusculasQueOBancoGuarda)
{
    struct {
        QString texto, maiusculas;
    } casos[] = {
        {QStringLiteral("vitamina b12 1000 µg"), QStringLiteral("VITAMINA B12 1000 µG")},
        {QStringLiteral("ÿves straße"), QStringLiteral("ÿVES STRAßE")},
        {QStringLiteral("ação àéîõü çñ æøå þ"), QStringLiteral("AÇÃO ÀÉÎÕÜ ÇÑ ÆØÅ Þ")},
        {QStringLiteral("≥ 50 ½ ° ª º"), QStringLiteral("≥ 50 ½ ° ª º")},
        // Beyond the set: upper-cased whole, an accent apart from its letter kept after it.
        {QStringLiteral("ﬁm a\u0303 😀"), QStringLiteral("FIM A\u0303 😀")},
        {QString(), QString()},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(EmMaiusculas(c.texto), c.maiusculas) << c.texto.toStdString();
        EXPECT_EQ(EmMaiusculas(c.maiusculas), c.maiusculas) << "twice is once: " << c.texto.toStdString();
    }
    // Every capital of a Latin-1 text is a Latin-1 text.
    QString latin1;
    // Starts at 1 because CaractereForaDoBanco reports a NUL as well, which would fail the check
    // below for a reason unrelated to capitals.
    for (char16_t u = 1; u <= 0xFF; ++u) latin1 += QChar(u);
    EXPECT_TRUE(CaractereForaDoBanco(EmMaiusculas(latin1)).isEmpty());
    // Equal length shows that no letter grew into two, as "ß" would if it became "SS".
    EXPECT_EQ(EmMaiusculas(latin1).size(), latin1.size());
}

TEST(Textos, Hifen)
{
    // The split is at the first hyphen, and later hyphens are dropped from the second part:
    // "12-3-4" gives "12" and "34". With no hyphen the second part is "0", not empty.
    struct {
        const char *texto, *antes, *depois;
    } casos[] = {
        {"1234-5", "1234", "5"},
        {"1234", "1234", "0"},
        {"12-3-4", "12", "34"},
        {"-9", "", "9"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ParteAntesHifen(QString::fromLatin1(c.texto)), QString::fromLatin1(c.antes)) << c.texto;
        EXPECT_EQ(ParteDepoisHifen(QString::fromLatin1(c.texto)), QString::fromLatin1(c.depois)) << c.texto;
    }
}

TEST(Textos, AlinhaECompleta)
{
    // "D" puts the fill on the right and the other values tried put it on the left. With "S" the
    // text is first reduced to its digits: "1.234-5" becomes "12345", then "0012345" at width 7.
    struct {
        const char *texto, *lado, *fill, *digitos;
        int largura;
        const char *esperado;
    } alinha[] = {
        {"12", "D", "0", "N", 5, "12000"},      {"12", "E", "0", "N", 5, "00012"},
        {"12", "x", "0", "N", 5, "00012"},      {"1.234-5", "E", "0", "S", 7, "0012345"},
        {"123456", "D", " ", "N", 3, "123456"},  // longer text kept whole
    };
    for (const auto &c : alinha)
        EXPECT_EQ(AlinhaTexto(QString::fromLatin1(c.texto), QString::fromLatin1(c.lado), QString::fromLatin1(c.fill),
                              QString::fromLatin1(c.digitos), c.largura),
                  QString::fromLatin1(c.esperado))
            << c.texto << " " << c.lado;

    // Mode "d" fills after the text, "e" before it, and "x" on both sides, with an odd fill left
    // over going to the right: "AB" at 5 needs three, one before and two after. A text already
    // longer than the size is not cut.
    struct {
        const char *modo, *fill, *texto;
        int tamanho;
        const char *esperado;
    } completa[] = {
        {"d", "*", "AB", 5, "AB***"}, {"e", "*", "AB", 5, "***AB"}, {"x", "*", "AB", 3, "AB*"},
        {"x", "*", "AB", 4, "*AB*"},  {"x", "*", "AB", 5, "*AB**"}, {"d", "*", "ABCDEF", 3, "ABCDEF"},
    };
    for (const auto &c : completa)
        EXPECT_EQ(CompletaTexto(QString::fromLatin1(c.modo), QString::fromLatin1(c.fill), QString::fromLatin1(c.texto),
                                c.tamanho),
                  QString::fromLatin1(c.esperado))
            << c.modo << " " << c.tamanho;
}

TEST(Textos, NumerosEFlags)
{
    // An empty text reads as zero, while one that is no number throws.
    EXPECT_DOUBLE_EQ(TextoParaFloat(QString()), 0.0);
    EXPECT_DOUBLE_EQ(TextoParaFloat(QStringLiteral("1.234,56")), 1234.56);
    EXPECT_THROW(TextoParaFloat(QStringLiteral("abc")), ErroConversao);
    EXPECT_TRUE(TextoPreenchido(5));
    EXPECT_FALSE(TextoPreenchido(0));
    EXPECT_TRUE(IntParaBool(1));
    // Not the C++ rule for truth: 2 is false here.
    EXPECT_FALSE(IntParaBool(2));
    EXPECT_EQ(BoolParaInt(true), 1);
    EXPECT_TRUE(MaiorQueZero(0.01));
    EXPECT_FALSE(MaiorQueZero(0));
    EXPECT_TRUE(DataVazia(QStringLiteral("  /  /    ")));
    EXPECT_FALSE(DataVazia(QStringLiteral("01/01/2020")));
    EXPECT_TRUE(HoraVazia(QStringLiteral("  :  ")));
    EXPECT_EQ(TipoTituloNatureza(QStringLiteral("D")), 0);
    EXPECT_EQ(TipoTituloNatureza(QStringLiteral("C")), 1);

    // Taxa holds four decimals, so a truncated value still prints four, with zeros where digits
    // were cut. Asking for 1 decimal leaves the value as it was.
    const Taxa v = *Taxa::fromBr(u"12,3456");
    EXPECT_EQ(TruncaValor(2, v).toBr(), QStringLiteral("12,3400"));
    EXPECT_EQ(TruncaValor(3, v).toBr(), QStringLiteral("12,3450"));
    EXPECT_EQ(TruncaValor(4, v).toBr(), QStringLiteral("12,3456"));
    EXPECT_EQ(TruncaValor(2, -v).toBr(), QStringLiteral("-12,3400"));  // toward zero
    EXPECT_EQ(TruncaValor(1, v).toBr(), QStringLiteral("12,3456"));
}

TEST(Textos, TabelasDePalavras)
{
    EXPECT_EQ(DescricaoNatureza(1), QStringLiteral("MENSALIDADE"));
    EXPECT_EQ(DescricaoNatureza(3), QStringLiteral("TX.ADESÃO"));
    EXPECT_EQ(DescricaoNatureza(20), QStringLiteral("EMPRÉSTIMO"));
    // 7 is also every receivable typed by hand: a funeral's instalment is
    // told by its series, not by this label.
    EXPECT_EQ(DescricaoNatureza(7), QString());
    EXPECT_EQ(DescricaoNatureza(4), QStringLiteral("FUNERAL"));
    EXPECT_EQ(DescricaoNatureza(5), QString());
    EXPECT_EQ(CodigoBanco(1), QStringLiteral("001"));
    EXPECT_EQ(CodigoBanco(8), QStringLiteral("748"));
    // A code outside the table gives an empty text, as in the other tables here, so callers must
    // expect one.
    EXPECT_EQ(CodigoBanco(0), QString());
    EXPECT_EQ(EstadoCivil(0), QStringLiteral("SOLTEIRO"));
    EXPECT_EQ(EstadoCivil(10), QStringLiteral("CONVIVENTE"));
    EXPECT_EQ(EstadoCivil(11), QString());
    EXPECT_EQ(DiaSemana(1), QStringLiteral("DOMINGO"));
    EXPECT_EQ(DiaSemana(3), QStringLiteral("TERÇA-FEIRA"));
    EXPECT_EQ(DiaSemana(7), QStringLiteral("SÁBADO"));
    // Numbered days start at Sunday as 1, while QDate::dayOfWeek() starts at Monday as 1 and gives
    // Sunday 7. The date form has to bridge the two: 13/12/2026 is a Sunday.
    EXPECT_EQ(DiaSemana(QDate(2026, 12, 13)), QStringLiteral("DOMINGO"));
    EXPECT_EQ(DiaSemana(QDate(2026, 12, 14)), QStringLiteral("SEGUNDA-FEIRA"));

    EXPECT_EQ(MesExtenso(3), QStringLiteral("MARCO"));
    EXPECT_EQ(MesExtenso(QStringLiteral("12")), QStringLiteral("DEZEMBRO"));
    EXPECT_EQ(MesExtenso(QDate(2020, 2, 10)), QStringLiteral("FEVEREIRO"));
    // A fractional month is rounded, not truncated: 1.6 is month 2.
    EXPECT_EQ(MesExtenso(1.6), QStringLiteral("FEVEREIRO"));
    EXPECT_EQ(MesExtenso(QStringLiteral("mar")), QString());
    EXPECT_EQ(MesExtenso(13), QString());

    const char *abrev[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
    // The expected number is padded to two digits: i = 0 gives "01" and i = 11 gives "12".
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(NumeroMesAbreviado(QString::fromLatin1(abrev[i])), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    // The match is case-sensitive, so "Jan" finds nothing.
    EXPECT_EQ(NumeroMesAbreviado(QStringLiteral("Jan")), QString());
}

TEST(Textos, FormataFone)
{
    // The shape depends on how many digits there are, not on punctuation already present: "(41)
    // 32221-111" has ten digits and is regrouped as 4 + 4 after the area code. Eleven digits move
    // the hyphen one place on, giving 5 + 4, and a twelfth is dropped. Short inputs show the
    // partial shapes, such as "(41" before the bracket closes.
    const std::pair<const char *, const char *> casos[] = {
        {"", ""},
        {"4", "(4"},
        {"41", "(41"},
        {"4132", "(41) 32"},
        {"413222", "(41) 3222"},
        {"4132221", "(41) 3222-1"},
        {"4132221111", "(41) 3222-1111"},
        {"41999998888", "(41) 99999-8888"},
        {"(41) 3222-1111", "(41) 3222-1111"},
        {"(41) 32221-111", "(41) 3222-1111"},
        {"(41) 9999-98888", "(41) 99999-8888"},
        {"419999988887", "(41) 99999-8888"},
    };
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(FormataFone(QString::fromLatin1(texto)), QString::fromLatin1(esperado)) << texto;
}
