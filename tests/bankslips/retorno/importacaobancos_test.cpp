// One table over the banks, through the return import: slip account 4 of the
// bank owes two titles; each of the bank's hand-typed returns is read for the
// account in turn, with the titles it pays and their total, imported when
// the row says so, and the settlements counted after it. A title is settled
// once, however many returns report it paid.

#include "contaeditor.h"
#include "importacaobanco.h"

#include "bankslips/retorno/importacaoretorno.h"
#include "finance/estornocaixa.h"
#include "core/base/sessao.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <optional>
#include <ostream>
#include <tuple>
#include <utility>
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
          {"001_retorno400.ret", nullptr, 0, nullptr, false,
           {{"select count(*) from baixa where rpg_codigo in (800, 801)", 2}}}}},
        // Titles 1 and 4; the return settles title 1 once and leaves title 4,
        // paid after a write-off, to the staff.
        {"Banco033",
         {"SANTANDER", 9, "3456-7", "1234567-8", "101", nullptr, 0},
         {{800, 600, "1", 159.90}, {801, 601, "4", 120.25}},
         {{"033_retorno.ret", nullptr, 1, u"160,40", true,
           {{"select count(*) from baixa where rpg_codigo = 800", 1},
            {"select count(*) from baixa where rpg_codigo = 801", 0}}},
          {"033_retorno.ret", "033_retorno2.ret", 0, nullptr, false,
           {{"select count(*) from baixa where rpg_codigo in (800, 801)", 1}}}}},
        // Titles 1 and 2. The CNAB 240 return pays title 1 once (its tariff
        // pair is no second payment) and refuses title 2; the CNAB 400 return
        // that reports title 1 paid again and title 2's data altered settles
        // nothing more.
        {"Banco104NosDoisLayouts",
         {"CAIXA", 2, "1234-5", "654321-0", "14", nullptr, 0},
         {{800, 600, "1", 159.90}, {801, 601, "2", 200.00}},
         {{"104_retorno240.ret", nullptr, 1, u"160,40", true,
           {{"select count(*) from baixa where rpg_codigo = 800", 1},
            {"select count(*) from baixa where rpg_codigo in (800, 801)", 1}}},
          {"104_retorno400.ret", nullptr, 0, nullptr, false,
           {{"select count(*) from baixa where rpg_codigo in (800, 801)", 1}}}}},
        // The CNAB 400 return alone pays title 1 (21) and leaves title 2 (06) open.
        {"Banco104Cnab400Liquida21ENao06",
         {"CAIXA", 2, "1234-5", "654321-0", "14", nullptr, 1},
         {{800, 600, "1", 159.90}, {801, 601, "2", 200.00}},
         {{"104_retorno400.ret", nullptr, 1, u"160,40", true,
           {{"select count(*) from baixa where rpg_codigo = 800", 1},
            {"select count(*) from baixa where rpg_codigo in (800, 801)", 1}}}}},
        // Titles 1 and 2; the CNAB 240 return settles title 1 alone (title 2
        // came in with code 17), and the CNAB 400 return that reports title 1
        // paid again settles nothing more.
        {"Banco756NosDoisLayouts",
         {"SICOOB", 7, "0001-9", "12345-6", "01", "123456-7", 0},
         {{800, 600, "1", 159.90}, {801, 601, "2", 89.90}},
         {{"756_retorno240.ret", nullptr, 1, u"160,40", true,
           {{"select count(*) from baixa where rpg_codigo in (800, 801)", 1}}},
          {"756_retorno400.ret", nullptr, 0, nullptr, false,
           {{"select count(*) from baixa where rpg_codigo in (800, 801)", 1}}}}},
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
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo in (800, 801)"), 1);
}

