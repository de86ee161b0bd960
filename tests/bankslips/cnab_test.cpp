/*
 * Checks CNAB lines in both directions: LinhaCnab writes a line field by field, and CamposLinha
 * reads fields back by position, counted from 1, and width. Writing is strict: a wrong layout or a
 * value that does not fit throws, and no line is given. Reading carries on: a bad field gives an
 * empty value and leaves a message with the line's number in the TRLBRemessa passed to the reader,
 * so one pass can gather several faults.
 */
#include "bankslips/leituracnab.h"
#include "bankslips/linhacnab.h"
#include "bancosteste.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

#include <utility>

using namespace velkor;
using namespace velkor::teste;


TEST(LinhaCnab, CamposEmSequenciaNaLarguraExata)
{
    // The widths 4 + 6 + 2 + 1 + 5 + 2 make the 20 of the line. Z writes zeros, B blanks, and
    // Valor writes 12,34 as the cents 01234.
    const QString l = LinhaCnab(20, QStringLiteral("123"))
                          .N(1, 4, QStringLiteral("57"), QStringLiteral("agência"))
                          .A(5, 6, QStringLiteral("joão"))
                          .Z(11, 2)
                          .B(13, 1)
                          .Valor(14, 5, *Money::fromBr(u"12,34"), QStringLiteral("valor"))
                          .N(19, 2, 7, QStringLiteral("linha"))
                          .Texto();
    EXPECT_EQ(l, QStringLiteral("0057JOAO  00 0123407"));

    // A field that leaves a gap, overlaps the one before or passes the end;
    // a line that stops short: the layout is wrong, nothing is given.
    const struct {
        const char *nome;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*monta)();
    } casos[] = {
        {"lacuna", [] { LinhaCnab(10).A(1, 2, QStringLiteral("AB")).A(4, 2, QStringLiteral("CD")); }},
        {"sobreposto", [] { LinhaCnab(10).A(1, 2, QStringLiteral("AB")).A(2, 2, QStringLiteral("CD")); }},
        {"passa do fim", [] { LinhaCnab(4).A(1, 2, QStringLiteral("AB")).B(3, 3); }},
        {"curta", [] { (void)LinhaCnab(4).A(1, 2, QStringLiteral("AB")).Texto(); }},
        {"pronto de outra largura", [] { LinhaCnab(4).Pronto(1, 2, QStringLiteral("ABC")); }},
    };
    // The start of the message is compared, so a refusal for some other reason does not pass as a
    // layout fault.
    for (const auto &c : casos) EXPECT_TRUE(mensagemDe(c.monta).startsWith(QStringLiteral("Erro no layout"))) << c.nome;
}

TEST(LinhaCnab, NumerosEValoresQueNaoCabemSaoRecusados)
{
    EXPECT_TRUE(mensagemDe([] { LinhaCnab(3, QStringLiteral("99")).N(1, 3, QStringLiteral("1234"), QStringLiteral("carteira")); })
                    .contains(QStringLiteral("carteira")));
    EXPECT_FALSE(mensagemDe([] { LinhaCnab(3).N(1, 3, QStringLiteral("1A"), QStringLiteral("carteira")); }).isEmpty());
    // 10,00 is 1000 in cents, four digits for a width of three.
    EXPECT_FALSE(mensagemDe([] { LinhaCnab(3).Valor(1, 3, *Money::fromBr(u"10,00"), QStringLiteral("valor")); }).isEmpty());
    // Here the width would be enough; it is the minus sign that is refused.
    EXPECT_FALSE(mensagemDe([] { LinhaCnab(5).Valor(1, 5, *Money::fromBr(u"-1,00"), QStringLiteral("valor")); }).isEmpty());
    // Leading zeros do not count against the width.
    EXPECT_EQ(LinhaCnab(3).N(1, 3, QStringLiteral("000109"), QStringLiteral("carteira")).Texto(), QStringLiteral("109"));
}

TEST(LinhaCnab, DatasEDocumentos)
{
    EXPECT_EQ(DataCnab(QDate(2026, 1, 5), 6), QStringLiteral("050126"));
    EXPECT_EQ(DataCnab(QDate(2026, 1, 5), 8), QStringLiteral("05012026"));
    // A null date fills its field with zeros, so the line keeps its width.
    EXPECT_EQ(DataCnab(QDate(), 6), QStringLiteral("000000"));
    EXPECT_EQ(DataCnab(QDate(), 8), QStringLiteral("00000000"));
    EXPECT_EQ(SemMascara(QStringLiteral("12.345.678/0001-95")), QStringLiteral("12345678000195"));
    EXPECT_EQ(SemMascara(QStringLiteral("69000-000")), QStringLiteral("69000000"));
    EXPECT_EQ(InscricaoCnab(TTipoInscricao::tiPessoaFisica), QStringLiteral("01"));
    EXPECT_EQ(InscricaoCnab(TTipoInscricao::tiPessoaJuridica), QStringLiteral("02"));
    EXPECT_EQ(InscricaoCnab(TTipoInscricao::tiOutro), QStringLiteral("03"));
}

