// The collection dashboard: the monthly payment series, the folders and
// statuses, the goals against what the desks received with the collectors'
// ranking, the collector's page and the described charts; and the people by
// age band.

#include "fixturedashboard.h"
#include "recebimentodinheiro.h"

#include "core/database/firebird.h"
#include "reports/conexaopropria.h"
#include "reports/dashboardcobranca.h"
#include "reports/filtrosrelatorio.h"
#include "reports/idadeassociados.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlQuery>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace velkor::teste {
namespace {

// "MM/YYYY=value" of the months that hold anything.
QStringList Preenchidos(const Serie &s)
{
    QStringList r;
    for (const LinhaSerie &l : s)
        if (!l.valor.isZero()) r << l.label + u'=' + l.valor.toBr();
    return r;
}

QStringList Rotulos(const Serie &s)
{
    QStringList r;
    for (const LinhaSerie &l : s) r << l.label + u'=' + l.valor.toBr();
    return r;
}

// Every card and every row of every chart of the global page.
QStringList Tudo(const DadosDashboard &d, const FiltroDashboard &f)
{
    const PaginaDashboard p = PaginaGlobal(d, f);
    QStringList r;
    for (const CartaoDashboard &c : p.cartoes) r << c.titulo + u'=' + c.numero;
    for (const auto &linha : p.linhas)
        for (const GraficoDashboard &g : linha)
            for (const SerieGrafico &s : g.series) r << g.elemento + u'/' + s.nome + u':' + Rotulos(s.linhas).join(u' ');
    return r;
}

TEST_F(FixtureDashboard, PagamentosPeloMesDeVencimentoEDeBaixa)
{
    struct Caso {
        const char *vencimento;
        double valor;
        const char *pagoEm;
        double baixa, desconto;
        int membro;
    } casos[] = {
        {"2025-03-10", 100, "2025-05-12", 100, 0, 501},   // late: in May
        {"2025-05-10", 200, "2025-03-15", 200, 0, 501},   // in advance: in March
        {"2025-03-10", 400, "2025-03-20", 400, 10, 501},  // discounted: nowhere
        {"2025-04-10", 800, "2025-04-30", 800, 0, 502},   // paid in its month
        {"2025-06-10", 1600, nullptr, 0, 0, 504},         // open
        {"2025-07-10", 3200, "2025-07-10", 50, 0, 503},   // part paid: its rest is open
        {"2024-12-10", 6400, "2025-01-05", 6400, 0, 501}, // due last year: late in January
        {"2025-12-10", 12800, "2026-01-05", 12800, 0, 501},
        {"2025-04-10", 25600, "2025-04-10", 25600, 0, 601}, // no collector
    };
    int codigo = 200;
    for (const Caso &c : casos) titulo(++codigo, c.membro, c.vencimento, c.valor, c.pagoEm, c.baixa, c.desconto);

    const PagamentosMes p = CarregaPagamentosMes(dm(), 2025);
    EXPECT_EQ(Preenchidos(p.pgMes), QStringList({"04/2025=800,00"}));
    EXPECT_EQ(Preenchidos(p.pgAtraso), QStringList({"01/2025=6.400,00", "05/2025=100,00"}));
    EXPECT_EQ(Preenchidos(p.pgAdiantado), QStringList({"03/2025=200,00"}));
    EXPECT_EQ(Preenchidos(p.pgPendente), QStringList({"06/2025=1.600,00", "07/2025=3.150,00"}));
    ASSERT_EQ(p.pgMes.size(), 12);
    EXPECT_EQ(p.pgMes.first().label, QStringLiteral("01/2025"));
    EXPECT_EQ(p.pgMes.last().label, QStringLiteral("12/2025"));
    EXPECT_EQ(p.pgMes.first().rgb, QStringLiteral("29,104,180"));

    // Through the collector's company: member 503 is collected by 7 (company 2).
    const PagamentosMes empresa2 = CarregaPagamentosMes(dm(), 2025, FiltroMarcados(QStringLiteral("colaborador.emp_codigo"), QStringLiteral("2")));
    EXPECT_EQ(Preenchidos(empresa2.pgPendente), QStringList({"07/2025=3.150,00"}));
    EXPECT_TRUE(Preenchidos(empresa2.pgAtraso).isEmpty());
}

// A fee of 100,00 due on 10 March paid 40,00 on the 20th and 60,00 on 5
// April; one of 90,00 due on 10 May paid 30,00 on 15 April and then
// renegotiated, its rest (60,00) due in June; one of 100,00 due on 10 July
// paid 30,00 on the 5th and 30,00 on the 20th, 40,00 still open; one due in
// December paid 40,00 then and 60,00 in the next January; one due in the
// last December paid 30,00 then and 70,00 in January. Each payment in its
// own month; the renegotiated fee has nothing left open, and the open rest
// counts once.
TEST_F(FixtureDashboard, PagamentosDeCadaBaixaNoSeuMes)
{
    titulo(401, 501, "2025-03-10", 100, "2025-03-20", 40);
    outraBaixa(402, 401, "2025-04-05", 60);
    titulo(403, 502, "2025-05-10", 90, "2025-04-15", 30);
    executa("update recpag set rpg_tipo = 3, rpg_agrupamento = 404 where rpg_codigo = 403");
    titulo(404, 502, "2025-06-10", 60);
    titulo(405, 504, "2025-07-10", 100, "2025-07-05", 30);
    outraBaixa(406, 405, "2025-07-20", 30);
    titulo(410, 501, "2025-12-10", 100, "2025-12-10", 40);
    outraBaixa(411, 410, "2026-01-08", 60);
    titulo(412, 502, "2024-12-10", 100, "2024-12-15", 30);
    outraBaixa(413, 412, "2025-01-20", 70);

    const PagamentosMes p = CarregaPagamentosMes(dm(), 2025);
    EXPECT_EQ(Preenchidos(p.pgMes), QStringList({"03/2025=40,00", "12/2025=40,00"}));
    EXPECT_EQ(Preenchidos(p.pgAtraso), QStringList({"01/2025=70,00", "04/2025=60,00"}));
    EXPECT_EQ(Preenchidos(p.pgAdiantado), QStringList({"04/2025=30,00"}));
    EXPECT_EQ(Preenchidos(p.pgPendente), QStringList({"06/2025=60,00", "07/2025=40,00"}));

    // The same read by several connections, in parts by member code.
    const DadosDashboard paralelo = CarregaDashboardGlobalParalelo(AcessoBanco::De(dm()), de2025(), {}, 3);
    EXPECT_EQ(Preenchidos(paralelo.pagamentos.pgMes), Preenchidos(p.pgMes));
    EXPECT_EQ(Preenchidos(paralelo.pagamentos.pgAtraso), Preenchidos(p.pgAtraso));
    EXPECT_EQ(Preenchidos(paralelo.pagamentos.pgAdiantado), Preenchidos(p.pgAdiantado));
    EXPECT_EQ(Preenchidos(paralelo.pagamentos.pgPendente), Preenchidos(p.pgPendente));
}

// Member 503 (collector 7, company 2) paid a fee of 100,00 due on 10 March
// 40,00 on 20 February and 60,00 on 10 March; member 501 (collector 9)
// paid one due in June 30,00 in the last December and 70,00 in the next
// February (nothing in the year), and one due in August 50,00 on the 1st and
// 50,00 on the 25th. The parts land in their months on the page of the
// companies, of collector 7's company and of collector 7; once the March
// part is reversed the fee is open again: its February part is no longer
// paid in advance and its rest is pending in March.
TEST_F(FixtureDashboard, PagamentosEmPartesPorEmpresaCobradorEEstorno)
{
    titulo(420, 503, "2025-03-10", 100, "2025-02-20", 40);
    outraBaixa(421, 420, "2025-03-10", 60);
    titulo(422, 501, "2025-06-10", 100, "2024-12-20", 30);
    outraBaixa(423, 422, "2026-02-10", 70);
    titulo(424, 501, "2025-08-10", 100, "2025-08-01", 50);
    outraBaixa(425, 424, "2025-08-25", 50);

    const FiltroSql empresa2 = FiltroMarcados(QStringLiteral("colaborador.emp_codigo"), QStringLiteral("2"));
    const PagamentosMes todos = CarregaPagamentosMes(dm(), 2025), so2 = CarregaPagamentosMes(dm(), 2025, empresa2);
    const PagamentosMes sete = CarregaDashboardCobrador(dm(), de2025(7)).pagamentos;
    EXPECT_EQ(Preenchidos(todos.pgMes), QStringList({"03/2025=60,00", "08/2025=100,00"}));
    EXPECT_EQ(Preenchidos(todos.pgAdiantado), QStringList({"02/2025=40,00"}));
    EXPECT_TRUE(Preenchidos(todos.pgAtraso).isEmpty());
    EXPECT_TRUE(Preenchidos(todos.pgPendente).isEmpty());
    for (const PagamentosMes &p : {so2, sete}) {
        EXPECT_EQ(Preenchidos(p.pgMes), QStringList({"03/2025=60,00"}));
        EXPECT_EQ(Preenchidos(p.pgAdiantado), QStringList({"02/2025=40,00"}));
    }
    EXPECT_EQ(Preenchidos(CarregaPagamentosMes(dm(), 2026).pgAtraso), QStringList({"02/2026=70,00"}));

    executa("delete from baixa where bxa_codigo = 421");
    const PagamentosMes estornado = CarregaPagamentosMes(dm(), 2025);
    EXPECT_EQ(Preenchidos(estornado.pgMes), QStringList({"08/2025=100,00"}));
    EXPECT_TRUE(Preenchidos(estornado.pgAdiantado).isEmpty());
    EXPECT_EQ(Preenchidos(estornado.pgPendente), QStringList({"03/2025=60,00"}));
}

TEST_F(FixtureDashboard, PastasPeloCadastroEPelaExclusaoDeHoje)
{
    // 503 (collector 7) came in June 2025; the others of the ground in 2026.
    membro(602, 1602, "ANTIGO", "1950-05-05", 1, 1, 9, 8, 1, "2024-05-01", 1);
    membro(603, 1603, "SAIU", "1960-05-05", 1, 1, 9, 8, 2, "2025-02-10", 1);
    executa("update pessoa set pes_excluido = 1, pes_dtcancelamento = '2025-08-05' where pes_codigo = 603");
    membro(604, 1604, "SAIU ANTES", "1960-05-05", 1, 1, 9, 8, 2, "2023-02-10", 1);
    executa("update pessoa set pes_excluido = 1, pes_dtcancelamento = '2024-08-05' where pes_codigo = 604");

    const EvolucaoPastas p = CarregaEvolucaoPastas(dm(), 2025);
    EXPECT_EQ(Rotulos(p.existentes),
              QStringList({"01/2025=1,00", "02/2025=1,00", "03/2025=1,00", "04/2025=1,00", "05/2025=1,00",
                           "06/2025=1,00", "07/2025=2,00", "08/2025=2,00", "09/2025=2,00", "10/2025=2,00",
                           "11/2025=2,00", "12/2025=2,00"}));
    EXPECT_EQ(Preenchidos(p.cadastradas), QStringList({"06/2025=1,00"}));
    EXPECT_EQ(Preenchidos(p.canceladas), QStringList({"08/2025=1,00"}));

    const EvolucaoPastas so1 = CarregaEvolucaoPastas(dm(), 2025, FiltroMarcados(QStringLiteral("colaborador.emp_codigo"), QStringLiteral("1")));
    EXPECT_TRUE(Preenchidos(so1.cadastradas).isEmpty());
    EXPECT_EQ(so1.existentes.last().valor, Money::fromInt(1));

    // Statuses of those not excluded, with a collector.
    QStringList situacao;
    for (const LinhaSerie &l : CarregaSituacaoAssociados(dm())) situacao << l.label + u'|' + l.rgb;
    EXPECT_EQ(situacao, QStringList({"3 - Ativo|45,185,134", "1 - Bloqueado|164,0,0", "0 - Bloqueado Funeral|210,210,0",
                                     "0 - Bloqueado Farmacia|164,0,164", "1 - Cancelado no cad.|255,128,0"}));
}

TEST_F(FixtureDashboard, MetaRecebidoERankingSemDividirPorZero)
{
    metasERecebimentos();
    FiltroDashboard f;
    f.ano = 2025;
    f.ranking = 5;
    const DadosDashboard d = CarregaDashboardGlobal(dm(), f);
    EXPECT_EQ(Preenchidos(d.meta), QStringList({"01/2025=100,00", "02/2025=200,00", "03/2025=90,00"}));
    EXPECT_EQ(Preenchidos(d.realizado), QStringList({"01/2025=150,00", "02/2025=50,00", "03/2025=120,00"}));
    EXPECT_EQ(d.metaAno, Money::fromInt(390));
    EXPECT_EQ(d.recebidoAno, Money::fromInt(320));
    // 82,0512...: cut, not rounded.
    EXPECT_EQ(d.percentual.toBr(), QStringLiteral("82,05"));
    // 7: 120 of 90 = +33,33; the zero goal 0; 9: 200 of 300 = -33,333... cut to -33,33.
    EXPECT_EQ(Rotulos(d.melhores), QStringList({"BRUNO COBRADOR=33,33", "MARIA APARECIDA DOS SANTO=0,00",
                                                "CARLOS COBRADOR=-33,33"}));
    EXPECT_EQ(Rotulos(d.piores), QStringList({"CARLOS COBRADOR=-33,33", "MARIA APARECIDA DOS SANTO=0,00",
                                              "BRUNO COBRADOR=33,33"}));

    f.ranking = 2;
    f.empresas = QStringLiteral("1");
    const DadosDashboard e = CarregaDashboardGlobal(dm(), f);
    EXPECT_EQ(Rotulos(e.melhores), QStringList({"MARIA APARECIDA DOS SANTO=0,00", "CARLOS COBRADOR=-33,33"}));
    EXPECT_EQ(Rotulos(e.piores), QStringList({"CARLOS COBRADOR=-33,33", "MARIA APARECIDA DOS SANTO=0,00"}));
    EXPECT_EQ(e.recebidoAno, Money::fromInt(200));
    EXPECT_EQ(e.percentual.toBr(), QStringLiteral("66,66"));

    // A year offered by the goals of a collaborator but without group values.
    f.ano = 2023;
    const DadosDashboard vazio = CarregaDashboardGlobal(dm(), f);
    EXPECT_TRUE(vazio.metaAno.isZero());
    EXPECT_TRUE(vazio.percentual.isZero());
    EXPECT_TRUE(vazio.melhores.isEmpty());
}

// A fee of 100,00 paid 40,00 on 20 March in collector 9's desk and 60,00 on
// 5 April in collector 7's: each part in its own month and desk.
TEST_F(FixtureDashboard, RecebidoDeCadaBaixaNoSeuDiaECaixa)
{
    metasERecebimentos();
    titulo(107, 501, "2025-03-10", 100, "2025-03-20", 40, 0, 1);
    executa("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa) "
            "values (108, 107, 1, 2, 60, '2025-04-05')");
    const DadosDashboard d = CarregaDashboardGlobal(dm(), de2025());
    EXPECT_EQ(Preenchidos(d.realizado),
              QStringList({"01/2025=150,00", "02/2025=50,00", "03/2025=160,00", "04/2025=60,00"}));
    EXPECT_EQ(d.recebidoAno, Money::fromInt(420));
    const DadosDashboard nove = CarregaDashboardCobrador(dm(), de2025(9));
    EXPECT_EQ(Preenchidos(nove.realizado), QStringList({"01/2025=150,00", "02/2025=50,00", "03/2025=40,00"}));
    EXPECT_EQ(nove.recebidoAno, Money::fromInt(240));
    const DadosDashboard sete = CarregaDashboardCobrador(dm(), de2025(7));
    EXPECT_EQ(Preenchidos(sete.realizado), QStringList({"03/2025=120,00", "04/2025=60,00"}));
}

// What collector 9's desk received on 15 April on a fee later renegotiated
// (30,00) still counts; a bill of the fees' nature paid from his desk does
// not, nor does a funeral's payment of March whose title was settled again
// in the next year.
TEST_F(FixtureDashboard, RecebidoAntesDaRenegociacaoContaNoRealizado)
{
    metasERecebimentos();
    titulo(403, 502, "2025-05-10", 90, "2025-04-15", 30, 0, 1);
    executa("update recpag set rpg_tipo = 3, rpg_agrupamento = 404 where rpg_codigo = 403");
    titulo(407, 501, "2025-04-10", 70, "2025-04-10", 70, 0, 1);
    executa("update recpag set rpg_tipo = 0 where rpg_codigo = 407");
    titulo(408, 501, "2025-03-01", 50, "2025-03-05", 20, 0, 1, 4);
    outraBaixa(409, 408, "2026-01-10", 30, 1);
    EXPECT_EQ(Preenchidos(CarregaDashboardGlobal(dm(), de2025()).realizado),
              QStringList({"01/2025=150,00", "02/2025=50,00", "03/2025=120,00", "04/2025=30,00"}));
    EXPECT_EQ(CarregaDashboardCobrador(dm(), de2025(9)).recebidoAno, Money::fromInt(230));
}

TEST(DashboardPercentuais, CortadosEmDuasCasasESemMetaZero)
{
    struct Caso {
        double recebido, meta;
        const char *percentual, *efetividade;
    } casos[] = {
        {0, 0, "0,00", "0,00"},          {150, 0, "0,00", "0,00"},       {0, 100, "0,00", "-100,00"},
        {200, 300, "66,66", "-33,33"},   {100, 300, "33,33", "-66,66"},  {400, 300, "133,33", "33,33"},
        {1, 3, "33,33", "-66,66"},       {300, 300, "100,00", "0,00"},
    };
    for (const Caso &c : casos) {
        const Money r = Money::fromDouble(c.recebido), m = Money::fromDouble(c.meta);
        EXPECT_EQ(PercentualRealizado(r, m).toBr(), QString::fromLatin1(c.percentual)) << c.recebido << "/" << c.meta;
        EXPECT_EQ(Efetividade(r, m).toBr(), QString::fromLatin1(c.efetividade)) << c.recebido << "/" << c.meta;
    }
}

TEST_F(FixtureDashboard, PaginaDoCobradorComPastasDasEmpresasMarcadas)
{
    metasERecebimentos();
    membro(605, 1605, "OUTRA CIDADE", "1990-01-01", 1, 2, 9, 8, 1, "2025-04-01", 1);
    FiltroDashboard f;
    f.ano = 2025;
    f.cobrador = 9;
    f.hoje = QDate(2026, 3, 1);
    DadosDashboard d = CarregaDashboardCobrador(dm(), f);
    EXPECT_EQ(Preenchidos(d.meta), QStringList({"01/2025=100,00", "02/2025=200,00"}));
    EXPECT_EQ(Preenchidos(d.realizado), QStringList({"01/2025=150,00", "02/2025=50,00"}));
    EXPECT_EQ(Preenchidos(d.realizadoMeta), QStringList({"02/2025=150,00"}));
    EXPECT_EQ(d.percentual.toBr(), QStringLiteral("66,66"));
    // 501, 502, 504 and 605 of collector 9: MARINGA 2, SARANDI 2.
    EXPECT_EQ(Rotulos(d.associadosCidade), QStringList({"MARINGA - 2=2,00", "SARANDI - 2=2,00"}));
    EXPECT_EQ(d.contratos, 4);
    EXPECT_EQ(Preenchidos(d.pastas.cadastradas), QStringList({"04/2025=1,00"}));
    // Holders 1980, 1976, 1985, 1990 and the dependant of 2000: 2026 less each.
    EXPECT_EQ(d.mediaIdade, (46 + 50 + 41 + 36 + 26) / 5);

    // Companies checked on the global page narrow only the folders.
    f.empresas = QStringLiteral("2");
    d = CarregaDashboardCobrador(dm(), f);
    EXPECT_TRUE(Preenchidos(d.pastas.cadastradas).isEmpty());
    EXPECT_EQ(d.contratos, 4);
    EXPECT_EQ(d.recebidoAno, Money::fromInt(200));
}

TEST_F(FixtureDashboard, PaginasComCartoesESeries)
{
    metasERecebimentos();
    FiltroDashboard f;
    f.ano = 2025;
    f.ranking = 3;
    f.hoje = QDate(2026, 1, 1);
    const PaginaDashboard g = PaginaGlobal(CarregaDashboardGlobal(dm(), f), f);
    QStringList cartoes;
    for (const CartaoDashboard &c : g.cartoes) cartoes << c.titulo + u'|' + c.numero;
    EXPECT_EQ(cartoes, QStringList({"Meta ano 2025|390,00", "Valor recebido 2025|320,00",
                                    "% Meta realizada  2025|82,05%", "Média Idade atual|38 anos "}));
    // Rows of charts: element, columns and the series with their counts.
    QStringList graficos;
    for (const auto &linha : g.linhas) {
        QStringList l;
        for (const GraficoDashboard &x : linha) {
            QStringList s;
            for (const SerieGrafico &y : x.series) s << y.nome + u':' + QString::number(y.linhas.size());
            l << x.elemento + u'/' + QString::number(x.colunas) + u'[' + s.join(u',') + u']';
        }
        graficos << l.join(u' ');
    }
    EXPECT_EQ(graficos, QStringList({"a1/6[Meta:12,Realizado:12] a2/6[Atual:12,Cadastradas:12,Canceladas:12]",
                                     "a3/4[3 Cobradores mais efetivos em %:3] a4/4[3 Cobradores menos efetivos em %:3] "
                                     "a5/4[Ativos x Bloqueados:5]",
                                     "a6/8[Pago mês:12,Pago em atraso:12,Pago adiantado:12,Pendente:12]"}));
    EXPECT_EQ(g.linhas[2][0].titulo, QStringLiteral("Análise mensal das parcelas 2025"));
    EXPECT_EQ(g.linhas[0][0].series[0].tipo, TipoSerie::Linha);
    EXPECT_EQ(g.linhas[1][2].tipo, TipoGrafico::Rosca);

    f.cobrador = 7;
    const PaginaDashboard c = PaginaCobrador(CarregaDashboardCobrador(dm(), f), f);
    EXPECT_EQ(c.cartoes[2].numero, QStringLiteral("133,33%"));
    ASSERT_EQ(c.linhas.size(), 2);
    EXPECT_EQ(c.linhas[0][0].series.size(), 3);
    EXPECT_EQ(c.linhas[0][1].titulo, QStringLiteral("Evolução de pastas 2025"));
    const GraficoDashboard &cidades = c.linhas[1][1];
    EXPECT_EQ(cidades.tipo, TipoGrafico::BarrasHorizontais);
    EXPECT_EQ(cidades.titulo, QStringLiteral("Associados por cidade | Qtde de contratos = 1"));
    EXPECT_FALSE(cidades.legenda);
}

TEST_F(FixtureDashboard, CargaParaQuandoPedidoEEmConexaoPropria)
{
    metasERecebimentos();
    FiltroDashboard f;
    f.ano = 2025;
    // Asked to stop after the second loader.
    QList<int> passos;
    EXPECT_THROW(CarregaDashboardGlobal(dm(), f,
                                        [&](int feito, int total) {
                                            passos << feito;
                                            EXPECT_EQ(total, 5);
                                            return feito < 2;
                                        }),
                 CargaInterrompida);
    EXPECT_EQ(passos, QList<int>({0, 1, 2}));

    // On a thread of its own, with a connection of its own.
    const AcessoBanco acesso = AcessoBanco::De(dm());
    DadosDashboard d;
    std::thread t([&] { d = ComConexaoPropria(acesso, [&](TDm &outra) { return CarregaDashboardGlobal(outra, f); }); });
    t.join();
    EXPECT_EQ(d.recebidoAno, Money::fromInt(320));
    EXPECT_EQ(&Dm(), &dm());

    // Read by several connections at once, the payments in parts by member
    // code: the same page.
    titulo(301, 501, "2025-03-10", 100, "2025-05-12", 100);
    titulo(302, 504, "2025-06-10", 1600);
    titulo(303, 503, "2025-05-10", 200, "2025-03-15", 200);
    f.hoje = QDate(2026, 1, 1);
    const DadosDashboard sozinho = CarregaDashboardGlobal(dm(), f);
    QList<int> passosParalelos;
    const DadosDashboard paralelo = CarregaDashboardGlobalParalelo(
        acesso, f,
        [&](int feito, int total) {
            passosParalelos << feito;
            EXPECT_EQ(total, 5);
            return true;
        },
        3);
    EXPECT_EQ(passosParalelos, QList<int>({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Tudo(paralelo, f), Tudo(sozinho, f));
    EXPECT_EQ(Preenchidos(paralelo.pagamentos.pgPendente), QStringList({"06/2025=1.600,00"}));
    EXPECT_EQ(&Dm(), &dm());
}

// The several connections cut the payments by member code: a settlement on
// the last or first day of a month or of the year, a title of a member
// without a collector and one settled a year later each land once, as on one
// connection.
TEST_F(FixtureDashboard, CargaParalelaNasBordasDosPeriodos)
{
    metasERecebimentos();
    titulo(311, 501, "2025-03-10", 10, "2025-03-31", 10, 0, 1);
    titulo(312, 502, "2025-04-10", 20, "2025-04-01", 20, 0, 2);
    titulo(313, 503, "2025-12-10", 40, "2025-12-31", 40, 0, 1);
    titulo(314, 504, "2024-11-10", 80, "2025-06-30", 80, 0, 2);
    titulo(315, 504, "2025-12-10", 160, "2026-01-01", 160, 0, 1);
    titulo(316, 601, "2025-09-10", 320, "2025-09-30", 320, 0, 1);
    FiltroDashboard f;
    f.ano = 2025;
    f.hoje = QDate(2026, 1, 1);
    const DadosDashboard sozinho = CarregaDashboardGlobal(dm(), f);
    EXPECT_EQ(Preenchidos(sozinho.realizado),
              QStringList({"01/2025=150,00", "02/2025=50,00", "03/2025=130,00", "04/2025=20,00", "06/2025=80,00",
                           "09/2025=320,00", "12/2025=40,00"}));
    for (int partes : {1, 2, 5}) {
        const DadosDashboard paralelo = CarregaDashboardGlobalParalelo(AcessoBanco::De(dm()), f, {}, partes);
        EXPECT_EQ(Tudo(paralelo, f), Tudo(sozinho, f)) << partes;
    }
}

// What a desk of another workstation records: a new member of collector 9,
// his April fee and its settlement in collector 9's desk.
void GravaRecebimento(TDm &dm, int codigo)
{
    dm.executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, "
                              "pes_dtnascimento, emp_codigo, cid_codigo, col_codcobrador, pes_situacao, "
                              "pes_dtcadastro, pla_codigo) values (?, 1, ?, ?, '1950-01-01', 1, 1, 9, 1, "
                              "'2025-05-02', 1)"),
               {codigo, codigo, QStringLiteral("NOVO %1").arg(codigo)});
    dm.executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                              "pes_natureza, rpg_dtvencimento, rpg_valor) values (?, 1, 1, 1, ?, 1, "
                              "'2025-04-10', 70)"),
               {codigo, codigo});
    dm.executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                              "bxa_desconto, bxa_dtbaixa) values (?, ?, 1, 1, 70, 0, '2025-04-10')"),
               {codigo, codigo});
}