// Title 800 (89,90) paid through the bank, which takes a collection charge.
// Whether the bank's amount paid carries the charge (Itaú's reader adds it
// back; CNAB 240's payer's amount; Bradesco's paid value) or is already its
// credit, every shape ends the same way: the member paid the slip (with the
// interest the bank tells, less a discount it tells), the settlement says
// so and he is no discounted member; the charge is a payable of the bank
// charges' chart account and the company's cost centre, born settled in the
// same desk; the desk, the account and the global closing net the bank's credit.
namespace {
struct TarifaDoBanco {
    const char *nome;
    ContaDigitada conta;
    const char *cobranca;  // the company code; null: none
    const char *fixture, *nossoNumero;
    std::vector<std::tuple<int, int, QByteArray>> mudancas;
    const char16_t *recebido, *juros, *desconto, *credito;
};
void PrintTo(const TarifaDoBanco &t, std::ostream *os) { *os << t.nome; }

std::vector<TarifaDoBanco> tarifasDosBancos()
{
    const ContaDigitada itau{"ITAU", 4, "0057-1", "12345-7", "109", nullptr, 1};
    const ContaDigitada bradesco{"BRADESCO", 3, "1234-0", "1234567-0", "09", nullptr, 1};
    const ContaDigitada santander{"SANTANDER", 9, "3456-7", "1234567-8", "101", nullptr, 0};
    // Itaú's detail 4: 254-266 is the credit, the charge at 176-188.
    const auto itau400 = [](const char *credito, const char *juros) {
        return std::vector<std::tuple<int, int, QByteArray>>{
            {4, 153, "0000000008990"}, {4, 176, "0000000000250"}, {4, 254, credito}, {4, 267, juros}};
    };
    // Bradesco's detail 2: the slip, the charge, the discount, the paid value and the interest.
    const auto bradesco400 = [](const char *pago, const char *desconto) {
        return std::vector<std::tuple<int, int, QByteArray>>{{2, 153, "0000000008990"}, {2, 176, "0000000000250"},
                                                             {2, 241, desconto},        {2, 254, pago},
                                                             {2, 267, "0000000000000"}};
    };
    return {
        {"Banco341NoPrazo", itau, nullptr, "341_retorno_importacao.ret", "1236", itau400("0000000008740", "0000000000000"),
         u"89,90", u"0,00", u"0,00", u"87,40"},
        {"Banco341ComJuros", itau, nullptr, "341_retorno_importacao.ret", "1236",
         itau400("0000000008840", "0000000000100"), u"90,90", u"1,00", u"0,00", u"88,40"},
        {"Banco237PagoDoSacado", bradesco, "4567", "237_retorno.ret", "1", bradesco400("0000000008990", "0000000000000"),
         u"89,90", u"0,00", u"0,00", u"87,40"},
        {"Banco237CreditoNoPago", bradesco, "4567", "237_retorno.ret", "1", bradesco400("0000000008740", "0000000000000"),
         u"89,90", u"0,00", u"0,00", u"87,40"},
        {"Banco237DescontoDoBanco", bradesco, "4567", "237_retorno.ret", "1",
         bradesco400("0000000008890", "0000000000100"), u"88,90", u"0,00", u"1,00", u"86,40"},
        {"Banco033PagoDoSacado", santander, nullptr, "033_retorno.ret", "1",
         {{3, 78, "000000000008990"}, {3, 194, "000000000000250"}, {4, 18, "000000000000000"},
          {4, 78, "000000000008990"}},
         u"89,90", u"0,00", u"0,00", u"87,40"},
    };
}

class TarifasDosBancos : public ImportacaoDoBanco, public ::testing::WithParamInterface<TarifaDoBanco> {
protected:
    void SetUp() override
    {
        ImportacaoDoBanco::SetUp();
        sql("insert into planoconta (plc_codigo, plc_descricao, plc_natureza) values (60, 'TARIFAS BANCARIAS', 'D')");
        sessao().InfoCfg.Cfg_PlcTarBancaria = 60;
        const TarifaDoBanco &c = GetParam();
        const ContaDigitada &a = c.conta;
        contaBoleto4(a.descricao, a.banco, a.agencia, a.conta, a.carteira, a.convenio, a.cnab);
        if (c.cobranca) sql("update conta set cta_cobranca = ? where cta_codigo = 4", {QString::fromLatin1(c.cobranca)});
        teste::TituloRetorno(dm(), 800, 600, c.nossoNumero, 89.90, 4);
    }
    void TearDown() override
    {
        sessao().InfoCfg.Cfg_PlcTarBancaria = 0;
        ImportacaoDoBanco::TearDown();
    }
    // The row's file, read for account 4 under `nome` (the fixture's own when null).
    retorno::LeituraRetorno leDaLinha(const char *nome = nullptr)
    {
        const TarifaDoBanco &c = GetParam();
        QList<QByteArray> linhas = linhasFixture(c.fixture);
        for (const auto &[linha, posicao, texto] : c.mudancas) poe(linhas[linha - 1], posicao, texto);
        return le(juntaLinhas(linhas), 4, nome ? nome : c.fixture);
    }
    // The desk's and the account's balance, and the global closing's desk result.
    void saldosSao(const Money &esperado)
    {
        EXPECT_EQ(Money::fromVariant(campo("select coalesce(sum(bcx_debcred), 0) from bancocaixa where cta_codigo = 1")),
                  esperado)
            << "conta";
        EXPECT_EQ(Money::fromVariant(campo("select total from caixa_numeros(1)")), esperado) << "caixa";
        EXPECT_EQ(Money::fromVariant(campo("select coalesce(sum(valor), 0) from vw_relglobal where cai_codigo = 1")),
                  esperado)
            << "fechamento global";
    }
    static retorno::LinhaRetorno linhaDo800(const retorno::LeituraRetorno &r)
    {
        for (const retorno::LinhaRetorno &l : r.linhas)
            if (l.codigo == 800) return l;
        ADD_FAILURE() << "título 800 não lido";
        return {};
    }
    qint64 creditoDoTitulo800()
    {
        return campo("select m.bcx_codigo from bancocaixa m join baixa b on b.bxa_codigo = m.bxa_codigo "
                     "where b.rpg_codigo = 800 and m.bcx_natureza = 'C'")
            .toLongLong();
    }
};
}  // namespace

