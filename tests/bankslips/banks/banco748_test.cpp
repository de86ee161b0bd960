/*
 * Follows a title of bank 748 from slip to return: check digits and barcode, the CNAB 400 lines
 * sent and the return records accepted. One rule ties these together: a number has six digits, the
 * first from 2 to 9. Digit, free field, barcode and remessa refuse any other with the same
 * message, and the return skips a record whose byte is 0 or 1. The year in the number is the due
 * date's, so a title needs that date before its digit can be worked out. A refused title raises a
 * message, a CNAB 240 remessa answers false, and neither leaves lines or a file.
 */
#include "bankslips/banks/banco748.h"
#include "bankslips/codigobarra.h"
#include "bankslips/remessa.h"
#include "bancosteste.h"
#include "titulosbancos.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

using namespace velkor;
using namespace velkor::teste;

class Banco748 : public ComBancos {};

TEST_F(Banco748, DigitoCampoLivreETextosDoBoleto)
{
    const TRLBanco748 b;
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("BANSICREDI"));
    EXPECT_EQ(b.GetImagem(), 19);
    EXPECT_EQ(TRLBanco().Digito(), QString());
    // Due in 2025: the digit of 0101051234525200001, worked by hand.
    const TRLBTitulo t = tituloSicredi(QStringLiteral("200001"), QDate(2025, 3, 15));
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Digito(), QStringLiteral("X"));
    // The base joins 0101, 05, 12345, the year 25 and the number 200001. Weighted 2 to 9 from the
    // right, starting again at 2, it adds up to 171; 171 mod 11 is 6, and 11 - 6 gives 5.
    EXPECT_EQ(b.CalcularDigitoNossoNumero(t), QStringLiteral("5"));
    EXPECT_EQ(TRLBanco748::CalcularDigitoNossoNumeroDe(QStringLiteral("0101"), QStringLiteral("05"), QStringLiteral("12345"),
                                                       QDate(2025, 3, 15), QStringLiteral("200001")),
              QStringLiteral("5"));
    EXPECT_EQ(t.DigitoNossoNumero(), QStringLiteral("5"));
    // Read it as 11, then 25200001 with its digit 5, then 0101, 05, 12345, 10 and a last digit
    // over those 24. The same weights give 250; 250 mod 11 is 8, and 11 - 8 gives 3.
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), QStringLiteral("1125200001501010512345103"));
    EXPECT_EQ(TRLBanco748::CalcularDigitoCampoLivre(QStringLiteral("112520000150101051234510")), QStringLiteral("3"));
    TRLBTitulo cem = t;
    cem.ValorDocumento = dinheiro(u"100,00");
    // The order is bank 748, currency 9, check digit 1, due factor 1021, value 0000010000 and the
    // free field. The factor is 1021 because the due date falls 21 days after the factor started
    // again at 1000.
    EXPECT_EQ(cem.CodigoBarra().Codigo, QStringLiteral("74891102100000100001125200001501010512345103"));
    // The typed line reorders the same digits: 7489 with 11252, then 0000150101, then 0512345103,
    // each followed by its own digit (9, 4 and 0). The barcode's check digit, the factor and the
    // value close it.
    EXPECT_EQ(cem.CodigoBarra().LinhaDigitavel(),
              QStringLiteral("74891.12529 00001.501014 05123.451030 1 10210000010000"));

    QString agencia, nn, carteira = t.Carteira, especie;
    FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0101.05/12345"));
    EXPECT_EQ(nn, QStringLiteral("25/200001-5"));
    EXPECT_EQ(carteira, QStringLiteral(" 01"));
    EXPECT_EQ(especie, QStringLiteral("DM"));
    // The printed beneficiary code is the slip's own, the account number stays in the numbers.
    TRLBTitulo impresso = t;
    // A short code is zero-filled to five digits. The number's digit stays 5 because this code
    // does not enter its base.
    impresso.Cedente.CodigoCedente = QStringLiteral("777");
    b.FormatarBoleto(impresso, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0101.05/00777"));
    EXPECT_EQ(nn, QStringLiteral("25/200001-5"));
    EXPECT_EQ(LocalPagamentoBoleto(t), QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));

    const struct {
        TEspecieDocumento especie;
        const char *sigla;
    } siglas[] = {{TEspecieDocumento::edDuplicataRural, "DR"},  {TEspecieDocumento::edDuplicataServico, "DS"},
                  {TEspecieDocumento::edLetraCambio, "LC"},     {TEspecieDocumento::edNotaDebito, "ND"},
                  {TEspecieDocumento::edNotaPromissoria, "NP"}, {TEspecieDocumento::edNotaPromissoriaRural, "NR"},
                  {TEspecieDocumento::edNotaSeguro, "NS"},      {TEspecieDocumento::edOutros, "OS"},
                  {TEspecieDocumento::edRecibo, "RC"},          {TEspecieDocumento::edFatura, ""},
                  {TEspecieDocumento::edCheque, ""}};
    for (const auto &s : siglas) {
        TRLBTitulo k = tituloSicredi();
        k.EspecieDocumento = s.especie;
        // The x shows that a kind without an abbreviation clears the text and does not keep what
        // the caller passed.
        especie = QStringLiteral("x");
        b.FormatarBoleto(k, agencia, nn, carteira, especie);
        EXPECT_EQ(especie, QString::fromLatin1(s.sigla)) << int(s.especie);
    }
}

