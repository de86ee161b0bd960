// The collection dashboard's global page for 2025 on the shared benchmark
// database (a year of fees, settlements in daily desks, goals, a few fees
// paid in two parts): all its loaders together on one connection against
// their statements alone (the two taking turns), each run with its rows
// read; the loaders on several connections at once, and the screen's
// "Gerar" until the page is drawn (read off the window that way), and each
// statement alone. Prints the times and the ratios. Goal: up to 1.3, and
// under 2 s. Besides, the receipts of the year (every settlement of a
// monthly fee on its own day and desk) against the statement the page read
// before, which took each title's whole paid amount at its last settlement
// (goal: up to 1.1). And the page's statements against those it ran before
// each settlement counted in its own month (goal: not above them; the
// label of the earlier ones gives the same ratio within their turns). Before
// timing, the receipts and the monthly payments are checked to the cent
// against every settlement of the year read with its title.

#include "core/base/sessao.h"
#include "core/database/colunas.h"
#include "reports/conexaopropria.h"
#include "reports/dashboardcobranca.h"
#include "reports/telas/frmdashboardcobranca.h"

#include "bancoassociados.h"
#include "pdfbench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

#include <array>

using namespace velkor;

namespace {

FiltroDashboard ano2025()
{
    FiltroDashboard f;
    f.ano = 2025;
    f.ranking = 5;
    return f;
}

void Le(TDm &dm, const ComandoSql &c)
{
    QSqlQuery q = dm.executa(c.sql, c.valores, true);
    const int colunas = q.record().count();
    while (q.next())
        for (int i = 0; i < colunas; ++i) benchmark::DoNotOptimize(q.value(i));
}

void Carregadores(TDm &dm) { benchmark::DoNotOptimize(CarregaDashboardGlobal(dm, ano2025()).recebidoAno); }
void Consultas(TDm &dm)
{
    for (const ComandoSql &c : ComandosDashboardGlobal(ano2025())) Le(dm, c);
}

// The loaders and their statements alone take turns in both benchmarks, the
// other side untimed: a change in the machine's load between the two
// benchmarks weighs on both alike. One read before timing warms the pages.
// With `razao`, the run's label gives the other side's time over the
// measured one's in these same turns (a load that comes and goes between
// the two benchmarks does not tilt it).
template <void (*Medido)(TDm &), void (*Outro)(TDm &)>
void EmRevezamento(benchmark::State &state, const char *razao = nullptr)
{
    TDm &dm = bench::bancoAssociados().dm;
    Medido(dm);
    qint64 medido = 0, outro = 0;
    QElapsedTimer relogio;
    for (auto _ : state) {
        state.PauseTiming();
        relogio.start();
        Outro(dm);
        outro += relogio.nsecsElapsed();
        state.ResumeTiming();
        relogio.start();
        Medido(dm);
        medido += relogio.nsecsElapsed();
    }
    if (razao && medido > 0)
        state.SetLabel(QStringLiteral("%1: %2").arg(QLatin1String(razao)).arg(double(outro) / double(medido), 0, 'f', 2)
                           .toStdString());
}

void BM_CarregadoresDoGlobal(benchmark::State &state) { EmRevezamento<Carregadores, Consultas>(state); }
BENCHMARK(BM_CarregadoresDoGlobal)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The monthly payment series of 2025, "MM/YYYY=value" of each month of the
// four series in turn.
QStringList Valores(const PagamentosMes &p)
{
    QStringList r;
    for (const Serie *s : {&p.pgMes, &p.pgAtraso, &p.pgAdiantado, &p.pgPendente})
        for (const LinhaSerie &l : *s) r << l.label + u'=' + l.valor.toSql();
    return r;
}

// The same read settlement by settlement: every settlement of 2025 of a
// member's fee with its title, in its own month, "Pago mês" when in the
// month the fee was due and the fee has nothing open nor discounted, "Pago
// em atraso" in a later month without discount, "Pago adiantado" in an
// earlier month with nothing open; the open rest of each fee due in 2025
// (this database has no title paid without a settlement row).
PagamentosMes PagamentosBaixaABaixa(TDm &dm)
{
    std::array<std::array<Money, 12>, 4> s{};
    const QString membros = QStringLiteral(
        "from recpag join pessoa on pessoa.pes_codigo = recpag.pes_codigo and pessoa.pes_natureza = 1 "
        "join colaborador on colaborador.col_codigo = pessoa.col_codcobrador ");
    QSqlQuery q = dm.executa(QStringLiteral("select recpag.rpg_dtvencimento, baixa.bxa_dtbaixa, "
                                            "iif(recpag.rpg_tipo = 3 or recpag.rpg_vlrpendente = 0, 1, 0), "
                                            "iif(recpag.rpg_desconto = 0, 1, 0), baixa.bxa_total ") +
                                 membros +
                                 QStringLiteral("join baixa on baixa.rpg_codigo = recpag.rpg_codigo "
                                                "and baixa.rpg_parcela = recpag.rpg_parcela "
                                                "where baixa.bxa_dtbaixa between ? and ? and recpag.rpg_tipo in (1, 3) "
                                                "and recpag.pes_natureza = 1 and pessoa.pes_codigo > 0"),
                             {QDate(2025, 1, 1), QDate(2025, 12, 31)}, true);
    while (q.next()) {
        const QDate vencimento = q.value(0).toDate(), dia = q.value(1).toDate();
        const bool quitado = q.value(2).toInt() == 1, semDesconto = q.value(3).toInt() == 1;
        const Money pago = Money::fromVariant(q.value(4));
        const int meses = (dia.year() - vencimento.year()) * 12 + dia.month() - vencimento.month();
        const size_t mes = size_t(dia.month() - 1);
        if (meses == 0 && quitado && semDesconto) s[0][mes] += pago;
        if (meses > 0 && semDesconto) s[1][mes] += pago;
        if (meses < 0 && quitado) s[2][mes] += pago;
    }
    q = dm.executa(QStringLiteral("select recpag.rpg_dtvencimento, recpag.rpg_vlrpendente ") + membros +
                       QStringLiteral("where recpag.rpg_dtvencimento between ? and ? and recpag.rpg_tipo = 1 "
                                      "and recpag.rpg_vlrpendente > 0 and pessoa.pes_codigo > 0"),
                   {QDate(2025, 1, 1), QDate(2025, 12, 31)}, true);
    while (q.next()) s[3][size_t(q.value(0).toDate().month() - 1)] += Money::fromVariant(q.value(1));
    PagamentosMes p;
    Serie *series[] = {&p.pgMes, &p.pgAtraso, &p.pgAdiantado, &p.pgPendente};
    for (size_t i = 0; i < 4; ++i)
        for (size_t m = 0; m < 12; ++m)
            series[i]->append({QStringLiteral("%1/2025").arg(m + 1, 2, 10, QLatin1Char('0')), s[i][m], {}});
    return p;
}

// The first month of `pagina` that differs from `esperado` ("series
// MM/YYYY=value (esperado value)"); empty when none does.
QString Diferenca(const QStringList &pagina, const QStringList &esperado)
{
    static const char *const series[] = {"pago mes", "pago em atraso", "pago adiantado", "pendente"};
    for (qsizetype i = 0; i < pagina.size() && i < esperado.size(); ++i)
        if (pagina[i] != esperado[i])
            return QStringLiteral("%1 %2 (esperado %3)")
                .arg(QLatin1String(series[i / 12]), pagina[i], esperado[i].section(u'=', 1));
    return pagina.size() == esperado.size() ? QString() : QStringLiteral("series de tamanhos diferentes");
}

void BM_ConsultasDoGlobal(benchmark::State &state)
{
    TDm &dm = bench::bancoAssociados().dm;
    const QStringList esperado = Valores(PagamentosBaixaABaixa(dm));
    QString diferenca = Diferenca(Valores(CarregaDashboardGlobal(dm, ano2025()).pagamentos), esperado);
    if (diferenca.isEmpty())
        diferenca = Diferenca(Valores(CarregaDashboardGlobalParalelo(AcessoBanco::De(dm), ano2025()).pagamentos),
                              esperado);
    if (!diferenca.isEmpty()) {
        state.SkipWithError(qPrintable(QStringLiteral("os pagamentos do mes diferem dos lidos baixa a baixa: ") +
                                       diferenca));
        return;
    }
    EmRevezamento<Consultas, Carregadores>(state);
}
BENCHMARK(BM_ConsultasDoGlobal)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The receipts of 2025 by collaborator and month as the page read them
// before each settlement counted on its own day and desk.
ComandoSql RecebidoAnterior()
{
    return {QStringLiteral("select colaborador.col_codigo, extract(month from r.dia), sum(r.valor) from "
                           "(select recpag.cai_codigo, recpag.rpg_dtbaixa dia, sum(recpag.rpg_vlrpago) valor from recpag "
                           "where recpag.rpg_tipo = 1 and recpag.rpg_natureza = 1 and recpag.rpg_dtbaixa between ? and ? "
                           "group by 1, 2) r "
                           "join caixa on caixa.cai_codigo = r.cai_codigo "
                           "join colaborador on colaborador.col_codigo = caixa.col_codigo where 1 = 1 group by 1, 2"),
            {QDate(2025, 1, 1), QDate(2025, 12, 31)}};
}

// The receipts of 2025 read settlement by settlement: each settlement of a
// monthly fee in its own desk's collaborator and month.
ComandoSql RecebidoBaixaABaixa()
{
    return {QStringLiteral("select colaborador.col_codigo, extract(month from baixa.bxa_dtbaixa), sum(baixa.bxa_total) "
                           "from baixa join recpag on recpag.rpg_codigo = baixa.rpg_codigo "
                           "and recpag.rpg_parcela = baixa.rpg_parcela "
                           "join caixa on caixa.cai_codigo = baixa.cai_codigo "
                           "join colaborador on colaborador.col_codigo = caixa.col_codigo "
                           "where baixa.bxa_dtbaixa between ? and ? and recpag.rpg_natureza = 1 "
                           "and recpag.rpg_tipo in (1, 3) group by 1, 2"),
            {QDate(2025, 1, 1), QDate(2025, 12, 31)}};
}

// "collaborator/month=value" of every row, in order.
QStringList Recebido(TDm &dm, const ComandoSql &c)
{
    QSqlQuery q = dm.executa(c.sql + QStringLiteral(" order by 1, 2"), c.valores, true);
    QStringList r;
    while (q.next())
        r << q.value(0).toString() + u'/' + q.value(1).toString() + u'=' + Money::fromVariant(q.value(2)).toSql();
    return r;
}

// The page's statements before each settlement counted on its own: the
// receipts above and the payment series of each title's whole paid amount
// at its last settlement; the others as they stand.
QList<ComandoSql> ConsultasAnteriores()
{
    const QList<ComandoSql> atuais = ComandosDashboardGlobal(ano2025());
    const ComandoSql pagamentos{
        QStringLiteral("select recpag.rpg_dtvencimento, recpag.rpg_dtbaixa, "
                       "sum(case when coalesce(recpag.rpg_vlrpendente,0) = 0 and coalesce(recpag.rpg_desconto,0) = 0 "
                       "then recpag.rpg_vlrpago end), "
                       "sum(case when coalesce(recpag.rpg_desconto,0) = 0 then recpag.rpg_vlrpago end), "
                       "sum(case when coalesce(recpag.rpg_vlrpago,0) > 0 and coalesce(recpag.rpg_vlrpendente,0) = 0 "
                       "then recpag.rpg_vlrpago end), "
                       "sum(case when coalesce(recpag.rpg_vlrpendente,0) > 0 then recpag.rpg_vlrpendente end) "
                       "from pessoa join recpag on recpag.pes_codigo = pessoa.pes_codigo "
                       "join colaborador on colaborador.col_codigo = pessoa.col_codcobrador "
                       "where pessoa.pes_natureza + 0 = 1 and pessoa.pes_codigo + 0 > 0 "
                       "and recpag.rpg_tipo = 1 and (recpag.rpg_dtvencimento + 0 between ? and ? "
                       "or recpag.rpg_dtbaixa + 0 between ? and ?) group by 1, 2"),
        {QDate(2025, 1, 1), QDate(2025, 12, 31), QDate(2025, 1, 1), QDate(2025, 12, 31)}};
    return {atuais.first(), RecebidoAnterior(), atuais.at(2), pagamentos, atuais.last()};
}
void Anteriores(TDm &dm)
{
    for (const ComandoSql &c : ConsultasAnteriores()) Le(dm, c);
}

void BM_ConsultasAnteriores(benchmark::State &state)
{
    EmRevezamento<Anteriores, Consultas>(state, "consultas do dashboard / anteriores, nas mesmas voltas");
}
BENCHMARK(BM_ConsultasAnteriores)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void RecebidoNovo(TDm &dm) { Le(dm, ComandoRecebidoGlobal(ano2025())); }
void RecebidoVelho(TDm &dm) { Le(dm, RecebidoAnterior()); }

void BM_RecebidoDoAno(benchmark::State &state)
{
    TDm &dm = bench::bancoAssociados().dm;
    if (Recebido(dm, ComandoRecebidoGlobal(ano2025())) != Recebido(dm, RecebidoBaixaABaixa())) {
        state.SkipWithError("os recebimentos diferem dos lidos baixa a baixa");
        return;
    }
    EmRevezamento<RecebidoNovo, RecebidoVelho>(state);
}
BENCHMARK(BM_RecebidoDoAno)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_RecebidoAnterior(benchmark::State &state) { EmRevezamento<RecebidoVelho, RecebidoNovo>(state); }
BENCHMARK(BM_RecebidoAnterior)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The same on several connections at once, as the screen reads it.
void BM_CarregadoresParalelos(benchmark::State &state)
{
    const AcessoBanco acesso = AcessoBanco::De(bench::bancoAssociados().dm);
    for (auto _ : state) {
        const DadosDashboard d = CarregaDashboardGlobalParalelo(acesso, ano2025());
        benchmark::DoNotOptimize(d.recebidoAno);
    }
}
BENCHMARK(BM_CarregadoresParalelos)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Each statement alone, in the page's order: where the time goes.
void BM_ConsultaDoGlobal(benchmark::State &state)
{
    TDm &dm = bench::bancoAssociados().dm;
    const ComandoSql c = ComandosDashboardGlobal(ano2025()).at(state.range(0));
    for (auto _ : state) Le(dm, c);
}
BENCHMARK(BM_ConsultaDoGlobal)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_TelaGlobalAteDesenhar(benchmark::State &state)
{
    bench::bancoAssociados();
    sessao().InfoUsuario.Usr_Codigo = 1;
    sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2,3");
    TFrmDashBoardCobranca tela(nullptr);
    tela.cbAnoEmpresa->setCurrentText(QStringLiteral("2025"));
    for (auto _ : state) {
        tela.btGerarEmpresaClick();
        while (tela.carregando()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
BENCHMARK(BM_TelaGlobalAteDesenhar)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    return bench::RodaComparacoes<QApplication>(
        argc, argv,
        {{"BM_CarregadoresDoGlobal", "BM_ConsultasDoGlobal", "carregadores do dashboard / consultas", "1,3"},
         {"BM_CarregadoresParalelos", "BM_ConsultasDoGlobal", "carregadores em paralelo / consultas", "1,3"},
         {"BM_TelaGlobalAteDesenhar", "BM_ConsultasDoGlobal", "tela do dashboard ate desenhar / consultas", "1,3"},
         {"BM_RecebidoDoAno", "BM_RecebidoAnterior", "recebido do ano / consulta anterior", "1,1"},
         {"BM_ConsultasDoGlobal", "BM_ConsultasAnteriores", "consultas do dashboard / consultas anteriores", "1,0"}});
}
