#include "bankslips/banks/banco756.h"
#include "bankslips/codigobarra.h"
#include "bankslips/remessa.h"
#include "bancosteste.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

#include <functional>

using namespace velkor;
using namespace velkor::teste;

namespace {
Money dinheiro756(const char16_t *br) { return *Money::fromBr(br); }

// Agency 0001, beneficiary 12345-6, agreement 123456-7 on carteira 01: a
// company's slip to a person in Manaus, due on Saturday 10/01/2026.
TRLBTitulo titulo756(const QString &nossoNumero = QStringLiteral("1"))
{
    TRLBTitulo t;
    TRLCedente &c = t.Cedente;
    c.Nome = QStringLiteral("Velkor Assistência Familiar");
    c.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    c.NumeroCPFCGC = QStringLiteral("12345678000195");
    c.CodigoCedente = QStringLiteral("12345");
    c.DigitoCodigoCedente = QStringLiteral("6");
    c.ContaBancaria.Banco.setCodigo(QStringLiteral("756"));
    c.ContaBancaria.CodigoAgencia = QStringLiteral("0001");
    c.ContaBancaria.DigitoAgencia = QStringLiteral("9");
    c.ContaBancaria.NumeroConta = QStringLiteral("12345");
    c.ContaBancaria.DigitoConta = QStringLiteral("6");
    c.ContaBancaria.Convenio = QStringLiteral("123456-7");
    t.Carteira = QStringLiteral("01");
    t.NossoNumero = nossoNumero;
    t.SeuNumero = QStringLiteral("01/12");
    t.NumeroDocumento = QStringLiteral("12345");
    t.DataDocumento = QDate(2025, 12, 14);
    t.DataProcessamento = QDate(2025, 12, 14);
    t.DataVencimento = QDate(2026, 1, 10);
    t.ValorDocumento = dinheiro756(u"159,90");
    TRLPessoa &s = t.Sacado;
    s.TipoInscricao = TTipoInscricao::tiPessoaFisica;
    s.NumeroCPFCGC = QStringLiteral("123.456.789-09");
    s.Nome = QStringLiteral("João da Silva");
    s.Endereco.Rua = QStringLiteral("Rua das Acácias");
    s.Endereco.Numero = QStringLiteral("120");
    s.Endereco.Complemento = QStringLiteral("Apto 3");
    s.Endereco.Bairro = QStringLiteral("Centro");
    s.Endereco.Cidade = QStringLiteral("Manaus");
    s.Endereco.setEstado(QStringLiteral("AM"));
    s.Endereco.setCEP(QStringLiteral("69000"));
    return t;
}

const QString kCarteira23709 = QStringLiteral(
    "A carteira \"237-09\" do título de nosso número 1 não é aceita: o número dela levaria o ano em que o boleto foi "
    "feito, e um boleto feito em dezembro não seria reconhecido no retorno de janeiro. Escolha a carteira 01 no "
    "cadastro da conta.");
}  // namespace

class Banco756 : public ComBancos {};

TEST_F(Banco756, ConvenioAntesEDepoisDoHifen)
{
    const struct {
        const char *texto, *antes, *depois;
    } casos[] = {{"123456-7", "123456", "7"}, {"123456", "123456", "0"}, {"", "", "0"}, {"12-3-4", "12", "34"},
                 {"-5", "", "5"}};
    for (const auto &c : casos) {
        EXPECT_EQ(TRLBanco756::TextoAntesHifen(QString::fromLatin1(c.texto)), QString::fromLatin1(c.antes)) << c.texto;
        EXPECT_EQ(TRLBanco756::TextoAposHifen(QString::fromLatin1(c.texto)), QString::fromLatin1(c.depois)) << c.texto;
    }
}