// Another workstation that records a receipt when asked: a new member of
// collector 9, his April fee and its settlement in collector 9's desk, each
// committed on a connection of its own (on a thread of its own, as a
// connection serves only the thread that opened it). `abre` leaves one such
// write open until the next `grava`.
class OutraEstacao {
public:
    OutraEstacao(const AcessoBanco &acesso, int primeiroCodigo)
        : m_codigo(primeiroCodigo), m_thread([this, acesso] {
              try {
                  ComConexaoPropria(acesso, [this](TDm &dm) { atende(dm); });
              } catch (const ErroBanco &e) {
                  const std::lock_guard<std::mutex> g(m_trava);
                  m_erro = e.mensagem();
                  m_morta = true;
                  m_mudou.notify_all();
              }
          })
    {
    }
    ~OutraEstacao()
    {
        pede(Pedido::Sai);
        m_thread.join();
    }
    void grava() { pede(Pedido::Grava); }
    void abre() { pede(Pedido::Abre); }
    int gravadas() const { return m_gravadas; }

private:
    enum class Pedido { Nenhum, Grava, Abre, Sai };
    void pede(Pedido p)
    {
        std::unique_lock<std::mutex> g(m_trava);
        m_pedido = p;
        m_mudou.notify_all();
        m_mudou.wait(g, [&] { return m_pedido == Pedido::Nenhum || m_morta; });
        if (!m_erro.isEmpty()) ADD_FAILURE() << qPrintable(m_erro);
        m_erro.clear();
    }
    void atende(TDm &dm)
    {
        std::optional<Transacao> aberta;
        for (;;) {
            std::unique_lock<std::mutex> g(m_trava);
            m_mudou.wait(g, [&] { return m_pedido != Pedido::Nenhum; });
            const Pedido p = m_pedido;
            try {
                if (p == Pedido::Sai) aberta.reset();
                if (p == Pedido::Grava && aberta) {
                    aberta->confirma();
                    aberta.reset();
                } else if (p != Pedido::Sai) {
                    aberta.emplace(dm);
                    GravaRecebimento(dm, m_codigo + m_gravadas++);
                    if (p == Pedido::Grava) {
                        aberta->confirma();
                        aberta.reset();
                    }
                }
            } catch (const ErroBanco &e) {
                m_erro = e.mensagem();
            }
            m_pedido = Pedido::Nenhum;
            m_mudou.notify_all();
            if (p == Pedido::Sai) return;
        }
    }
    std::mutex m_trava;
    std::condition_variable m_mudou;
    Pedido m_pedido = Pedido::Nenhum;
    QString m_erro;
    bool m_morta = false;
    const int m_codigo;
    int m_gravadas = 0;
    std::thread m_thread;
};