TEST_P(TarifasDosBancos, TarifaECustoDoEscritorio)
{
    const TarifaDoBanco &c = GetParam();
    const retorno::LeituraRetorno r = leDaLinha();
    ASSERT_EQ(r.pagos, 1);
    // The screen's total is what the members paid, whichever shape the bank wrote.
    EXPECT_EQ(r.totalPago, dinheiro(c.recebido));
    EXPECT_EQ(retorno::AvisoTarifasSemPlano(r), QString()) << "the charges have their chart account";
    const Desfecho d = retorno::ImportaRetorno(dm(), r);
    ASSERT_TRUE(d.ok()) << qPrintable(d.texto);

    // The member's settlement: what he paid, no charge in it.
    EXPECT_EQ(Money::fromVariant(campo("select bxa_total from baixa where rpg_codigo = 800")), dinheiro(c.recebido));
    EXPECT_EQ(Money::fromVariant(campo("select bxa_juros from baixa where rpg_codigo = 800")), dinheiro(c.juros));
    EXPECT_EQ(Money::fromVariant(campo("select rpg_desconto from recpag where rpg_codigo = 800")), dinheiro(c.desconto));
    EXPECT_TRUE(Money::fromVariant(campo("select rpg_vlrpendente from recpag where rpg_codigo = 800")).isZero());
    EXPECT_EQ(Money::fromVariant(campo("select m.bcx_valor from bancocaixa m join baixa b on b.bxa_codigo = "
                                       "m.bxa_codigo where b.rpg_codigo = 800")),
              dinheiro(c.recebido));
    // The charge: a payable of chart account 60 and cost centre 7, settled by a debit in the same desk.
    EXPECT_EQ(quantos("select count(*) from recpag where rpg_tipo = 0 and plc_codigo = 60 and rpg_valor = 2.50 "
                      "and rpg_vlrpendente = 0 and emp_codigo = 1"),
              1);
    EXPECT_EQ(quantos("select count(*) from rpgctcusto c join recpag r on r.rpg_codigo = c.rpg_codigo "
                      "where r.rpg_tipo = 0 and c.ctc_codigo = 7 and c.rpc_valor = 2.50"),
              1);
    EXPECT_EQ(quantos("select count(*) from bancocaixa m join baixa b on b.bxa_codigo = m.bxa_codigo "
                      "join recpag r on r.rpg_codigo = b.rpg_codigo where r.rpg_tipo = 0 and m.bcx_natureza = 'D' "
                      "and m.bcx_valor = 2.50 and m.cta_codigo = 1 and m.cai_codigo = 1 and m.ret_codigo is not null "
                      "and m.bcx_historico starting with 'DESPESA DE COBRANÇA DO BANCO NN:' "
                      "and m.bcx_historico containing ' - MARIA DA SILVA'"),
              1);
    // The desk, the account and the global closing's desk result net the bank's credit.
    EXPECT_EQ(Money::fromVariant(campo("select sum(bcx_debcred) from bancocaixa where cai_codigo = 1 and cta_codigo = 1")),
              dinheiro(c.credito));
    EXPECT_EQ(Money::fromVariant(campo("select total from caixa_numeros(1)")), dinheiro(c.credito));
    EXPECT_EQ(Money::fromVariant(campo("select debito from caixa_numeros(1)")), dinheiro(u"2,50"));
    EXPECT_EQ(Money::fromVariant(campo("select sum(valor) from vw_relglobal where cai_codigo = 1")), dinheiro(c.credito));
}

