/*
 * Checks the slip records a title makes of itself: the texts of the fields, the instruction lines,
 * and what becomes of the records when an insertion fails or the title is copied. The tests start
 * from the ready title of tituloImpressao, change what they are about and call InsertRecord, which
 * works with the bank's module and adds a record read back through Records. The fixture has to
 * register the modules first, since a bank without one is refused. The module under 033 answers
 * from a Comportamento shared by the whole program, so a test can make its barcode fail.
 */
#include "bankslips/bancos.h"
#include "bankslips/codigobarra.h"
#include "bankslips/titulo.h"
#include "modulosteste.h"
#include "tituloimpressao.h"

#include <gtest/gtest.h>

#include <functional>

using namespace velkor;
using namespace velkor::teste;

namespace {
// The program's modules, and a test module under 033 (a bank with no module of its own yet).
class RegistrosBoleto : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Comportamento is a single static object, so a free field changed by one test would
        // still be there for the next without this.
        comportamento() = Comportamento{};
        RegistraBancos();
        RegistraModuloBanco(QStringLiteral("TRLBanco033"), [] { return std::make_unique<ModuloTeste>(); });
    }
    void TearDown() override
    {
        for (const QString &n : ModulosBancoRegistrados()) RetiraModuloBanco(n);
    }
};

}  // namespace

