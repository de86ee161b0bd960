/*
 * Checks how a bank title becomes a slip's 44-digit barcode, its typed line, its bar pattern and
 * its image. The first group builds titles for a bank code and runs them through the test bank
 * modules of the ComModulos fixture, whose answers comportamento() can alter. The Barras group
 * sets Codigo by hand and so needs no title. Refusals reach the tests as message texts returned by
 * mensagemDe. The last test gives the drawn image to an outside reader and compares the digits it
 * reads with the ones drawn.
 */
#include "bankslips/codigobarra.h"
#include "bankslips/erroboleto.h"
#include "bankslips/titulo.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace velkor;
using namespace velkor::teste;

namespace {
// The slip number is fixed at 00001234, so the refusal tests can look for it in the message. valor
// must be valid Brazilian text such as "123,45", as the result of fromBr is dereferenced; a null
// date serves the tests that ask for no due factor.
TRLBTitulo titulo(const char *banco, const char *valor, QDate vencimento)
{
    TRLBTitulo t;
    t.Cedente.ContaBancaria.Banco.setCodigo(QString::fromLatin1(banco));
    t.ValorDocumento = *Money::fromBr(QString::fromLatin1(valor));
    t.DataVencimento = vencimento;
    t.NossoNumero = QStringLiteral("00001234");
    return t;
}

using CodigoDeBarras = ComModulos;
}  // namespace

TEST_F(CodigoDeBarras, CodigoELinhaDigitavelDoTitulo)
{
    const TRLCobCodBar c = titulo("341", "123,45", QDate(2020, 5, 10)).CodigoBarra();
    // Reads as bank 341, currency 9, check digit 8, due factor 8251, value 0000012345 in cents and
    // 25 digits of free field. 10/05/2020 is 8251 days after 07/10/1997.
    EXPECT_EQ(c.Codigo, QStringLiteral("34198825100000123451571234567801234560123456"));
    // The free field is spread over the first three groups, and each group ends in its own check
    // digit: 341915712 gives 2, 3456780123 gives 7 and 4560123456 gives 5. Then come the general
    // digit 8 and the factor with the value.
    EXPECT_EQ(c.LinhaDigitavel(), QStringLiteral("34191.57122 34567.801237 45601.234565 8 82510000012345"));
    // Dots and spaces count: 11 + 12 + 12 + 1 + 14 characters and the four spaces between the
    // groups.
    EXPECT_EQ(c.LinhaDigitavel().size(), 54);
    // After the factor passed 9999 the code keeps four significant digits.
    EXPECT_EQ(titulo("341", "123,45", QDate(2026, 1, 1)).CodigoBarra().Codigo,
              QStringLiteral("34195131300000123451571234567801234560123456"));
    // A digit computed as 0 (11 - 0 or 11 - 1) is written 1.
    EXPECT_EQ(titulo("341", "123,43", QDate(2026, 1, 1)).CodigoBarra().Codigo,
              QStringLiteral("34191131300000123431571234567801234560123456"));
}

TEST_F(CodigoDeBarras, DigitoGeralDeUmANove)
{
    // Only the value changes; bank, date and free field stay the same, and the nine values between
    // them reach the digits 1 to 9.
    const struct {
        const char *valor;
        QChar digito;
    } casos[] = {{"123,47", u'1'}, {"123,46", u'2'}, {"123,58", u'3'}, {"123,49", u'4'}, {"123,45", u'5'},
                 {"123,57", u'6'}, {"123,48", u'7'}, {"123,65", u'8'}, {"123,56", u'9'}};
    for (const auto &c : casos) {
        const QString codigo = titulo("341", c.valor, QDate(2026, 1, 1)).CodigoBarra().Codigo;
        EXPECT_EQ(codigo.at(4), c.digito) << c.valor;
        // The digit checks the 43 other digits.
        QString resto = codigo;
        resto.remove(4, 1);
        // Modulo11 by itself can give 0, which the barcode writes as 1, hence the replacement
        // before comparing.
        EXPECT_EQ(Modulo11(resto).replace(u'0', u'1'), QString(c.digito)) << c.valor;
    }
}

