/*
 * Checks the modules for banks 275 and 356 from slip number digit and barcode to CNAB400
 * remittance and return files, with attention to the fields where the two banks differ. The slip
 * and remittance tests start from one base title and alter only what a case needs. Some calls go
 * straight to TRLBanco275 or TRLBanco356; others go through TRLBTitulo or TRLBRemessa, for which
 * the ComBancos fixture registers the modules before each test and takes them out after it. Return
 * files come from fixtures, and the failing cases change them in memory.
 */
#include "bankslips/banks/bancoreal.h"
#include "bankslips/codigobarra.h"
#include "bankslips/remessa.h"
#include "bancosteste.h"
#include "titulosteste.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace velkor;
using namespace velkor::teste;

namespace {
// Agency 0057, account 1234567-8; a company paid by a person.
TRLBTitulo tituloReal(const QString &nossoNumero = QStringLiteral("4"), const QString &banco = QStringLiteral("275"))
{
    // The shared company-to-person title supplies everything not set below, such as names and
    // address, so a change to that helper also changes the remittance lines expected here.
    TRLBTitulo t = tituloEmpresaAPessoa(banco);
    // Must stay a reference: with a copy, the agency and account set below would never reach the
    // returned title.
    TRLCedente &c = t.Cedente;
    c.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    c.ContaBancaria.NumeroConta = QStringLiteral("1234567");
    c.ContaBancaria.DigitoConta = QStringLiteral("8");
    t.Carteira = QStringLiteral("2");
    t.NossoNumero = nossoNumero;
    t.SeuNumero = QStringLiteral("12345");
    t.DataDocumento = QDate(2024, 2, 28);
    t.DataVencimento = QDate(2024, 3, 15);
    // Appears as 15990 cents in the barcodes below, padded to ten digits: 0000015990.
    t.ValorDocumento = dinheiro(u"159,90");
    TRLPessoa &s = t.Sacado;
    s.NumeroCPFCGC = QStringLiteral("123.456.789-01");
    return t;
}


// Typed from the bank's return layout: header, two details, trailer.
QList<QByteArray> retornoReal(const char *banco)
{
    // Only the third character is looked at: '5' picks the 275 fixture and anything else the 356
    // one, so the code passed needs at least three characters.
    return linhasFixture(banco[2] == '5' ? "275_retorno.ret" : "356_retorno.ret");
}
}  // namespace

class BancoReal : public ComBancos {};

TEST_F(BancoReal, DigitoCampoLivreETextos)
{
    const TRLBanco275 real;
    const TRLBanco356 abn;
    EXPECT_EQ(real.GetNomeBanco(), QStringLiteral("Banco Real S.A."));
    EXPECT_EQ(abn.GetNomeBanco(), QStringLiteral("Banco Real ABN AMRO"));
    EXPECT_EQ(real.GetImagem(), 8);
    EXPECT_EQ(abn.GetImagem(), 8);
    // Mod10 of 000000000000004 0057 1234567 is 2: position 12 is the account
    // digit (8) for 275 and this digit for 356.
    const TRLBTitulo t = tituloReal();
    // Weights 2 and 1 alternate from the right, and the digits of each product are added. The
    // account gives 26, the agency 8 and the slip number 4: 38 in all, and 2 more reach the next
    // ten. Both banks use this sum; they differ in where the digit goes.
    EXPECT_EQ(real.CalcularDigitoNossoNumero(t), QStringLiteral("2"));
    EXPECT_EQ(abn.CalcularDigitoNossoNumero(t), QStringLiteral("2"));
    // The 25 digits are agency (4), account (7), one digit, and the slip number padded to 13. The
    // literals are split at those borders and joined by the compiler.
    EXPECT_EQ(real.GetCampoLivreCodigoBarra(t), QStringLiteral("0057" "1234567" "8" "0000000000004"));
    EXPECT_EQ(abn.GetCampoLivreCodigoBarra(t), QStringLiteral("0057" "1234567" "2" "0000000000004"));

    // The species starts as "x" so that the empty value expected from 275 proves the module
    // cleared it, not that it was left alone.
    QString agencia, nn, carteira, especie = QStringLiteral("x");
    real.FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0057/1234567-8"));
    EXPECT_EQ(nn, QStringLiteral("000000000000004-2"));
    EXPECT_EQ(carteira, QStringLiteral("2"));
    EXPECT_EQ(especie, QString());
    // The same four variables are passed again; each value expected from 356 differs from what 275
    // left there, so a field the module failed to set would show. Here the account carries the
    // slip number's digit, 2, in place of its own 8.
    abn.FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0057/1234567-2"));
    EXPECT_EQ(nn, QStringLiteral("0000004"));
    EXPECT_EQ(carteira, QStringLiteral("02"));
    EXPECT_EQ(especie, QStringLiteral("DM"));

    // Numbers are refused rather than cut.
    EXPECT_FALSE(mensagemDe([&] { real.GetCampoLivreCodigoBarra(tituloReal(QStringLiteral("12345678901234"))); }).isEmpty());
    EXPECT_FALSE(mensagemDe([&] { abn.FormatarBoleto(tituloReal(QStringLiteral("12345678")), agencia, nn, carteira, especie); })
                     .isEmpty());
}