// The cashier reverses the member's receipt at the desk: the bank's charge
// on the slip goes with it (its payable, cost share, settlement and debit),
// as the question said, and the desk, the account and the global closing
// are back at nothing. A renamed copy of the file read again settles the
// member once more with one charge: everything nets the bank's one credit.
TEST_P(TarifasDosBancos, EstornoLevaATarifaEReleituraLancaUmaVez)
{
    const TarifaDoBanco &c = GetParam();
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), leDaLinha()).ok());
    const int rateios = quantos("select count(*) from rpgctcusto");
    const qint64 credito = creditoDoTitulo800();
    EXPECT_EQ(financeiro::PerguntaEstorno(dm(), credito),
              QStringLiteral("Confirma estorno do lançamento %1 ?\n").arg(credito) +
                  financeiro::TarifaEstornadaJunto.arg(QStringLiteral("2,50")));
    const Desfecho estorno = financeiro::EstornaMovimento(dm(), {credito, QStringLiteral("Movimentação de caixa"), {}});
    ASSERT_EQ(estorno.texto, financeiro::LancamentoEstornado);
    EXPECT_EQ(quantos("select count(*) from recpag where rpg_tipo = 0"), 0);
    EXPECT_EQ(quantos("select count(*) from rpgctcusto"), rateios - 1);
    EXPECT_EQ(quantos("select count(*) from baixa"), 0);
    EXPECT_EQ(quantos("select count(*) from bancocaixa"), 0);
    EXPECT_EQ(Money::fromVariant(campo("select rpg_vlrpendente from recpag where rpg_codigo = 800")), dinheiro(u"89,90"));
    EXPECT_EQ(quantos("select count(*) from logsql where log_sql starting with 'delete from recpag'"), 1);
    saldosSao(Money());

    const retorno::LeituraRetorno copia = leDaLinha("copia.ret");
    ASSERT_EQ(copia.pagos, 1);
    EXPECT_TRUE(linhaDo800(copia).situacao().isEmpty()) << qPrintable(linhaDo800(copia).situacao());
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), copia).ok());
    EXPECT_EQ(quantos("select count(*) from recpag where rpg_tipo = 0 and rpg_valor = 2.50 and rpg_vlrpendente = 0 "
                      "and rpg_codtitulocobrado = 800 and rpg_pcltitulocobrado = 1"),
              1);
    EXPECT_EQ(Money::fromVariant(campo("select bxa_total from baixa where rpg_codigo = 800")), dinheiro(c.recebido));
    EXPECT_EQ(Money::fromVariant(campo("select debito from caixa_numeros(1)")), dinheiro(u"2,50"));
    saldosSao(dinheiro(c.credito));
}

