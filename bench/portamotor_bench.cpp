// On the shared benchmark database: 2,000 indexed look-ups by a text (a
// member's name, and a tax number whose blanks fill its parameter's buffer,
// whose last letter the program's door to the engine looks at every run),
// each run through that door (isc_dsql_execute as the executable exports it)
// and past it, straight to the client library's isc_dsql_execute2 (its own
// isc_dsql_execute calls the exported one, the door again), on the same
// statement and buffers. Prints the ratio door / client. Goal: up to 1.05 for
// both.

#include "core/database/dm.h"

#include "bancoassociados.h"
#include "relator.h"

#include <benchmark/benchmark.h>

#include <ibase.h>

#include <QCoreApplication>
#include <QSqlDriver>

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <vector>

using namespace velkor;

namespace {
constexpr int Consultas = 2000;

using Executa = ISC_STATUS(ISC_EXPORT *)(ISC_STATUS *, isc_tr_handle *, isc_stmt_handle *, unsigned short,
                                         const XSQLDA *);

// One prepared look-up of the given statement on the shared database's
// connection, its one text parameter in a buffer of the length the engine
// gives it.
struct Consulta {
    explicit Consulta(const char *sql)
    {
        TDm &dm = bench::bancoAssociados().dm;
        db = *static_cast<const isc_db_handle *>(dm.FDConexao().driver()->handle().data());
        ISC_STATUS_ARRAY st{};
        char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
        isc_tr_handle t = 0;
        isc_start_transaction(st, &t, 1, &db, short(sizeof tpb), tpb);
        tr = t;
        isc_dsql_allocate_statement(st, &db, &stmt);
        saida = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(1)));
        saida->version = SQLDA_VERSION1;
        saida->sqln = 1;
        isc_dsql_prepare(st, &tr, &stmt, 0, sql, SQL_DIALECT_V6, saida);
        saida->sqlvar[0].sqldata = reinterpret_cast<char *>(&codigo);
        saida->sqlvar[0].sqltype = SQL_LONG;
        saida->sqlvar[0].sqllen = sizeof codigo;
        entrada = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(1)));
        entrada->version = SQLDA_VERSION1;
        entrada->sqln = 1;
        isc_dsql_describe_bind(st, &stmt, SQL_DIALECT_V6, entrada);
        ok = st[1] == 0 && entrada->sqld == 1;
        buffer.assign(size_t(entrada->sqlvar[0].sqllen) + 2, '\0');
        entrada->sqlvar[0].sqldata = buffer.data();
        entrada->sqlvar[0].sqltype = SQL_VARYING;
        entrada->sqlvar[0].sqlind = nullptr;
    }
    ~Consulta()
    {
        ISC_STATUS_ARRAY st{};
        isc_dsql_free_statement(st, &stmt, DSQL_drop);
        isc_commit_transaction(st, &tr);
        std::free(entrada);
        std::free(saida);
    }
    int largura() const { return entrada->sqlvar[0].sqllen; }
    void poe(const QByteArray &texto)
    {
        const short n = short(std::min<qsizetype>(texto.size(), largura()));
        std::memcpy(buffer.data(), &n, sizeof n);
        std::memcpy(buffer.data() + 2, texto.constData(), size_t(n));
    }
    // Runs it and reads its rows; how many.
    int roda(Executa executa)
    {
        ISC_STATUS_ARRAY st{};
        if (executa(st, &tr, &stmt, SQL_DIALECT_V6, entrada)) return -1;
        int linhas = 0;
        while (isc_dsql_fetch(st, &stmt, SQL_DIALECT_V6, saida) == 0) ++linhas;
        isc_dsql_free_statement(st, &stmt, DSQL_close);
        return linhas;
    }

    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    isc_stmt_handle stmt = 0;
    XSQLDA *entrada = nullptr, *saida = nullptr;
    std::vector<char> buffer;
    ISC_LONG codigo = 0;
    bool ok = false;
};

using Executa2 = ISC_STATUS(ISC_EXPORT *)(ISC_STATUS *, isc_tr_handle *, isc_stmt_handle *, unsigned short,
                                          const XSQLDA *, const XSQLDA *);

Executa pelaPorta() { return &isc_dsql_execute; }
// What the client's isc_dsql_execute does past the door: its isc_dsql_execute2, no output.
ISC_STATUS ISC_EXPORT semPorta(ISC_STATUS *status, isc_tr_handle *tr, isc_stmt_handle *stmt, unsigned short dialeto,
                               const XSQLDA *entrada)
{
    static const auto cliente = reinterpret_cast<Executa2>(dlsym(RTLD_NEXT, "isc_dsql_execute2"));
    return cliente(status, tr, stmt, dialeto, entrada, nullptr);
}
Executa peloCliente() { return &semPorta; }

// The look-up `sql` with the text `poeTexto` puts in its buffer, run
// Consultas times per iteration.
template <typename PoeTexto>
void consultas(benchmark::State &state, Executa executa, const char *sql, PoeTexto poeTexto)
{
    Consulta c(sql);
    if (!c.ok) return state.SkipWithError("prepare");
    poeTexto(c);
    if (c.roda(executa) < 0) return state.SkipWithError("refused");
    int linhas = 0;
    for (auto _ : state)
        for (int i = 0; i < Consultas; ++i) linhas += c.roda(executa);
    state.counters["linhas"] = linhas;
}

void nomes(benchmark::State &state, Executa executa)
{
    consultas(state, executa, "select pes_codigo from pessoa where pes_nome = ?",
              [](Consulta &c) { c.poe("JOSE SILVA 1"); });
}

// A tax number padded with blanks to the buffer's length: compared as the
// number itself.
void documentos(benchmark::State &state, Executa executa)
{
    consultas(state, executa, "select pes_codigo from pessoa where pes_cpfcnpj = ?",
              [](Consulta &c) { c.poe(QByteArray("12345678909").leftJustified(c.largura(), ' ')); });
}

void BM_NomesPeloCliente(benchmark::State &s) { nomes(s, peloCliente()); }
void BM_NomesPelaPorta(benchmark::State &s) { nomes(s, pelaPorta()); }
void BM_DocumentosPeloCliente(benchmark::State &s) { documentos(s, peloCliente()); }
void BM_DocumentosPelaPorta(benchmark::State &s) { documentos(s, pelaPorta()); }
BENCHMARK(BM_NomesPeloCliente)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_NomesPelaPorta)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_DocumentosPeloCliente)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_DocumentosPelaPorta)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->UseRealTime();
}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::bancoAssociados();
    benchmark::Initialize(&argc, argv);
    velkor::bench::Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    for (const char *caso : {"Nomes", "Documentos"}) {
        const double cliente = relator.mediana(std::string("BM_") + caso + "PeloCliente");
        const double porta = relator.mediana(std::string("BM_") + caso + "PelaPorta");
        if (cliente > 0 && porta > 0)
            std::printf("%s: porta / cliente = %.3f (meta ate 1,05)\n", caso, porta / cliente);
    }
    return 0;
}