// A page is read on several connections, or on one, at different moments:
// what another workstation commits while it is read reaches none of its
// figures, so the page never shows a state the database never held (the
// receipts with a settlement the payments lack, a member counted in the
// folders whose fee is missing). Here the other workstation commits a new
// member, his fee and its settlement each time the reading reports a step
// done; and once, a write of its was already open when the reading began
// (it keeps nothing from the page's several connections: their snapshots
// need no moment without writes, only one where none ends).
TEST_F(FixtureDashboard, PaginaDeUmSoMomentoComOutraEstacaoGravando)
{
    metasERecebimentos();
    const AcessoBanco acesso = AcessoBanco::De(dm());
    const FiltroDashboard global = de2025(), cobrador = de2025(9);
    struct Caso {
        const char *nome;
        std::function<DadosDashboard(const ProgressoCarga &)> carrega;
        std::function<PaginaDashboard(const DadosDashboard &)> pagina;
        bool escritaAberta;
    };
    const auto paralelo = [&](const ProgressoCarga &p) {
        return CarregaDashboardGlobalParalelo(acesso, global, p, 2, std::chrono::milliseconds(200));
    };
    const auto paginaGlobal = [&](const DadosDashboard &d) { return PaginaGlobal(d, global); };
    const Caso casos[] = {
        {"global em várias conexões", paralelo, paginaGlobal, false},
        {"global numa conexão", [&](const ProgressoCarga &p) { return CarregaDashboardGlobal(dm(), global, p); },
         paginaGlobal, false},
        {"cobrador",
         [&](const ProgressoCarga &p) {
             return ComConexaoPropria(acesso, [&](TDm &c) { return CarregaDashboardCobrador(c, cobrador, p); });
         },
         [&](const DadosDashboard &d) { return PaginaCobrador(d, cobrador); }, false},
        {"global com uma escrita aberta", paralelo, paginaGlobal, true},
    };
    // One line a figure, readable where they differ.
    const auto figuras = [](const PaginaDashboard &p) {
        QStringList r;
        for (const CartaoDashboard &c : p.cartoes) r << c.titulo + u'=' + c.numero;
        for (const auto &linha : p.linhas)
            for (const GraficoDashboard &g : linha)
                for (const SerieGrafico &s : g.series)
                    r << g.elemento + u'/' + s.nome + u':' + Rotulos(s.linhas).join(u' ') + u'|' + g.titulo;
        return r.join(u'\n').toStdString();
    };
    int primeiroCodigo = 700;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string antes = figuras(c.pagina(c.carrega({})));
        int gravadas = 0;
        QList<int> totais;
        {
            OutraEstacao outra(acesso, primeiroCodigo);
            primeiroCodigo += 100;
            if (c.escritaAberta) outra.abre();
            const DadosDashboard lido = c.carrega([&](int feito, int total) {
                if (totais.isEmpty() || totais.back() != total) totais << total;
                if (feito > 0) outra.grava();
                return true;
            });
            gravadas = outra.gravadas();
            EXPECT_EQ(figuras(c.pagina(lido)), antes);
        }
        ASSERT_GE(gravadas, 3);
        // What it committed is there for the next reading.
        EXPECT_NE(figuras(c.pagina(c.carrega({}))), antes);
        // Read by the steps first announced, a write open all along or not.
        EXPECT_EQ(totais.size(), 1);
    }
}