TEST_F(BancoReal, NoveTitulosComDigitoGeralDeUmANove)
{
    // Worked apart from the module: due 15/03/2024 (factor 9656), 159,90.
    confereBarras({
        {"4", "2", "27591965600000159900057123456780000000000004", "27590.05719 23456.780008 00000.000042 1 96560000015990"},
        {"9", "7", "27592965600000159900057123456780000000000009", "27590.05719 23456.780008 00000.000091 2 96560000015990"},
        {"3", "3", "27593965600000159900057123456780000000000003", "27590.05719 23456.780008 00000.000034 3 96560000015990"},
        {"8", "8", "27594965600000159900057123456780000000000008", "27590.05719 23456.780008 00000.000083 4 96560000015990"},
        {"2", "4", "27595965600000159900057123456780000000000002", "27590.05719 23456.780008 00000.000026 5 96560000015990"},
        {"7", "9", "27596965600000159900057123456780000000000007", "27590.05719 23456.780008 00000.000075 6 96560000015990"},
        {"1", "5", "27597965600000159900057123456780000000000001", "27590.05719 23456.780008 00000.000018 7 96560000015990"},
        {"6", "0", "27598965600000159900057123456780000000000006", "27590.05719 23456.780008 00000.000067 8 96560000015990"},
        {"14", "0", "27599965600000159900057123456780000000000014", "27590.05719 23456.780008 00000.000141 9 96560000015990"},
    }, [](const QString &n) { return tituloReal(n); });
    // For 356 the slip number's own digit sits inside the free field, so a new number changes the
    // barcode in two places. Number 31 has digit 9 and gives 0057 1234567 9 0000000000031, where
    // 275 would keep the account digit 8.
    confereBarras({
        {"2", "4", "35691965600000159900057123456740000000000002", "35690.05717 23456.740002 00000.000026 1 96560000015990"},
        {"31", "9", "35692965600000159900057123456790000000000031", "35690.05717 23456.790007 00000.000315 2 96560000015990"},
        {"52", "3", "35693965600000159900057123456730000000000052", "35690.05717 23456.730003 00000.000521 3 96560000015990"},
        {"5", "1", "35694965600000159900057123456710000000000005", "35690.05717 23456.710005 00000.000059 4 96560000015990"},
        {"3", "3", "35695965600000159900057123456730000000000003", "35690.05717 23456.730003 00000.000034 5 96560000015990"},
        {"1", "5", "35696965600000159900057123456750000000000001", "35690.05717 23456.750001 00000.000018 6 96560000015990"},
        {"32", "8", "35697965600000159900057123456780000000000032", "35690.05717 23456.780008 00000.000323 7 96560000015990"},
        {"40", "8", "35698965600000159900057123456780000000000040", "35690.05717 23456.780008 00000.000406 8 96560000015990"},
        {"6", "0", "35699965600000159900057123456700000000000006", "35690.05717 23456.700006 00000.000067 9 96560000015990"},
    }, [](const QString &n) { return tituloReal(n, QStringLiteral("356")); });
}