TEST_F(Banco748, NossoNumeroForaDaFaixaDoBancoERecusado)
{
    const TRLBanco748 b;
    // The values fail in different ways: a first digit of 0 or 1, too few or too many digits, a
    // letter, no text at all. 2000011 starts well and fails by its length alone.
    for (const char *numero : {"000123", "123", "100001", "1999999", "20000A", "", "2000011"}) {
        const TRLBTitulo t = tituloSicredi(QString::fromLatin1(numero));
        const QString esperado =
            QStringLiteral("O nosso número \"%1\" não serve ao Sicredi: ele deve ter seis dígitos, o primeiro deles (o "
                           "byte de geração) de 2 a 9. O retorno do banco ignora qualquer outro, e o título nunca seria "
                           "baixado. Verifique o gerador de nosso número da conta: o de uma conta do Sicredi começa em "
                           "200000.")
                .arg(QString::fromLatin1(numero));
        // A slip can be printed without a remessa, so the digit and the barcode have to refuse the
        // number too, not the file alone.
        EXPECT_EQ(mensagemDe([&] { b.CalcularDigitoNossoNumero(t); }), esperado) << numero;
        EXPECT_EQ(mensagemDe([&] { b.GetCampoLivreCodigoBarra(t); }), esperado) << numero;
        EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }), esperado) << numero;
        EXPECT_EQ(recusaRemessa<TRLBanco748>(TLayoutArquivo::laCNAB400, t), esperado) << numero;
    }
    // Both ends of the range are accepted. From 200000 to 999999 there are 800,000 numbers for one
    // due year.
    for (const char *numero : {"200000", "299999", "900001", "999999"})
        EXPECT_TRUE(recusaRemessa<TRLBanco748>(TLayoutArquivo::laCNAB400, tituloSicredi(QString::fromLatin1(numero))).isEmpty()) << numero;
    // The year of the number is the due date's: no due date, no number.
    EXPECT_EQ(mensagemDe([&] { b.CalcularDigitoNossoNumero(tituloSicredi(QStringLiteral("200001"), QDate())); }),
              QStringLiteral("O título de nosso número 200001 não tem data de vencimento: o número do Sicredi leva o ano "
                             "do vencimento."));
}

TEST_F(Banco748, RemessaDeTresTitulosNumeraOTrailer)
{
    // Three titles: five lines, the trailer numbered 000005.
    TRLBRemessa r;
    r.NumeroArquivo = 42;
    r.Titulos.Add(tituloSicredi());
    r.Titulos.Add(segundoTituloSicredi());
    r.Titulos.Add(tituloSicredi(QStringLiteral("200003")));
    QStringList l;
    ASSERT_TRUE(TRLBanco748().GerarRemessa(r, l));
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[3].right(6), QStringLiteral("000004"));
    EXPECT_EQ(l[4].right(6), QStringLiteral("000005"));
}

