// 10,000 monthly-fee receipts of one instalment each, one transaction per
// receipt, through the settlement writer (desk check, the instalment taken
// only at its listed pending value, settlement code, settlement and
// movement, triggers included) against the bare inserts of the same
// settlement and movement rows. Prints both and the ratio writer / bare
// inserts. Goal: at most 2. The receipts spread over 100 desks a side (a
// busy day each): every movement makes the database total its desk again,
// and one desk of 10,000 movements would measure that alone.

#include "bancobench.h"
#include "relator.h"

#include "core/base/sessao.h"
#include "finance/liquidacao.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>

using namespace velkor;
using namespace velkor::financeiro;

namespace {
constexpr int Recibos = 10000;
constexpr int Caixas = 100;
// The bare inserts use desks 1..100 and titles 1..10000; the writer desks
// 101..200 and titles 10001..20000.
int caixaBase(int recibo) { return 1 + recibo % Caixas; }
int caixaEscritor(int recibo) { return 1 + Caixas + recibo % Caixas; }

struct Banco : bench::BancoBench {
    Banco() : bench::BancoBench(false)
    {
        Transacao t(dm);
        dm.executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (1, 'CAIXA', 0)"));
        dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_usuario, cta_codigo) "
                                  "values (3, 'ANA', 'ANA', 1)"));
        dm.executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato) "
                                  "values (1, 1, 'MARIA', 5010)"));
        for (int c = 1; c <= 2 * Caixas; ++c)
            dm.executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura) values (?, 3, ?)"),
                       {c, QDate::currentDate().addDays(-c)});
        QSqlQuery q = dm.prepara(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, pes_codigo, rpg_tipo, "
                                                "rpg_natureza, rpg_valor, rpg_dtvencimento) values (?, 1, 1, 1, 1, 89.90, ?)"));
        for (int i = 1; i <= 2 * Recibos; ++i) dm.executaPreparado(q, {i, QDate(2026, 1, 10)});
        t.confirma();
        DefineDm(&dm);
        sessao().InfoUsuario.Usr_Codigo = 3;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
    }
};

Banco &banco()
{
    static Banco b;
    return b;
}

void BM_InsercoesDiretas(benchmark::State &state)
{
    TDm &dm = banco().dm;
    const QDate hoje = QDate::currentDate();
    for (auto _ : state) {
        for (int i = 1; i <= Recibos; ++i) {
            Transacao t(dm);
            QSqlQuery baixa = dm.prepara(QStringLiteral(
            "insert into baixa (cai_codigo, bxa_codigo, rpg_codigo, rpg_parcela, bxa_valor, bxa_dtbaixa, bxa_dthrbaixa, "
            "bxa_microlog) values (?, gen_id(gen_baixa, 1), ?, 1, 89.90, ?, current_timestamp, '3 - ANA') "
            "returning bxa_codigo"));
            QSqlQuery movimento = dm.prepara(QStringLiteral(
            "insert into bancocaixa (bcx_caixa, bcx_codigo, cta_codigo, bxa_codigo, bcx_origem, bcx_natureza, "
            "bcx_dtemissao, bcx_dtvencimento, bcx_dtconciliacao, bcx_tipo, bcx_situacao, bcx_historico, bcx_valor, "
            "cai_codigo, bcx_microloggerou, bcx_dthrgerou) values (1, gen_id(gen_bancocaixa, 1), 1, ?, 3, 'C', ?, ?, ?, "
            "1, 3, '5010 REF. 10/01/2026 MARIA', 89.90, ?, '3 - ANA', current_timestamp)"));
            dm.executaPreparado(baixa, {caixaBase(i), i, hoje});
            baixa.next();
            dm.executaPreparado(movimento, {baixa.value(0), hoje, hoje, hoje, caixaBase(i)});
            t.confirma();
        }
    }
    state.SetItemsProcessed(state.iterations() * Recibos);
}
BENCHMARK(BM_InsercoesDiretas)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_EscritorDeBaixas(benchmark::State &state)
{
    TDm &dm = banco().dm;
    for (auto _ : state) {
        Liquidacao l;
        l.conta = 1;
        l.data = QDate::currentDate();
        l.historico = QStringLiteral("5010 REF. 10/01/2026 MARIA");
        ParcelaLiquidada p;
        p.parcela = 1;
        p.pendenteListado = *Money::fromBr(u"89,90");
        p.valor = p.pendenteListado;
        l.parcelas = {p};
        MeioLiquidacao m;
        m.valor = p.valor;
        l.meios = {m};
        for (int i = 1; i <= Recibos; ++i) {
            l.parcelas[0].codigo = Recibos + i;
            l.caixa = caixaEscritor(i);
            if (!GravaLiquidacao(dm, l).ok()) state.SkipWithError("recebimento recusado");
        }
    }
    state.SetItemsProcessed(state.iterations() * Recibos);
}
BENCHMARK(BM_EscritorDeBaixas)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    velkor::bench::Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    const double base = relator.tempo("BM_InsercoesDiretas"), escritor = relator.tempo("BM_EscritorDeBaixas");
    if (base > 0 && escritor > 0)
        std::printf("Insercoes diretas %.0f ms, escritor de baixas %.0f ms (10.000 recebimentos), "
                    "razao escritor / insercoes: %.2f (meta: ate 2)\n",
                    base, escritor, escritor / base);
    benchmark::Shutdown();
    return 0;
}
