// The collection list of one collector's 5,000 members and "Atrasos por
// período" for all members (100,000 members, 12 monthly fees each: 1.2
// million titles), each to PDF: the report's own read, layout and file
// against its statement run alone through QtSql plus a bare QPdfWriter loop
// drawing the same texts, one line a row. Prints the ratios (goal: up to
// 1.5). VELKOR_BENCH_ASSOCIADOS sets a smaller ground for a quick run.

#include "core/base/sessao.h"
#include "core/database/colunas.h"
#include "core/database/linhas.h"
#include "core/report/fontes.h"
#include "core/report/saida.h"
#include "reports/atrasos.h"
#include "reports/cobranca.h"

#include "bancobench.h"
#include "pdfbench.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace velkor;
using namespace velkor::relatorio;

namespace {

int associados()
{
    const int n = qEnvironmentVariableIntValue("VELKOR_BENCH_ASSOCIADOS");
    return n > 0 ? n : 100000;
}

// Twenty collectors: collector 1 holds one member in twenty; half of each
// member's fees are paid.
struct Banco : bench::BancoBench {
    Banco() : bench::BancoBench(false)
    {
        Transacao t(dm);
        dm.executa(QStringLiteral("insert into empresa (emp_codigo, emp_fantasia, emp_razao) values (1, 'MATRIZ', 'MATRIZ')"));
        dm.executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'MARINGA', 'PR')"));
        dm.executa(QStringLiteral("insert into bairro (bai_codigo, bai_descricao) values (1, 'CENTRO')"));
        dm.executa(QStringLiteral("insert into plano (pla_codigo, pla_descricao, pla_valor) values (1, 'BASICO', 50)"));
        dm.executa(QStringLiteral(
            "execute block as declare i integer = 0; begin while (i <= 20) do begin "
            "insert into colaborador (col_codigo, col_nome, col_paramentro, emp_codigo) "
            "values (:i, 'COBRADOR ' || :i, '0010000000', 1); i = i + 1; end end"));
        dm.executa(QStringLiteral(
            "execute block as declare i integer = 1; declare k integer; begin "
            "while (i <= %1) do begin "
            "insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_endereco, pes_numero, "
            "pes_fone, pes_situacao, pes_excluido, cid_codigo, bai_codigo, col_codcobrador, col_codvendedor, "
            "emp_codigo, pla_codigo, pes_crtldocassoc, pes_referencia) values (:i, 1, :i, 'ASSOCIADO ' || :i, "
            "'RUA ' || mod(:i, 300), mod(:i, 1000), '4499999' || mod(:i, 10000), 1, 0, 1, 1, mod(:i, 20) + 1, 0, "
            "1, 1, 1, 'PERTO DA PRACA'); "
            "k = 1; while (k <= 12) do begin "
            "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, pes_natureza, "
            "rpg_dtvencimento, rpg_dtcobranca, rpg_valor, rpg_vlrpago) values (:i * 12 + :k, 1, 1, 1, :i, 1, "
            "dateadd(:k month to date '2025-01-10'), dateadd(:k month to date '2025-01-10'), 50, "
            "iif(:k <= 6, 50, 0)); k = k + 1; end "
            "i = i + 1; end end")
                       .arg(associados()));
        t.confirma();
        sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1");
    }
};

Banco &banco()
{
    static Banco b;
    return b;
}

QTemporaryDir &pasta()
{
    static QTemporaryDir d;
    return d;
}

FiltroCobranca filtroCobranca()
{
    FiltroCobranca f;
    f.final = QDate(2026, 12, 31);
    f.cobrador = 1;
    f.cidade = 1;
    return f;
}

FiltroAtrasos filtroAtrasos()
{
    FiltroAtrasos f;
    f.base = QDate(2026, 12, 31);
    return f;
}