// A desk of another workstation that writes while a page's connections
// begin their reading (the tables they read held against writes) is kept
// waiting for that moment, never refused, however long it lets a row lock
// keep it waiting (banco/espera_bloqueio; 0: not at all).
TEST_F(FixtureDashboard, GravacaoDeOutraEstacaoEsperaOInicioDaLeitura)
{
    const AcessoBanco acesso = AcessoBanco::De(dm());
    const int esperaAntes = firebird::esperaBloqueio();
    int codigo = 800;
    for (const int espera : {5, 0}) {
        SCOPED_TRACE(espera);
        firebird::defineEsperaBloqueio(espera);
        TDm pagina(QStringLiteral("pagina"));
        pagina.ConectaBanco(acesso.database, acesso.usuario, acesso.senha);
        firebird::TabelasProtegidas protegidas(pagina.FDConexao(), TabelasDashboardGlobal());
        ASSERT_TRUE(protegidas.concedida());
        std::promise<void> gravando;
        QString erro;
        std::thread outra([&] {
            try {
                ComConexaoPropria(acesso, [&](TDm &dm) {
                    Transacao t(dm);
                    gravando.set_value();
                    GravaRecebimento(dm, codigo);
                    t.confirma();
                });
            } catch (const ErroBanco &e) {
                erro = e.mensagem();
            }
        });
        gravando.get_future().wait();
        // Long enough for its first insert to meet the held tables.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        protegidas.libera();
        outra.join();
        EXPECT_TRUE(erro.isEmpty()) << qPrintable(erro);
        QSqlQuery q = dm().executa(QStringLiteral("select count(*) from baixa where bxa_codigo = ?"), {codigo});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        ++codigo;
    }
    firebird::defineEsperaBloqueio(esperaAntes);
}