TEST_F(Banco756, NomeDigitoECampoLivre)
{
    const TRLBanco756 b;
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("BANCOOB"));
    EXPECT_EQ(b.GetImagem(), 18);

    const struct {
        const char *agencia, *cedente, *digitoCedente, *nossoNumero, *digito;
    } digitos[] = {
        // 000100001234560000001 weighted 3197...: 91, remainder 3, 11 - 3.
        {"0001", "12345", "6", "1", "8"},
        // Five digits of agency: the leading zero is no digit of the base.
        {"00001", "12345", "6", "1", "8"},
        // 000100001234560000003: 97, remainder 9, 11 - 9.
        {"0001", "12345", "6", "3", "2"},
        // 000100001234560000004: 100, remainder 1, 11 - 1 = 10 gives 0.
        {"0001", "12345", "6", "4", "0"},
    };
    for (const auto &d : digitos) {
        TRLBTitulo t = titulo756(QString::fromLatin1(d.nossoNumero));
        t.Cedente.ContaBancaria.CodigoAgencia = QString::fromLatin1(d.agencia);
        t.Cedente.CodigoCedente = QString::fromLatin1(d.cedente);
        t.Cedente.DigitoCodigoCedente = QString::fromLatin1(d.digitoCedente);
        EXPECT_EQ(b.CalcularDigitoNossoNumero(t), QString::fromLatin1(d.digito)) << d.nossoNumero;
    }
    // The number is never cut: eight digits do not fit the seven of the base.
    EXPECT_EQ(mensagemDe([&] { b.CalcularDigitoNossoNumero(titulo756(QStringLiteral("12345678"))); }),
              QStringLiteral("O título de nosso número 12345678 tem no campo \"nosso número\" o valor 12345678, que não "
                             "cabe em 7 posições: o arquivo não foi gerado."));

    // Carteira 01 read as a number, agency, "01", beneficiary and digit,
    // number, its digit and "001".
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(titulo756()), QStringLiteral("1" "0001" "01" "0123456" "0000001" "8" "001"));
    TRLBTitulo t = titulo756();
    t.Carteira = QStringLiteral("3");
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(t).left(1), QStringLiteral("3"));
    t.Carteira = QStringLiteral("AB");
    EXPECT_EQ(mensagemDe([&] { b.GetCampoLivreCodigoBarra(t); }),
              QStringLiteral("A carteira \"AB\" do título de nosso número 1 não é um número: o código de barras não foi "
                             "gerado."));
}

TEST_F(Banco756, NoveTitulosComDigitoGeralDeUmANove)
{
    // Worked by hand: due 10/01/2026 (factor 1322), 159,90, carteira 01,
    // agency 0001, beneficiary 12345-6.
    confereBarras(
        {
            {"5", "7", "75691132200000159901000101012345600000057001", "75691.00014 01012.345607 00000.570010 1 13220000015990"},
            {"12", "9", "75692132200000159901000101012345600000129001", "75691.00014 01012.345607 00001.290014 2 13220000015990"},
            {"17", "5", "75693132200000159901000101012345600000175001", "75691.00014 01012.345607 00001.750017 3 13220000015990"},
            {"9", "6", "75694132200000159901000101012345600000096001", "75691.00014 01012.345607 00000.960013 4 13220000015990"},
            {"3", "2", "75695132200000159901000101012345600000032001", "75691.00014 01012.345607 00000.320010 5 13220000015990"},
            {"8", "9", "75696132200000159901000101012345600000089001", "75691.00014 01012.345607 00000.890012 6 13220000015990"},
            {"2", "5", "75697132200000159901000101012345600000025001", "75691.00014 01012.345607 00000.250019 7 13220000015990"},
            {"7", "1", "75698132200000159901000101012345600000071001", "75691.00014 01012.345607 00000.710012 8 13220000015990"},
            {"1", "8", "75699132200000159901000101012345600000018001", "75691.00014 01012.345607 00000.180018 9 13220000015990"},
        },
        [](const QString &n) { return titulo756(n); });
}

TEST_F(Banco756, TextosDoBoletoELocalDePagamento)
{
    TRLBTitulo t = titulo756(QStringLiteral("89"));
    t.LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    QString agencia, nn, carteira, especie;
    FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0001/  12345-6"));
    EXPECT_EQ(nn, QStringLiteral("0000089-") + t.DigitoNossoNumero());
    EXPECT_EQ(carteira, QStringLiteral("01"));
    EXPECT_EQ(especie, QStringLiteral("DM"));
    EXPECT_EQ(LocalPagamentoBoleto(t), QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ A DATA DE VENCIMENTO."));
    t.Cedente.CodigoCedente = QStringLiteral("1234567");
    t.Cedente.DigitoCodigoCedente.clear();
    FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0001/1234567-"));
    for (const auto &[kind, sigla] : {std::pair{TEspecieDocumento::edRecibo, "RC"}, {TEspecieDocumento::edFatura, "FAT"},
                                      {TEspecieDocumento::edParcelaConsorcio, "PC"}, {TEspecieDocumento::edWarrant, ""}}) {
        t.EspecieDocumento = kind;
        especie = QStringLiteral("x");
        FormatarBoleto(t, agencia, nn, carteira, especie);
        EXPECT_EQ(especie, QString::fromLatin1(sigla)) << int(kind);
    }
}

TEST_F(Banco756, Carteira23709Recusada)
{
    const TRLBanco756 b;
    TRLBTitulo t = titulo756();
    t.Carteira = QStringLiteral("237-09");
    QString agencia, nn, carteira, especie;
    EXPECT_EQ(mensagemDe([&] { b.CalcularDigitoNossoNumero(t); }), kCarteira23709);
    EXPECT_EQ(mensagemDe([&] { b.GetCampoLivreCodigoBarra(t); }), kCarteira23709);
    EXPECT_EQ(mensagemDe([&] { b.FormatarBoleto(t, agencia, nn, carteira, especie); }), kCarteira23709);
    EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }), kCarteira23709);
}
