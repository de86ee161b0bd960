#include "core/base/sqlliterals.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace velkor;

namespace {
const QVariant Nulo;  // compared with isNull()
}  // namespace

TEST(SqlLiterais, TextoValor)
{
    struct Caso {
        QString texto;
        bool nulo;
        QVariant esperado;
    } casos[] = {
        {QStringLiteral("  D'Ávila  "), true, QStringLiteral("D´Ávila")},
        {QStringLiteral("O'Brien"), false, QStringLiteral("O´Brien")},
        {QString(), true, Nulo},
        {QString(), false, QStringLiteral("")},
        {QStringLiteral("   "), true, Nulo},
        {QStringLiteral("(  )     -    "), true, Nulo},
        {QStringLiteral("(  )     -    "), false, QStringLiteral("")},
        {QStringLiteral("  .   -   "), true, Nulo},
        {QStringLiteral("  .   .   /    -  "), true, Nulo},
        {QStringLiteral("   .   .   -  "), false, QStringLiteral("")},
        {QStringLiteral("'; delete from pessoa --"), true, QStringLiteral("´; delete from pessoa --")},
    };
    for (const auto &c : casos) {
        const QVariant v = TextoValor(c.texto, c.nulo);
        if (c.esperado.isNull()) {
            EXPECT_TRUE(v.isNull()) << c.texto.toStdString();
        } else {
            EXPECT_FALSE(v.isNull()) << c.texto.toStdString();
            EXPECT_EQ(v, c.esperado) << c.texto.toStdString();
        }
    }
}

