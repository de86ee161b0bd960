/*
 * Checks module 399 from the slip to the return: check digits, free field, refused remittances,
 * and a sample return read by the module itself and through TRLBRemessa. Cases start from
 * tituloHsbc or the fixture and change what they need. The due date enters both the check digits
 * and the free field, so one slip number gives different results for different dates. A return can
 * mark a title as settled without an amount received, and the last test joins that to the number
 * the remittance sent.
 */
#include "bankslips/banks/banco341.h"
#include "bankslips/banks/banco399.h"
#include "bankslips/codigobarra.h"
#include "bankslips/remessa.h"
#include "bancosteste.h"
#include "titulosbancos.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

using namespace velkor;
using namespace velkor::teste;

class Banco399 : public ComBancos {};

TEST_F(Banco399, DigitoCampoLivreETextos)
{
    const TRLBanco399 b;
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("HSBC"));
    EXPECT_EQ(b.GetImagem(), 14);
    // The three check digits are a modulo 11 check of the number, then 4 with a due date or 5
    // without, then a second check. For 12345, weights 9 down to 5 from the right give 45 + 32 +
    // 21 + 12 + 5 = 115, which leaves 5.
    const struct {
        const char *nossoNumero;
        QDate vencimento;
        const char *digito, *campoLivre;
    } casos[] = {
        {"12345", QDate(2024, 3, 15), "547", "1234567000000001234507542"},  // day 075 of 2024
        {"12345", QDate(), "554", "1234567000000001234500002"},
        {"12345", QDate(2023, 1, 1), "546", "1234567000000001234500132"},
        {"12345", QDate(2024, 12, 31), "547", "1234567000000001234536642"},
    };
    for (const auto &c : casos) {
        const TRLBTitulo t = tituloHsbc(QString::fromLatin1(c.nossoNumero), c.vencimento);
        // The second check weighs a sum in the same way. For 15/03/2024 it is 1234554 + cedent
        // code 1234567 + 150324 = 2619445, weighing 194, which leaves 7: 547. Without a date,
        // 1234555 + 1234567 = 2469122 weighs 147 and leaves 4: 554.
        EXPECT_EQ(b.CalcularDigitoNossoNumero(t), QString::fromLatin1(c.digito)) << c.vencimento.toString().toStdString();
        // The free field is the cedent code, the number in 13 digits, the day of the year in
        // three, the last digit of the year, and 2. 31/12/2024 is day 366 and gives 3664; no date
        // gives 0000.
        EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), QString::fromLatin1(c.campoLivre));
    }

    // The sum of the check passes 32 bits from this number on.
    for (const char *nn : {"21474835", "21474837", "9999999999999"}) {
        const TRLBTitulo t = tituloHsbc(QString::fromLatin1(nn));
        EXPECT_EQ(b.CalcularDigitoNossoNumero(t).size(), 3) << nn;
        EXPECT_EQ(b.CalcularDigitoNossoNumero(t).mid(1, 1), QStringLiteral("4")) << nn;
    }
    EXPECT_EQ(b.CalcularDigitoNossoNumero(tituloHsbc(QStringLiteral("21474837"))), QStringLiteral("540"));
    // Fourteen digits do not fit the thirteen that the free field has for the number.
    EXPECT_FALSE(mensagemDe([&] { b.CalcularDigitoNossoNumero(tituloHsbc(QStringLiteral("12345678901234"))); }).isEmpty());

    TRLBTitulo t = tituloHsbc();
    QString agencia = QStringLiteral("x"), nn = QStringLiteral("x"), carteira = QStringLiteral("x"),
            especie = QStringLiteral("DM");
    // especie goes in as DM and comes out empty: this module clears the caller's text.
    b.FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("1234567"));
    EXPECT_EQ(nn, QStringLiteral("0000000012345547"));
    EXPECT_EQ(carteira, QStringLiteral("CNR"));
    EXPECT_EQ(especie, QString());
}

