// The global closing of a year of desks (20 staff members, 55 movements a
// desk a day: about 400,000 movements; VELKOR_BENCH_DIAS sets fewer days)
// read, laid out and written to PDF, against its three statements alone plus
// a bare QPdfWriter loop drawing the same texts line after line.
// Prints both and the ratio report / bare. Goal: at most 1.5.

#include "bancobench.h"
#include "pdfbench.h"

#include "core/report/fontes.h"
#include "core/report/mascara.h"
#include "core/report/saida.h"
#include "reports/fechamentoglobal.h"

#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPdfWriter>

using namespace velkor;

namespace {

const int Dias = qEnvironmentVariableIsSet("VELKOR_BENCH_DIAS") ? qEnvironmentVariableIntValue("VELKOR_BENCH_DIAS") : 365;
const QDate Inicio(2025, 1, 1);

struct Banco : bench::BancoBench {
    Banco() : BancoBench(false)
    {
        Transacao t(dm);
        // Two bank accounts in the closing, one cash account per staff member,
        // four revenue accounts and one expense account.
        dm.executa(QStringLiteral(
            "execute block (inicio date = ?, dias integer = ?) as "
            "declare d integer = 0; declare c integer; declare k integer; declare caixa integer; "
            "declare titulo integer = 0; declare mov integer = 0; declare dia date; "
            "begin "
            "  insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_relglobal) values (1, 'BANCO UM', 1, 1); "
            "  insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_relglobal) values (2, 'BANCO DOIS', 1, 1); "
            "  k = 1; "
            "  while (k <= 5) do begin "
            "    insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
            "    values (:k, '1.01.01.000' || :k, 'CONTA ' || :k, iif(:k = 5, 'D', 'C')); k = k + 1; end "
            "  c = 1; "
            "  while (c <= 20) do begin "
            "    insert into conta (cta_codigo, cta_descricao, cta_tipo) values (100 + :c, 'CAIXA ' || :c, 0); "
            "    insert into colaborador (col_codigo, col_nome, col_usuario, cta_codigo) "
            "    values (:c, 'COLABORADOR ' || :c, 'USUARIO' || :c, 100 + :c); c = c + 1; end "
            "  while (d < dias) do begin "
            "    dia = dateadd(d day to inicio); c = 1; "
            "    while (c <= 20) do begin "
            "      caixa = d * 20 + c; "
            "      insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_dtfechamento, cai_status) "
            "      values (:caixa, :c, :dia, :dia, 1); "
            "      k = 1; "
            "      while (k <= 55) do begin "
            "        mov = mov + 1; "
            "        if (k <= 5) then begin "
            "          titulo = titulo + 1; "
            "          insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, plc_codigo, rpg_valor, "
            "            rpg_historico) values (:titulo, 1, iif(:k = 5, 0, 1), 1, :k, 10 + :k, 'TITULO ' || :titulo); "
            "          insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa) "
            "          values (:titulo, :titulo, 1, :caixa, 10 + :k, :dia); "
            "          insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bxa_codigo, bcx_natureza, bcx_tipo, "
            "            bcx_valor, bcx_dtemissao, bcx_historico) values (:mov, 100 + :c, :caixa, :titulo, "
            "            iif(:k = 5, 'D', 'C'), 1, 10 + :k, :dia, 'BAIXA ' || :titulo); "
            "        end else if (k = 55 and c <= 2) then "
            "          insert into bancocaixa (bcx_codigo, cta_codigo, bcx_natureza, bcx_tipo, bcx_valor, "
            "            bcx_dtemissao, bcx_historico) values (:mov, :c, iif(mod(:d, 2) = 0, 'C', 'D'), 1, 25, :dia, "
            "            'DEPOSITO ' || :mov); "
            "        else "
            "          insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, bcx_tipo, bcx_valor, "
            "            bcx_dtemissao, bcx_historico) values (:mov, 100 + :c, :caixa, 'C', 1, 5, :dia, 'AVULSO'); "
            "        k = k + 1; end "
            "      c = c + 1; end "
            "    d = d + 1; end "
            "end"),
            {Inicio, Dias});
        t.confirma();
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

QDate Fim() { return Inicio.addDays(Dias - 1); }

void BM_FechamentoGlobalParaPdf(benchmark::State &state)
{
    TDm &dm = banco().dm;
    int paginas = 0;
    for (auto _ : state) {
        FechamentoGlobal g = LeFechamentoGlobal(dm, Inicio, Fim(), Fim());
        const relatorio::Documento d = g.gera();
        paginas = d.quantidadePaginas();
        relatorio::salvaPdf(d, pasta().filePath(QStringLiteral("global.pdf")));
    }
    bench::ContaPaginas(state, paginas);
}

// The three statements and their rows' texts drawn one line each, a new page when full.
void BM_ConsultasELacoDireto(benchmark::State &state)
{
    TDm &dm = banco().dm;
    for (auto _ : state) {
        const Linhas partes[] = {ResultadosCaixasGlobal(dm, Inicio, Fim()), ContasCorrentesGlobal(dm, Inicio, Fim()),
                                 ContasPagasGlobal(dm, Inicio, Fim())};
        QPdfWriter pdf(pasta().filePath(QStringLiteral("laco.pdf")));
        pdf.setResolution(int(relatorio::kResolucao));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&pdf);
        p.setFont(relatorio::fonteQt(relatorio::Fonte{QStringLiteral("Arial"), 8}));
        auto u = [](double mm) { return relatorio::mmParaUnidade(mm); };
        double y = 10;
        for (const Linhas &l : partes)
            for (int i = 0; i < l.tamanho(); ++i) {
                if (y > 280) {
                    pdf.newPage();
                    y = 10;
                }
                double x = 10;
                for (const QVariant &v : l.valores[i]) {
                    p.drawText(QRectF(u(x), u(y), u(30), u(5)), Qt::AlignLeft | Qt::AlignTop,
                               relatorio::formataValor(v));
                    x += 30;
                    if (x > 180) break;
                }
                y += 5;
            }
    }
}

BENCHMARK(BM_FechamentoGlobalParaPdf)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_ConsultasELacoDireto)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    return bench::RodaComparacao(argc, argv, "BM_FechamentoGlobalParaPdf", "BM_ConsultasELacoDireto",
                                 "fechamento global / consultas e laco direto");
}
