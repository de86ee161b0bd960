// Receipts by period over a year on the 100,000-member database, each member
// with a monthly fee received in one of ten collectors' daily desks (every
// second one half in cash and half by card): from "Gerar" on the screen to a
// finished PDF, against the report's statement alone plus a bare QPdfWriter
// loop drawing the same texts. Prints the times and the ratio. Goal: up to 1.5.

#include "core/base/sessao.h"
#include "core/report/destino.h"
#include "core/report/fontes.h"
#include "core/report/mascara.h"
#include "core/report/saida.h"
#include "reports/recebimentos.h"
#include "reports/telas/frmrelrecebimentoperiodo.h"

#include "core/components/data.h"

#include "bancoassociados.h"
#include "pdfbench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

using namespace velkor;

namespace {

QTemporaryDir &pasta()
{
    static QTemporaryDir d;
    return d;
}

// The year's desks and receipts, once.
void preparaRecebimentos()
{
    static bool pronto = false;
    auto &b = bench::bancoAssociados();
    sessao().InfoUsuario.Usr_Codigo = 1;
    sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1");
    if (pronto) return;
    pronto = true;
    Transacao t(b.dm);
    b.dm.executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao) values (1, 'CAIXA')"));
    b.dm.executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao) values (2, 'CARTAO')"));
    b.dm.executa(QStringLiteral(
        "execute block as declare c integer; declare d integer; begin "
        "c = 1; while (c <= 10) do begin d = 0; while (d < 365) do begin "
        "insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_status, cai_dtfechamento) values "
        "(:c * 1000 + :d, :c, dateadd(:d day to date '2025-01-01'), 1, dateadd(:d day to date '2025-01-01')); "
        "d = d + 1; end c = c + 1; end end"));
    b.dm.executa(QStringLiteral(
        "execute block as declare i integer = 1; declare cx integer; declare v numeric(15,2); begin "
        "while (i <= %1) do begin "
        "cx = (mod(:i, 10) + 1) * 1000 + mod(:i, 365); v = 40 + mod(:i, 20) * 0.25; "
        "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, pes_natureza, emp_codigo, "
        "rpg_dtvencimento, rpg_valor) values (1000000 + :i, 1, 1, 1, :i, 1, 1, "
        "dateadd(mod(:i, 365) day to date '2025-01-01'), :v); "
        "insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa) values "
        "(:i, 1000000 + :i, 1, :cx, :v, dateadd(mod(:i, 365) day to date '2025-01-01')); "
        "if (mod(:i, 2) = 0) then begin "
        "insert into bancocaixa (bcx_codigo, cai_codigo, cta_codigo, bxa_codigo, bcx_natureza, bcx_valor) "
        "values (2 * :i, :cx, 1, :i, 'C', :v - 20); "
        "insert into bancocaixa (bcx_codigo, cai_codigo, cta_codigo, bxa_codigo, bcx_natureza, bcx_valor) "
        "values (2 * :i + 1, :cx, 2, :i, 'C', 20); end "
        "else insert into bancocaixa (bcx_codigo, cai_codigo, cta_codigo, bxa_codigo, bcx_natureza, bcx_valor) "
        "values (2 * :i, :cx, 1, :i, 'C', :v); "
        "i = i + 1; end end")
                     .arg(bench::BancoAssociados::Associados));
    t.confirma();
}

FiltroRecebimentos filtroAno()
{
    FiltroRecebimentos f;
    f.inicial = QDate(2025, 1, 1);
    f.final = QDate(2025, 12, 31);
    return f;
}

void BM_GerarAtePdf(benchmark::State &state)
{
    preparaRecebimentos();
    const QString arquivo = pasta().filePath(QStringLiteral("tela.pdf"));
    relatorio::DefineDesvioImpressao(
        [&](const relatorio::Documento &d, const relatorio::DestinoImpressao &) { relatorio::salvaPdf(d, arquivo); });
    TFrmRelRecebimentoPeriodo tela(nullptr);
    tela.edInicial->setText(QStringLiteral("01/01/2025"));
    tela.edFinal->setText(QStringLiteral("31/12/2025"));
    for (auto _ : state) tela.btGerarClick();
    relatorio::DefineDesvioImpressao({});
    state.counters["bytes"] = double(QFileInfo(arquivo).size());
}
BENCHMARK(BM_GerarAtePdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The statement, then each row's texts drawn at fixed places on the PDF.
void BM_ConsultaELacoPdf(benchmark::State &state)
{
    preparaRecebimentos();
    const QString arquivo = pasta().filePath(QStringLiteral("laco.pdf"));
    int linhas = 0;
    for (auto _ : state) {
        const Linhas l = RecebimentosPeriodo(bench::bancoAssociados().dm, filtroAno());
        linhas = l.tamanho();
        QPdfWriter pdf(arquivo);
        pdf.setResolution(int(relatorio::kResolucao));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&pdf);
        p.setFont(relatorio::fonteQt({}));
        const int nome = l.campos.indexOf(QStringLiteral("COL_NOME")), total = l.campos.indexOf(QStringLiteral("TOTAL"));
        for (int i = 0; i < linhas; ++i) {
            const double y = relatorio::mmParaUnidade(30 + i * 4.5);
            p.drawText(QRectF(relatorio::mmParaUnidade(10), y, relatorio::mmParaUnidade(140), relatorio::mmParaUnidade(4)),
                       Qt::AlignLeft, l.valores[i][nome].toString());
            p.drawText(QRectF(relatorio::mmParaUnidade(150), y, relatorio::mmParaUnidade(40), relatorio::mmParaUnidade(4)),
                       Qt::AlignRight, relatorio::formataValor(l.valores[i][total], QStringLiteral(",0.00")));
        }
    }
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_ConsultaELacoPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    return velkor::bench::RodaComparacoes<QApplication>(
        argc, argv, {{"BM_GerarAtePdf", "BM_ConsultaELacoPdf", "gerar ate o PDF / consulta e laco no QPdfWriter"}});
}