TEST(SqlLiterais, TiposTipograficosViramOsSimples)
{
    struct {
        QString texto, plano, gravado;  // gravado: as TextoValor writes it
    } casos[] = {
        {QStringLiteral("D’ÁVILA"), QStringLiteral("D'ÁVILA"), QStringLiteral("D´ÁVILA")},
        {QStringLiteral("‘Zé’ “Pelé” „x‟"), QStringLiteral("'Zé' \"Pelé\" \"x\""), QStringLiteral("´Zé´ \"Pelé\" \"x\"")},
        {QStringLiteral("1990–2000 — fim ‑ −5"), QStringLiteral("1990-2000 - fim - -5"), QStringLiteral("1990-2000 - fim - -5")},
        {QStringLiteral("RUA\u00A0A\u202FB\u2009C\u3000D"), QStringLiteral("RUA A B C D"), QStringLiteral("RUA A B C D")},
        {QStringLiteral("AN\u200BA\uFEFF"), QStringLiteral("ANA"), QStringLiteral("ANA")},
        {QStringLiteral("etc…"), QStringLiteral("etc..."), QStringLiteral("etc...")},
        // Latin-1 stays as it is: accents, "´", "«»", the soft hyphen.
        {QStringLiteral("ÇÃO ´ «x» ß"), QStringLiteral("ÇÃO ´ «x» ß"), QStringLiteral("ÇÃO ´ «x» ß")},
        // Copied from a PDF or a web page: each accent apart after its letter,
        // ligatures of the typeface.
        {QStringLiteral("JOA\u0303O CONCEIC\u0327A\u0303O D'A\u0301VILA"), QStringLiteral("JOÃO CONCEIÇÃO D'ÁVILA"),
         QStringLiteral("JOÃO CONCEIÇÃO D´ÁVILA")},
        {QStringLiteral("PROﬁSSÃO ﬂor eﬀeito"), QStringLiteral("PROfiSSÃO flor effeito"),
         QStringLiteral("PROfiSSÃO flor effeito")},
        {QStringLiteral("\u212Bngstr\u00F6m"), QStringLiteral("Ångström"), QStringLiteral("Ångström")},
        // The Greek "μ" a PDF gives for the micro sign.
        {QStringLiteral("B12 50 \u03BCg"), QStringLiteral("B12 50 µg"), QStringLiteral("B12 50 µg")},
        // Arrows as they are written without them, the phone's picture form too.
        {QStringLiteral("Atraso → 3 meses"), QStringLiteral("Atraso -> 3 meses"), QStringLiteral("Atraso -> 3 meses")},
        {QStringLiteral("A ← B ↔ C"), QStringLiteral("A <- B <-> C"), QStringLiteral("A <- B <-> C")},
        {QStringLiteral("se ⇒ então ⇐ ⇔"), QStringLiteral("se => então <= <=>"), QStringLiteral("se => então <= <=>")},
        {QStringLiteral("➔ ➜ ⟶ ⇨ ➡\uFE0F ⮕ ⟵ ⬅ ⟷ ⟹ ⟸ ⟺"), QStringLiteral("-> -> -> -> -> -> <- <- <-> => <= <=>"),
         QStringLiteral("-> -> -> -> -> -> <- <- <-> => <= <=>")},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(TextoPlano(c.texto), c.plano) << c.texto.toStdString();
        EXPECT_EQ(TextoValor(c.texto, true).toString(), c.gravado) << c.texto.toStdString();
        EXPECT_TRUE(CaractereForaDoBanco(c.texto).isEmpty()) << c.texto.toStdString();
        // The quick look every bound text gets agrees with the full reading.
        EXPECT_EQ(TextoJaPlano(c.texto), c.texto == c.plano) << c.texto.toStdString();
    }
    EXPECT_FALSE(TextoJaPlano(QStringLiteral("PREÇO €")));
    // Signs no plain writing stands for stay, named as a write refuses them.
    for (const char *sinal : {"≤", "≥", "≠", "↑"})
        EXPECT_EQ(CaractereForaDoBanco(QStringLiteral("IDADE %1 60").arg(QString::fromUtf8(sinal))),
                  QString::fromUtf8(sinal));
    // What no plain equivalent exists for is found, a whole code point.
    EXPECT_EQ(CaractereForaDoBanco(QStringLiteral("JOÃO 😀 ✓")), QStringLiteral("😀"));
    EXPECT_EQ(CaractereForaDoBanco(QStringLiteral("PREÇO €")), QStringLiteral("€"));
    EXPECT_EQ(DescreveCaractere(QStringLiteral("😀")), QStringLiteral("\"😀\" (U+1F600)"));
    EXPECT_EQ(DescreveCaractere(QStringLiteral("€")), QStringLiteral("\"€\" (U+20AC)"));
    // A line kept for information takes it as "?".
    EXPECT_EQ(TextoInformativo(QStringLiteral("ARQUIVO ’😀’ €.pdf")), QStringLiteral("ARQUIVO '?' ?.pdf"));
}

// What still lies outside once composed is found and named as before; a NUL,
// which the set holds but no reader of a text expects, is found as well.
TEST(SqlLiterais, ForaDoBancoDepoisDeComposto)
{
    struct {
        QString texto, fora, descrito;
    } casos[] = {
        {QStringLiteral("Q\u0303UE"), QStringLiteral("\u0303"), QStringLiteral("\"◌̃\" (U+0303)")},  // no such letter
        {QStringLiteral("\u2265 50 \u00B5g"), QStringLiteral("≥"), QStringLiteral("\"≥\" (U+2265)")},
        {QStringLiteral("ANA\u0000MARIA"), QString(QChar(0)), QStringLiteral("nulo (U+0000)")},
        {QStringLiteral("50 \u00B5G \u00FF \u00DF"), QString(), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.descrito.toStdString());
        EXPECT_EQ(CaractereForaDoBanco(c.texto), c.fora);
        EXPECT_EQ(TextoJaPlano(c.texto), c.fora.isEmpty());
        if (!c.fora.isEmpty()) {
            EXPECT_EQ(DescreveCaractere(c.fora), c.descrito);
        }
    }
    EXPECT_EQ(TextoInformativo(QStringLiteral("ANA\u0000MARIA")), QStringLiteral("ANA?MARIA"));
    // Quoted in a message: a NUL visible, a long text cut around the character.
    const QString nulo(QChar(0));
    EXPECT_EQ(TextoComCaractereVisivel(QStringLiteral("ANA\u0000MARIA"), nulo), QStringLiteral("ANA␀MARIA"));
    const QString longo = QString(100, u'A') + QStringLiteral("€") + QString(100, u'B');
    EXPECT_EQ(TextoComCaractereVisivel(longo, QStringLiteral("€"), 21),
              QStringLiteral("...") + QString(10, u'A') + QStringLiteral("€") + QString(10, u'B') + QStringLiteral("..."));
    EXPECT_EQ(TextoComCaractereVisivel(QStringLiteral("€") + QString(100, u'B'), QStringLiteral("€"), 21),
              QStringLiteral("€") + QString(20, u'B') + QStringLiteral("..."));
    EXPECT_EQ(TextoComCaractereVisivel(QStringLiteral("PREÇO €"), QStringLiteral("€")), QStringLiteral("PREÇO €"));
}

