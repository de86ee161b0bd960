/*
 * Checks bank 033's slip rules against values worked out beforehand. Each test starts from the
 * same sample title, varies its nosso número or a few fields, and compares what TRLBanco033, the
 * title's barcode or the slip texts give back. The pieces build on each other: the check digit is
 * part of the 25-digit free field, and that field fills the end of the 44-digit barcode. A
 * carteira that is not three characters wide, or a number of more than twelve digits, must be
 * refused with a message.
 */
#include "bankslips/banks/banco033.h"
#include "bankslips/codigobarra.h"
#include "bankslips/remessa.h"
#include "bancosteste.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

using namespace velkor;
using namespace velkor::teste;

namespace {
// The parsed result is dereferenced without a check, so pass only literals in Brazilian format
// that are known to parse.
Money reais033(const char16_t *br) { return *Money::fromBr(br); }

// Agency 3456-7, beneficiary code 1234567, account 01300123-4 on carteira
// 101: a company's slip to a person in Manaus, due on Saturday 10/01/2026.
TRLBTitulo tituloSantander(const QString &nossoNumero = QStringLiteral("1"))
{
    TRLBTitulo t;
    TRLCedente &c = t.Cedente;
    c.Nome = QStringLiteral("Velkor Assistência Familiar");
    c.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    c.NumeroCPFCGC = QStringLiteral("12.345.678/0001-95");
    c.CodigoCedente = QStringLiteral("1234567");
    c.ContaBancaria.Banco.setCodigo(QStringLiteral("033"));
    c.ContaBancaria.CodigoAgencia = QStringLiteral("3456");
    c.ContaBancaria.DigitoAgencia = QStringLiteral("7");
    c.ContaBancaria.NumeroConta = QStringLiteral("01300123");
    c.ContaBancaria.DigitoConta = QStringLiteral("4");
    t.Carteira = QStringLiteral("101");
    t.NossoNumero = nossoNumero;
    t.SeuNumero = QStringLiteral("01/12");
    t.NumeroDocumento = QStringLiteral("12345");
    t.DataDocumento = QDate(2025, 12, 14);
    t.DataVencimento = QDate(2026, 1, 10);
    t.ValorDocumento = reais033(u"159,90");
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
}  // namespace

class Banco033 : public ComBancos {};

TEST_F(Banco033, NomeDigitoECampoLivre)
{
    const TRLBanco033 b;
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("SANTANDER"));
    EXPECT_EQ(b.GetImagem(), 12);

    // Weights 2 to 9 from the right over all twelve digits; 11 - r, 0 for the remainders 0 and 1.
    const struct {
        const char *nossoNumero, *digito;
    } digitos[] = {
        {"1234567", "9"},
        // Eight digits and more weigh as the bank weighs them (the last seven alone would give 7).
        {"12345678", "9"},
        {"991234567", "9"},
        {"123456789012", "3"},
        {"6", "0"},   // remainder 1
        {"14", "0"},  // remainder 0
    };
    // Traced for 12345678: 8x2 + 7x3 + 6x4 + 5x5 + 4x6 + 3x7 + 2x8 + 1x9 = 156, remainder 2, digit
    // 9. From the ninth digit on the weights start again at 2, so 123456789012 sums to 272,
    // remainder 8, digit 3.
    for (const auto &d : digitos)
        EXPECT_EQ(b.CalcularDigitoNossoNumero(tituloSantander(QString::fromLatin1(d.nossoNumero))),
                  QString::fromLatin1(d.digito))
            << d.nossoNumero;

    // The field is 9, the beneficiary code, the nosso número in twelve places, its check digit, 0
    // and the carteira: 9 1234567 000000000001 9 0 101.
    const struct {
        const char *nossoNumero, *campo;
    } campos[] = {
        {"1", "9123456700000000000190101"},
        {"12345678", "9123456700001234567890101"},
        {"123456789012", "9123456712345678901230101"},
    };
    for (const auto &c : campos)
        EXPECT_EQ(b.GetCampoLivreCodigoBarra(tituloSantander(QString::fromLatin1(c.nossoNumero))),
                  QString::fromLatin1(c.campo))
            << c.nossoNumero;

    // A carteira of another width would not give 25 digits: refused, naming it.
    for (const char *carteira : {"17", "1010", ""}) {
        TRLBTitulo t = tituloSantander();
        t.Carteira = QString::fromLatin1(carteira);
        EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }),
                  QStringLiteral("O Santander exige carteira de 3 caracteres: o título de nosso número 1 tem carteira "
                                 "\"%1\". Corrija a conta do boleto.")
                      .arg(QString::fromLatin1(carteira)))
            << carteira;
    }
    // Thirteen digits are one more than the field has room for.
    EXPECT_FALSE(mensagemDe([&] { b.CalcularDigitoNossoNumero(tituloSantander(QStringLiteral("1234567890123"))); })
                     .isEmpty());
}

// The rows run by general digit, the fifth of the barcode. For nosso número 2 the other 43 digits,
// weighed 2 to 9 from the right, sum to 485, remainder 1; 11 - 1 = 10 does not fit one place and
// becomes 1. For 6 the sum is 471, remainder 9, digit 2.
TEST_F(Banco033, NoveTitulosComDigitoGeralDeUmANove)
{
    // Worked by hand: due 10/01/2026 (factor 1322), 159,90, beneficiary 1234567, carteira 101.
    confereBarras({
        {"2", "7", "03391132200000159909123456700000000000270101", "03399.12347 56700.000005 00002.701019 1 13220000015990"},
        {"6", "0", "03392132200000159909123456700000000000600101", "03399.12347 56700.000005 00006.001010 2 13220000015990"},
        {"5", "1", "03393132200000159909123456700000000000510101", "03399.12347 56700.000005 00005.101019 3 13220000015990"},
        {"3", "5", "03394132200000159909123456700000000000350101", "03399.12347 56700.000005 00003.501012 4 13220000015990"},
        {"1", "9", "03395132200000159909123456700000000000190101", "03399.12347 56700.000005 00001.901016 5 13220000015990"},
        {"18", "3", "03396132200000159909123456700000000001830101", "03399.12347 56700.000005 00018.301010 6 13220000015990"},
        {"8", "6", "03397132200000159909123456700000000000860101", "03399.12347 56700.000005 00008.601015 7 13220000015990"},
        {"14", "0", "03398132200000159909123456700000000001400101", "03399.12347 56700.000005 00014.001010 8 13220000015990"},
        {"4", "3", "03399132200000159909123456700000000000430101", "03399.12347 56700.000005 00004.301016 9 13220000015990"},
    }, [](const QString &n) { return tituloSantander(n); });
}

TEST_F(Banco033, TextosDoBoleto)
{
    TRLBTitulo t = tituloSantander(QStringLiteral("12345678"));
    // The preset texts prove what gets written: "antes" must be replaced, and "DM" must come back
    // empty.
    QString agencia, nn = QStringLiteral("antes"), carteira, especie = QStringLiteral("DM");
    FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("3456-7/1234567"));
    EXPECT_EQ(nn, QStringLiteral("000012345678-9"));
    EXPECT_EQ(carteira, QStringLiteral("101"));
    EXPECT_EQ(especie, QString());
    // Short codes are filled with zeros on the left, the agency to four places and the beneficiary
    // code to seven; the agency digit stays as it is.
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("12");
    t.Cedente.CodigoCedente = QStringLiteral("89");
    FormatarBoleto(t, agencia, nn, carteira, especie);
    EXPECT_EQ(agencia, QStringLiteral("0012-7/0000089"));
}