// A charge left standing on a slip whose receipt went without it (a reversal
// that did not take it): the file read again settles the member and books
// no second charge, the grid saying why; the account gets the bank's credit once.
TEST_P(TarifasDosBancos, TarifaQueFicouNaoELancadaDeNovo)
{
    const TarifaDoBanco &c = GetParam();
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), leDaLinha()).ok());
    const qint64 baixa = campo("select bxa_codigo from baixa where rpg_codigo = 800").toLongLong();
    sql("delete from bancocaixa where bxa_codigo = ?", {baixa});
    sql("delete from baixa where bxa_codigo = ?", {baixa});

    const retorno::LeituraRetorno copia = leDaLinha("copia.ret");
    ASSERT_EQ(copia.pagos, 1);
    EXPECT_EQ(linhaDo800(copia).situacao(), retorno::TarifaJaLancada);
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), copia).ok());
    EXPECT_EQ(quantos("select count(*) from recpag where rpg_tipo = 0"), 1);
    EXPECT_EQ(Money::fromVariant(campo("select bxa_total from baixa where rpg_codigo = 800")), dinheiro(c.recebido));
    saldosSao(dinheiro(c.credito));
}

INSTANTIATE_TEST_SUITE_P(Bancos, TarifasDosBancos, ::testing::ValuesIn(tarifasDosBancos()),
                         [](const ::testing::TestParamInfo<TarifaDoBanco> &i) { return std::string(i.param.nome); });

// A charge an earlier version booked names no title: reversing the
// receipt leaves it, and the question says so, naming the slip.
TEST_F(ImportacaoDoBanco, TarifaSemVinculoFicaEAPerguntaDiz)
{
    contaItauComTitulo800();
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), leItauComTarifa()).ok());
    sql("update recpag set rpg_codtitulocobrado = null, rpg_pcltitulocobrado = null where rpg_tipo = 0");
    const qint64 credito = campo("select m.bcx_codigo from bancocaixa m join baixa b on b.bxa_codigo = m.bxa_codigo "
                                 "where b.rpg_codigo = 800 and m.bcx_natureza = 'C'")
                               .toLongLong();
    EXPECT_EQ(financeiro::PerguntaEstorno(dm(), credito),
              QStringLiteral("Confirma estorno do lançamento %1 ?\n").arg(credito) +
                  financeiro::TarifaSemVinculoFica.arg(QStringLiteral("1236")));
    ASSERT_TRUE(financeiro::EstornaMovimento(dm(), {credito, QStringLiteral("Movimentação de caixa"), {}}).ok());
    EXPECT_EQ(quantos("select count(*) from recpag where rpg_tipo = 0 and rpg_vlrpendente = 0"), 1);
    EXPECT_EQ(Money::fromVariant(campo("select sum(bcx_debcred) from bancocaixa where cai_codigo = 1")),
              dinheiro(u"-2,50"));
    // Any other movement asks only its own question.
    const qint64 debito = campo("select bcx_codigo from bancocaixa where bcx_natureza = 'D'").toLongLong();
    EXPECT_EQ(financeiro::PerguntaEstorno(dm(), debito), QStringLiteral("Confirma estorno do lançamento %1 ?").arg(debito));
}

