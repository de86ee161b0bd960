// A bank return of 10,000 paid titles imported in its one transaction (the
// file recorded, an event per line, each title taken only at the pending
// value read, its settlement and credit, the title and member marked)
// against the bare inserts of the same file, event, settlement and movement
// rows in one transaction. Then the whole import as the screen runs it, the
// automatic booklet step after the commit included, of a return of as many
// titles paid by members of four titles each (the step finds every member
// still owing and writes nothing). Prints the times and the ratios to the
// bare inserts. Goal: at most 2. The import books into the user's desk, the
// bare inserts into another. VELKOR_BENCH_TITULOS sets another count.

#include "bancobench.h"
#include "relator.h"
#include "retorno341.h"

#include "bankslips/bancos.h"
#include "bankslips/retorno/importacaoretorno.h"
#include "core/base/sessao.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>

#include <cstdio>

using namespace velkor;
using bench::campo;

namespace {
const int Titulos = qEnvironmentVariableIntValue("VELKOR_BENCH_TITULOS") > 0
                        ? qEnvironmentVariableIntValue("VELKOR_BENCH_TITULOS") : 10000;
// The import settles titles 1..10000 (slip numbers 10000001..) into desk 1;
// the bare inserts write for titles 10001..20000 into desk 2; the whole
// import settles titles 20001..30000 into desk 1, four of each member.
const int LinhasPorMembro = 4;
qint64 membroDoTitulo(int titulo) { return titulo <= 2 * Titulos ? 1 : 2 + (titulo - 2 * Titulos - 1) / LinhasPorMembro; }

// Header, one paid detail per title from `primeiro` on, trailer: a return of bank 341.
QByteArray retorno(int primeiro)
{
    QByteArray a;
    a += bench::CabecalhoRetorno341();
    for (int i = primeiro; i < primeiro + Titulos; ++i) {
        QByteArray d(400, ' ');
        d = campo(d, 1, "10212345678000195005700123457");
        d = campo(d, 38, "PARC " + QByteArray::number(i));
        d = campo(d, 63, QByteArray::number(10000000 + i));
        d = campo(d, 108, "I06101226");
        d = campo(d, 147, "0512260000000008990");
        d = campo(d, 174, "010000000000000");
        // IOF, rebate, discount, paid (254-266), interest, other credits.
        d = campo(d, 215, QByteArray("0").repeated(39) + "0000000008990" + QByteArray("0").repeated(26));
        d = campo(d, 296, "111226");
        d = campo(d, 325, "MARIA DA SILVA");
        d = campo(d, 395, QByteArray::number(i - primeiro + 2).rightJustified(6, '0'));
        a += d + "\r\n";
    }
    a += bench::RodapeRetorno341(Titulos + 2);
    return a;
}

struct Banco : bench::BancoBench {
    Banco() : bench::BancoBench(false)
    {
        dm.executa(QStringLiteral("create generator gen_retcta2"));
        Transacao t(dm);
        dm.executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (1, 'CAIXA', 0)"));
        dm.executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_boleto, cta_banco) "
                                  "values (2, 'ITAU', 1, 1, 4)"));
        for (int c : {3, 4})
            dm.executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_usuario, cta_codigo) "
                                      "values (?, 'ANA', 'ANA', 1)"),
                       {c});
        QSqlQuery membro = dm.prepara(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, "
                                                     "pes_contrato, pes_qtdepcl) values (?, 1, 'MARIA', ?, 12)"));
        for (qint64 m = 1; m <= membroDoTitulo(3 * Titulos); ++m) dm.executaPreparado(membro, {m, 5009 + m});
        // Desk 1 the importing user's of today, desk 2 another user's.
        for (int c : {1, 2})
            dm.executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura) values (?, ?, ?)"),
                       {c, c + 2, QDate::currentDate()});
        QSqlQuery q = dm.prepara(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, pes_codigo, rpg_tipo, "
                                                "rpg_natureza, rpg_valor, rpg_dtvencimento, rpg_nossonumero, "
                                                "cta_codigo) values (?, 1, ?, 1, 1, 89.90, ?, ?, 2)"));
        for (int i = 1; i <= 3 * Titulos; ++i)
            dm.executaPreparado(q, {i, membroDoTitulo(i), QDate(2026, 12, 5), QString::number(10000000 + i)});
        // Every member of the whole import still owes a fee the file does not pay.
        for (qint64 m = 2; m <= membroDoTitulo(3 * Titulos); ++m)
            dm.executaPreparado(q, {3 * Titulos + m, m, QDate(2027, 1, 5), QVariant(QMetaType(QMetaType::QString))});
        t.confirma();
        DefineDm(&dm);
        auto &u = sessao().InfoUsuario;
        u.Usr_Codigo = 3;
        u.Usr_Nome = QStringLiteral("ANA");
        u.Usr_CC = QStringLiteral("1");
    }
};

Banco &banco()
{
    static Banco b;
    return b;
}