TEST_F(Banco748, CamposQueNaoCabemSaoRecusados)
{
    // The call with two strings fills %1 and %2 together and leaves %3 for the width.
    const auto naoCabe = [](const char *campo, const char *valor, int largura) {
        return QStringLiteral("O título de nosso número 200001 tem no campo \"%1\" o valor %2, que não cabe em %3 "
                              "posições: o arquivo não foi gerado.")
            .arg(QString::fromUtf8(campo), QString::fromUtf8(valor))
            .arg(largura);
    };
    // An empty mensagem means that the title is accepted. Several rows sit on both sides of a
    // limit: 99,99 is 9999 in cents and fills the 4 positions, 100,00 is 10000 and does not fit.
    // -1 has just two characters and is refused too, so the check looks at the value and not at
    // the length of its text. Interest is held to a maximum amount, with a message of its own.
    const struct {
        const char *nome;
        std::function<void(TRLBTitulo &)> muda;
        QString mensagem;
    } casos[] = {
        {"protesto 0", [](TRLBTitulo &t) { t.DiaProtesto = 0; }, {}},
        {"protesto 99", [](TRLBTitulo &t) { t.DiaProtesto = 99; }, {}},
        {"protesto 100", [](TRLBTitulo &t) { t.DiaProtesto = 100; }, naoCabe("dias para protesto", "100", 2)},
        {"protesto -1", [](TRLBTitulo &t) { t.DiaProtesto = -1; }, naoCabe("dias para protesto", "-1", 2)},
        {"despesas 99,99", [](TRLBTitulo &t) { t.ValorOutrasDespesas = dinheiro(u"99,99"); }, {}},
        {"despesas 100,00", [](TRLBTitulo &t) { t.ValorOutrasDespesas = dinheiro(u"100,00"); },
         naoCabe("outras despesas", "100,00", 4)},
        {"juros 999,99", [](TRLBTitulo &t) { t.ValorMoraJuros = dinheiro(u"999,99"); }, {}},
        {"juros 1.000,00", [](TRLBTitulo &t) { t.ValorMoraJuros = dinheiro(u"1.000,00"); },
         QStringLiteral("O título de nosso número 200001 tem no campo \"juros de mora\" o valor 1.000,00, mas o Sicredi "
                        "aceita no máximo 999,99: o arquivo não foi gerado.")},
        {"convênio", [](TRLBTitulo &t) { t.Cedente.ContaBancaria.Convenio = QStringLiteral("123456"); },
         naoCabe("convênio", "123456", 5)},
        {"cooperativa", [](TRLBTitulo &t) { t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("10101"); },
         naoCabe("cooperativa", "10101", 4)},
        {"outra ocorrência", [](TRLBTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaOutrasOcorrencias; },
         QStringLiteral("Ocorrência inválida em remessa - Nosso número: 200001 / Seu número: 01/12")},
        {"outro banco", [](TRLBTitulo &t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("237")); },
         QStringLiteral("Titulo não pertence ao banco 748 - BANSICREDI")},
    };
    for (const auto &c : casos) {
        TRLBTitulo t = tituloSicredi();
        c.muda(t);
        EXPECT_EQ(recusaRemessa<TRLBanco748>(TLayoutArquivo::laCNAB400, t), c.mensagem) << c.nome;
    }
    TRLBTitulo cinco = tituloSicredi();
    cinco.DiaProtesto = 5;
    TRLBRemessa r;
    r.Titulos.Add(cinco);
    QStringList l;
    ASSERT_TRUE(TRLBanco748().GerarRemessa(r, l));
    // The protest days follow the 06 as two digits: 5 goes out as 05, and 99 is the largest value
    // that fits.
    EXPECT_EQ(l[1].mid(156, 4), QStringLiteral("0605"));

    // A second title that is refused leaves no line behind, nor any file.
    TRLBTitulo ruim = tituloSicredi(QStringLiteral("200002"));
    ruim.ValorOutrasDespesas = dinheiro(u"150,00");
    r.Titulos.Add(ruim);
    QStringList antes{QStringLiteral("de antes")};
    EXPECT_FALSE(mensagemDe([&] { TRLBanco748().GerarRemessa(r, antes); }).isEmpty());
    EXPECT_EQ(antes, QStringList{QStringLiteral("de antes")});
    QTemporaryDir pasta;
    // The same refusal is tried through the container, which writes to disk. A file left behind
    // here could be sent to the bank without the second title.
    r.NomeArquivo = pasta.filePath(QStringLiteral("12345O07.CRM"));
    EXPECT_FALSE(mensagemDe([&] { r.GerarRemessa(); }).isEmpty());
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));

    // An account of CNAB 240: False, no line and no file.
    TRLBRemessa r240;
    r240.LayoutArquivo = TLayoutArquivo::laCNAB240;
    r240.Titulos.Add(tituloSicredi());
    EXPECT_FALSE(TRLBanco748().GerarRemessa(r240, antes));
    EXPECT_EQ(antes, QStringList{QStringLiteral("de antes")});
    r240.NomeArquivo = pasta.filePath(QStringLiteral("12345O08.CRM"));
    EXPECT_FALSE(r240.GerarRemessa());
    EXPECT_FALSE(QFile::exists(r240.NomeArquivo));
}

class Retorno748 : public ComBancos {};