TEST_F(Banco399, RemessaRecusadaNaoEscreveNada)
{
    const TRLBanco399 b;
    const struct {
        // A lambda without captures converts to this plain function pointer, so a table row can
        // carry the change to make. A null message asks only that some text comes back.
        void (*muda)(TRLBTitulo &);
        const char *mensagem;
    } casos[] = {
        {[](TRLBTitulo &t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341")); },
         "Titulo não pertence ao banco 399 - HSBC"},
        {[](TRLBTitulo &t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaConcederDesconto; },
         "Ocorrência inválida em remessa - Nosso número: 12345 / Seu número: PARC 01/12"},
        // Eleven digits do not fit the ten the detail has for the number.
        {[](TRLBTitulo &t) { t.NossoNumero = QStringLiteral("12345678901"); }, nullptr},
    };
    for (const auto &c : casos) {
        TRLBRemessa r;
        r.Titulos.Add(tituloHsbc());
        // The changed title follows a good one, so the refusal has to hold back a detail that was
        // fit to write.
        TRLBTitulo t = tituloHsbc();
        c.muda(t);
        r.Titulos.Add(t);
        QStringList linhas{QStringLiteral("de antes")};
        const QString msg = mensagemDe([&] { b.GerarRemessa(r, linhas); });
        // fromUtf8 keeps the accents whole; fromLatin1, used elsewhere for plain codes, would turn
        // each into two characters.
        if (c.mensagem) EXPECT_EQ(msg, QString::fromUtf8(c.mensagem));
        else EXPECT_FALSE(msg.isEmpty());
        EXPECT_EQ(linhas, QStringList{QStringLiteral("de antes")});
    }
}

class Retorno399 : public ComBancos {};

namespace {
// Typed from the bank's return layout: header, a paid title, a rejected one, trailer.
QList<QByteArray> retorno399() { return linhasFixture("399_retorno.ret"); }
}  // namespace

TEST_F(Retorno399, LidoCampoACampoSemValorPago)
{
    TRLBRemessa r;
    ASSERT_TRUE(TRLBanco399().LerRetorno(r, comoTexto(retorno399()))) << rejeicoes(r).join(u'\n').toStdString();
    EXPECT_TRUE(r.LinhasRejeitadas.isEmpty());
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(r.DataArquivo.date(), QDate(2024, 3, 20));
    EXPECT_EQ(r.NumeroArquivo, 7);
    ASSERT_EQ(r.Titulos.Count(), 2);

    const TRLBTitulo &p = r.Titulos.Items(0);
    EXPECT_EQ(p.Cedente.Nome, QStringLiteral("VELKOR ASSISTENCIA FAMILIAR"));
    EXPECT_EQ(p.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(p.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
    // In a return the cedent code repeats the registration number; it is not the 1234567 that the
    // slip uses.
    EXPECT_EQ(p.Cedente.CodigoCedente, QStringLiteral("12345678000195"));
    EXPECT_EQ(p.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("399"));
    EXPECT_EQ(p.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("00057"));
    EXPECT_EQ(p.Cedente.ContaBancaria.NumeroConta, QStringLiteral("00571234567"));
    EXPECT_EQ(p.SeuNumero, QStringLiteral("PARC 01/12"));
    // The number as the remittance wrote it, without the check behind it.
    EXPECT_EQ(p.NossoNumero, QStringLiteral("0000012345"));
    // Compared as numbers because the return pads to ten digits: as texts, 0000012345 and 12345
    // would not match.
    EXPECT_EQ(p.NossoNumero.toLongLong(), tituloHsbc().NossoNumero.toLongLong());
    EXPECT_EQ(p.Carteira, QStringLiteral("1"));
    EXPECT_EQ(p.OcorrenciaOriginal, QStringLiteral("06"));
    EXPECT_EQ(p.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
    EXPECT_EQ(p.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_TRUE(p.Liquidado);
    EXPECT_EQ(p.DataOcorrencia, QDate(2024, 3, 19));
    EXPECT_EQ(p.DataBaixa, p.DataOcorrencia);
    EXPECT_EQ(p.EspecieDocumento, TEspecieDocumento::edDuplicataMercantil);
    EXPECT_EQ(p.ValorDocumento, dinheiro(u"159,90"));
    EXPECT_EQ(p.ValorDesconto, dinheiro(u"1,00"));
    EXPECT_EQ(p.ValorMoraJuros, dinheiro(u"0,50"));
    // The bank's amount paid is not in the layout the module knows: none is taken.
    EXPECT_EQ(p.ValorRecebido, Money());
    EXPECT_EQ(p.DataVencimento, QDate(2024, 3, 15));
    EXPECT_EQ(p.DataCredito, QDate(2024, 3, 21));
    EXPECT_EQ(p.Sacado.TipoInscricao, TTipoInscricao::tiOutro);

    // Zero dates are no dates; nothing of the line above is kept.
    const TRLBTitulo &q = r.Titulos.Items(1);
    EXPECT_EQ(q.NossoNumero, QStringLiteral("0021474837"));
    EXPECT_EQ(q.Cedente.TipoInscricao, TTipoInscricao::tiPessoaFisica);
    EXPECT_FALSE(q.Liquidado);
    EXPECT_TRUE(q.DescricaoOcorrenciaOriginal.startsWith(QStringLiteral("03-ENTRADA REJEITADA")));
    EXPECT_EQ(q.MotivoRejeicaoComando, QStringLiteral("03  04  "));
    // The description is the text module 341 has for 04, although the field opens with 03. The
    // next check keeps two empty texts from passing as a match.
    EXPECT_EQ(q.DescricaoMotivoRejeicaoComando, TRLBanco341::VerificaMotivoRejeicaoComando(QStringLiteral("04")));
    EXPECT_FALSE(q.DescricaoMotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(q.DataVencimento, QDate());
    EXPECT_EQ(q.DataCredito, QDate());
    EXPECT_EQ(q.EspecieDocumento, TEspecieDocumento::edOutros);
    EXPECT_EQ(q.ValorDesconto, Money());
}

TEST_F(Retorno399, LayoutELinhasRuins)
{
    const TRLBanco399 b;
    TRLBRemessa r;
    // Line length decides the layout: 240 is accepted without titles, while 399 is an error that
    // names the length.
    EXPECT_TRUE(b.LerRetorno(r, {QString(240, u' '), QString(240, u' ')}));
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB240);
    EXPECT_EQ(r.Titulos.Count(), 0);
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {QString(399, u' ')}); }), QStringLiteral("Tamanho de registro inválido: 399"));
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {}); }), QStringLiteral("O retorno está vazio. Não há dados para processar"));

    QList<QByteArray> outro = retorno399();
    poe(outro[0], 77, "341");
    const QStringList outras = comoTexto(outro);
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, outras); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 399 - HSBC"));
}

TEST_F(Retorno399, RemessaERetornoDeUmTituloNaoLiquidamSemValorPago)
{
    // The paid return lists the title under the number the remittance wrote;
    // with no amount paid in it the import has nothing to settle it with.
    TRLBRemessa remessa;
    remessa.Titulos.Add(tituloHsbc());
    QStringList enviadas;
    ASSERT_TRUE(TRLBanco399().GerarRemessa(remessa, enviadas));
    TRLBRemessa r;
    ASSERT_TRUE(r.LerRetornoDados(juntaLinhas(retorno399())));
    ASSERT_EQ(r.Titulos.Count(), 2);
    const TRLBTitulo &p = r.Titulos.Items(0);
    // Index 62 is position 63 of the first detail. The return gives back the same ten digits,
    // zeros included, which is what links a returned title to the one sent.
    EXPECT_EQ(p.NossoNumero, enviadas[1].mid(62, 10));
    // Liquidado is set even though no amount was received, so code that settles titles has to look
    // at ValorRecebido as well.
    EXPECT_TRUE(p.Liquidado);
    EXPECT_EQ(p.ValorRecebido, Money());
}
