// 12 monthly fees for each of 10,000 members through one run of the automatic
// booklet (each member committed on his own, with his row locked, his open
// fees counted, the cost-centre rows, due-date move, task and event), against
// a raw insert of the same title and cost-centre rows with prepared
// statements in one transaction. Prints both and their ratio.

#include "bancobench.h"
#include "relator.h"

#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "members/parcelas.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>

#include <cstdio>

using namespace velkor;

namespace {
constexpr int Membros = 10000;
constexpr int Parcelas = 12;

struct Banco : bench::BancoBench {
    Banco() : BancoBench(false)
    {
        DefineDm(&dm);
        auto &s = sessao();
        s.InfoUsuario.Usr_Codigo = 1;
        s.InfoUsuario.Usr_Nome = QStringLiteral("BENCH");
        s.InfoUsuario.Usr_EmpCodigo = 1;
        s.InfoCfg.Cfg_PclRecebimento = 11;
        s.InfoCfg.Cfg_QtdePclAut = 1000;
        Transacao t(dm);
        dm.executa(QStringLiteral("insert into centrocusto (ctc_codigo, ctc_descricao) values (7, 'SEDE')"));
        dm.executa(QStringLiteral("insert into empresa (emp_codigo, emp_fantasia, ctc_codigo) values (1, 'M', 7)"));
        dm.executa(QStringLiteral("insert into plano (pla_codigo, pla_descricao, pla_valor) values (1, 'P', 89.90)"));
        dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_geratarefa) values (20, 'C', 1)"));
        QSqlQuery p = dm.prepara(QStringLiteral(
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome, emp_codigo, pla_codigo, col_codcobrador, "
            "pes_qtdepcl) values (?, 1, 'MEMBRO', 1, 1, 20, 12)"));
        QSqlQuery r = dm.prepara(QStringLiteral(
            "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
            "rpg_valor) values (?, 1, 1, 1, ?, ?, 89.90)"));
        for (int m = 1; m <= Membros; ++m) {
            dm.executaPreparado(p, {m});
            dm.executaPreparado(r, {5000000 + m, m, QDate(2025, 12, 10)});
        }
        t.confirma();
    }

    void limpa()
    {
        Transacao t(dm);
        dm.executa(QStringLiteral("delete from rpgctcusto"));
        dm.executa(QStringLiteral("delete from recpag where rpg_codigo < 5000000"));
        dm.executa(QStringLiteral("delete from tarefa"));
        dm.executa(QStringLiteral("delete from pessoaevento"));
        t.confirma();
    }
};

Banco &banco()
{
    static Banco b;
    return b;
}

void BM_CarneAutomaticoDezMilMembros(benchmark::State &state)
{
    Banco &b = banco();
    QList<qint64> membros;
    for (int m = 1; m <= Membros; ++m) membros << m;
    for (auto _ : state) {
        for (const Desfecho &d : ParcelamentoAutomatico(b.dm, membros))
            if (!d.ok()) state.SkipWithError("geração");
        state.PauseTiming();
        b.limpa();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Membros * Parcelas);
}

void BM_InsercaoCruaDasMesmasLinhas(benchmark::State &state)
{
    Banco &b = banco();
    for (auto _ : state) {
        Transacao t(b.dm);
        QSqlQuery q = b.dm.prepara(QStringLiteral(
            "insert into recpag (rpg_origem, emp_codigo, rpg_codigo, rpg_parcela, plc_codigo, rpg_dtemissao, "
            "rpg_dtvencimento, rpg_dtcobranca, rpg_tipo, rpg_natureza, rpg_valor, rpg_pcldesc, col_codcobrador, "
            "rpg_barras, pes_codigo, rpg_microloggerou, rpg_dthrgerou) values (30, 1, ?, ?, 11, current_date, ?, ?, "
            "1, 1, 89.90, ?, 20, ?, ?, '1 - BENCH', current_timestamp)"));
        QSqlQuery r = b.dm.prepara(QStringLiteral(
            "insert into rpgctcusto (ctc_codigo, rpg_codigo, rpg_parcela, rpc_valor) values (7, ?, ?, 89.90)"));
        const QDate base(2025, 12, 10);
        for (int m = 1; m <= Membros; ++m)
            for (int i = 1; i <= Parcelas; ++i) {
                b.dm.executaPreparado(q, {m, i, base.addMonths(i), base.addMonths(i),
                                          QStringLiteral("%1/12").arg(i, 2, 10, QLatin1Char('0')),
                                          *CodigoBarrasTitulo(m, i), m});
                b.dm.executaPreparado(r, {m, i});
            }
        t.confirma();
        state.PauseTiming();
        b.limpa();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Membros * Parcelas);
}

BENCHMARK(BM_CarneAutomaticoDezMilMembros)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_InsercaoCruaDasMesmasLinhas)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    velkor::bench::Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    const double geracao = relator.tempo("BM_CarneAutomatico"), crua = relator.tempo("BM_InsercaoCrua");
    if (geracao > 0 && crua > 0) {
        std::printf("Carne automatico: %.0f ms para %d membros x %d parcelas\n", geracao, Membros, Parcelas);
        std::printf("Insercao crua:    %.0f ms\n", crua);
        std::printf("Razao geracao / insercao crua: %.2f (meta: ate 2)\n", geracao / crua);
    }
    banco().dm.Desconecta();
    DefineDm(nullptr);
    benchmark::Shutdown();
    return 0;
}
