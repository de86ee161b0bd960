// Receipts by period over a year on the shared 100,000-member database (its
// year of fees received in the companies' daily desks): from "Gerar" on the
// screen to a finished PDF, against the report's statement alone plus a bare QPdfWriter
// loop drawing the same texts. Prints the times and the ratio. Goal: up to 1.5.
// Then receipts by company over the same year, reading the balance each
// closing stored, against the same statement summing every desk's movements
// live as it read before (about 14 s there). Goal: up to 0.07, the 1 s the
// screen may take.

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
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

using namespace velkor;

namespace {

QTemporaryDir &pasta()
{
    static QTemporaryDir d;
    return d;
}

void preparaRecebimentos()
{
    bench::bancoAssociados();
    sessao().InfoUsuario.Usr_Codigo = 1;
    sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2,3");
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

QDate inicioAno() { return QDate(2025, 1, 1); }
QDate fimAno() { return QDate(2025, 12, 31); }

void BM_RecebimentoEmpresaAno(benchmark::State &state)
{
    preparaRecebimentos();
    TDm &dm = bench::bancoAssociados().dm;
    Money total;
    for (auto _ : state) {
        const Linhas l = RecebimentosEmpresa(dm, inicioAno(), fimAno(), {});
        total = Money();
        for (int i = 0; i < l.tamanho(); ++i) total += Money::fromVariant(l.valor(i, QStringLiteral("TOTAL")));
    }
    state.counters["total"] = double(total.units()) / 100;
}

// The statement as it was, each closed desk's balance summed from its movements.
void BM_SaldoSomadoAoVivoAno(benchmark::State &state)
{
    preparaRecebimentos();
    TDm &dm = bench::bancoAssociados().dm;
    Money total;
    for (auto _ : state) {
        QSqlQuery q = dm.executa(
            QStringLiteral("select a.col_usuario, c.emp_fantasia, c.emp_codigo, "
                           "coalesce(sum(b.cai_saldoatual),0) as total, "
                           "coalesce(sum(b.cai_dinheiro),0) as dinheiro, coalesce(sum(b.cai_cheque),0) as cheque, "
                           "coalesce(sum(b.cai_cartao),0) as cartao, coalesce(sum(b.cai_debito),0) as debito, "
                           "coalesce(sum(b.cai_comissao),0) as comissao "
                           "from colaborador a inner join caixa b on b.col_codigo = a.col_codigo "
                           "inner join empresa c on c.emp_codigo = a.emp_codigo where b.cai_status = 1 "
                           "and b.cai_dtfechamento >= ? and b.cai_dtfechamento <= ? and c.emp_codigo in (1, 2, 3) "
                           "group by a.col_usuario, c.emp_fantasia, c.emp_codigo "
                           "order by c.emp_fantasia, a.col_usuario"),
            {inicioAno(), fimAno()});
        total = Money();
        while (q.next()) total += Money::fromVariant(q.value(3));
    }
    state.counters["total"] = double(total.units()) / 100;
}
// The live sum first: the stored figure must not be measured on pages it warmed alone.
BENCHMARK(BM_SaldoSomadoAoVivoAno)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_RecebimentoEmpresaAno)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    return velkor::bench::RodaComparacoes<QApplication>(
        argc, argv,
        {{"BM_GerarAtePdf", "BM_ConsultaELacoPdf", "gerar ate o PDF / consulta e laco no QPdfWriter"},
         {"BM_RecebimentoEmpresaAno", "BM_SaldoSomadoAoVivoAno",
          "recebimento por empresa no ano / saldo somado ao vivo", "0,07", 4}});
}