TEST_F(BancoReal, RemessaCampoACampo)
{
    TRLBRemessa r;
    r.DataArquivo = QDateTime(QDate(2024, 3, 2), QTime(9, 0));
    TRLBTitulo t1 = tituloReal();
    t1.ValorDocumento = dinheiro(u"10,00");
    r.Titulos.Add(t1);
    TRLBTitulo t2 = tituloReal(QStringLiteral("9"));
    t2.ValorDocumento = dinheiro(u"15,50");
    // Five days after the due date of 15/03, which is what the protest field of the second detail
    // must show.
    t2.DataProtesto = QDate(2024, 3, 20);
    t2.DataDesconto = QDate(2024, 3, 10);
    t2.ValorMoraJuros = dinheiro(u"0,33");
    t2.EspecieDocumento = TEspecieDocumento::edDuplicataServicoIndicacao;
    t2.TipoOcorrencia = TTipoOcorrencia::toRemessaConcederDesconto;
    t2.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    t2.Sacado.NumeroCPFCGC = QStringLiteral("98765432000110");
    r.Titulos.Add(t2);
    QStringList l;
    ASSERT_TRUE(TRLBanco275().GerarRemessa(r, l));
    // Header, two details and trailer. It is an ASSERT because the checks below index l[0] to l[3]
    // and would read past the end of a shorter list.
    ASSERT_EQ(l.size(), 4);
    // The table must run from position 1 to 400 without a gap, so filler is listed too; a field
    // that changes width means moving the entries after it.
    confereLinha(l[0],
                 {{1, 1, "0"}, {2, 25, a("1REMESSA01COBRANCA", 25)}, {27, 1, "0"}, {28, 4, "0057"}, {32, 1, "0"},
                  {33, 7, "1234567"}, {40, 7, brancos(7)}, {47, 30, a("VELKOR ASSISTENCIA FAMILIAR", 30)},
                  {77, 3, "275"}, {80, 15, "BANCO REAL S.A."}, {95, 6, "020324"}, {101, 8, "01600BPI"},
                  {109, 286, brancos(286)}, {395, 6, "000001"}},
                 "header");
    // The amount goes in cents, 10,00 as 0000000001000. The payer's eleven-digit number loses its
    // punctuation and is spread over fourteen positions: 123456789, then 000, then the last two
    // digits 01.
    confereLinha(l[1],
                 {{1, 1, "1"}, {2, 2, "02"}, {4, 14, "12345678000195"}, {18, 1, "0"}, {19, 4, "0057"}, {23, 1, "0"},
                  {24, 7, "1234567"}, {31, 7, brancos(7)}, {38, 25, a("12345", 25)}, {63, 2, "00"},
                  {65, 7, "0000004"}, {72, 4, "0000"}, {76, 13, zeros(13)}, {89, 7, brancos(7)}, {96, 9, zeros(9)},
                  {105, 3, brancos(3)}, {108, 1, "2"}, {109, 2, "01"}, {111, 10, a("12345", 10)}, {121, 6, "150324"},
                  {127, 13, "0000000001000"}, {140, 3, "275"}, {143, 5, zeros(5)}, {148, 2, "01"}, {150, 1, "N"},
                  {151, 6, "280224"}, {157, 2, "00"}, {159, 2, "  "}, {161, 1, "0"}, {162, 12, zeros(12)},
                  {174, 6, "999999"}, {180, 13, zeros(13)}, {193, 13, zeros(13)}, {206, 13, zeros(13)},
                  {219, 2, "01"}, {221, 14, "12345678900001"}, {235, 40, a("JOAO DA SILVA", 40)},
                  {275, 40, a("RUA DAS ACACIAS 120 APTO 3", 40)}, {315, 12, a("CENTRO", 12)}, {327, 8, "69000000"},
                  {335, 15, a("MANAUS", 15)}, {350, 2, "AM"}, {352, 40, brancos(40)}, {392, 1, "0"},
                  {393, 2, "07"}, {395, 6, "000002"}},
                 "detalhe 1");
    // The second detail is expected to equal the first except in the fields listed, so this also
    // proves that the other positions do not move with the second title's data. Each text has the
    // full width of its field, which keeps the line at 400 characters.
    QString esperada = l[1];
    const struct {
        int posicao;
        const char *texto;
    } diferencas[] = {{65, "0000009"}, {109, "17"}, {127, "0000000001550"}, {148, "08"}, {157, "5 "},
                      {162, "000000000033"}, {174, "100324"}, {219, "02"}, {221, "98765432000110"}, {395, "000003"}};
    for (const auto &d : diferencas) esperada.replace(d.posicao - 1, int(strlen(d.texto)), QString::fromLatin1(d.texto));
    EXPECT_EQ(l[2], esperada);
    // The trailer counts the two titles and adds their amounts, 10,00 + 15,50 = 25,50. Its
    // sequence number is 4 because the header and the trailer count as lines.
    confereLinha(l[3], {{1, 1, "9"}, {2, 6, "000002"}, {8, 13, "0000000002550"}, {21, 374, brancos(374)},
                        {395, 6, "000004"}},
                 "trailer");

    // 356: its name cut to fifteen, the document number as digits.
    TRLBRemessa r356;
    r356.Titulos.Add(tituloReal(QStringLiteral("4"), QStringLiteral("356")));
    QStringList l356;
    ASSERT_TRUE(TRLBanco356().GerarRemessa(r356, l356));
    // mid() counts from 0, so 76 is position 77 of the layout. The fifteen characters of the name
    // end in the blank before AMRO.
    EXPECT_EQ(l356[0].mid(76, 18), QStringLiteral("356BANCO REAL ABN "));
    EXPECT_EQ(l356[1].mid(110, 10), QStringLiteral("0000012345"));
}