TEST_F(RegistrosBoleto, UmTituloDo341PreencheCadaCampo)
{
    TRLBTitulo t = tituloImpressao();
    t.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias")};
    t.InsertRecord();
    ASSERT_EQ(t.Records().size(), 1u);
    const RegistroBoleto &r = t.Records().front();
    const TRLCobCodBar barras = t.CodigoBarra();
    // The digit comes from the title, so the test checks where it is placed in the texts and not
    // how it is worked out.
    const QString digito = t.DigitoNossoNumero();
    EXPECT_EQ(r.NumeroBanco, QStringLiteral("341-7"));
    EXPECT_EQ(r.ImagemBanco, QStringLiteral("10"));
    EXPECT_EQ(r.LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_EQ(r.DataVencimento, QStringLiteral("10/01/2026"));
    EXPECT_EQ(r.Referencia, QStringLiteral("REF-1"));
    EXPECT_EQ(r.NomeCedente, QStringLiteral("VELKOR ASSISTÊNCIA FAMILIAR"));
    EXPECT_EQ(r.CpfCnpjCedente, QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(r.EnderecoCedente, QStringLiteral("Av. Brasil, 100, Centro - Araraquara - SP"));
    // The bank's own texts: agency/code-digit, portfolio/slip-digit, the kind's abbreviation.
    EXPECT_EQ(r.CodigoCedente, QStringLiteral("0057/01234-5"));
    EXPECT_EQ(r.NossoNumero, QStringLiteral("109/12345678-") + digito);
    EXPECT_EQ(r.CodigoBaixa, r.NossoNumero);
    EXPECT_EQ(r.Carteira, QStringLiteral("109"));
    EXPECT_EQ(r.EspecieDoc, QStringLiteral("DM"));
    EXPECT_EQ(r.NumeroDocumento, QStringLiteral("000123"));
    EXPECT_EQ(r.DataDocumento, QStringLiteral("14/12/2025"));
    EXPECT_EQ(r.DataProcessamento, QStringLiteral("15/12/2025"));
    EXPECT_EQ(r.Aceite, QStringLiteral("N"));
    EXPECT_EQ(r.UsoBanco, QStringLiteral("uso"));
    EXPECT_EQ(r.ValorDocumento, QStringLiteral("1.159,90"));
    EXPECT_EQ(r.Instrucoes, QStringLiteral("Não receber após 30 dias\n"));
    for (const QString *vazio : {&r.Quantidade, &r.ValorMoeda, &r.Desconto, &r.MoraMulta}) EXPECT_TRUE(vazio->isEmpty());
    EXPECT_EQ(r.NomeSacado, QStringLiteral("JOÃO DA SILVA"));
    EXPECT_EQ(r.CpfCnpjSacado, QStringLiteral("CPF: 123.456.789-01"));
    EXPECT_EQ(r.EnderecoSacado, QStringLiteral("RUA DAS ACÁCIAS, 120   APTO 3"));
    EXPECT_EQ(r.CidadeSacado, QStringLiteral("69005-140    CENTRO    MANAUS    AM"));
    EXPECT_EQ(r.SacadorAvalista, QStringLiteral("AVALISTA LTDA"));
    EXPECT_EQ(r.LinhaDigitavel, barras.LinhaDigitavel());
    // The typed line has 47 digits, three dots and four spaces, 54 characters in all; the barcode
    // below has 44 digits and no separators.
    EXPECT_EQ(r.LinhaDigitavel.size(), 54);
    EXPECT_EQ(r.CodigoBarra, barras.Codigo);
    EXPECT_EQ(r.CodigoBarra.size(), 44);
}

TEST_F(RegistrosBoleto, CamposQueVariamComBancoEInscricao)
{
    // One field for each case: `ajusta` changes the title, `campo` is a pointer to the record's
    // member to look at, and `nome` tells the case in a failure.
    struct Caso {
        const char *nome;
        std::function<void(TRLBTitulo &)> ajusta;
        QString RegistroBoleto::*campo;
        QString esperado;
    };
    const QString cnpj = QStringLiteral("CNPJ: 12.345.678/0001-95");
    // Code 33 comes out as 033 and with no check digit, unlike 341-7. ModuloTeste has no
    // FormatarBoleto, so under 033 the general texts remain: 0057/1234 instead of the 0057/01234-5
    // of 341. Cuts keep the start of the text: 1200 letters of instructions leave 1000, and the
    // line break that would end them falls off too.
    const std::vector<Caso> casos = {
        {"banco 341", [](TRLBTitulo &) {}, &RegistroBoleto::NumeroBanco, QStringLiteral("341-7")},
        {"logo do 341", [](TRLBTitulo &) {}, &RegistroBoleto::ImagemBanco, QStringLiteral("10")},
        {"banco 033 sem dígito", [](TRLBTitulo &t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("33")); },
         &RegistroBoleto::NumeroBanco, QStringLiteral("033")},
        {"logo do módulo do 033",
         [](TRLBTitulo &t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("033")); },
         &RegistroBoleto::ImagemBanco, QStringLiteral("7")},
        {"módulo sem FormatarBoleto mantém agência/cedente",
         [](TRLBTitulo &t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("033")); },
         &RegistroBoleto::CodigoCedente, QStringLiteral("0057/1234")},
        {"módulo sem FormatarBoleto mantém nosso número",
         [](TRLBTitulo &t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("033")); },
         &RegistroBoleto::NossoNumero, QStringLiteral("12345678-") + Modulo11(u"12345678")},
        {"CPF", [](TRLBTitulo &) {}, &RegistroBoleto::CpfCnpjSacado, QStringLiteral("CPF: 123.456.789-01")},
        {"CPF digitado com pontos",
         [](TRLBTitulo &t) { t.Sacado.NumeroCPFCGC = QStringLiteral("123.456.789-01"); },
         &RegistroBoleto::CpfCnpjSacado, QStringLiteral("CPF: 123.456.789-01")},
        {"CNPJ",
         [](TRLBTitulo &t) {
             // The kind of registration picks both label and mask: as a company, 12345678000195
             // becomes CNPJ: 12.345.678/0001-95.
             t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
             t.Sacado.NumeroCPFCGC = QStringLiteral("12345678000195");
         },
         &RegistroBoleto::CpfCnpjSacado, cnpj},
        {"outro: o número como está",
         [](TRLBTitulo &t) {
             // With tiOutro there is neither label nor mask, and the letters pass through
             // unchanged.
             t.Sacado.TipoInscricao = TTipoInscricao::tiOutro;
             t.Sacado.NumeroCPFCGC = QStringLiteral("RG 12.345");
         },
         &RegistroBoleto::CpfCnpjSacado, QStringLiteral("RG 12.345")},
        {"aceite sim", [](TRLBTitulo &t) { t.AceiteDocumento = TAceiteDocumento::adSim; }, &RegistroBoleto::Aceite,
         QStringLiteral("S")},
        {"valor zero", [](TRLBTitulo &t) { t.ValorDocumento = Money(); }, &RegistroBoleto::ValorDocumento,
         QStringLiteral("0,00")},
        {"referência cortada em 20",
         [](TRLBTitulo &t) { t.setReferencia(QStringLiteral("123456789012345678901234567890")); },
         &RegistroBoleto::Referencia, QStringLiteral("12345678901234567890")},
        {"documento cortado em 250", [](TRLBTitulo &t) { t.NumeroDocumento = QString(300, u'9'); },
         &RegistroBoleto::NumeroDocumento, QString(250, u'9')},
        {"instruções cortadas em 1000", [](TRLBTitulo &t) { t.Instrucoes = QStringList{QString(1200, u'x')}; },
         &RegistroBoleto::Instrucoes, QString(1000, u'x')},
    };
    for (const Caso &c : casos) {
        // A new title for each case, or the bank or the payer of one would leak into the next.
        TRLBTitulo t = tituloImpressao();
        c.ajusta(t);
        t.InsertRecord();
        EXPECT_EQ(t.Records().back().*c.campo, c.esperado) << c.nome;
    }
}

