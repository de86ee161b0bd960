// A doctor's month on the agenda: 50 doctors with 200 bookings each in
// December, their fit-ins, cancelled bookings and blocked periods; the day
// builder run for every day of the month with the week read once (as the
// calendar clicks do), against the same two statements run alone in the same
// transaction with the same parameters and every row fetched, same run.
// Prints both and the ratio builder / statements. Goal: at most 1.5.

#include "bancobench.h"
#include "relator.h"

#include "clinic/agendasemanal.h"
#include "clinic/diaagenda.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>

#include <cstdio>

using namespace velkor;

namespace {

// The 200 are slot bookings only. The loops below add 40 fit-ins per doctor, so agmedica ends with
// 50 * 240 = 12,000 rows, of which the measured doctor owns 240.
constexpr int Medicos = 50, AgendamentosPorMedico = 200, Especialidade = 1, Outra = 2;
constexpr int Medico = 25;  // the one measured
// A Tuesday, so the Sundays fall on the 6th, 13th, 20th and 27th. Day offsets 0 to 30 from here
// stay within December, which is why the loops use 31.
const QDate Inicio(2026, 12, 1);

// The constructor writes every row in one transaction and confirms it last, so the timed code
// starts from committed data.
struct Banco : bench::BancoBench {
    Banco() : BancoBench(false)
    {
        Transacao t(dm);
        for (int e : {Especialidade, Outra})
            dm.executa(QStringLiteral("insert into especialidade (esp_codigo, esp_descricao) values (?, ?)"),
                       {e, QStringLiteral("ESPECIALIDADE %1").arg(e)});
        dm.executa(QStringLiteral("insert into procedimento (pto_codigo, pto_descricao) values (1, 'CONSULTA')"));
        // Prepared once and run again for each row. The nine values must follow the order of the
        // question marks; pes_codigo comes last, after the fixed phone and procedure.
        QSqlQuery agendamento = dm.prepara(QStringLiteral(
            "insert into agmedica (agm_codigo, agm_data, agm_hora, col_medico, esp_codigo, agm_encaixe, "
            "agm_desmarcado, agm_status, agm_pessoa, agm_fone, pto_codigo, pes_codigo, agm_obs) "
            "values (gen_id(gen_agmedica, 1), ?, ?, ?, ?, ?, ?, ?, ?, '(18) 99999-0000', 1, ?, 'RETORNO')"));
        QSqlQuery compromisso = dm.prepara(QStringLiteral(
            "insert into colaboradorcompromisso (cco_codigo, col_codigo, cco_dtinicial, cco_dtfinal, cco_hrinicial, "
            "cco_hrfinal, cco_descricao) values (gen_id(gen_colaboradorcompromisso, 1), ?, ?, ?, ?, ?, 'CONGRESSO')"));
        for (int m = 1; m <= Medicos; ++m) {
            dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_situacao) values (?, ?, 1)"),
                       {m, QStringLiteral("MEDICO %1").arg(m)});
            dm.executa(QStringLiteral("insert into colaboradorespecialidade (col_codigo, esp_codigo) values (?, ?)"),
                       {m, Especialidade});
            // Slot bookings over the working days, a tenth in another speciality and a tenth cancelled.
            for (int i = 0, n = 0; n < AgendamentosPorMedico; ++i) {
                // Each pass over i covers the 31 days once, and n counts only the rows written, so
                // skipped Sundays don't reduce the 200.
                const QDate dia = Inicio.addDays(i % 31);
                if (dia.dayOfWeek() == Qt::Sunday) continue;
                // Each pass moves half an hour later: i = 0 to 30 gives 08:00, i = 31 to 61 gives
                // 08:30. With 27 working days a pass, 200 bookings need eight passes, the last at
                // 11:30, so no doctor has two slot bookings at the same time.
                const int minutos = 8 * 60 + (i / 31) * 30;
                const QString hora = QStringLiteral("%1:%2").arg(minutos / 60, 2, 10, QLatin1Char('0'))
                                         .arg(minutos % 60, 2, 10, QLatin1Char('0'));
                // The last digit of n decides the kind: 3 goes to the other speciality, 7 is
                // cancelled with status -1, the rest take status n % 5. Odd n carries a person
                // code (n = 11 gives 511) and even n a null one.
                dm.executaPreparado(agendamento, {dia, hora, m, n % 10 == 3 ? Outra : Especialidade, 0,
                                                  n % 10 == 7 ? 1 : 0, n % 10 == 7 ? -1 : n % 5,
                                                  QStringLiteral("PACIENTE %1").arg(n), n % 2 ? QVariant(500 + n) : QVariant()});
                ++n;
            }
            // Days repeat after 31, so the 1st to the 9th get two fit-ins at the same 14:05.
            // Sundays aren't skipped here.
            for (int i = 0; i < 40; ++i)
                dm.executaPreparado(agendamento, {Inicio.addDays(i % 31), QStringLiteral("14:05"), m, Especialidade, 1,
                                                  0, 0, QStringLiteral("ENCAIXE %1").arg(i), QVariant()});
            // Three-day blocks from the 1st, 8th, 15th and 22nd, each from 12:00 to 14:00, which
            // overlaps the first hour of the afternoon shift below.
            for (int i = 0; i < 4; ++i)
                dm.executaPreparado(compromisso, {m, Inicio.addDays(i * 7), Inicio.addDays(i * 7 + 2),
                                                  QStringLiteral("12:00"), QStringLiteral("14:00")});
        }
        QString horario;
        // One line per day of the week, holding a morning and an afternoon shift.
        for (int i = 0; i < AgendaSemanal::Dias; ++i) horario += QStringLiteral("08:00|12:00|13:00|18:00\r\n");
        dm.executa(QStringLiteral("insert into colaboradoragenda (col_codigo, esp_codigo, cag_intervalo, cag_horario) "
                                  "values (?, ?, 30, ?)"),
                   {Medico, Especialidade, horario});
        t.confirma();
    }
};