TEST_F(BancoReal, DiasDeProtesto)
{
    // The field holds the days between due date and protest date, whichever comes first, so -5
    // gives the same as 5. Under four days it is written 00, and a single digit is left-aligned
    // with a blank after it. 99 is the most that two positions hold.
    const struct {
        int dias;
        const char *campo;
    } casos[] = {{0, "00"}, {3, "00"}, {-3, "00"}, {4, "4 "}, {5, "5 "}, {-5, "5 "}, {30, "30"}, {99, "99"}};
    for (const auto &c : casos) {
        TRLBRemessa r;
        TRLBTitulo t = tituloReal();
        t.DataProtesto = t.DataVencimento.addDays(c.dias);
        r.Titulos.Add(t);
        QStringList l;
        ASSERT_TRUE(TRLBanco275().GerarRemessa(r, l));
        EXPECT_EQ(l[1].mid(156, 2), QString::fromLatin1(c.campo)) << c.dias;
    }
}

TEST_F(BancoReal, RemessaRecusadaNaoEscreveNada)
{
    TRLBRemessa r240;
    r240.LayoutArquivo = TLayoutArquivo::laCNAB240;
    r240.Titulos.Add(tituloReal());
    // Text already in the list shows whether a refused call touched it; an empty list could not
    // tell "left alone" from "cleared".
    QStringList linhas{QStringLiteral("de antes")};
    EXPECT_EQ(mensagemDe([&] { TRLBanco275().GerarRemessa(r240, linhas); }),
              QStringLiteral("CNAB400 é o único layout de cobrança disponível para o banco 275 - Banco Real S.A."));
    EXPECT_EQ(mensagemDe([&] { TRLBanco356().GerarRemessa(r240, linhas); }),
              QStringLiteral("CNAB400 é o único layout de cobrança disponível para o banco 356 - Banco Real ABN AMRO"));
    EXPECT_EQ(linhas, QStringList{QStringLiteral("de antes")});

    // Each case spoils the base title in one way. A null message means only that some refusal is
    // required, whatever its wording.
    const struct {
        void (*muda)(TRLBTitulo &);
        const char *mensagem;
    } casos[] = {
        {[](TRLBTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaDispensarJuros; },
         "Ocorrência de remessa inválida ou não disponível para o banco 275 - Banco Real S.A."},
        {[](TRLBTitulo &t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("356")); },
         "Titulo não pertence ao banco 275 - Banco Real S.A."},
        // The detail has seven digits for the number; eight would lose one.
        {[](TRLBTitulo &t) { t.NossoNumero = QStringLiteral("12345678"); }, nullptr},
        {[](TRLBTitulo &t) { t.DataProtesto = t.DataVencimento.addDays(100); },
         "O protesto do título de nosso número 4 fica 100 dias após o vencimento; o arquivo do banco aceita no "
         "máximo 99 dias"},
    };
    for (const auto &c : casos) {
        TRLBRemessa r;
        // A good title goes in first, so the refusal comes from the second one. The output must
        // still be as it was, without a header or the first detail.
        r.Titulos.Add(tituloReal(QStringLiteral("3")));
        TRLBTitulo t = tituloReal();
        c.muda(t);
        r.Titulos.Add(t);
        QStringList saida{QStringLiteral("de antes")};
        const QString msg = mensagemDe([&] { TRLBanco275().GerarRemessa(r, saida); });
        if (c.mensagem) EXPECT_EQ(msg, QString::fromUtf8(c.mensagem));
        else EXPECT_FALSE(msg.isEmpty());
        EXPECT_EQ(saida, QStringList{QStringLiteral("de antes")});
    }
    // Through the container: no file.
    QTemporaryDir pasta;
    // The name lies in a fresh temporary folder, so a file found there afterwards could only come
    // from this call.
    r240.NomeArquivo = pasta.filePath(QStringLiteral("A.REM"));
    EXPECT_FALSE(mensagemDe([&] { r240.GerarRemessa(); }).isEmpty());
    EXPECT_FALSE(QFile::exists(r240.NomeArquivo));
}