void BM_InsercoesDiretas(benchmark::State &state)
{
    TDm &dm = banco().dm;
    const QDate hoje = QDate::currentDate();
    for (auto _ : state) {
        Transacao t(dm);
        dm.executa(QStringLiteral("insert into retornobanco (ret_codigo, cta_codigo, ret_data, ret_hora, usu_nome, "
                                  "ret_arquivo, bxa_codigo) values (1000, 2, current_date, '10:00', 'ANA', "
                                  "'BASE.RET', 0)"));
        QSqlQuery evento = dm.prepara(QStringLiteral(
            "insert into retornobancoevento (rbe_codigo, cta_codigo, ret_codigo, rbe_nossonumero, rbe_valor, "
            "rbe_ocorrencia) values (gen_id(gen_retornobancoevento, 1), 2, 1000, ?, 89.90, '06-LIQUIDACAO NORMAL')"));
        QSqlQuery baixa = dm.prepara(QStringLiteral(
            "insert into baixa (cai_codigo, bxa_codigo, rpg_codigo, rpg_parcela, bxa_valor, bxa_dtbaixa, bxa_dthrbaixa, "
            "bxa_microlog, ret_codigo) values (2, gen_id(gen_baixa, 1), ?, 1, 89.90, ?, current_timestamp, '3 - ANA', "
            "1000) returning bxa_codigo"));
        QSqlQuery movimento = dm.prepara(QStringLiteral(
            "insert into bancocaixa (bcx_caixa, bcx_codigo, cta_codigo, bxa_codigo, bcx_origem, bcx_natureza, "
            "bcx_dtemissao, bcx_dtvencimento, bcx_dtconciliacao, bcx_tipo, bcx_situacao, bcx_historico, bcx_valor, "
            "cai_codigo, bcx_microloggerou, bcx_dthrgerou, ret_codigo) values (1, gen_id(gen_bancocaixa, 1), 1, ?, "
            "2, 'C', ?, ?, ?, 1, 3, 'REF. 05/12/2026 MARIA', 89.90, 2, '3 - ANA', current_timestamp, 1000)"));
        for (int i = Titulos + 1; i <= 2 * Titulos; ++i) {
            dm.executaPreparado(evento, {QString::number(10000000 + i)});
            dm.executaPreparado(baixa, {i, hoje});
            baixa.next();
            dm.executaPreparado(movimento, {baixa.value(0), hoje, hoje, hoje});
        }
        t.confirma();
    }
    state.SetItemsProcessed(state.iterations() * Titulos);
}
BENCHMARK(BM_InsercoesDiretas)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_ImportacaoRetorno(benchmark::State &state)
{
    TDm &dm = banco().dm;
    retorno::LeituraRetorno leitura;
    const Desfecho lido = retorno::LeRetornoDados(dm, retorno(1), QStringLiteral("RETORNO.RET"), 2,
                                                  retorno::Modo::Importacao, &leitura);
    if (!lido.ok() || leitura.pagos != Titulos) {
        const QString motivo = lido.texto + leitura.linhasRuins.mid(0, 3).join(u' ');
        state.SkipWithError(qPrintable(QStringLiteral("leitura falhou: ") + motivo));
        return;
    }
    for (auto _ : state) {
        const Desfecho d = retorno::GravaRetorno(dm, leitura);
        if (!d.ok()) state.SkipWithError(qPrintable(d.texto));
    }
    state.SetItemsProcessed(state.iterations() * Titulos);
}
BENCHMARK(BM_ImportacaoRetorno)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_ImportacaoComCarnes(benchmark::State &state)
{
    TDm &dm = banco().dm;
    retorno::LeituraRetorno leitura;
    const Desfecho lido = retorno::LeRetornoDados(dm, retorno(2 * Titulos + 1), QStringLiteral("CARNES.RET"), 2,
                                                  retorno::Modo::Importacao, &leitura);
    if (!lido.ok() || leitura.pagos != Titulos) {
        state.SkipWithError(qPrintable(QStringLiteral("leitura falhou: ") + lido.texto));
        return;
    }
    for (auto _ : state) {
        retorno::ResultadoImportacao res;
        const Desfecho d = retorno::ImportaRetorno(dm, leitura, &res);
        if (!d.ok()) state.SkipWithError(qPrintable(d.texto));
        if (!res.avisos.isEmpty()) state.SkipWithError(qPrintable(res.avisos.join(u' ')));
    }
    state.SetItemsProcessed(state.iterations() * Titulos);
}
BENCHMARK(BM_ImportacaoComCarnes)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RegistraBancos();
    benchmark::Initialize(&argc, argv);
    velkor::bench::Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    const double base = relator.tempo("BM_InsercoesDiretas"), importacao = relator.tempo("BM_ImportacaoRetorno"),
                 comCarnes = relator.tempo("BM_ImportacaoComCarnes");
    if (base > 0 && importacao > 0)
        std::printf("Insercoes diretas %.0f ms, importacao do retorno %.0f ms (%d titulos pagos), "
                    "razao importacao / insercoes: %.2f (meta: ate 2)\n",
                    base, importacao, Titulos, importacao / base);
    if (base > 0 && comCarnes > 0)
        std::printf("Importacao com o carne automatico %.0f ms (%d titulos, %d por associado), "
                    "razao importacao com carnes / insercoes: %.2f (meta: ate 2)\n",
                    comCarnes, Titulos, LinhasPorMembro, comCarnes / base);
    benchmark::Shutdown();
    return 0;
}
