// 12 monthly fees for each of 10,000 members through one run of the automatic
// booklet (each member committed on his own, with his row locked, his open
// fees counted, the cost-centre rows, due-date move, task and event), against
// a raw insert of the same title and cost-centre rows with prepared
// statements in one transaction. Prints both and their ratio. On a copy of
// the shared benchmark database: its first 10,000 active members (all of
// them on a smaller one, VELKOR_BENCH_ASSOCIADOS=<n>) get their fees of 2026
// after their twelve of 2025, among its 1.2 million titles.

#include "copiaassociados.h"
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
constexpr int MaximoMembros = 10000;
constexpr int Parcelas = 12;
constexpr int CentroCusto = 4;
constexpr int ContaMensalidade = 3;

struct Membro {
    qint64 codigo = 0;
    QVariant empresa, cobrador, valor;
};

struct Banco : bench::CopiaAssociados {
    QList<Membro> membros;
    qint64 primeiraSerie = 0;

    Banco() : CopiaAssociados(false)
    {
        DefineDm(&dm);
        auto &s = sessao();
        s.InfoUsuario.Usr_Codigo = 1;
        s.InfoUsuario.Usr_Nome = QStringLiteral("BENCH");
        s.InfoUsuario.Usr_EmpCodigo = 1;
        s.InfoCfg.Cfg_PclRecebimento = ContaMensalidade;
        s.InfoCfg.Cfg_QtdePclAut = 1000;
        QSqlQuery q = dm.executa(QStringLiteral("select first ? p.pes_codigo, p.emp_codigo, p.col_codcobrador, "
                                                "l.pla_valor from pessoa p join plano l on l.pla_codigo = p.pla_codigo "
                                                "where p.pes_natureza = 1 and p.pes_situacao = 1 and p.pes_excluido = 0 "
                                                "order by p.pes_codigo"),
                                 {MaximoMembros});
        while (q.next()) membros.append({q.value(0).toLongLong(), q.value(1), q.value(2), q.value(3)});
        q.finish();
        primeiraSerie = proximo("gen_recpag");
        // The booklet's settings the shared database leaves blank: its size,
        // the companies' cost centre and the collectors' tasks.
        Transacao t(dm);
        dm.executa(QStringLiteral("update empresa set ctc_codigo = ?"), {CentroCusto});
        dm.executa(QStringLiteral("update colaborador set col_geratarefa = 1 where col_codigo <= 10"));
        QSqlQuery tamanho = dm.prepara(QStringLiteral("update pessoa set pes_qtdepcl = ? where pes_natureza = 1 "
                                                      "and pes_codigo = ?"));
        for (const Membro &m : membros) dm.executaPreparado(tamanho, {Parcelas, m.codigo});
        t.confirma();
    }

    int quantidade() const { return int(membros.size()); }

    int geradas()
    {
        QSqlQuery q = dm.executa(QStringLiteral("select count(*) from recpag where rpg_codigo >= ?"), {primeiraSerie});
        return q.next() ? q.value(0).toInt() : 0;
    }

    void limpa()
    {
        Transacao t(dm);
        dm.executa(QStringLiteral("delete from rpgctcusto where rpg_codigo >= ?"), {primeiraSerie});
        dm.executa(QStringLiteral("delete from recpag where rpg_codigo >= ?"), {primeiraSerie});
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
    for (const Membro &m : b.membros) membros << m.codigo;
    for (auto _ : state) {
        bool falhou = false;
        for (const Desfecho &d : ParcelamentoAutomatico(b.dm, membros)) falhou = falhou || !d.ok();
        state.PauseTiming();
        const bool pulados = b.geradas() != b.quantidade() * Parcelas;
        b.limpa();
        state.ResumeTiming();
        // Skipped only once the timing runs again: a skipped run may not pause it.
        if (falhou || pulados) {
            state.SkipWithError(falhou ? "geração" : "membros pulados");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * b.quantidade() * Parcelas);
}

void BM_InsercaoCruaDasMesmasLinhas(benchmark::State &state)
{
    Banco &b = banco();
    for (auto _ : state) {
        Transacao t(b.dm);
        QSqlQuery q = b.dm.prepara(QStringLiteral(
            "insert into recpag (rpg_origem, emp_codigo, rpg_codigo, rpg_parcela, plc_codigo, rpg_dtemissao, "
            "rpg_dtvencimento, rpg_dtcobranca, rpg_tipo, rpg_natureza, rpg_valor, rpg_pcldesc, col_codcobrador, "
            "rpg_barras, pes_codigo, rpg_microloggerou, rpg_dthrgerou) values (30, ?, ?, ?, ?, current_date, ?, ?, "
            "1, 1, ?, ?, ?, ?, ?, '1 - BENCH', current_timestamp)"));
        QSqlQuery r = b.dm.prepara(QStringLiteral(
            "insert into rpgctcusto (ctc_codigo, rpg_codigo, rpg_parcela, rpc_valor) values (?, ?, ?, ?)"));
        const QDate base(2025, 12, 10);
        for (int m = 0; m < b.quantidade(); ++m) {
            const Membro &membro = b.membros[m];
            const qint64 serie = b.primeiraSerie + m;
            for (int i = 1; i <= Parcelas; ++i) {
                b.dm.executaPreparado(q, {membro.empresa, serie, i, ContaMensalidade, base.addMonths(i),
                                          base.addMonths(i), membro.valor,
                                          QStringLiteral("%1/12").arg(i, 2, 10, QLatin1Char('0')), membro.cobrador,
                                          *CodigoBarrasTitulo(serie, i), membro.codigo});
                b.dm.executaPreparado(r, {CentroCusto, serie, i, membro.valor});
            }
        }
        t.confirma();
        state.PauseTiming();
        b.limpa();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * b.quantidade() * Parcelas);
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
        std::printf("Carne automatico: %.0f ms para %d membros x %d parcelas\n", geracao, banco().quantidade(), Parcelas);
        std::printf("Insercao crua:    %.0f ms\n", crua);
        std::printf("Razao geracao / insercao crua: %.2f (meta: ate 2)\n", geracao / crua);
    }
    banco().dm.Desconecta();
    DefineDm(nullptr);
    benchmark::Shutdown();
    return 0;
}
