// The Cob-Caixa title file of 100,000 members with 12 open monthly fees each
// (1.2 million lines of 449 characters): the export as the screen runs it,
// against the same statements read and the same bytes written by a bare
// loop. Prints both, their ratio and the export's lines per second. Goals:
// ratio up to 1.5 and at least 200,000 lines a second.

#include "core/database/firebird.h"
#include "core/database/migracao.h"
#include "relator.h"

#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/rotinasbanco.h"
#include "partners/exportacaocobcaixa.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace velkor;

namespace {
constexpr int Associados = 100000;
constexpr int Mensalidades = 12;
constexpr qint64 TotalLinhas = qint64(Associados) * Mensalidades;
const QDate Hoje(2026, 12, 15);

// The database of 100,000 members is built once, beside the system's
// temporary files, and reused by later runs (VELKOR_BENCH_BANCO names
// another file); a run that did not finish leaves no file under that name.
QString caminhoBanco()
{
    const QString nome = qEnvironmentVariable("VELKOR_BENCH_BANCO");
    return nome.isEmpty() ? QDir(QDir::tempPath()).filePath(QStringLiteral("velkor_bench_exportacao_1.fdb")) : nome;
}

void preenche(TDm &dm)
{
    Transacao cadastros(dm);
    dm.executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, ?)"),
               {1, QStringLiteral("MARINGA"), QStringLiteral("PR")});
    dm.executa(QStringLiteral("insert into bairro (bai_codigo, bai_descricao) values (?, ?)"),
               {1, QStringLiteral("ZONA 7")});
    dm.executa(QStringLiteral("insert into plano (pla_codigo, pla_descricao, pla_taxa) values (?, ?, ?)"),
               {1, QStringLiteral("FAMILIA"), 50});
    cadastros.confirma();
    // Blocks of a thousand members, each committed: one statement's undo log
    // of 1.2 million rows would cost more than the rows.
    constexpr int Bloco = 1000;
    for (int inicio = 1; inicio <= Associados; inicio += Bloco) {
        Transacao t(dm);
        dm.executa(
            QStringLiteral(
                "execute block (de integer = ?, ate integer = ?, meses integer = ?) as "
                "declare i integer; declare m integer; begin i = de; while (i <= ate) do begin "
                "insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_cpfcnpj, pes_cep, "
                "pes_endereco, pes_fone, pes_situacao, pes_excluido, cid_codigo, bai_codigo, pla_codigo) "
                "values (:i, 1, 100000 + :i, 'ASSOCIADO ' || :i, '123.456.789-09', '87.020-025', "
                "'RUA ' || mod(:i, 300), '(44) 3222-1234', 1, 0, 1, 1, 1); "
                "m = 1; while (m <= meses) do begin "
                "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                "rpg_dtvencimento, rpg_valor) values (:i * 100 + :m, 1, 1, 1, :i, "
                "dateadd(:m - 1 month to date '2026-01-10'), 89.90); "
                "m = m + 1; end "
                "i = i + 1; end end"),
            {inicio, std::min(Associados, inicio + Bloco - 1), Mensalidades});
        t.confirma();
    }
}

struct Banco {
    TDm dm{QStringLiteral("bench")};
    QList<AssociadoExportacao> lista;
    QTemporaryDir destino;

    Banco()
    {
        const QString caminho = caminhoBanco();
        if (!QFile::exists(caminho)) {
            const QString novo = caminho + QStringLiteral(".novo");
            QFile::remove(novo);
            firebird::criaBanco(novo, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
            firebird::defineEscritaForcada(novo, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), false);
            {
                TDm construcao(QStringLiteral("construcao"));
                construcao.ConectaBanco(novo, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
                if (!AplicaScripts(construcao, ScriptsDoPrograma()).ok()) throw std::runtime_error("schema");
                preenche(construcao);
                construcao.executa(QStringLiteral("set statistics index ix_recpag_pessoa"));
                construcao.Desconecta();
            }
            if (!QFile::rename(novo, caminho)) throw std::runtime_error("banco");
        }
        dm.ConectaBanco(caminho, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        DefineDm(&dm);
        lista = TodosAssociadosParaExportacao(dm);
        if (lista.size() != Associados) throw std::runtime_error("associados");
    }
};

Banco &banco()
{
    static Banco b;
    return b;
}

void BM_ExportaTitulosCobCaixa(benchmark::State &state)
{
    Banco &b = banco();
    for (auto _ : state) {
        if (!ExportaTitulosCobCaixa(b.dm, b.lista, b.destino.path(), Hoje).ok()) state.SkipWithError("exportacao");
    }
    state.SetItemsProcessed(state.iterations() * TotalLinhas);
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
        for (qsizetype inicio = 0; inicio < b.lista.size(); inicio += AssociadosPorConsulta) {
            const qsizetype fim = std::min(b.lista.size(), inicio + AssociadosPorConsulta);
            QSqlQuery q = b.dm.executa(SqlMensalidadesAbertas(QStringLiteral("pes_codigo between ? and ?")),
                                       {b.lista[inicio].codigo, b.lista[fim - 1].codigo}, true);
            while (q.next()) {
                benchmark::DoNotOptimize(q.value(0).toLongLong());
                benchmark::DoNotOptimize(q.value(1).toDate());
                benchmark::DoNotOptimize(q.value(2).toLongLong());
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
        if (linhas != TotalLinhas) state.SkipWithError("linhas");
    }
    state.SetItemsProcessed(state.iterations() * TotalLinhas);
}

BENCHMARK(BM_ExportaTitulosCobCaixa)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_MesmaLeituraEGravacao)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    velkor::bench::Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    const double exportacao = relator.tempo("BM_ExportaTitulos"), laco = relator.tempo("BM_MesmaLeitura");
    if (exportacao > 0 && laco > 0) {
        std::printf("TITULOS.TXT (exportacao):   %.0f ms para %lld linhas (%.0f linhas/s)\n", exportacao,
                    static_cast<long long>(TotalLinhas), TotalLinhas / (exportacao / 1000.0));
        std::printf("Mesma leitura e gravacao:   %.0f ms\n", laco);
        std::printf("Razao exportacao / laco:    %.2f (meta: ate 1,5 e ao menos 200.000 linhas/s)\n",
                    exportacao / laco);
    }
    banco().dm.Desconecta();
    DefineDm(nullptr);
    benchmark::Shutdown();
    return 0;
}
