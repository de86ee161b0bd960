// A name search of the member list over 100,000 members: the search as the
// list runs it (the condition built from the typed text, the rows read into
// the grid's model and sorted) against the same statement run alone through
// QtSql and read row by row. Prints both times and the ratio list / bare
// statement. Goals: ratio up to 1.5 and the rows on screen under 100 ms.

#include "core/base/sessao.h"
#include "core/forms/pesquisa.h"
#include "members/frmassociado.h"
#include "members/pesquisaassociado.h"

#include "bancobench.h"
#include "relator.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>

#include <cstdio>

using namespace velkor;

namespace {
constexpr int Associados = 100000;
const QString Busca = QStringLiteral("SOUZA 7");  // about one member in a hundred

struct Banco : bench::BancoBench {
    Banco()
    {
        Transacao t(dm);
        dm.executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'MARINGA', 'PR')"));
        dm.executa(QStringLiteral("insert into bairro (bai_codigo, bai_descricao) values (1, 'CENTRO')"));
        dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome) values (1, 'COBRADOR')"));
        dm.executa(QStringLiteral(
            "execute block as declare i integer = 1; begin "
            "while (i <= %1) do begin "
            "insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_endereco, pes_numero, "
            "pes_cpfcnpj, pes_fone, pes_situacao, pes_excluido, cid_codigo, bai_codigo, col_codcobrador, "
            "col_codvendedor, pes_dtcadastro) values (:i, 1, :i, "
            "decode(mod(:i, 5), 0, 'MARIA ', 1, 'JOSE ', 2, 'ANA ', 3, 'PAULO ', 'LUCIA ') || "
            "decode(mod(:i / 5, 4), 0, 'SILVA ', 1, 'SOUZA ', 2, 'LIMA ', 'COSTA ') || :i, "
            "'RUA ' || mod(:i, 300), mod(:i, 1000), lpad(:i, 11, '0'), '4499999' || mod(:i, 10000), 1, 0, 1, 1, "
            "1, 1, current_date); "
            "i = i + 1; end end")
                       .arg(Associados));
        t.confirma();
    }
};

Banco &banco()
{
    static Banco b;
    return b;
}

void BM_ListaDeAssociados(benchmark::State &state)
{
    banco();
    sessao().InfoCfg.Cfg_TrazerTodosAssoc = 0;
    TFrmAssociado lista(nullptr);
    lista.CbFiltro->setCurrentIndex(0);
    int linhas = 0;
    for (auto _ : state) {
        lista.EdConteudo->setText(Busca);
        lista.Pesquisa();
        linhas = lista.linhas();
    }
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_ListaDeAssociados)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// The list's statement for the search, run through QtSql alone.
QSqlQuery consultaSozinha(benchmark::State &state)
{
    const FiltroSql f = CondicaoTitular(QStringLiteral("pessoa.pes_nome"), Contenha, Busca);
    QSqlQuery q(banco().dm.FDConexao());
    q.setForwardOnly(true);
    q.prepare(SqlListaAssociados + f.condicao);
    for (const QVariant &v : f.valores) q.addBindValue(v);
    if (!q.exec()) state.SkipWithError("select");
    return q;
}

void BM_MesmaConsultaSozinha(benchmark::State &state)
{
    TDm &dm = banco().dm;
    int linhas = 0;
    for (auto _ : state) {
        QSqlQuery q = consultaSozinha(state);
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList l;
            for (int c = 0; c < 30; ++c) l << q.value(c);
            rows << l;
        }
        linhas = int(rows.size());
        dm.FDConexao().commit();
    }
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_MesmaConsultaSozinha)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// The first screenful (40 rows) of the same statement.
void BM_PrimeirasLinhas(benchmark::State &state)
{
    TDm &dm = banco().dm;
    for (auto _ : state) {
        QSqlQuery q = consultaSozinha(state);
        for (int i = 0; i < 40 && q.next(); ++i) benchmark::DoNotOptimize(q.value(5));
        q.finish();
        dm.FDConexao().commit();
    }
}
BENCHMARK(BM_PrimeirasLinhas)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    velkor::bench::Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    const double lista = relator.tempo("BM_ListaDeAssociados"), sozinha = relator.tempo("BM_MesmaConsultaSozinha");
    const double primeiras = relator.tempo("BM_PrimeirasLinhas");
    if (lista > 0 && sozinha > 0)
        std::printf("Lista %.1f ms, consulta sozinha %.1f ms, razao lista / consulta: %.2f (meta: ate 1,5); "
                    "primeiras 40 linhas %.1f ms (meta: abaixo de 100 ms)\n",
                    lista, sozinha, lista / sozinha, primeiras);
    benchmark::Shutdown();
    return 0;
}
