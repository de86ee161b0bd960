// The receipt reports: receipts by period in each model and the open amounts,
// receipts by company, membership fees, renegotiations and waived fees.

#include "fixturerecebimentos.h"

#include "core/base/money.h"
#include "finance/caixadiario.h"
#include "finance/carteiracheques.h"
#include "reports/recebimentos.h"
#include "reports/titulosassociados.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Ground shared by the receipt tests. The rows come from FixtureRecebimentos; a test adds titles,
// settlements and desk movements of its own and then compares what the queries return. Expected
// amounts are therefore the fixture's figures plus whatever the test inserted.
class Recebimentos : public FixtureRecebimentos {
protected:
    // Filter for the whole of February 2026 in the given model, with the other fields at their
    // defaults. It returns a fresh value, so a test can change its copy without affecting a later
    // call.
    static FiltroRecebimentos fevereiro(ModeloRecebimento m)
    {
        return {.inicial = QDate(2026, 2, 1), .final = QDate(2026, 2, 28), .modelo = m};
    }
};

// The amount paid and the number of means used are separate things: a query that took one row per
// desk movement would count the instalment once for each means. The fixture's two instalments,
// 80,50 and 100,00, must appear with QTDE 1 each and add up to 180,50 in the other two models.
TEST_F(Recebimentos, InstalmentPaidWithTwoMeansCountsOnceWithWhatWasPaid)
{
    EXPECT_EQ(mostrados(RecebimentosPeriodo(dm(), fevereiro(ModeloRecebimento::Sintetico)), "COL_NOME", "TOTAL"),
              QStringList{"CARLOS COBRADOR=180,50"});
    const Linhas valores = RecebimentosPeriodo(dm(), fevereiro(ModeloRecebimento::SinteticoValores));
    EXPECT_EQ(mostrados(valores, "RPG_VLRPAGO", "QTDE"), (QStringList{"80,50=1", "100,00=1"}));
    EXPECT_EQ(mostrados(RecebimentosPeriodo(dm(), fevereiro(ModeloRecebimento::Analitico)), "PLC_CONTA", "TOTAL"),
              QStringList{"1.01.01.0001=180,50"});
}