// The statement alone, every row read as texts.
QList<QStringList> consultaSozinha(const ComandoSql &c)
{
    QSqlQuery q(banco().dm.FDConexao());
    q.setForwardOnly(true);
    q.prepare(c.sql);
    for (const QVariant &v : c.valores) q.addBindValue(v);
    QList<QStringList> linhas;
    // The record once: the driver reads the catalogue for each record() call.
    const int colunas = q.exec() ? q.record().count() : 0;
    if (colunas > 0)
        while (q.next()) {
            QStringList l;
            for (int k = 0; k < colunas; ++k) l << q.value(k).toString();
            linhas << l;
        }
    q.finish();
    banco().dm.FDConexao().commit();
    return linhas;
}

// The texts straight onto the PDF writer, one line a row.
void lacoDireto(const QList<QStringList> &linhas, const QString &arquivo, const QPageSize &papel, int porPagina,
                int colunas)
{
    QPdfWriter pdf(arquivo);
    pdf.setResolution(int(kResolucao));
    pdf.setPageSize(papel);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&pdf);
    p.setFont(fonteQt(Fonte{}));
    const double largura = mmParaUnidade(papel.size(QPageSize::Millimeter).width() - 20) / colunas;
    for (int i = 0; i < linhas.size(); ++i) {
        if (i > 0 && i % porPagina == 0) pdf.newPage();
        const double y = mmParaUnidade(40 + (i % porPagina) * 4.5);
        for (int k = 0; k < colunas && k < linhas[i].size(); ++k)
            p.drawText(QRectF(mmParaUnidade(10) + k * largura, y, largura, mmParaUnidade(4.5)), Qt::AlignLeft,
                       linhas[i][k]);
    }
}

void BM_CobrancaParaPdf(benchmark::State &state)
{
    banco();
    int n = 0;
    for (auto _ : state) {
        const Linhas l = ListaCobranca(banco().dm, filtroCobranca());
        const auto r = RelatorioCobranca(2, l, {QStringLiteral("MATRIZ"), QStringLiteral("COBRADOR 1"),
                                                QStringLiteral("MARINGA"), QDate(2026, 12, 31)},
                                         false, nullptr);
        salvaPdf(r->gera(), pasta().filePath(QStringLiteral("cobranca.pdf")));
        n = l.tamanho();
    }
    state.counters["linhas"] = n;
}
BENCHMARK(BM_CobrancaParaPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_CobrancaConsultaELaco(benchmark::State &state)
{
    banco();
    for (auto _ : state)
        lacoDireto(consultaSozinha(ConsultaCobranca(filtroCobranca())), pasta().filePath(QStringLiteral("c.pdf")),
                   QPageSize(QSizeF(297, 210), QPageSize::Millimeter), 34, 12);
}
BENCHMARK(BM_CobrancaConsultaELaco)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_AtrasosParaPdf(benchmark::State &state)
{
    banco();
    int n = 0;
    for (auto _ : state) {
        const Linhas l = AtrasosPorPeriodo(banco().dm, filtroAtrasos());
        const auto r = RelatorioAtrasos(ModeloAtrasos::Sintetico, l, {});
        salvaPdf(r->gera(), pasta().filePath(QStringLiteral("atrasos.pdf")));
        n = l.tamanho();
    }
    state.counters["linhas"] = n;
}
BENCHMARK(BM_AtrasosParaPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_AtrasosConsultaELaco(benchmark::State &state)
{
    banco();
    for (auto _ : state)
        lacoDireto(consultaSozinha(ConsultaAtrasos(filtroAtrasos())), pasta().filePath(QStringLiteral("a.pdf")),
                   QPageSize(QPageSize::A4), 50, 7);
}
BENCHMARK(BM_AtrasosConsultaELaco)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    return velkor::bench::RodaComparacoes(argc, argv,
                                          {{"BM_CobrancaParaPdf", "BM_CobrancaConsultaELaco", "cobranca / consulta e laco"},
                                           {"BM_AtrasosParaPdf", "BM_AtrasosConsultaELaco", "atrasos / consulta e laco"}});
}