TEST_F(Retorno748, SoOcorrenciasLidasComByteAcimaDeUm)
{
    // Two conditions decide whether a record becomes a title: its occurrence is one the bank class
    // reads, and its byte is 2 or more. 06 with byte 1 fails the second, 28 with byte 2 fails the
    // first.
    const struct {
        const char *ocorrencia, *byte;
        bool lido;
        const char *texto;
        TTipoOcorrencia tipo;
    } casos[] = {
        {"06", "2", true, "06 - LIQUIDAÇÃO", TTipoOcorrencia::toRetornoLiquidado},
        {"06", "9", true, "06 - LIQUIDAÇÃO", TTipoOcorrencia::toRetornoLiquidado},
        {"06", "1", false, "", TTipoOcorrencia::toRetornoLiquidado},
        {"06", "0", false, "", TTipoOcorrencia::toRetornoLiquidado},
        {"02", "2", true, "02 - ENT.CONFIRMADA", TTipoOcorrencia::toRetornoRegistroConfirmado},
        {"03", "2", true, "03 - ENT.REJEITADA", TTipoOcorrencia::toRetornoRegistroRecusado},
        {"09", "2", true, "09 - BAIXA", TTipoOcorrencia::toRetornoBaixado},
        {"14", "2", true, "14 - VENC.ALTERADO", TTipoOcorrencia::toRetornoVencimentoAlterado},
        {"28", "2", false, "", TTipoOcorrencia::toRetornoDebitoTarifas},
        {"10", "2", false, "", TTipoOcorrencia::toRetornoBaixado},
        {"00", "2", false, "", TTipoOcorrencia::toRetornoOutrasOcorrencias},
    };
    for (const auto &c : casos) {
        QList<QByteArray> l = linhasFixture("748_retorno.ret");
        // l[1] is the first title, behind the header. Counted from 1, position 109 holds the
        // occurrence and position 50 the first digit of the title's number.
        poe(l[1], 109, c.ocorrencia);
        poe(l[1], 50, c.byte);
        TRLBRemessa r;
        ASSERT_TRUE(r.LerRetornoDados(juntaLinhas(l))) << c.ocorrencia << c.byte;
        // The stored file gives five titles; skipping the first leaves four and moves 200002 to
        // the front. The read still answers true, so a skipped record shows only as a missing
        // title.
        ASSERT_EQ(r.Titulos.Count(), c.lido ? 5 : 4) << c.ocorrencia << c.byte;
        const TRLBTitulo &t = r.Titulos.Items(0);
        if (!c.lido) {
            EXPECT_EQ(t.NossoNumero, QStringLiteral("200002"));
            continue;
        }
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(c.texto)) << c.ocorrencia;
        EXPECT_EQ(t.TipoOcorrencia, c.tipo) << c.ocorrencia;
        // Being read is not being paid: 02, 03, 09 and 14 also become titles, but 06 alone sets
        // Liquidado.
        EXPECT_EQ(t.Liquidado, QByteArray(c.ocorrencia) == "06") << c.ocorrencia;
    }
}

TEST_F(Retorno748, BrancosSaoZeroENenhumaData)
{
    // Blank amounts are zero, a blank credit date none.
    TRLBRemessa b;
    ASSERT_TRUE(b.LerRetornoDados(fixtureAlterada("748_retorno.ret", 2, 329, "        ")));
    EXPECT_EQ(b.Titulos.Items(0).DataCredito, QDate());
    ASSERT_TRUE(b.LerRetornoDados(fixtureAlterada("748_retorno.ret", 2, 189, QByteArray(13, ' '))));
    EXPECT_EQ(b.Titulos.Items(0).ValorDespesaCobranca, Money());
}

TEST_F(Retorno748, Cnab240Recusado)
{
    const TRLBanco748 b;
    TRLBRemessa r;
    r.NomeArquivo = QStringLiteral("RET.CRT");
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {QString(240, u' '), QString(240, u' '), QString(240, u' ')}); }),
              QStringLiteral("Tamanho de registro inválido: 240"));
    // A new TRLBRemessa writes CNAB 400 without being told to, as the remessa tests above rely on.
    // The laOutro seen here was therefore set by the refused read.
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laOutro);

    // Through the container a 240-character return of bank 748 is refused the same way.
    QByteArray h240 = QByteArray("748").leftJustified(240, ' ');
    // Index 142 is position 143 of the file header, where 2 marks a return and 1 a remessa.
    h240[142] = '2';
    TRLBRemessa c;
    EXPECT_EQ(mensagemDe([&] { c.LerRetornoDados(h240 + "\r\n" + h240 + "\r\n" + h240 + "\r\n"); }),
              QStringLiteral("Tamanho de registro inválido: 240"));
    EXPECT_EQ(c.Titulos.Count(), 0);
}
