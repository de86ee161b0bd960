/*
 * Checks how TRLBanco409 turns a title into slip texts, free field and CNAB 400 lines, and how a
 * return becomes titles again. The sending tests mostly call the bank object directly, while the
 * field-by-field return test hands raw bytes to TRLBRemessa and reads the result from it. A
 * refusal takes one of two forms: false for a layout the bank does not write, a message for a
 * title or file it cannot accept. Either way the caller's lines must stay as they were. The last
 * test fixes the occurrence kinds that bank 756 shares.
 */
#include "bankslips/banks/banco409.h"
#include "bankslips/banks/cnab400banco.h"
#include "bankslips/codigobarra.h"
#include "bankslips/remessa.h"
#include "bancosteste.h"
#include "titulosbancos.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace velkor;
using namespace velkor::teste;

namespace {
// Typed from the bank's return layout: header, a paid title, one with code 05, a rejected one, trailer.
QList<QByteArray> retorno409() { return linhasFixture("409_retorno.ret"); }
}  // namespace

class Banco409 : public ComBancos {};

TEST_F(Banco409, DigitoCampoLivreETextos)
{
    const TRLBanco409 b;
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("UNIBANCO"));
    EXPECT_EQ(b.GetImagem(), 15);
    const TRLBTitulo t = tituloUnibanco();
    // Weighed as 00000000000123: 3*2 + 2*3 + 1*4 = 16, remainder 5.
    EXPECT_EQ(b.CalcularDigitoNossoNumero(t), QStringLiteral("6"));
    // The pieces are 1 + 7 + 2 + 15 = 25 digits, the whole free field of a barcode. The number 123
    // is zero-filled to 15, so its length moves nothing else.
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), QStringLiteral("5" "1234567" "00" "000000000000123"));
    // especie goes in as DM so that the empty text expected below proves that FormatarBoleto
    // clears it.
    QString agencia, nn, carteira, especie = QStringLiteral("DM");
    b.FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("123/123456"));
    EXPECT_EQ(nn, QStringLiteral("000000000000123-6"));
    EXPECT_EQ(carteira, QStringLiteral("5  "));
    EXPECT_EQ(especie, QString());
    // Sixteen digits do not fit the 15 of the free field: the number is refused, not cut.
    EXPECT_FALSE(mensagemDe([&] { b.GetCampoLivreCodigoBarra(tituloUnibanco(QStringLiteral("1234567890123456"))); })
                     .isEmpty());
}

TEST_F(Banco409, RemessaRecusada)
{
    const TRLBanco409 b;
    // Any layout but CNAB 400: false, nothing written, no file.
    TRLBRemessa r240;
    r240.LayoutArquivo = TLayoutArquivo::laCNAB240;
    r240.Titulos.Add(tituloUnibanco());
    QStringList linhas{QStringLiteral("de antes")};
    EXPECT_FALSE(b.GerarRemessa(r240, linhas));
    EXPECT_EQ(linhas, QStringList{QStringLiteral("de antes")});
    QTemporaryDir pasta;
    r240.NomeArquivo = pasta.filePath(QStringLiteral("A.REM"));
    EXPECT_FALSE(r240.GerarRemessa());
    EXPECT_FALSE(QFile::exists(r240.NomeArquivo));

    // Each case spoils a title numbered 124, so the message shows which of the two titles it
    // means. The file has 11 positions for the number, fewer than the 15 of the free field, and 6
    // for the account: 12 and 7 digits are each one too many.
    const struct {
        void (*muda)(TRLBTitulo &, TRLBRemessa &);
        const char *mensagem;
    } casos[] = {
        {[](TRLBTitulo &t, TRLBRemessa &) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341")); },
         "Titulo não pertence ao banco 409 - UNIBANCO"},
        {[](TRLBTitulo &t, TRLBRemessa &) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaCancelarAbatimento; },
         "Ocorrência inválida em remessa - Nosso número: 124 / Seu número: PARC 01/12"},
        {[](TRLBTitulo &t, TRLBRemessa &) { t.EspecieDocumento = TEspecieDocumento::edNotaSeguro; },
         "Espécie de documento inválida em remessa - Nosso número: 124 / Seu número: PARC 01/12"},
        {[](TRLBTitulo &t, TRLBRemessa &) { t.NossoNumero = QStringLiteral("123456789012"); },
         "O campo nosso número (123456789012) do título de nosso número 123456789012 não cabe em 11 posições"},
        {[](TRLBTitulo &t, TRLBRemessa &) { t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("1234567"); },
         "O campo conta (1234567) do título de nosso número 124 não cabe em 6 posições"},
    };
    for (const auto &c : casos) {
        TRLBRemessa r;
        // A good title goes first, so the second is refused when a line for the first may already
        // be built. The list must still hold just its old line: the caller gets the whole file or
        // nothing.
        r.Titulos.Add(tituloUnibanco());
        TRLBTitulo t = tituloUnibanco(QStringLiteral("124"));
        c.muda(t, r);
        r.Titulos.Add(t);
        QStringList saida{QStringLiteral("de antes")};
        const QString msg = mensagemDe([&] { b.GerarRemessa(r, saida); });
        if (c.mensagem) EXPECT_EQ(msg, QString::fromUtf8(c.mensagem));
        else EXPECT_FALSE(msg.isEmpty());
        EXPECT_EQ(saida, QStringList{QStringLiteral("de antes")});
    }
}

