// One table over the banks, through the return import: slip account 4 of the
// bank owes two titles; each of the bank's hand-typed returns is read for the
// account in turn, with the titles it pays and their total, imported when
// the row says so, and the settlements counted after it. A title is settled
// once, however many returns report it paid.

#include "contaeditor.h"
#include "importacaobanco.h"

#include "bankslips/retorno/importacaoretorno.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <ostream>
#include <vector>

using namespace velkor;
using namespace velkor::teste;

namespace {

struct TituloDaConta {
    qint64 serie, pessoa;
    const char *nossoNumero;
    double valor;
};

struct LeituraDoRetorno {
    const char *fixture;
    const char *nome;  // the file's name at the import; null: the fixture's own, and no bad line
    int pagos;
    const char16_t *totalPago;  // null: not looked at
    bool importa;
    std::vector<std::pair<const char *, int>> contagens;  // a count after it, and what it must be
};

struct ImportacaoDoBancoLinha {
    const char *nome;
    ContaDigitada conta;  // slip account 4: description, bank index, agency, account, carteira, agreement, CNAB
    std::vector<TituloDaConta> titulos;
    std::vector<LeituraDoRetorno> leituras;
};
// A row is shown by its name when a check of it fails.
void PrintTo(const ImportacaoDoBancoLinha &linha, std::ostream *os) { *os << linha.nome; }

std::vector<ImportacaoDoBancoLinha> importacoesDosBancos()
{
    return {
        // Titles 1 and 4; the CNAB 240 return settles both once, and the CNAB
        // 400 return that reports title 1 paid again settles nothing more.
        {"Banco001NosDoisLayouts",
         {"BB", 1, "0057-4", "12345-X", "17", "1234567", 0},
         {{800, 600, "1", 159.90}, {801, 601, "4", 120.00}},
         {{"001_retorno240.ret", nullptr, 2, u"280,65", true,
           {{"select count(*) from baixa where rpg_codigo in (800, 801)", 2}}},
          {"001_retorno400.ret", nullptr, 0, nullptr, false, {{"select count(*) from baixa", 2}}}}},
        // Titles 1 and 4; the return settles title 1 once and leaves title 4,
        // paid after a write-off, to the staff.
        {"Banco033",
         {"SANTANDER", 9, "3456-7", "1234567-8", "101", nullptr, 0},
         {{800, 600, "1", 159.90}, {801, 601, "4", 120.25}},
         {{"033_retorno.ret", nullptr, 1, u"160,40", true,
           {{"select count(*) from baixa where rpg_codigo = 800", 1},
            {"select count(*) from baixa where rpg_codigo = 801", 0}}},
          {"033_retorno.ret", "033_retorno2.ret", 0, nullptr, false, {{"select count(*) from baixa", 1}}}}},
        // Titles 1 and 2. The CNAB 240 return pays title 1 once (its tariff
        // pair is no second payment) and refuses title 2; the CNAB 400 return
        // that reports title 1 paid again and title 2's data altered settles
        // nothing more.
        {"Banco104NosDoisLayouts",
         {"CAIXA", 2, "1234-5", "654321-0", "14", nullptr, 0},
         {{800, 600, "1", 159.90}, {801, 601, "2", 200.00}},
         {{"104_retorno240.ret", nullptr, 1, u"160,40", true,
           {{"select count(*) from baixa where rpg_codigo = 800", 1}, {"select count(*) from baixa", 1}}},
          {"104_retorno400.ret", nullptr, 0, nullptr, false, {{"select count(*) from baixa", 1}}}}},
        // The CNAB 400 return alone pays title 1 (21) and leaves title 2 (06) open.
        {"Banco104Cnab400Liquida21ENao06",
         {"CAIXA", 2, "1234-5", "654321-0", "14", nullptr, 1},
         {{800, 600, "1", 159.90}, {801, 601, "2", 200.00}},
         {{"104_retorno400.ret", nullptr, 1, u"160,40", true,
           {{"select count(*) from baixa where rpg_codigo = 800", 1}, {"select count(*) from baixa", 1}}}}},
        // Titles 1 and 2; the CNAB 240 return settles title 1 alone (title 2
        // came in with code 17), and the CNAB 400 return that reports title 1
        // paid again settles nothing more.
        {"Banco756NosDoisLayouts",
         {"SICOOB", 7, "0001-9", "12345-6", "01", "123456-7", 0},
         {{800, 600, "1", 159.90}, {801, 601, "2", 89.90}},
         {{"756_retorno240.ret", nullptr, 1, u"160,40", true,
           {{"select count(*) from baixa where rpg_codigo in (800, 801)", 1}}},
          {"756_retorno400.ret", nullptr, 0, nullptr, false, {{"select count(*) from baixa", 1}}}}},
    };
}

class ImportacaoDosBancos : public ImportacaoDoBanco,
                            public ::testing::WithParamInterface<ImportacaoDoBancoLinha> {};

}  // namespace