// A fee of 100,00 paid 30,00 in February's desk and 70,00 in a desk closed
// in March: each part counts in its own desk's period.
TEST_F(Recebimentos, InstalmentPaidInTwoPartsCountsEachOnItsDesk)
{
    // A third desk of collaborator 9, the same collector as February's, opened and closed on 5
    // March. With the collector unchanged, only the desk's dates can separate the two parts.
    executa("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_status, cai_dtfechamento) "
            "values (3, 9, '2026-03-05', 1, '2026-03-05')");
    titulo(705, 1, 501, 1, "2026-02-05", 100, "M-705");
    // Each settlement needs its own desk movement: baixa 17 and movement 5 belong to desk 1, baixa
    // 18 and movement 6 to desk 3. The title is still due in February, so a query that went by the
    // due date would put the 70,00 in the wrong month.
    baixa(17, 705, 1, 1, 30, "2026-02-10");
    movimento(5, 1, 1, 17, 30);
    baixa(18, 705, 1, 3, 70, "2026-03-05");
    movimento(6, 3, 1, 18, 70);
    FiltroRecebimentos marco = fevereiro(ModeloRecebimento::Sintetico);
    marco.inicial = QDate(2026, 3, 1);
    marco.final = QDate(2026, 3, 31);
    // February rises from 180,50 to 210,50 with the 30,00, and March has the 70,00 alone. In the
    // model by value, the 100,00 is the fixture's own instalment, not title 705 at its full value:
    // 705 shows there only as 30,00.
    const struct {
        FiltroRecebimentos filtro;
        const char *campo;
        QStringList esperado;
    } casos[] = {
        {fevereiro(ModeloRecebimento::Sintetico), "TOTAL", {"CARLOS COBRADOR=210,50"}},
        {marco, "TOTAL", {"CARLOS COBRADOR=70,00"}},
        {fevereiro(ModeloRecebimento::Analitico), "TOTAL", {"CARLOS COBRADOR=210,50"}},
        {fevereiro(ModeloRecebimento::SinteticoValores), "RPG_VLRPAGO",
         {"CARLOS COBRADOR=30,00", "CARLOS COBRADOR=80,50", "CARLOS COBRADOR=100,00"}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(mostrados(RecebimentosPeriodo(dm(), c.filtro), "COL_NOME", c.campo), c.esperado)
            << c.filtro.inicial.toString(Qt::ISODate).toStdString() << ' ' << int(c.filtro.modelo);
}

// A fee of 90,00 paid 30,00 in February's desk and then renegotiated: what
// the desk received counts in the models by value and by city as it does in
// the synthetic one.
TEST_F(Recebimentos, PaidBeforeARenegotiationCountsInEveryModel)
{
    titulo(706, 1, 501, 1, "2026-02-05", 90, "M-706");
    baixa(19, 706, 1, 1, 30, "2026-02-10");
    movimento(7, 1, 1, 19, 30);
    // The renegotiation comes after the settlement and its movement, which stay as they are; only
    // the title changes type and gains a group. A query that picked titles by their present type
    // would lose the 30,00 already received.
    executa("update recpag set rpg_tipo = 3, rpg_agrupamento = 950 where rpg_codigo = 706");
    // Every model gains 30,00, what was paid, and never the title's 90,00. The synthetic total
    // goes from 180,50 to 210,50, while the other models show the 30,00 as a row of its own:
    // MARINGA is listed twice, with 30,00 and 100,00, and is not merged into 130,00.
    const struct {
        ModeloRecebimento modelo;
        const char *a, *b;
        QStringList esperado;
    } casos[] = {
        {ModeloRecebimento::Sintetico, "COL_NOME", "TOTAL", {"CARLOS COBRADOR=210,50"}},
        {ModeloRecebimento::SinteticoValores, "RPG_VLRPAGO", "QTDE", {"30,00=1", "80,50=1", "100,00=1"}},
        {ModeloRecebimento::AnaliticoCidade, "AGROUP2", "RPG_VLRPAGO", {"9-1=30,00", "9-1=100,00", "9-2=80,50"}},
        {ModeloRecebimento::SinteticoCidade, "CID_DESCRICAO", "TOTAL", {"MARINGA=30,00", "MARINGA=100,00", "SARANDI=80,50"}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(mostrados(RecebimentosPeriodo(dm(), fevereiro(c.modelo)), c.a, c.b), c.esperado) << int(c.modelo);
}

TEST_F(Recebimentos, ModelsByCityNatureAndCompanies)
{
    EXPECT_EQ(mostrados(RecebimentosPeriodo(dm(), fevereiro(ModeloRecebimento::SinteticoCidade)), "CID_DESCRICAO", "TOTAL"),
              (QStringList{"MARINGA=100,00", "SARANDI=80,50"}));
    // AGROUP2 is the key the analytic model groups by. It starts with the collector's code, 9, and
    // its two values split the receipts as the cities do: one instalment under each.
    EXPECT_EQ(mostrados(RecebimentosPeriodo(dm(), fevereiro(ModeloRecebimento::AnaliticoCidade)), "AGROUP2", "QTDE"),
              (QStringList{"9-1=1", "9-2=1"}));
    FiltroRecebimentos f = fevereiro(ModeloRecebimento::Sintetico);
    f.empresas = QStringLiteral("2");
    EXPECT_EQ(mostrados(RecebimentosPeriodo(dm(), f), "COL_NOME", "TOTAL"), QStringList{"CARLOS COBRADOR=80,50"});
    // Starting again from fevereiro() drops the company filter set above, so the empty result
    // comes from the nature alone: nothing received in these desks is a Remocao.
    f = fevereiro(ModeloRecebimento::Analitico);
    f.natureza = NaturezaRecebimento::Remocao;
    EXPECT_TRUE(RecebimentosPeriodo(dm(), f).vazio());
    // The desk still open and a desk closed outside the period add nothing.
    f = fevereiro(ModeloRecebimento::Sintetico);
    f.inicial = QDate(2026, 3, 1);
    f.final = QDate(2026, 3, 31);
    EXPECT_TRUE(RecebimentosPeriodo(dm(), f).vazio());
}

// The model choice is enabled just when its flag is false. The nature choice is enabled for the
// synthetic model when the flag is true, but when it is false the model decides: the analytic one
// takes a nature, the synthetic by city does not.
TEST_F(Recebimentos, ModelAndNatureEnabling)
{
    EXPECT_TRUE(ModeloRecebimentoHabilitado(false));
    EXPECT_FALSE(ModeloRecebimentoHabilitado(true));
    EXPECT_TRUE(NaturezaRecebimentoHabilitada(true, ModeloRecebimento::Sintetico));
    EXPECT_TRUE(NaturezaRecebimentoHabilitada(false, ModeloRecebimento::Analitico));
    EXPECT_FALSE(NaturezaRecebimentoHabilitada(false, ModeloRecebimento::SinteticoCidade));
}

// The open amounts come as one row per member with a column for each nature, and a nature the
// member does not owe reads 0,00. Daniel's two debts, 30,00 and 20,00, therefore share a row.
TEST_F(Recebimentos, OpenAmountsPerCollectorByNature)
{
    FiltroRecebimentos f = fevereiro(ModeloRecebimento::Sintetico);
    f.pendentes = true;
    const Linhas l = RecebimentosPeriodo(dm(), f);
    EXPECT_EQ(mostrados(l, "PES_NOME", "VLRMENSALIDADE"), (QStringList{"ANA LIMA=0,00", "DANIEL REIS=30,00"}));
    EXPECT_EQ(mostrados(l, "PES_NOME", "VLRREMOCAO"), (QStringList{"ANA LIMA=0,00", "DANIEL REIS=20,00"}));
    EXPECT_EQ(mostrados(l, "PES_NOME", "VLRADESAO"), (QStringList{"ANA LIMA=35,00", "DANIEL REIS=0,00"}));
    // Filtering by nature also empties the other columns: Daniel stays for his 20,00 of removal,
    // but his 30,00 monthly fee now reads 0,00, and Ana, who owes only adhesion, is left out. The
    // report below still prints the rows read before this change.
    f.natureza = NaturezaRecebimento::Remocao;
    EXPECT_EQ(mostrados(RecebimentosPeriodo(dm(), f), "PES_NOME", "VLRMENSALIDADE"), QStringList{"DANIEL REIS=0,00"});
    const QString t = texto(RelatorioRecebimentosPeriodo(l, {.pendentes = true}, QStringLiteral("01/02/2026 ATÉ 28/02/2026"))->gera());
    EXPECT_TRUE(t.contains(QStringLiteral("Cobrador : CARLOS COBRADOR"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Total de contratos : 0002"))) << t.toStdString();
}

// Beto owes a funeral's instalment (200,00) and a receivable typed by hand
// (45,00), Carla a renegotiation's instalment (80,00), all due in February:
// no column of the layout takes them, so neither is listed (with nothing in
// every column) and the collectors' lists stay Ana's 35,00 of adhesion and
// Daniel's 30,00 and 20,00, as do the totals.
TEST_F(Recebimentos, OpenTitlesNoColumnTakesLeaveTheMemberOut)
{
    // All three fall due inside the filter's period, so it is their kind, not their date, that
    // keeps them out.
    titulo(960, 1, 502, 7, "2026-02-15", 200, "FUNERAL");
    titulo(961, 1, 502, 7, "2026-02-16", 45, "2A VIA DE CARTEIRINHA");
    titulo(962, 1, 503, 8, "2026-02-20", 80, "RN-2");
    FiltroRecebimentos f = fevereiro(ModeloRecebimento::Sintetico);
    f.pendentes = true;
    const Linhas l = RecebimentosPeriodo(dm(), f);
    EXPECT_EQ(mostrados(l, "PES_NOME", "VLRMENSALIDADE"), (QStringList{"ANA LIMA=0,00", "DANIEL REIS=30,00"}));
    EXPECT_EQ(mostrados(l, "PES_NOME", "VLRADESAO"), (QStringList{"ANA LIMA=35,00", "DANIEL REIS=0,00"}));
    const QString t =
        texto(RelatorioRecebimentosPeriodo(l, {.pendentes = true}, QStringLiteral("01/02/2026 ATÉ 28/02/2026"))->gera());
    for (const char *e : {"Total de contratos : 0002", "Total geral Mensalidade : 30,00", "Total geral remoção : 20,00",
                          "Total geral adesão : 35,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    // The collector's name is checked along with the members': a collector left with no listed
    // member must not get a heading of his own.
    for (const char *nome : {"BETO SOUZA", "CARLA DIAS", "BRUNO COBRADOR"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(nome))) << nome;
}

TEST_F(Recebimentos, SyntheticPdfText)
{
    const auto r = RelatorioRecebimentosPeriodo(RecebimentosPeriodo(dm(), fevereiro(ModeloRecebimento::Sintetico)),
                                                fevereiro(ModeloRecebimento::Sintetico),
                                                QStringLiteral("01/02/2026 ATÉ 28/02/2026"));
    const QString t = texto(r->gera());
    // The expected text is one unbroken run, so it fixes the order of the printed pieces as well
    // as their presence: period, column headings, the collector's row, then the grand total. With
    // a single collector, row and total are the same 180,50.
    EXPECT_TRUE(t.contains(QStringLiteral("Período : \n01/02/2026 ATÉ 28/02/2026\nCobrador\nTotal recebido\n"
                                          "CARLOS COBRADOR\n180,50\nTotal Geral Recebido : 180,50")))
        << t.toStdString();
}

TEST_F(Recebimentos, ByCompanyFromTheClosedDesks)
{
    // The balance its closing stored, whatever account the owner has now.
    executa("update colaborador set cta_codigo = 1 where col_codigo = 9");
    const Linhas l = RecebimentosEmpresa(dm(), QDate(2026, 2, 1), QDate(2026, 2, 28), {});
    EXPECT_EQ(mostrados(l, "COL_USUARIO", "DINHEIRO"), QStringList{"CARLOS=140,50"});
    EXPECT_EQ(mostrados(l, "COL_USUARIO", "TOTAL"), QStringList{"CARLOS=140,50"});
    // The spreadsheet takes the same rows.
    EXPECT_EQ(Money::fromVariant(TabelaDasLinhas(l).linhas.value(0).value(l.coluna(QStringLiteral("TOTAL")))).toBr(),
              QStringLiteral("140,50"));
    // The card amount is printed beside the total but is not part of it: the total stays at
    // 140,50, and 140,50 plus 40,00 gives the 180,50 that the report by period shows for the same
    // month.
    EXPECT_EQ(mostrados(l, "COL_USUARIO", "CARTAO"), QStringList{"CARLOS=40,00"});
    // Company 2 has nothing here, although the report by period finds 80,50 for it in the same
    // month. The two reports do not select companies alike, so their figures per company need not
    // agree.
    EXPECT_TRUE(RecebimentosEmpresa(dm(), QDate(2026, 2, 1), QDate(2026, 2, 28), QStringLiteral("2")).vazio());
    const QString t = texto(RelatorioRecebimentosEmpresa(l, QStringLiteral("01/02/2026 ATE 28/02/2026"),
                                                         QStringLiteral("TODAS"))->gera());
    EXPECT_TRUE(t.contains(QStringLiteral("EMPRESA : MATRIZ"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("(+) CARTÃO :40,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("(=) TOTAL :140,50"))) << t.toStdString();
    // The figures the desk no longer kept are gone from the database.
    for (const char *coluna : {"cai_saldo", "cai_transfcheque"})
        EXPECT_THROW(dm().executa(QStringLiteral("select %1 from caixa").arg(QLatin1String(coluna))), ErroBanco)
            << coluna;
}

// BRUNO's desk of the 10th, 50,00 in cash and a cheque of 30,00 on his own
// account, closed with 80,00: the cheque deposited in the bank the next day
// and then another cash account on his staff record leave that figure.
TEST_F(Recebimentos, ByCompanyKeepsTheBalanceOfTheClosing)
{
    // The user name is set because the report identifies the desk's owner by COL_USUARIO. Rows 4
    // and 5 then make up the desk's content: 50,00 of type 1, cash, and 30,00 of type 2, the
    // cheque.
    executa("update colaborador set cta_codigo = 1, col_usuario = 'BRUNO' where col_codigo = 7");
    executa("update bancocaixa set bcx_tipo = 1 where bcx_codigo = 4");
    executa("insert into bancocaixa (bcx_codigo, cai_codigo, cta_codigo, bxa_codigo, bcx_natureza, bcx_tipo, "
            "bcx_valor, bcx_ncheque, chs_codigo) values (5, 2, 1, 13, 'C', 2, 30, '000201', 1)");
    // The closing's and the deposit's rows after the ground's own codes.
    executa("execute block as declare n bigint; begin n = gen_id(gen_bancocaixa, 100); end");
    const Desfecho fechado = financeiro::FechaCaixa(dm(), 2, QStringLiteral("18:00"), true);
    ASSERT_TRUE(fechado.ok()) << fechado.texto.toStdString();
    // Reads the report again from the database at each call, so the same expected list can be
    // checked after the closing, after the deposit and after the change of account.
    const auto totais = [&] {
        return mostrados(RecebimentosEmpresa(dm(), QDate(2026, 2, 1), QDate(2026, 2, 28), {}), "COL_USUARIO", "TOTAL");
    };
    const QStringList esperado{"BRUNO=80,00", "CARLOS=140,50"};
    EXPECT_EQ(totais(), esperado);

    financeiro::MovimentacaoCheque deposito;
    deposito.tipo = financeiro::TipoMovCheque::Deposito;
    deposito.destino = 2;
    deposito.destinoDescricao = QStringLiteral("CARTAO");
    // The 5 is the bancocaixa code of the cheque's row inserted above, not the cheque's number.
    // The assertion matters: if the cheque did not move, the unchanged totals below would prove
    // nothing.
    const financeiro::ResultadoCheque r = financeiro::MovimentaCheque(dm(), 5, deposito);
    ASSERT_EQ(r.tipo, financeiro::ResultadoCheque::Tipo::Movido) << r.motivo.toStdString();
    EXPECT_EQ(totais(), esperado) << "depois do deposito";
    // Account 2 is also where the cheque was deposited. A total worked out from the owner's
    // present account would change here, while the stored one stays at 80,00.
    executa("update colaborador set cta_codigo = 2 where col_codigo = 7");
    EXPECT_EQ(totais(), esperado) << "depois da troca de conta";
    const QString t = texto(RelatorioRecebimentosEmpresa(RecebimentosEmpresa(dm(), QDate(2026, 2, 1),
                                                                             QDate(2026, 2, 28), {}),
                                                         QStringLiteral("01/02/2026 ATE 28/02/2026"),
                                                         QStringLiteral("TODAS"))
                                ->gera());
    // The company's total adds the two desks: 80,00 from BRUNO and 140,50 from CARLOS.
    EXPECT_TRUE(t.contains(QStringLiteral("(=) TOTAL :220,50"))) << t.toStdString();
}

TEST_F(Recebimentos, MembershipFeesOpenOrPaid)
{
    FiltroTaxaAdesao f{.inicial = QDate(2026, 1, 1), .final = QDate(2026, 3, 31)};
    EXPECT_EQ(mostrados(TaxasAdesao(dm(), f), "PES_NOME", "RPG_VALOR"), QStringList{"ANA LIMA=35,00"});
    f.pagas = true;
    EXPECT_EQ(mostrados(TaxasAdesao(dm(), f), "PES_NOME", "RPG_VALOR"), QStringList{"BETO SOUZA=25,00"});
    EXPECT_EQ(mostrados(TaxasAdesao(dm(), f), "PES_NOME", "PES_ENDERECO"), QStringList{"BETO SOUZA=RUA A, 502"});
    // The filter still asks for paid fees, so BETO would be listed if seller 8 were his; the empty
    // result shows that the seller is applied.
    f.vendedor = 8;
    EXPECT_TRUE(TaxasAdesao(dm(), f).vazio());
}

// ANA's membership fee of 35,00 waived (settled wholly by discount): neither
// open nor among the fees paid.
TEST_F(Recebimentos, MembershipFeeWaivedIsNotPaid)
{
    // The last argument is the discount, equal to the whole 35,00, so nothing was received. A
    // query that took any settled title as paid would list ANA beside BETO.
    baixa(19, 601, 1, 1, 35, "2026-02-12", 35);
    for (bool pagas : {false, true}) {
        const FiltroTaxaAdesao f{.inicial = QDate(2026, 1, 1), .final = QDate(2026, 3, 31), .pagas = pagas};
        EXPECT_EQ(mostrados(TaxasAdesao(dm(), f), "PES_NOME", "RPG_VALOR"),
                  pagas ? QStringList{"BETO SOUZA=25,00"} : QStringList{})
            << pagas;
    }
}

// ANA's membership fee of 35,00 paid 10,00 and then renegotiated: the 10,00
// received stays among the fees paid; the title is no longer open.
TEST_F(Recebimentos, MembershipFeePaidBeforeARenegotiation)
{
    baixa(19, 601, 1, 1, 10, "2026-02-12");
    executa("update recpag set rpg_tipo = 3, rpg_agrupamento = 950 where rpg_codigo = 601");
    // For a fee paid in part, RPG_VALOR carries what was received, 10,00, and not the title's
    // 35,00. The 25,00 in the list is BETO's own fee, not the rest of ANA's.
    const struct {
        bool pagas;
        QStringList esperado;
    } casos[] = {
        {false, {}},
        {true, {"ANA LIMA=10,00", "BETO SOUZA=25,00"}},
    };
    for (const auto &c : casos) {
        const FiltroTaxaAdesao f{.inicial = QDate(2026, 1, 1), .final = QDate(2026, 3, 31), .pagas = c.pagas};
        EXPECT_EQ(mostrados(TaxasAdesao(dm(), f), "PES_NOME", "RPG_VALOR"), c.esperado) << c.pagas;
    }
}

TEST_F(Recebimentos, RenegotiationGroupComparesTheContract)
{
    // An empty filter lists every renegotiation. RPG_VLRAGRUPAMENTO is the value of the whole
    // group repeated on each of its instalments, so it must not be summed over the rows: three
    // rows of 150,00 are one group of 150,00, as the printed text confirms.
    const Linhas todas = Renegociacoes(dm(), {});
    EXPECT_EQ(mostrados(todas, "RPG_DOCUMENTO", "RPG_VLRAGRUPAMENTO"),
              (QStringList{"A1=150,00", "A2=150,00", "A3=150,00"}));
    // The number typed is the contract, not the member's code.
    EXPECT_EQ(Renegociacoes(dm(), {.contrato = 1501}).tamanho(), 3);
    EXPECT_TRUE(Renegociacoes(dm(), {.contrato = 501}).vazio());
    const QString t = texto(RelatorioRenegociacoes(todas, {})->gera());
    EXPECT_TRUE(t.contains(QStringLiteral("Parcelas agrupadas : 0003"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Total de agrupamentos listados : 1"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Cliente 1501 ANA LIMA   Dcto RN-1   Valor 150,00"))) << t.toStdString();
}

TEST_F(Recebimentos, HalfFilledDatePairsBoundAlone)
{
    // Each date bound must work with its partner left empty. The open-ended cuts complement each
    // other over the three rows: issued from 1 November 2, up to 31 October 1; due from 1 December
    // 1, up to 30 November 2. With both issue bounds set to November one row is left, so the other
    // was issued later.
    const struct {
        FiltroRenegociacoes f;
        int linhas;
    } casos[] = {
        {{.emissaoInicial = QDate(2025, 11, 1)}, 2},
        {{.emissaoFinal = QDate(2025, 10, 31)}, 1},
        {{.vencimentoInicial = QDate(2025, 12, 1)}, 1},
        {{.vencimentoFinal = QDate(2025, 11, 30)}, 2},
        {{.emissaoInicial = QDate(2025, 11, 1), .emissaoFinal = QDate(2025, 11, 30)}, 1},
    };
    for (const auto &c : casos) EXPECT_EQ(Renegociacoes(dm(), c.f).tamanho(), c.linhas);
}

TEST_F(Recebimentos, FullyWaivedFeesOnly)
{
    // Today's date is passed in the filter, so the result does not depend on the day the test
    // runs.
    FiltroAbonadas f{.hoje = QDate(2026, 2, 15)};
    EXPECT_EQ(mostrados(ParcelasAbonadas(dm(), f), "PES_NOME", "TOTAL"), QStringList{"ANA LIMA=50,00"});
    EXPECT_EQ(mostrados(ParcelasAbonadas(dm(), f), "PES_NOME", "CID_DESCRICAO"), QStringList{"ANA LIMA=MARINGA-PR"});
    f.colaborador = 7;
    EXPECT_TRUE(ParcelasAbonadas(dm(), f).vazio());
    f.colaborador = 9;
    EXPECT_EQ(ParcelasAbonadas(dm(), f).tamanho(), 1);
    // Due after today: not yet listed.
    f.hoje = QDate(2026, 1, 31);
    EXPECT_TRUE(ParcelasAbonadas(dm(), f).vazio());
    // Today goes back to the 15th, a date that lists the fee, and collaborator 9 also finds it, so
    // this last empty result can come only from the final date.
    f.hoje = QDate(2026, 2, 15);
    f.final = QDate(2026, 2, 1);
    EXPECT_TRUE(ParcelasAbonadas(dm(), f).vazio());
}

}  // namespace
}  // namespace velkor::teste