// The trailer keeps the last three digits of the file number: 2345 gives 345 and 1000 gives 000.
// Larger numbers are not refused, so the trailer alone does not tell file 1 from file 1001.
TEST(Remessa409, NumeroDoArquivoNoTrailerRecomecaAposMil)
{
    const struct {
        int numero;
        const char *noTrailer;
    } casos[] = {{7, "007"}, {999, "999"}, {1000, "000"}, {1001, "001"}, {2345, "345"}};
    for (const auto &c : casos) {
        TRLBRemessa r;
        r.NumeroArquivo = c.numero;
        r.Titulos.Add(tituloUnibanco());
        QStringList linhas;
        ASSERT_TRUE(TRLBanco409().GerarRemessa(r, linhas)) << c.numero;
        // Header, one title and trailer make three lines, hence the final 000003. The trailer is 1
        // + 390 + 3 + 6 = 400 characters long.
        ASSERT_EQ(linhas.size(), 3);
        // "9", 390 zeros, the file number, the line number.
        EXPECT_EQ(linhas.last(), u'9' + QString(390, u'0') + QString::fromLatin1(c.noTrailer) + QStringLiteral("000003"))
            << c.numero;
    }
}

class Retorno409 : public ComBancos {};

TEST_F(Retorno409, LidoCampoACampo)
{
    TRLBRemessa r;
    ASSERT_TRUE(r.LerRetornoDados(juntaLinhas(retorno409()))) << rejeicoes(r).join(u'\n').toStdString();
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(r.DataArquivo.date(), QDate(2024, 3, 20));
    EXPECT_EQ(r.NumeroArquivo, 7);
    ASSERT_EQ(r.Titulos.Count(), 3);

    const TRLBTitulo &p = r.Titulos.Items(0);
    EXPECT_EQ(p.Cedente.Nome, QStringLiteral("VELKOR ASSISTENCIA FAMILIAR"));
    EXPECT_EQ(p.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(p.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
    EXPECT_EQ(p.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("409"));
    EXPECT_EQ(p.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
    EXPECT_EQ(p.Cedente.ContaBancaria.NumeroConta, QStringLiteral("123456"));
    EXPECT_EQ(p.Cedente.ContaBancaria.DigitoConta, QStringLiteral("7"));
    EXPECT_EQ(p.SeuNumero, QStringLiteral("PARC 01/12"));
    // The number keeps its ten digits with the leading zeros, so as text it does not equal the 123
    // of a title being sent.
    EXPECT_EQ(p.NossoNumero, QStringLiteral("0000000123"));
    EXPECT_EQ(p.Carteira, QStringLiteral("5"));
    EXPECT_EQ(p.OcorrenciaOriginal, QStringLiteral("06"));
    EXPECT_EQ(p.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
    EXPECT_EQ(p.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_TRUE(p.Liquidado);
    EXPECT_EQ(p.DataOcorrencia, QDate(2024, 3, 19));
    EXPECT_EQ(p.DataCredito, p.DataOcorrencia);
    EXPECT_EQ(p.NumeroDocumento, QStringLiteral("0000012345"));
    EXPECT_EQ(p.ValorDocumento, dinheiro(u"159,90"));
    EXPECT_EQ(p.ValorDespesaCobranca, dinheiro(u"2,50"));
    EXPECT_EQ(p.ValorDesconto, dinheiro(u"1,00"));
    EXPECT_EQ(p.ValorMoraJuros, dinheiro(u"0,50"));
    // ValorRecebido is zero although the title is paid: the money of this record is in the
    // document value, expense, discount and interest.
    EXPECT_EQ(p.ValorRecebido, Money());
    EXPECT_EQ(p.Sacado.Nome, QStringLiteral("JOAO DA SILVA"));

    // 05 has no text and settles nothing; zero dates are none; "00" is no rejection.
    const TRLBTitulo &q = r.Titulos.Items(1);
    EXPECT_EQ(q.OcorrenciaOriginal, QStringLiteral("05"));
    EXPECT_EQ(q.DescricaoOcorrenciaOriginal, QString());
    // The kind does not depend on the text: 05 has no description but is still a change of due
    // date. An empty description therefore does not mean an unknown code.
    EXPECT_EQ(q.TipoOcorrencia, TTipoOcorrencia::toRetornoVencimentoAlterado);
    EXPECT_FALSE(q.Liquidado);
    EXPECT_EQ(q.DataOcorrencia, QDate());
    EXPECT_EQ(q.DataCredito, QDate());
    EXPECT_EQ(q.NumeroDocumento, QString());
    EXPECT_EQ(q.Sacado.Nome, QString());
    EXPECT_EQ(q.ValorAbatimento, dinheiro(u"5,00"));
    EXPECT_EQ(q.ValorDesconto, Money());
    EXPECT_EQ(q.MotivoRejeicaoComando, QStringLiteral("00"));
    EXPECT_EQ(q.DescricaoMotivoRejeicaoComando, QString());

    const TRLBTitulo &x = r.Titulos.Items(2);
    EXPECT_EQ(x.Cedente.TipoInscricao, TTipoInscricao::tiPessoaFisica);
    EXPECT_EQ(x.DescricaoOcorrenciaOriginal, QStringLiteral("03-ENTRADA REJEITADA"));
    EXPECT_EQ(x.DescricaoMotivoRejeicaoComando, QStringLiteral("08-Nosso número inválido"));
}

TEST_F(Retorno409, LayoutELinhasRuins)
{
    const TRLBanco409 b;
    TRLBRemessa r;
    // Two blank lines of 240 characters are accepted as CNAB 240 but give no title, so true does
    // not mean that something was read. The inner EXPECT_TRUE checks the result, the empty message
    // that nothing was refused.
    EXPECT_EQ(mensagemDe([&] { EXPECT_TRUE(b.LerRetorno(r, {QString(240, u' '), QString(240, u' ')})); }), QString());
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB240);
    EXPECT_EQ(r.Titulos.Count(), 0);
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {QString(401, u' ')}); }), QStringLiteral("Tamanho de registro inválido: 401"));

    QList<QByteArray> naoRetorno = retorno409();
    // Positions given to poe count from 1, as in the bank's layout, while the list index counts
    // from 0. This overwrites the word RETORNO at positions 3 to 9 of the header.
    poe(naoRetorno[0], 3, "REMESSA");
    r.NomeArquivo = QStringLiteral("CB2003.RET");
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, comoTexto(naoRetorno)); }),
              QStringLiteral("CB2003.RET não é um arquivo de retorno de cobrança com layout CNAB400"));
}