// Without the chart account of bank charges in the configuration the charge
// is booked all the same, on no chart account: the import is not held up,
// and the file's listing says where the charges go.
TEST_F(ImportacaoDoBanco, TarifaSemPlanoConfiguradoAindaELancada)
{
    contaItauComTitulo800();
    const retorno::LeituraRetorno r = leItauComTarifa();
    const QString aviso = QStringLiteral(
        "\"Plc. Tarifas Banco\" não está preenchido em Configuração do sistema: 1 tarifa(s) de cobrança do banco "
        "deste arquivo, somando 2,50, são lançadas como contas pagas sem plano de contas; nas análises de resultado "
        "elas ficam na linha \"SEM PLANO DE CONTAS\".");
    EXPECT_EQ(retorno::AvisoTarifasSemPlano(r), aviso);
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), r).ok());
    EXPECT_EQ(quantos("select count(*) from recpag where rpg_tipo = 0 and plc_codigo is null and rpg_valor = 2.50 "
                      "and rpg_vlrpendente = 0"),
              1);
    EXPECT_EQ(Money::fromVariant(campo("select bxa_total from baixa where rpg_codigo = 800")), dinheiro(u"89,90"));
    EXPECT_EQ(Money::fromVariant(campo("select sum(bcx_debcred) from bancocaixa where cai_codigo = 1")),
              dinheiro(u"87,40"));
}

// One slip account for two companies: the charges on a file's titles are the
// costs of each title's company, or, for an older title that names none, of
// its member's, never of the company of whoever imports it (ANA, of company
// 1, imports title 800 of company 2).
namespace {
struct EmpresaDaTarifa {
    const char *nome;
    int empresaTitulo;  // 0: the title names none
    int empresaMembro;
};
void PrintTo(const EmpresaDaTarifa &e, std::ostream *os) { *os << e.nome; }
class EmpresasDaTarifa : public ImportacaoDoBanco, public ::testing::WithParamInterface<EmpresaDaTarifa> {};
}  // namespace

TEST_P(EmpresasDaTarifa, TarifaEDaEmpresaDoTitulo)
{
    const EmpresaDaTarifa &e = GetParam();
    sql("insert into centrocusto (ctc_codigo, ctc_descricao) values (8, 'FILIAL')");
    sql("insert into empresa (emp_codigo, emp_razao, emp_fantasia, ctc_codigo) values (2, 'OUTRA', 'FILIAL', 8)");
    contaItauComTitulo800();
    if (e.empresaTitulo > 0)
        sql("update recpag set emp_codigo = ? where rpg_codigo = 800", {e.empresaTitulo});
    else
        sql("update recpag set emp_codigo = null where rpg_codigo = 800");
    sql("update pessoa set emp_codigo = ? where pes_codigo = 600", {e.empresaMembro});
    const retorno::LeituraRetorno r = leItauComTarifa();
    ASSERT_EQ(r.pagos, 1);
    ASSERT_TRUE(retorno::ImportaRetorno(dm(), r).ok());
    EXPECT_EQ(quantos("select count(*) from recpag r join rpgctcusto c on c.rpg_codigo = r.rpg_codigo "
                      "where r.rpg_tipo = 0 and r.rpg_valor = 2.50 and r.emp_codigo = 2 and c.ctc_codigo = 8"),
              1);
    EXPECT_EQ(quantos("select count(*) from recpag where rpg_tipo = 0 and emp_codigo = 1"), 0);
}

INSTANTIATE_TEST_SUITE_P(Empresas, EmpresasDaTarifa,
                         ::testing::Values(EmpresaDaTarifa{"DoTitulo", 2, 1},
                                           EmpresaDaTarifa{"TituloSemEmpresaDoAssociado", 0, 2}),
                         [](const ::testing::TestParamInfo<EmpresaDaTarifa> &i) { return std::string(i.param.nome); });
