// The Cob-Caixa title file ("TITULOS.TXT") of every member the export
// screen's "Todos" lists from the shared benchmark database (bancoassociados.h;
// of its default 100,000 members the 93,994 neither cancelled nor excluded):
// one line of 449 characters per open monthly fee. Two thirds of the year's
// fees are paid, so of 1.1 million fees the file gets 381,520 lines; the
// rate is of the lines written. The export as the screen runs it, against a
// bare loop that runs the same statements, reads their rows and writes the
// same bytes (a line for each row of a listed member). The runs of both
// sides go in random turns, so a load that comes and goes on the machine
// falls on both; prints the medians, their ratio and the export's lines per
// second. Goals: ratio up to 1.5 and at least 200,000 lines a second.
// VELKOR_BENCH_VEZES sets the runs of each side (5).

#include "bancoassociados.h"
#include "relator.h"

#include "core/base/sessao.h"
#include "partners/exportacaocobcaixa.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velkor;

namespace {
const QDate Hoje(2026, 1, 15);

struct Banco {
    TDm &dm = bench::bancoAssociados().dm;
    QList<AssociadoExportacao> lista;
    std::vector<bool> listado;  // by member code: what the bare loop writes a line for
    QTemporaryDir destino;
    qint64 linhas = 0;  // the lines of the file, as the first run of either side found them

    Banco()
    {
        DefineDm(&dm);
        lista = TodosAssociadosParaExportacao(dm);
        if (lista.isEmpty()) throw std::runtime_error("associados");
        listado.resize(size_t(lista.last().codigo) + 1);
        for (const AssociadoExportacao &a : lista) listado[size_t(a.codigo)] = true;
    }
    // False when a run found another count of lines than the first.
    bool confere(qint64 encontradas)
    {
        if (linhas == 0) linhas = encontradas;
        return encontradas == linhas;
    }
};

Banco &banco()
{
    static Banco b;
    return b;
}

int vezes()
{
    const int n = qEnvironmentVariableIntValue("VELKOR_BENCH_VEZES");
    return n > 0 ? n : 5;
}

void BM_ExportaTitulosCobCaixa(benchmark::State &state)
{
    Banco &b = banco();
    const QString arquivo = QDir(b.destino.path()).filePath(ArquivoTitulosCobCaixa);
    for (auto _ : state) {
        if (!ExportaTitulosCobCaixa(b.dm, b.lista, b.destino.path(), Hoje).ok()) state.SkipWithError("exportacao");
        if (!b.confere(QFileInfo(arquivo).size() / (LarguraTituloCobCaixa + 2))) state.SkipWithError("linhas");
    }
    state.SetItemsProcessed(state.iterations() * b.linhas);
}

// The export's statements, their rows read, and a line of the same width
// written for each row in the same blocks: what any export costs.
void BM_MesmaLeituraEGravacao(benchmark::State &state)
{
    Banco &b = banco();
    const QByteArray linha = QByteArray(LarguraTituloCobCaixa, 'X') + "\r\n";
    for (auto _ : state) {
        QFile f(QDir(b.destino.path()).filePath(QStringLiteral("LACO.TXT")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) state.SkipWithError("arquivo");
        QByteArray bloco;
        qint64 linhas = 0;
        for (const ConsultaMensalidades &c : ConsultasMensalidadesAbertas(b.lista)) {
            QSqlQuery q = b.dm.executa(c.sql, c.valores, true);
            while (q.next()) {
                const qint64 codigo = q.value(0).toLongLong();
                benchmark::DoNotOptimize(q.value(1).toDate());
                // Rows of members between the listed ones (cancelled,
                // excluded) are read by both sides and written by neither.
                if (!b.listado[size_t(codigo)]) continue;
                bloco += linha;
                ++linhas;
                if (bloco.size() >= (1 << 20)) {
                    f.write(bloco);
                    bloco.resize(0);
                }
            }
        }
        f.write(bloco);
        f.flush();
        f.close();
        if (!b.confere(linhas)) state.SkipWithError("linhas");
    }
    state.SetItemsProcessed(state.iterations() * b.linhas);
}

void registra()
{
    for (auto *bm : {benchmark::RegisterBenchmark("BM_ExportaTitulosCobCaixa", BM_ExportaTitulosCobCaixa),
                     benchmark::RegisterBenchmark("BM_MesmaLeituraEGravacao", BM_MesmaLeituraEGravacao)})
        bm->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(vezes())->UseRealTime();
}
}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<char *> args(argv, argv + argc);
    char turnos[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, turnos);  // a flag given on the command line still wins
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    registra();
    banco();  // the database and the list, before the first run
    velkor::bench::Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    const double exportacao = relator.mediana("BM_ExportaTitulos"), laco = relator.mediana("BM_MesmaLeitura");
    if (exportacao > 0 && laco > 0) {
        const qint64 linhas = banco().linhas;
        std::printf("%lld associados, medianas de %d execucoes de cada lado:\n",
                    static_cast<long long>(banco().lista.size()), vezes());
        std::printf("TITULOS.TXT (exportacao):   %.0f ms para %lld linhas (%.0f linhas/s)\n", exportacao,
                    static_cast<long long>(linhas), linhas / (exportacao / 1000.0));
        std::printf("Mesma leitura e gravacao:   %.0f ms\n", laco);
        std::printf("Razao exportacao / laco:    %.2f (meta: ate 1,5 e ao menos 200.000 linhas/s)\n",
                    exportacao / laco);
    }
    DefineDm(nullptr);
    benchmark::Shutdown();
    return 0;
}