TEST_F(CodigoDeBarras, Carteira90DaCaixaSemFatorNemValor)
{
    TRLBTitulo t = titulo("104", "123,45", QDate(2026, 1, 1));
    t.Carteira = QStringLiteral("90");
    // Positions 5 to 18 hold the factor (4 digits) and the value (10). Wallet 90 of bank 104
    // leaves all 14 at zero, while wallet 14 writes 1313 and 0000012345.
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(5, 14), QString(14, u'0'));
    t.Carteira = QStringLiteral("14");
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(5, 14), QStringLiteral("13130000012345"));
}

TEST_F(CodigoDeBarras, CampoLivreOuValorQueNaoCabemSaoRecusados)
{
    // The free field must be 25 digits. The first four have 24, 19, 14 and 26; the last has the
    // right length but ends in a letter.
    for (const char *livre : {"157123456780123456012345", "1571234567801234560", "15712345678012",
                              "15712345678012345601234567", "157123456780123456012345A"}) {
        comportamento().campoLivre = QString::fromLatin1(livre);
        const QString m = mensagemDe([] { titulo("341", "123,45", QDate(2026, 1, 1)).CodigoBarra(); });
        EXPECT_TRUE(m.contains(QStringLiteral("341")) && m.contains(QStringLiteral("00001234"))) << livre << " " << m.toStdString();
    }
    // Puts the module's default answers back, so that the next refusal comes from the value and
    // not from the free field.
    comportamento() = Comportamento{};
    // In cents this is 10000000000, 11 digits for a field of 10. The 99.999.999,99 below is
    // 9999999999 and just fits.
    const QString m = mensagemDe([] { titulo("341", "100.000.000,00", QDate(2026, 1, 1)).CodigoBarra(); });
    EXPECT_TRUE(m.contains(QStringLiteral("341")) && m.contains(QStringLiteral("00001234"))) << m.toStdString();
    EXPECT_NO_THROW(titulo("341", "99.999.999,99", QDate(2026, 1, 1)).CodigoBarra());
}

TEST_F(CodigoDeBarras, MensagensDeModuloOuOperacaoAusente)
{
    // Bank 422 has no module, while 999 has one that lacks the operation asked for, so the two get
    // different texts.
    EXPECT_EQ(mensagemDe([] { titulo("422", "1,00", QDate(2026, 1, 1)).CodigoBarra(); }),
              QStringLiteral("Os boletos para o banco 422 não estão disponíveis"));
    EXPECT_EQ(mensagemDe([] { titulo("999", "1,00", QDate(2026, 1, 1)).CodigoBarra(); }),
              QStringLiteral("A geração de código de barras para títulos do banco 999 não está disponível"));
    EXPECT_EQ(mensagemDe([] { titulo("422", "1,00", {}).DigitoNossoNumero(); }),
              QStringLiteral("Os boletos para o banco 422 não estão disponíveis"));
    EXPECT_EQ(mensagemDe([] { titulo("999", "1,00", {}).DigitoNossoNumero(); }),
              QStringLiteral("O cálculo do dígito do nosso número para o banco 999 não está disponível"));
    EXPECT_EQ(titulo("341", "1,00", {}).DigitoNossoNumero(), Modulo11(u"00001234"));

    TRLBanco b;
    b.setCodigo(QStringLiteral("422"));
    EXPECT_EQ(mensagemDe([&] { b.Nome(); }), QStringLiteral("O banco 422 não está disponível"));
    b.setCodigo(QStringLiteral("999"));
    EXPECT_EQ(mensagemDe([&] { b.Nome(); }), QStringLiteral("O nome do banco 999 não está disponível"));
    // An empty code goes to the template module 000.
    b.setCodigo(QString());
    EXPECT_EQ(mensagemDe([&] { b.Nome(); }), QStringLiteral("O banco 000 não está disponível"));
    b.setCodigo(QStringLiteral("341"));
    // Nome() is what fills in the image number: it is 0 before the name is asked for and 7
    // afterwards, so these three checks must stay in this order.
    EXPECT_EQ(b.ImagemBanco(), 0);
    EXPECT_EQ(b.Nome(), QStringLiteral("BANCO TESTE"));
    EXPECT_EQ(b.ImagemBanco(), 7);

    // Printing keeps its own texts when the module does not rewrite them, or
    // when the bank has no module.
    for (const char *banco : {"999", "422"}) {
        // Four different digits, so that the joined text shows an argument that was changed,
        // emptied or swapped.
        QString ag = QStringLiteral("1"), nn = QStringLiteral("2"), cart = QStringLiteral("3"), esp = QStringLiteral("4");
        FormatarBoleto(titulo(banco, "1,00", {}), ag, nn, cart, esp);
        EXPECT_EQ(ag + nn + cart + esp, QStringLiteral("1234")) << banco;
    }
}