TEST_F(RegistrosBoleto, LinhasDeInstrucaoNaOrdemProtestoAbatimentoJurosEDoTitulo)
{
    struct Caso {
        const char *nome;
        std::function<void(TRLBTitulo &)> ajusta;
        QStringList esperado;
    };
    // A charge the title leaves unset gives no line, so the plain title gives an empty list. For
    // interest, a date adds the day from which it counts; without one those words are left out. A
    // rebate needs a last day, and without its own it takes the due date, 10/01/2026.
    const std::vector<Caso> casos = {
        {"nenhuma", [](TRLBTitulo &) {}, {}},
        {"juros sem data",
         [](TRLBTitulo &t) { t.ValorMoraJuros = *Money::fromBr(u"0,33"); },
         {QStringLiteral("Cobrar juros de R$ 0,33 por dia de atraso")}},
        {"juros com data",
         [](TRLBTitulo &t) {
             t.ValorMoraJuros = *Money::fromBr(u"1.234,50");
             t.DataMoraJuros = QDate(2026, 1, 11);
         },
         {QStringLiteral("Cobrar juros de R$ 1.234,50 por dia de atraso para pagamento a partir de 11/01/2026")}},
        {"abatimento sem data: até o vencimento",
         [](TRLBTitulo &t) { t.ValorAbatimento = *Money::fromBr(u"5,00"); },
         {QStringLiteral("Conceder abatimento de R$ 5,00 para pagamento até 10/01/2026")}},
        {"protesto primeiro, depois abatimento, juros e as do título",
         [](TRLBTitulo &t) {
             // Set in an order unlike the printed one, and with the protest's date after the
             // rebate's, so neither the assignments nor the dates can be what puts the protest
             // first.
             t.Instrucoes = QStringList{QStringLiteral("Linha A"), QStringLiteral("Linha B")};
             t.ValorMoraJuros = *Money::fromBr(u"0,33");
             t.ValorAbatimento = *Money::fromBr(u"2,00");
             t.DataAbatimento = QDate(2026, 1, 5);
             t.DataProtesto = QDate(2026, 2, 1);
         },
         {QStringLiteral("Protestar em 01/02/2026"),
          QStringLiteral("Conceder abatimento de R$ 2,00 para pagamento até 05/01/2026"),
          QStringLiteral("Cobrar juros de R$ 0,33 por dia de atraso"), QStringLiteral("Linha A"),
          QStringLiteral("Linha B")}},
    };
    for (const Caso &c : casos) {
        TRLBTitulo t = tituloImpressao();
        c.ajusta(t);
        EXPECT_EQ(InstrucoesBoleto(t), c.esperado) << c.nome;
        t.InsertRecord();
        // The record holds the same lines in one text, each closed by a line break, the last one
        // too; no lines give an empty text.
        QString texto;
        for (const QString &l : c.esperado) texto += l + u'\n';
        EXPECT_EQ(t.Records().back().Instrucoes, texto) << c.nome;
    }
}

TEST_F(RegistrosBoleto, CodigoDeBarrasRecusadoDeixaOsRegistrosComoEstavam)
{
    TRLBTitulo t = tituloImpressao("033");
    t.InsertRecord();
    ASSERT_EQ(t.Records().size(), 1u);
    const QString primeiro = t.Records().front().LinhaDigitavel;

    comportamento().campoLivre = QStringLiteral("123");  // the module's free field is refused
    t.NossoNumero = QStringLiteral("99999999");
    EXPECT_TRUE(mensagemDe([&] { t.InsertRecord(); }).contains(QStringLiteral("são precisos 25 dígitos")));
    t.ValorDocumento = *Money::fromBr(u"100.000.000,00");  // does not fit the barcode
    // Puts the good free field back, so the value is left as the one fault.
    comportamento().campoLivre = Comportamento{}.campoLivre;
    EXPECT_TRUE(mensagemDe([&] { t.InsertRecord(); }).contains(QStringLiteral("não cabe no código de barras")));
    // The value is still too large, yet the message is about the bank: the missing module is found
    // out before the value is refused.
    t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("998"));
    EXPECT_EQ(mensagemDe([&] { t.InsertRecord(); }), QStringLiteral("Os boletos para o banco 998 não estão disponíveis"));

    // After three refused insertions the first record is still alone and its typed line unchanged:
    // a failed InsertRecord leaves no half-made record behind.
    ASSERT_EQ(t.Records().size(), 1u);
    EXPECT_EQ(t.Records().front().LinhaDigitavel, primeiro);
}

TEST_F(RegistrosBoleto, RegistrosNaoSaoValorDoTitulo)
{
    TRLBTitulo t = tituloImpressao();
    t.InsertRecord();
    t.InsertRecord();
    const TRLBTitulo copia = t;
    EXPECT_TRUE(copia.Records().empty());
    TRLBTitulo outro = tituloImpressao();
    outro.InsertRecord();
    outro.Assign(t);
    // The source has two records and the target one, so the count tells keeping apart from taking
    // over or adding, which would give 2 or 3.
    EXPECT_EQ(outro.Records().size(), 1u) << "assigning values keeps the title's own records";

    // TakeRecords hands both records to the caller and leaves the title with none, while
    // ClearRecords below just drops them.
    const std::vector<RegistroBoleto> levados = t.TakeRecords();
    EXPECT_EQ(levados.size(), 2u);
    EXPECT_TRUE(t.Records().empty());
    outro.ClearRecords();
    EXPECT_TRUE(outro.Records().empty());
}