// A cashier's receipt at another workstation (the settlement writer, whose
// procedures take the desk and the instalment as their row is fetched) that
// meets the tables the page holds while its connections begin their reading
// waits for that moment and is recorded once, whatever its lock wait: the
// engine refuses it at the fetch, where a lock wait of 0 gives up at once.
TEST_F(FixtureDashboard, RecebimentoDeOutraEstacaoEsperaOInicioDaLeitura)
{
    executa("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (1, 'CAIXA', 0)");
    executa("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_status) values (3, 9, current_date, 0)");
    const AcessoBanco acesso = AcessoBanco::De(dm());
    const int esperaAntes = firebird::esperaBloqueio();
    int codigo = 950;
    for (const int espera : {5, 0}) {
        SCOPED_TRACE(espera);
        titulo(codigo, 501, "2025-06-10", 89.90);
        const financeiro::Liquidacao l = RecebimentoEmDinheiro(3, codigo, QStringLiteral("1501 REF. 10/06/2025"));

        firebird::defineEsperaBloqueio(espera);
        TDm pagina(QStringLiteral("pagina"));
        pagina.ConectaBanco(acesso.database, acesso.usuario, acesso.senha);
        firebird::TabelasProtegidas protegidas(pagina.FDConexao(), TabelasDashboardGlobal());
        ASSERT_TRUE(protegidas.concedida());
        std::promise<void> recebendo;
        Desfecho d = Desfecho::feito();
        std::thread caixa([&] {
            try {
                ComConexaoPropria(acesso, [&](TDm &c) {
                    recebendo.set_value();
                    d = financeiro::GravaLiquidacao(c, l);
                });
            } catch (const ErroBanco &e) {
                d = Desfecho::erro(e.mensagem());
            }
        });
        recebendo.get_future().wait();
        // Long enough for every retry of a refused write to have run out.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        protegidas.libera();
        caixa.join();
        EXPECT_TRUE(d.ok()) << qPrintable(d.texto);
        QSqlQuery q = dm().executa(QStringLiteral("select count(*), sum(bxa_valor) from baixa where rpg_codigo = ?"),
                                   {codigo});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        EXPECT_EQ(Money::fromVariant(q.value(1)).toBr().toStdString(), "89,90");
        q = dm().executa(QStringLiteral("select count(*) from bancocaixa join baixa on baixa.bxa_codigo = "
                                        "bancocaixa.bxa_codigo where baixa.rpg_codigo = ?"),
                         {codigo});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        ++codigo;
    }
    firebird::defineEsperaBloqueio(esperaAntes);
}