TEST_P(ImportacaoDosBancos, CadaPagoBaixaUmaVez)
{
    const ImportacaoDoBancoLinha &b = GetParam();
    const ContaDigitada &c = b.conta;
    contaBoleto4(c.descricao, c.banco, c.agencia, c.conta, c.carteira, c.convenio, c.cnab);
    for (const TituloDaConta &t : b.titulos) teste::TituloRetorno(dm(), t.serie, t.pessoa, t.nossoNumero, t.valor, 4);

    for (const LeituraDoRetorno &l : b.leituras) {
        SCOPED_TRACE(l.nome ? l.nome : l.fixture);
        const retorno::LeituraRetorno r = l.nome ? le(fixtureBoleto(l.fixture), 4, l.nome) : leConta4(l.fixture);
        EXPECT_EQ(r.pagos, l.pagos);
        if (l.totalPago) {
            EXPECT_EQ(r.totalPago, dinheiro(l.totalPago));
        }
        if (l.importa) {
            ASSERT_TRUE(retorno::ImportaRetorno(dm(), r).ok());
        }
        for (const auto &[consulta, esperado] : l.contagens) EXPECT_EQ(quantos(consulta), esperado) << consulta;
    }
}

INSTANTIATE_TEST_SUITE_P(Bancos, ImportacaoDosBancos, ::testing::ValuesIn(importacoesDosBancos()),
                         [](const ::testing::TestParamInfo<ImportacaoDoBancoLinha> &i) {
                             return std::string(i.param.nome);
                         });

// Bank 001's CNAB 240 return with its Y segment (record 3 of lot 1) taken out
// and its trailers' counts mended to match: only the numbering of the lot
// tells the line missing. The file is refused whole and neither title it
// pays is settled.
TEST_F(ImportacaoDoBanco, RetornoComLinhaFaltandoNaoBaixaNada)
{
    contaBoleto4("BB", 1, "0057-4", "12345-X", "17", "1234567", 0);
    teste::TituloRetorno(dm(), 800, 600, "1", 159.90, 4);
    teste::TituloRetorno(dm(), 801, 601, "4", 120.00, 4);
    QList<QByteArray> linhas = linhasFixture("001_retorno240.ret");
    linhas.removeAt(4);
    poe(linhas[8], 18, "000008");   // the lot's trailer
    poe(linhas[13], 24, "000014");  // the file's
    const retorno::LeituraRetorno r = le(juntaLinhas(linhas), 4, "001_retorno240.ret");
    EXPECT_EQ(r.linhasRuins,
              QStringList{QStringLiteral("Linha 5: número sequencial do registro no lote (9-13) esperado 00003, "
                                         "encontrado 00004: falta um registro antes desta linha")});
    EXPECT_FALSE(r.podeImportar());
    const QList<int> antes = pegadas();
    EXPECT_TRUE(retorno::ImportaRetorno(dm(), r).recusou());
    EXPECT_EQ(pegadas(), antes);
    EXPECT_EQ(quantos("select count(*) from baixa"), 0);
}

// Caixa's CNAB 400 return as an old system leaves it, a line of blanks and
// the end-of-file mark (0x1A) after its trailer: read and imported as the
// file without them, its one paid title settled.
TEST_F(ImportacaoDoBanco, RetornoCnab400ComMarcaDeFimEImportado)
{
    contaBoleto4("CAIXA", 2, "1234-5", "654321-0", "14", nullptr, 1);
    teste::TituloRetorno(dm(), 800, 600, "1", 159.90, 4);
    teste::TituloRetorno(dm(), 801, 601, "2", 200.00, 4);
    QByteArray dados = fixtureBoleto("104_retorno400.ret");
    if (!dados.endsWith("\r\n")) dados += "\r\n";
    dados += QByteArray(400, ' ') + "\r\n\x1a";
    const retorno::LeituraRetorno r = le(dados, 4, "104_retorno400.ret");
    EXPECT_TRUE(r.linhasRuins.isEmpty()) << qPrintable(r.linhasRuins.join(u'\n'));
    EXPECT_EQ(r.pagos, 1);
    EXPECT_EQ(r.totalPago, dinheiro(u"160,40"));
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), r).ok());
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo = 800"), 1);
    EXPECT_EQ(quantos("select count(*) from baixa"), 1);
}
