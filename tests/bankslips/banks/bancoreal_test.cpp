/*
 * Checks the modules of banks 275 and 356 against fixed texts and column positions of a CNAB 400
 * line. Some tests give them titles made by tituloReal and look at the check digit, the bar code's
 * free field, the printed texts and the remittance lines. The others read return fixtures, whole
 * or altered, and look at the titles or at the refusal. A refusal is seen through mensagemDe as
 * its message, often compared whole, so a wording changed in a module must be changed here too.
 */
#include "bankslips/banks/bancoreal.h"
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
// Typed from the bank's return layout: header, two details, trailer.
QList<QByteArray> retornoReal(const char *banco)
{
    // Only the third character is looked at, so a third bank code would still get one of these two
    // files and not an error.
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
    // Doubling each second digit from the right and adding the digits of the products, 1234567
    // gives 26, 0057 gives 8 and the slip number 4: 38 in all, and 2 more reach the next ten.
    EXPECT_EQ(real.CalcularDigitoNossoNumero(t), QStringLiteral("2"));
    EXPECT_EQ(abn.CalcularDigitoNossoNumero(t), QStringLiteral("2"));
    // 25 digits: agency 4, account 7, one digit, slip number 13. The number printed further down
    // has 15, so two leading zeros are dropped here.
    EXPECT_EQ(real.GetCampoLivreCodigoBarra(t), QStringLiteral("0057" "1234567" "8" "0000000000004"));
    EXPECT_EQ(abn.GetCampoLivreCodigoBarra(t), QStringLiteral("0057" "1234567" "2" "0000000000004"));

    // The "x" is there to be overwritten: 275 has to empty especie, and a call that left it alone
    // would fail below.
    QString agencia, nn, carteira, especie = QStringLiteral("x");
    real.FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0057/1234567-8"));
    EXPECT_EQ(nn, QStringLiteral("000000000000004-2"));
    EXPECT_EQ(carteira, QStringLiteral("2"));
    EXPECT_EQ(especie, QString());
    // The variables still hold the texts of 275. Each value expected from 356 differs from its own
    // above, so a field left unwritten shows.
    abn.FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0057/1234567-2"));
    EXPECT_EQ(nn, QStringLiteral("0000004"));
    EXPECT_EQ(carteira, QStringLiteral("02"));
    EXPECT_EQ(especie, QStringLiteral("DM"));

    // Numbers are refused rather than cut.
    EXPECT_FALSE(mensagemDe([&] { real.GetCampoLivreCodigoBarra(tituloReal(QStringLiteral("12345678901234"))); }).isEmpty());
    // The 14 digits above are one more than the free field's 13, and the 8 here one more than the
    // 7 that 356 prints.
    EXPECT_FALSE(mensagemDe([&] { abn.FormatarBoleto(tituloReal(QStringLiteral("12345678")), agencia, nn, carteira, especie); })
                     .isEmpty());
}

TEST_F(BancoReal, Remessa356NomeCortadoEDocumentoEmDigitos)
{
    // 356: its name cut to fifteen, the document number as digits.
    TRLBRemessa r356;
    r356.Titulos.Add(tituloReal(QStringLiteral("4"), QStringLiteral("356")));
    QStringList l356;
    ASSERT_TRUE(TRLBanco356().GerarRemessa(r356, l356));
    // Columns 77-94: the three digits of the code, then fifteen characters of the name in
    // capitals. The fifteenth is the space before AMRO, so the space at the end belongs to the
    // expected text.
    EXPECT_EQ(l356[0].mid(76, 18), QStringLiteral("356BANCO REAL ABN "));
    EXPECT_EQ(l356[1].mid(110, 10), QStringLiteral("0000012345"));
}

TEST_F(BancoReal, DiasDeProtesto)
{
    // The field takes the distance between the two dates without its sign: -5 and 5 both give "5
    // ". Up to 3 days it is "00"; from 4 on the number is written, a single digit at the left with
    // a space after it. 99 is the last that fits, and 100 is refused in the next test.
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
    // The list starts with a line of its own, so that clearing it is noticed as well as adding to
    // it.
    QStringList linhas{QStringLiteral("de antes")};
    EXPECT_EQ(mensagemDe([&] { TRLBanco275().GerarRemessa(r240, linhas); }),
              QStringLiteral("CNAB400 é o único layout de cobrança disponível para o banco 275 - Banco Real S.A."));
    EXPECT_EQ(mensagemDe([&] { TRLBanco356().GerarRemessa(r240, linhas); }),
              QStringLiteral("CNAB400 é o único layout de cobrança disponível para o banco 356 - Banco Real ABN AMRO"));
    EXPECT_EQ(linhas, QStringList{QStringLiteral("de antes")});

    const struct {
        void (*muda)(TRLBTitulo &);
        // A null message asks only for a refusal, whatever its text.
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
        // A good title goes first, so the fault is met only at the second one, when a line for the
        // first could already have been written to the caller's list.
        r.Titulos.Add(tituloReal(QStringLiteral("3")));
        TRLBTitulo t = tituloReal();
        c.muda(t);
        r.Titulos.Add(t);
        QStringList saida{QStringLiteral("de antes")};
        const QString msg = mensagemDe([&] { TRLBanco275().GerarRemessa(r, saida); });
        // The EXPECT macros guard against a dangling else, so the else below pairs with this if
        // even without braces.
        if (c.mensagem) EXPECT_EQ(msg, QString::fromUtf8(c.mensagem));
        else EXPECT_FALSE(msg.isEmpty());
        EXPECT_EQ(saida, QStringList{QStringLiteral("de antes")});
    }
    // Through the container: no file.
    QTemporaryDir pasta;
    r240.NomeArquivo = pasta.filePath(QStringLiteral("A.REM"));
    EXPECT_FALSE(mensagemDe([&] { r240.GerarRemessa(); }).isEmpty());
    EXPECT_FALSE(QFile::exists(r240.NomeArquivo));
}

class RetornoReal : public ComBancos {};

TEST_F(RetornoReal, LidoCampoACampoSemOcorrenciaNemValorPago)
{
    for (const char *banco : {"275", "356"}) {
        SCOPED_TRACE(banco);
        TRLBRemessa r;
        // The reader is given only the bytes, not the bank, so the code checked below has to come
        // from the file itself.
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
        EXPECT_EQ(p.Cedente.CodigoCedente, QStringLiteral("1234567"));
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
        // The first title has an abatement of 5,00, which would turn up here if the two shared one
        // title object.
        EXPECT_EQ(q.ValorAbatimento, Money());
    }
}

TEST_F(RetornoReal, LayoutELinhasRuins)
{
    const TRLBanco275 b;
    TRLBRemessa r;
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {}); }), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {QString(401, u' '), QString(401, u' ')}); }),
              QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 401 bytes"));
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laOutro);
    // 240 is the width of the other CNAB layout, and it is refused like any width but 400.
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, {QString(240, u' ')}); }),
              QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 240 bytes"));
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, comoTexto(retornoReal("356"))); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 275 - Banco Real S.A."));
    QList<QByteArray> naoRetorno = retornoReal("275");
    // Columns count from 1 here: the word goes over the file type in columns 3-9 and the bank code
    // stays 275, so the refusal can only be about the type.
    poe(naoRetorno[0], 3, "REMESSA");
    r.NomeArquivo = QStringLiteral("R.RET");
    EXPECT_EQ(mensagemDe([&] { b.LerRetorno(r, comoTexto(naoRetorno)); }),
              QStringLiteral("R.RET não é um arquivo de retorno de cobrança"));
}