TEST(Barras, PadraoIntercalado2de5)
{
    TRLCobCodBar c;
    c.Codigo = QStringLiteral("34198825100000123451571234567801234560123456");
    const QString barras = c.GerarBarras();
    // 4 elements of start, 22 pairs of digits at 10 elements each and 3 of stop: 4 + 220 + 3 =
    // 227.
    EXPECT_EQ(barras.size(), 227);
    EXPECT_TRUE(barras.startsWith(QStringLiteral("0000")));
    EXPECT_TRUE(barras.endsWith(QStringLiteral("100")));
    // "34": bars of 3 (11000) interleaved with spaces of 4 (00101).
    EXPECT_EQ(barras.mid(4, 10), QStringLiteral("1010010001"));
    // An odd count starts with the pattern of 0.
    c.Codigo = QStringLiteral("1");
    EXPECT_EQ(c.GerarBarras(), QStringLiteral("0000") + QStringLiteral("0100101001") + QStringLiteral("100"));
    // A single letter, here in the 44th place, replaces the whole pattern with the word Erro; no
    // partial bars are returned.
    c.Codigo = QStringLiteral("3419882510000012345157123456780123456012345A");
    EXPECT_EQ(c.GerarBarras(), QStringLiteral("Erro"));
}

TEST(Barras, ImagemComLetraMostraSoErro)
{
    TRLCobCodBar c;
    c.Codigo = QStringLiteral("34198825100000123451571234567801234560123456");
    const QImage bom = c.Imagem();
    // A wide element takes 3 pixels and a narrow one 1, so a digit (2 wide, 3 narrow) takes 9.
    // Start, 44 digits and stop make 4 + 396 + 5 = 405.
    EXPECT_EQ(bom.size(), QSize(405, 50));
    EXPECT_EQ(bom.pixel(0, 0), qRgb(0, 0, 0));   // start: narrow bar,
    EXPECT_EQ(bom.pixel(1, 49), qRgb(255, 255, 255));  // narrow space
    c.Codigo = QStringLiteral("ABC");
    const QImage erro = c.Imagem();
    EXPECT_EQ(erro.height(), 50);
    // Counts pure black pixels. Bars run the full height of 50, so black below row 9 would mean
    // that bars were drawn; the count must fit a short word.
    int pretos = 0;
    for (int y = 0; y < erro.height(); ++y)
        for (int x = 0; x < erro.width(); ++x) {
            if (erro.pixel(x, y) != qRgb(0, 0, 0)) continue;
            ++pretos;
            EXPECT_LT(y, 10) << "only the word, at the top";
        }
    EXPECT_GT(pretos, 20);
    EXPECT_LT(pretos, 80);
}

TEST(Barras, ImagemLidaPorUmLeitorDeCodigos)
{
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // The reader is a separate program, so a machine without it skips this test instead of failing
    // it.
    if (zbarimg.isEmpty()) GTEST_SKIP() << "zbarimg (zbar-tools) não instalado";
    // Slips of 341, 237 (a "P" digit in its slip number) and 748.
    for (const char *codigo : {"34198825100000123451571234567801234560123456",
                               "23798132200000159901234090000000000212345670",
                               "74898132200000159901126200001801010512345109"}) {
        TRLCobCodBar c;
        c.Codigo = QString::fromLatin1(codigo);
        const QImage barras = c.Imagem();
        // The image starts and ends with a bar, and a reader needs a quiet zone around the code:
        // 20 white pixels go on each side, 10 above and 10 below.
        QImage comMargem(barras.width() + 40, barras.height() + 20, QImage::Format_RGB32);
        comMargem.fill(Qt::white);
        for (int y = 0; y < barras.height(); ++y)
            for (int x = 0; x < barras.width(); ++x) comMargem.setPixel(x + 20, y + 10, barras.pixel(x, y));
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("barras.png"));
        ASSERT_TRUE(comMargem.save(arquivo));
        QProcess p;
        // With --raw the symbology prefix is left out and with -q the summary, so standard output
        // is the digits and a newline, which trimmed() drops.
        p.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), arquivo});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(QString::fromLatin1(p.readAllStandardOutput()).trimmed(), c.Codigo);
    }
}