// A suite name of its own lets the return tests be run alone with a filter such as RetornoReal.*.
class RetornoReal : public ComBancos {};

TEST_F(RetornoReal, LidoCampoACampoSemOcorrenciaNemValorPago)
{
    for (const char *banco : {"275", "356"}) {
        SCOPED_TRACE(banco);
        TRLBRemessa r;
        // No bank is passed in: the reader has to find it from the data, and the bank code is
        // checked on the title below. When the read fails, the refused lines are printed with the
        // test.
        ASSERT_TRUE(r.LerRetornoDados(juntaLinhas(retornoReal(banco)))) << rejeicoes(r).join(u'\n').toStdString();
        EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB400);
        EXPECT_EQ(r.DataArquivo.date(), QDate(2024, 3, 20));
        EXPECT_EQ(r.NumeroArquivo, 12);
        ASSERT_EQ(r.Titulos.Count(), 2);
        const TRLBTitulo &p = r.Titulos.Items(0);
        EXPECT_EQ(p.Cedente.Nome, QStringLiteral("VELKOR ASSISTENCIA FAMILIAR"));
        EXPECT_EQ(p.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
        EXPECT_EQ(p.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
        EXPECT_EQ(p.Cedente.ContaBancaria.Banco.Codigo(), QString::fromLatin1(banco));
        EXPECT_EQ(p.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("0057"));
        EXPECT_EQ(p.Cedente.ContaBancaria.NumeroConta, QStringLiteral("1234567"));
        // The beneficiary code is expected to equal the account number, without the check digit.
        EXPECT_EQ(p.Cedente.CodigoCedente, QStringLiteral("1234567"));
        // The slip number comes back with its zeros, fifteen digits wide, not as the "4" used to
        // make a title; code that matches the two must allow for that.
        EXPECT_EQ(p.NossoNumero, QStringLiteral("000000000000004"));
        EXPECT_EQ(p.SeuNumero, QString());
        EXPECT_EQ(p.Carteira, QStringLiteral("2"));
        EXPECT_EQ(p.DataOcorrencia, QDate(2024, 3, 19));
        EXPECT_EQ(p.ValorDocumento, dinheiro(u"159,90"));
        EXPECT_EQ(p.ValorIOF, dinheiro(u"0,38"));
        EXPECT_EQ(p.ValorAbatimento, dinheiro(u"5,00"));
        EXPECT_EQ(p.ValorDesconto, dinheiro(u"1,00"));
        EXPECT_EQ(p.ValorMoraJuros, dinheiro(u"0,50"));
        EXPECT_EQ(p.ValorOutrosCreditos, dinheiro(u"2,00"));
        EXPECT_EQ(p.DataCredito, QDate(2024, 3, 21));
        // The layout gives neither the occurrence nor the amount paid: listed, never settled.
        EXPECT_EQ(p.OcorrenciaOriginal, QString());
        EXPECT_FALSE(p.Liquidado);
        EXPECT_EQ(p.ValorRecebido, Money());
        // Zero dates are no dates; nothing of the line above is kept.
        const TRLBTitulo &q = r.Titulos.Items(1);
        EXPECT_EQ(q.Cedente.TipoInscricao, TTipoInscricao::tiPessoaFisica);
        EXPECT_EQ(q.DataOcorrencia, QDate());
        EXPECT_EQ(q.DataCredito, QDate());
        EXPECT_EQ(q.ValorAbatimento, Money());
    }
}

TEST_F(RetornoReal, LayoutELinhasRuins)
{
    const TRLBanco275 b;
    TRLBRemessa r;
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {}); }), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    // Any width but 400 is refused with the width found in the message, and the layout is left as
    // laOutro. The 240 case below shows that the other CNAB width gets no special treatment.
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {QString(401, u' '), QString(401, u' ')}); }),
              QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 401 bytes"));
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laOutro);
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {QString(240, u' ')}); }),
              QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 240 bytes"));
    // A well-formed return of bank 356 given to the 275 module: the file is sound, and only the
    // bank is wrong.
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, comoTexto(retornoReal("356"))); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 275 - Banco Real S.A."));
    QList<QByteArray> naoRetorno = retornoReal("275");
    // Overwrites seven characters from position 3 of the header, where a remittance carries its
    // own name. The line keeps its 400 characters, so the refusal comes from the file type and not
    // from the width.
    poe(naoRetorno[0], 3, "REMESSA");
    // Set because the message expected next quotes the file name.
    r.NomeArquivo = QStringLiteral("R.RET");
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, comoTexto(naoRetorno)); }),
              QStringLiteral("R.RET não é um arquivo de retorno de cobrança"));

    QList<QByteArray> l = retornoReal("275");
    // Three separate faults in one file: 31 February as credit date, a letter O among the thirteen
    // digits of the amount, and no trailer. The read must report them all in one pass.
    poe(l[1], 296, "310224");
    poe(l[2], 153, "00000000O8990");
    l.removeLast();
    TRLBRemessa ruim;
    EXPECT_FALSE(ruim.LerRetornoDados(juntaLinhas(l)));
    EXPECT_EQ(ruim.Titulos.Count(), 0);
    EXPECT_EQ(rejeicoes(ruim), (QStringList{QStringLiteral("Arquivo incompleto: falta o registro trailer"),
                                            QStringLiteral("Linha 2: data de crédito (296-301) inválida"),
                                            QStringLiteral("Linha 3: valor do título (153-165) não numérico")}));
}