// The kind of a CNAB 400 return occurrence of banks 409 and 756 follows the
// texts: 02 confirms the entry, 06 is the liquidation the return screen settles.
TEST(TipoDaOcorrencia400, EntradaConfirmadaELiquidacaoComoDizemOsTextos)
{
    // Codes can share a kind, as 6 and 21 do. 50 has no kind of its own and falls to
    // toRetornoOutrasOcorrencias, so it is classified and not refused.
    const struct {
        int codigo;
        TTipoOcorrencia tipo;
    } casos[] = {
        {1, TTipoOcorrencia::toRetornoRegistroConfirmado}, {2, TTipoOcorrencia::toRetornoRegistroConfirmado},
        {6, TTipoOcorrencia::toRetornoLiquidado},          {7, TTipoOcorrencia::toRetornoDadosAlterados},
        {23, TTipoOcorrencia::toRetornoBaixado},           {24, TTipoOcorrencia::toRetornoBaixado},
        {21, TTipoOcorrencia::toRetornoLiquidado},         {99, TTipoOcorrencia::toRetornoRegistroRecusado},
        {50, TTipoOcorrencia::toRetornoOutrasOcorrencias},
    };
    for (const auto &c : casos) EXPECT_EQ(TipoOcorrenciaRetorno400(c.codigo), c.tipo) << c.codigo;
}