// Built on the first call and shared by both benchmarks, so they read the same rows.
Banco &banco()
{
    static Banco b;
    return b;
}

void BM_ComandosSozinhos(benchmark::State &state)
{
    TDm &dm = banco().dm;
    // Counting the non-null fields makes the loop read every column, so the baseline pays for
    // fetching the values too.
    qint64 campos = 0;
    for (auto _ : state) {
        for (int d = 0; d < 31; ++d) {
            const QDate dia = Inicio.addDays(d);
            if (dia.dayOfWeek() == Qt::Sunday) continue;  // the builder reads nothing then either
            Transacao t(dm);
            QSqlQuery q = dm.executa(SqlAgendamentosDia(), {Medico, dia, Especialidade}, true);
            while (q.next())
                for (int c = 0; c < 15; ++c) campos += q.value(c).isNull() ? 0 : 1;
            q = dm.executa(SqlCompromissosDia(), {Medico, dia, dia}, true);
            while (q.next())
                for (int c = 0; c < 3; ++c) campos += q.value(c).isNull() ? 0 : 1;
            t.confirma();
        }
    }
    benchmark::DoNotOptimize(campos);
}
// Wall-clock time, so waits outside this thread's own processor time count on both sides.
BENCHMARK(BM_ComandosSozinhos)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

void BM_MontaMes(benchmark::State &state)
{
    TDm &dm = banco().dm;
    int linhas = 0;
    for (auto _ : state) {
        // Read inside the timed loop, once per month, so its cost is part of the builder's side;
        // the 31 days then share the result.
        const auto semana = LeConfiguracaoAgenda(dm, Medico, Especialidade);
        for (int d = 0; d < 31; ++d) {
            const auto r = MontaDiaAgenda(dm, {Medico, Especialidade, Inicio.addDays(d), semana});
            if (!r.desfecho.ok()) state.SkipWithError("dia");
            linhas += int(r.dia.agenda.size() + r.dia.encaixes.size());
        }
    }
    benchmark::DoNotOptimize(linhas);
}
BENCHMARK(BM_MontaMes)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Fills the database before any timing starts; otherwise the first benchmark to run would pay
    // for it.
    banco();
    velkor::bench::Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    const double base = relator.tempo("BM_ComandosSozinhos"), mes = relator.tempo("BM_MontaMes");
    // Both times are needed for the ratio, and the check also keeps the division from a zero base.
    // The goal is only printed: the exit code is 0 whatever the ratio.
    if (base > 0 && mes > 0)
        std::printf("Comandos sozinhos %.2f ms, montagem do mes %.2f ms (31 dias), razao montagem / comandos: %.2f "
                    "(meta: ate 1,5)\n",
                    base, mes, mes / base);
    benchmark::Shutdown();
    return 0;
}