TEST(CamposLinha, CampoRuimEInformadoComPosicoesESemExcecao)
{
    TRLBRemessa r;
    //                     1234567890123456789012345678
    const QString linha = QStringLiteral(" 7 0000001050  A1 311269000000320226 x");
    // The 12 is the number the messages below give to the line.
    CamposLinha l(linha, 12, r);
    EXPECT_EQ(l.Codigo(1, 3, QStringLiteral("código")), 7);
    EXPECT_EQ(l.Valor(4, 10, QStringLiteral("valor")), *Money::fromBr(u"10,50"));
    // A blank amount is read as zero without a fault, while the blank code at the same position,
    // read further down, is one.
    EXPECT_EQ(l.Valor(14, 2, QStringLiteral("valor em branco")), Money());
    // This check has to stay before the first bad field, because the reads after it make Falhou
    // true.
    EXPECT_FALSE(l.Falhou());
    EXPECT_EQ(l.Valor(16, 2, QStringLiteral("valor pago")), Money());
    EXPECT_FALSE(l.Codigo(14, 2, QStringLiteral("código em branco")).has_value());
    EXPECT_EQ(l.Data(19, 6, QStringLiteral("data")), QDate(2069, 12, 31));
    // A date of zeros means no date and adds no message, unlike day 32, which gives the same null
    // date but is reported.
    EXPECT_EQ(l.Data(25, 6, QStringLiteral("data zerada")), QDate());
    EXPECT_EQ(l.Data(31, 6, QStringLiteral("data do dia 32")), QDate());
    EXPECT_EQ(l.Data(37, 3, QStringLiteral("data curta")), QDate());
    // The line has 38 characters, so a field that runs past its end gives only what is there.
    EXPECT_EQ(l.Texto(37, 10), QStringLiteral(" x"));
    EXPECT_TRUE(l.Falhou());
    // The messages come in the order of the reads and quote the positions asked for, even 37-39 on
    // a line that ends at 38.
    EXPECT_EQ(rejeicoes(r), (QStringList{QStringLiteral("Linha 12: valor pago (16-17) não numérico"),
                                          QStringLiteral("Linha 12: código em branco (14-15) não numérico"),
                                          QStringLiteral("Linha 12: data do dia 32 (31-36) inválida"),
                                          QStringLiteral("Linha 12: data curta (37-39) inválida")}));
}

// Over a line of its own memory the texts share it; they read as over a view
// of the same line, an empty field is empty text (not null), and they outlive
// the line and change apart from it.
TEST(CamposLinha, TextosSobreALinhaOuSobreUmaVistaSaoIguais)
{
    TRLBRemessa r;
    // Not const, because the end of the test overwrites it.
    QString linha = QString::fromLatin1("  AB C  0123   ");
    CamposLinha propria(linha, 1, r);
    CamposLinha vista(QStringView(linha), 1, r);
    // The line has 15 characters: besides the whole of it and inner fields, the pairs take in
    // blank fields, one that crosses the end (14+5) and two that lie wholly past it.
    const struct {
        int posicao, largura;
    } casos[] = {{1, 15}, {1, 2}, {3, 2}, {3, 6}, {9, 4}, {13, 3}, {14, 5}, {15, 1}, {16, 4}, {30, 2}};
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.posicao << "+" << c.largura);
        for (const auto &[a, b] : {std::pair{propria.Texto(c.posicao, c.largura), vista.Texto(c.posicao, c.largura)},
                                   std::pair{propria.Aparado(c.posicao, c.largura), vista.Aparado(c.posicao, c.largura)}}) {
            EXPECT_EQ(a, b);
            // Compared apart, since QString's == takes a null text and an empty one as equal.
            EXPECT_EQ(a.isNull(), b.isNull());
        }
        // Repetido leaves the text it read in this variable, so each reader gets its own and
        // neither sees what the other left.
        QString anterior, anteriorVista;
        EXPECT_EQ(propria.Repetido(c.posicao, c.largura, anterior), vista.Repetido(c.posicao, c.largura, anteriorVista));
    }
    EXPECT_TRUE(propria.Aparado(13, 3).isEmpty());
    EXPECT_FALSE(propria.Aparado(13, 3).isNull());

    QString campo = propria.Aparado(9, 4);
    QString anterior;
    const QString repetido = propria.Repetido(3, 6, anterior);
    // Writing to one text and then filling the source line with asterisks shows that the texts
    // hold their own contents: a text that merely pointed into the line would now read as
    // asterisks.
    campo[0] = u'9';
    linha.fill(u'*');
    EXPECT_EQ(campo, QStringLiteral("9123"));
    EXPECT_EQ(repetido, QStringLiteral("AB C"));
    EXPECT_EQ(anterior, QStringLiteral("AB C"));
}

TEST(CamposLinha, AnoDeDoisDigitos)
{
    // The turn is at 70: 70 to 99 belong to the 1900s and 00 to 69 to the 2000s.
    EXPECT_EQ(AnoDoisDigitos(69), 2069);
    EXPECT_EQ(AnoDoisDigitos(70), 1970);
    EXPECT_EQ(AnoDoisDigitos(0), 2000);
    EXPECT_EQ(AnoDoisDigitos(99), 1999);
    TRLBRemessa r;
    CamposLinha l(u"010170", 1, r);
    // The last argument sets the century and overrides that turn, so year 70 reads as 2070 here
    // and as 1970 without it.
    EXPECT_EQ(l.Data(1, 6, QStringLiteral("data"), 20), QDate(2070, 1, 1));
    EXPECT_EQ(l.Data(1, 6, QStringLiteral("data")), QDate(1970, 1, 1));
}