// A text cut to a column as it is stored: an accent apart from its letter
// takes no room, "…" takes three, a pair of surrogates is never split.
TEST(SqlLiterais, CortaComoGravado)
{
    struct {
        QString texto;
        qsizetype maximo;
        QString cortado;
    } casos[] = {
        {QStringLiteral("joa\u0303o"), 4, QStringLiteral("joão")},
        {QStringLiteral("joa\u0303o"), 3, QStringLiteral("joã")},
        {QStringLiteral("etc…"), 5, QStringLiteral("etc..")},
        {QStringLiteral("a😀"), 2, QStringLiteral("a")},
        {QStringLiteral("a😀"), 3, QStringLiteral("a😀")},
        {QStringLiteral("abc"), 0, QString()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CortaComoGravado(c.texto, c.maximo), c.cortado) << c.texto.toStdString() << " " << c.maximo;
}

TEST(SqlLiterais, NumeroValor)
{
    struct Caso {
        const char *texto;
        bool nulo;
        QVariant esperado;
    } casos[] = {
        {"1.234,56", true, 1234.56},       {"1,5", true, 1.5},           {"0,00", true, Nulo},
        {"0,00", false, qlonglong(0)},     {"0,004", true, 0.004},       {"1.234.567,89", true, 1234567.89},
        {"-3", true, qlonglong(-3)},       {"1.234", true, qlonglong(1234)}, {"", true, Nulo},
        {"1,234", true, 1.234},            {"1,234,56", true, 1234.56},  {"12.345", false, qlonglong(12345)},
        {"  ", false, qlonglong(0)},       {"0,00004", true, Nulo},      {" 12 ", true, qlonglong(12)},
    };
    for (const auto &c : casos) {
        const QVariant v = NumeroValor(QString::fromUtf8(c.texto), c.nulo);
        if (c.esperado.isNull()) {
            EXPECT_TRUE(v.isNull()) << c.texto;
        } else {
            EXPECT_EQ(v, c.esperado) << c.texto;
        }
    }
    EXPECT_THROW(NumeroValor(QStringLiteral("abc"), true), ErroConversao);
    EXPECT_THROW(NumeroValor(QStringLiteral("1;drop"), true), ErroConversao);
    // A dot outside whole groups of thousands is read as no number, never as another one.
    for (const char *t : {"150.50", "1.5", "1.23456", "1.2,50", "1,234.56"})
        EXPECT_THROW(NumeroValor(QString::fromLatin1(t), true), ErroConversao) << t;
}

TEST(SqlLiterais, ValorComMaisCasasDoQueOCampoGuardaERecusado)
{
    struct Caso {
        const char *texto;
        int casas;
        const char *recusa;  // empty: fits
    } casos[] = {
        {"1,234", 2, "\"1,234\" tem mais de 2 casas decimais: digite o valor com no máximo 2 casas decimais (ele não é "
                     "arredondado)."},
        {" 0,005 ", 2, "\"0,005\" tem mais de 2 casas decimais: digite o valor com no máximo 2 casas decimais (ele não é "
                       "arredondado)."},
        {"1,5", 0, "\"1,5\" deve ser um número inteiro: digite o valor sem casas decimais."},
        {"1,230", 2, ""},
        {"1.234", 2, ""},  // the thousands point
        {"1.234,56", 2, ""},
        {"1,234,56", 2, ""},  // the thousands dot typed into a number field, which makes it a comma
        {"2,1234", 4, ""},
        {"-7", 0, ""},
        {"", 2, ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ExcessoDeCasas(QString::fromUtf8(c.texto), c.casas), QString::fromUtf8(c.recusa)) << c.texto;
    EXPECT_EQ(ExcessoDeCasas(QStringLiteral("9,999"), 2, QStringLiteral("Valor")),
              QStringLiteral("\"9,999\" em \"Valor\" tem mais de 2 casas decimais: digite o valor com no máximo 2 casas "
                             "decimais (ele não é arredondado)."));
}

TEST(SqlLiterais, DataValor)
{
    EXPECT_EQ(DataValor(QStringLiteral("05/03/2020")), QVariant(QDate(2020, 3, 5)));
    EXPECT_TRUE(DataValor(QStringLiteral("31/02/2020")).isNull());
    EXPECT_TRUE(DataValor(QStringLiteral("  /  /    ")).isNull());
    EXPECT_EQ(DataValor(QStringLiteral("29/02/2020")), QVariant(QDate(2020, 2, 29)));
    EXPECT_TRUE(DataValor(QStringLiteral("2020-03-05")).isNull());
}

TEST(SqlLiterais, ValoresLigadosSeguemAsMesmasRegras)
{
    EXPECT_EQ(TextoValor(QStringLiteral(" D'Ávila "), true), QVariant(QStringLiteral("D´Ávila")));
    EXPECT_TRUE(TextoValor(QStringLiteral("   .   .   -  "), true).isNull());
    EXPECT_EQ(TextoValor(QString(), false), QVariant(QString("")));
    EXPECT_FALSE(TextoValor(QString(), false).isNull());
    // Typographic quotes are written plain; what ISO-8859-1 cannot hold stays,
    // for the write to refuse naming it, never turned into something else.
    EXPECT_EQ(TextoValor(QStringLiteral("preço “à vista” €"), true), QVariant(QStringLiteral("preço \"à vista\" €")));

    EXPECT_TRUE(NumeroValor(QStringLiteral("0,00"), true).isNull());
    EXPECT_EQ(NumeroValor(QStringLiteral("0,00"), false), QVariant(qlonglong(0)));
    EXPECT_EQ(NumeroValor(QStringLiteral("1.234,56"), true).toDouble(), 1234.56);
    EXPECT_EQ(NumeroValor(QStringLiteral("42"), true), QVariant(qlonglong(42)));
    EXPECT_THROW(NumeroValor(QStringLiteral("x"), true), ErroConversao);

    EXPECT_EQ(DataValor(QStringLiteral("05/03/2020")), QVariant(QDate(2020, 3, 5)));
    EXPECT_TRUE(DataValor(QStringLiteral("31/02/2020")).isNull());
}

TEST(SqlLiterais, InstrucaoComValoresParaOLog)
{
    const QString sql = QStringLiteral("update cidade set cid_descricao = ?, cid_uf = '?' where cid_codigo = ? and x = ?");
    EXPECT_EQ(SqlComValores(sql, {QStringLiteral("SÃO PAULO"), 12, QVariant(QMetaType::fromType<QString>())}),
              QStringLiteral("update cidade set cid_descricao = 'SÃO PAULO', cid_uf = '?' where cid_codigo = 12 and x = null"));
    EXPECT_EQ(SqlComValores(QStringLiteral("insert into t values (?,?,?)"),
                            {QDate(2020, 3, 5), 1234.56, QStringLiteral("D'Á")}),
              QStringLiteral("insert into t values ('2020-03-05',1234.56,'D´Á')"));
}
