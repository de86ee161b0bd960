// 10,000 monthly-fee receipts of one instalment each, one transaction per
// receipt, through the settlement writer (desk check, the instalment taken
// only at its listed pending value, settlement code, settlement and
// movement, triggers included) against the bare inserts of the same
// settlement and movement rows. Prints both and the ratio writer / bare
// inserts. Goal: at most 2. The receipts spread over 100 desks a side (a
// busy day each): every movement makes the database total its desk again,
// and one desk of 10,000 movements would measure that alone. On a copy of
// the shared benchmark database: open monthly fees of its active members,
// settled into 200 new desks of the head office's cashier, whose cash account
// already holds a year of movements (VELKOR_BENCH_ASSOCIADOS=<n> for a
// smaller database).

#include "copiaassociados.h"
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
// The bare inserts take the first 10,000 open fees and desks 1..100 of the
// new ones; the writer the next 10,000 and desks 101..200.
int caixaBase(int recibo) { return recibo % Caixas; }
int caixaEscritor(int recibo) { return Caixas + recibo % Caixas; }

struct Banco : bench::CopiaAssociados {
    QList<bench::ParcelaAberta> parcelas;
    int primeiroCaixa = 0;

    Banco() : CopiaAssociados(false)
    {
        parcelas = bench::parcelasEmAberto(dm, 2 * Recibos);
        primeiroCaixa = int(proximo("gen_caixa"));
        Transacao t(dm);
        for (int c = 0; c < 2 * Caixas; ++c)
            dm.executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura) values (?, 31, ?)"),
                       {primeiroCaixa + c, QDate::currentDate().addDays(-c)});
        t.confirma();
        DefineDm(&dm);
        sessao().InfoUsuario.Usr_Codigo = 31;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("CAIXA1");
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
            "bxa_microlog) values (?, gen_id(gen_baixa, 1), ?, ?, ?, ?, current_timestamp, '31 - CAIXA1') "
            "returning bxa_codigo"));
            QSqlQuery movimento = dm.prepara(QStringLiteral(
            "insert into bancocaixa (bcx_caixa, bcx_codigo, cta_codigo, bxa_codigo, bcx_origem, bcx_natureza, "
            "bcx_dtemissao, bcx_dtvencimento, bcx_dtconciliacao, bcx_tipo, bcx_situacao, bcx_historico, bcx_valor, "
            "cai_codigo, bcx_microloggerou, bcx_dthrgerou) values (1, gen_id(gen_bancocaixa, 1), 1, ?, 3, 'C', ?, ?, ?, "
            "1, 3, '5010 REF. 10/01/2026 MARIA', ?, ?, '31 - CAIXA1', current_timestamp)"));
            const bench::ParcelaAberta &p = banco().parcelas[i - 1];
            const int caixa = banco().primeiroCaixa + caixaBase(i);
            dm.executaPreparado(baixa, {caixa, p.titulo, p.parcela, p.valor, hoje});
            baixa.next();
            dm.executaPreparado(movimento, {baixa.value(0), hoje, hoje, hoje, p.valor, caixa});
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
        l.parcelas = {ParcelaLiquidada{}};
        l.meios = {MeioLiquidacao{}};
        for (int i = 1; i <= Recibos; ++i) {
            const bench::ParcelaAberta &a = banco().parcelas[Recibos + i - 1];
            ParcelaLiquidada &p = l.parcelas[0];
            p.codigo = a.titulo;
            p.parcela = a.parcela;
            p.pendenteListado = Money::fromVariant(a.valor);
            p.valor = p.pendenteListado;
            l.meios[0].valor = p.valor;
            l.caixa = banco().primeiroCaixa + caixaEscritor(i);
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