// Reads of other workstations that begin and end nonstop, each a
// transaction of its own, on a few connections, until it goes: meanwhile a
// moment where no transaction ends hardly ever comes.
class LeiturasSemParar {
public:
    explicit LeiturasSemParar(const AcessoBanco &acesso)
    {
        for (int i = 0; i < 4; ++i)
            m_threads.emplace_back([this, acesso] {
                ComConexaoPropria(acesso, [this](TDm &c) {
                    ++m_conectadas;
                    while (!m_parar) c.executa(QStringLiteral("select 1 from rdb$database"));
                });
            });
        while (m_conectadas < int(m_threads.size())) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~LeiturasSemParar()
    {
        m_parar = true;
        for (std::thread &t : m_threads) t.join();
    }
    LeiturasSemParar(const LeiturasSemParar &) = delete;
    LeiturasSemParar &operator=(const LeiturasSemParar &) = delete;

private:
    std::atomic<int> m_conectadas{0};
    std::atomic<bool> m_parar{false};
    std::vector<std::thread> m_threads;
};

// A connection of the page that falls after the word to begin (here its
// attachment ended by the administrator while the page waited for a moment
// where no transaction ends; a page read whole before the end came is read
// again) fails the reading with its error: the page neither waits for it for
// good nor keeps the tables held.
TEST_F(FixtureDashboard, ConexaoDaPaginaQueCaiAoComecarNaoPrendeAsTabelas)
{
    metasERecebimentos();
    const AcessoBanco acesso = AcessoBanco::De(dm());
    TDm administrador(QStringLiteral("administrador"));
    administrador.ConectaBanco(acesso.database, acesso.usuario, acesso.senha);
    const auto anexos = [&](qint64 depoisDe) {
        QList<qint64> r;
        QSqlQuery q = administrador.executa(
            QStringLiteral("select mon$attachment_id from mon$attachments where mon$system_flag = 0 and "
                           "mon$attachment_id > ? and mon$attachment_id <> current_connection order by 1"),
            {depoisDe});
        while (q.next()) r << q.value(0).toLongLong();
        return r;
    };
    OutraEstacao outra(acesso, 900);
    outra.abre();
    std::optional<QString> erro;
    for (int tentativa = 0; tentativa < 3 && (!erro || erro->isEmpty()); ++tentativa) {
        std::optional<LeiturasSemParar> semParar(std::in_place, acesso);
        const QList<qint64> antes = anexos(0);
        const qint64 ultimo = antes.isEmpty() ? 0 : antes.back();
        erro.reset();
        std::atomic<bool> lida{false};
        std::thread carga([&] {
            try {
                CarregaDashboardGlobalParalelo(acesso, de2025(), {}, 2, std::chrono::minutes(2));
                erro = QString();
            } catch (const ErroBanco &e) {
                erro = e.mensagem();
            }
            lida = true;
        });
        // The page's own connection is the first after those; its readers follow.
        QList<qint64> novos;
        while (!lida && (novos = anexos(ultimo)).size() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        novos = anexos(ultimo);
        if (!novos.isEmpty())
            administrador.executa(QStringLiteral("delete from mon$attachments where mon$attachment_id = ?"),
                                  {novos.back()});
        semParar.reset();
        carga.join();
    }
    outra.grava();
    ASSERT_TRUE(erro.has_value());
    EXPECT_FALSE(erro->isEmpty());
    // Nothing of the page holds the tables: a desk that may not wait writes.
    const int esperaAntes = firebird::esperaBloqueio();
    firebird::defineEsperaBloqueio(0);
    outra.grava();
    firebird::defineEsperaBloqueio(esperaAntes);
    EXPECT_EQ(outra.gravadas(), 2);
}

// The tables named as the global page's are every table its statements read.
TEST(TabelasDashboard, AsDosComandosDaPaginaGlobal)
{
    FiltroDashboard f;
    f.ano = 2025;
    // A name after "from" or "join" that is no column ("extract(month from r.dia)").
    static const QRegularExpression tabela(QStringLiteral("\\b(?:from|join)\\s+([a-z_]+)\\b(?![.$])"));
    QStringList lidas;
    for (const ComandoSql &c : ComandosDashboardGlobal(f))
        for (const auto &m : tabela.globalMatch(c.sql)) {
            if (!lidas.contains(m.captured(1))) lidas << m.captured(1);
        }
    lidas.sort();
    QStringList protegidas = TabelasDashboardGlobal();
    protegidas.sort();
    EXPECT_EQ(lidas, protegidas);
}

// The average age counts each holder not excluded who has a birth date once
// and each of his dependants not excluded who has one, whatever the holder's
// own date; an excluded holder takes his dependants out with him. Checked
// companies narrow it by the holder's company.
TEST_F(FixtureDashboard, MediaIdadeDosTitularesComSeusDependentes)
{
    // Ground: holders 1980, 1976, 1990, 1985, 601 (1970) and dependants 2000
    // (of 501) and 2010 (of 503).
    membro(620, 1620, "SEM NASCIMENTO", "2000-01-01", 1, 1, 9, 8, 1, "2024-01-01", 1);
    executa("update pessoa set pes_dtnascimento = null where pes_codigo = 620");
    dependente(620, 1, "FILHA", "1995-05-05", 1);
    dependente(620, 2, "FILHO", "2005-05-05", 1);
    membro(621, 1621, "EXCLUIDO", "1940-01-01", 1, 1, 9, 8, 1, "2024-01-01", 1);
    executa("update pessoa set pes_excluido = 1 where pes_codigo = 621");
    dependente(621, 1, "DEPENDENTE DE EXCLUIDO", "1999-01-01", 1);
    membro(622, 1622, "COM DEPENDENTES FORA", "1960-01-01", 1, 1, 9, 8, 1, "2024-01-01", 1);
    dependente(622, 1, "DEPENDENTE EXCLUIDO", "2001-01-01", 1);
    executa("update dependente set dep_excluido = 1 where pes_codigo = 622 and dep_codigo = 1");
    dependente(622, 2, "SEM NASCIMENTO", "2002-01-01", 1);
    executa("update dependente set dep_dtnascimento = null where pes_codigo = 622 and dep_codigo = 2");
    membro(623, 1623, "EMPRESA DOIS", "1950-01-01", 2, 1, 7, 8, 1, "2024-01-01", 1);
    dependente(623, 1, "NETA", "2015-01-01", 1);
    // A supplier sharing a holder's code is no holder.
    executa("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_dtnascimento, emp_codigo) "
            "values (623, 2, 'FORNECEDOR', '1900-01-01', 2)");

    const struct {
        const char *empresas;
        std::vector<int> anos;
    } casos[] = {
        {"", {1980, 2000, 1976, 1990, 2010, 1985, 1970, 1995, 2005, 1960, 1950, 2015}},
        {"2", {1990, 2010, 1950, 2015}},
        {"3", {1985}},
    };
    for (const auto &c : casos) {
        FiltroDashboard f = de2025();
        f.empresas = QString::fromLatin1(c.empresas);
        int soma = 0;
        for (int ano : c.anos) soma += ano;
        const int esperada = (int(c.anos.size()) * 2026 - soma) / int(c.anos.size());
        EXPECT_EQ(CarregaDashboardGlobal(dm(), f).mediaIdade, esperada) << c.empresas;
        EXPECT_EQ(CarregaDashboardGlobalParalelo(AcessoBanco::De(dm()), f, {}, 2).mediaIdade, esperada) << c.empresas;
    }
}

TEST(FaixasIdade, LimitesDasFaixas)
{
    const std::pair<int, int> casos[] = {{-1, 0}, {0, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2},
                                         {90, 8}, {91, 9}, {100, 9}, {101, 10}, {150, 10}};
    for (const auto &[idade, faixa] : casos) EXPECT_EQ(FaixaDaIdade(idade), faixa) << idade;
}

TEST_F(FixtureDashboard, PessoasPorIdadeDeTitularesEDependentes)
{
    const int ano = QDate::currentDate().year();
    auto nascido = [&](int idade) { return QDate(ano - idade, 12, 31).toString(Qt::ISODate).toLatin1(); };
    // Ground: holders 1980, 1976, 1990, 1985 (companies 1, 1, 2, 3), 601
    // (1970) and dependants 2000 (of 501) and 2010 (of 503).
    membro(611, 1611, "DEZ", nascido(10).constData(), 1, 1, 9, 8, 1, "2024-01-01", 1);
    membro(612, 1612, "ONZE", nascido(11).constData(), 1, 1, 9, 8, 1, "2024-01-01", 1);
    membro(613, 1613, "CEM", nascido(100).constData(), 2, 1, 9, 8, 1, "2024-01-01", 1);
    membro(614, 1614, "CENTO E UM", nascido(101).constData(), 2, 1, 9, 8, 1, "2024-01-01", 1);
    membro(615, 1615, "SEM NASCIMENTO", "2000-01-01", 1, 1, 9, 8, 1, "2024-01-01", 1);
    executa("update pessoa set pes_dtnascimento = null where pes_codigo = 615");
    membro(616, 1616, "SEM EMPRESA", nascido(11).constData(), 0, 1, 9, 8, 1, "2024-01-01", 1);
    membro(617, 1617, "EXCLUIDO", nascido(11).constData(), 1, 1, 9, 8, 1, "2024-01-01", 1);
    executa("update pessoa set pes_excluido = 1 where pes_codigo = 617");
    dependente(617, 1, "DEPENDENTE DE EXCLUIDO", nascido(11).constData(), 1);
    dependente(612, 1, "DEPENDENTE EXCLUIDO", nascido(11).constData(), 1);
    executa("update dependente set dep_excluido = 1 where pes_codigo = 612");
    dependente(612, 2, "DEPENDENTE ONZE", nascido(11).constData(), 1);

    QList<int> esperado(11, 0);
    for (int faixa : {0, 1, 1, 9, 10}) ++esperado[faixa];  // 611, 612 and its dependant, 613, 614
    for (int nasc : {1980, 1976, 1990, 1985, 1970, 2000, 2010}) ++esperado[FaixaDaIdade(ano - nasc)];
    const QList<FaixaIdade> todas = CarregaFaixasIdade(dm(), {}, ano);
    ASSERT_EQ(todas.size(), 11);
    EXPECT_EQ(todas.first().descricao, QStringLiteral("De 0 a 10 anos"));
    EXPECT_EQ(todas[1].descricao, QStringLiteral("De 11 a 20 anos"));
    EXPECT_EQ(todas[9].descricao, QStringLiteral("De 91 a 100 anos"));
    EXPECT_EQ(todas.last().descricao, QStringLiteral("Acima de 100 anos"));
    for (int i = 0; i < 11; ++i) EXPECT_EQ(todas[i].qtde, esperado[i]) << todas[i].descricao.toStdString();

    // Company 2: 503 (1990) with his dependant (2010), 613 and 614.
    QList<int> daEmpresa2(11, 0);
    for (int faixa : {FaixaDaIdade(ano - 1990), FaixaDaIdade(ano - 2010), 9, 10}) ++daEmpresa2[faixa];
    const QList<FaixaIdade> empresa2 = CarregaFaixasIdade(dm(), QStringLiteral("2"), ano);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(empresa2[i].qtde, daEmpresa2[i]) << i;
}

}  // namespace
}  // namespace velkor::teste
