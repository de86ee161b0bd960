// A bank return of 10,000 paid titles imported in its one transaction (the
// file recorded, an event per line, each title taken only at the pending
// value read, its settlement and credit, the title and member marked)
// against the bare inserts of the same file, event, settlement and movement
// rows in one transaction. Then the whole import as the screen runs it, the
// automatic booklet step after the commit included, of a return of as many
// titles paid by members of four titles each (the step finds every member
// still owing and writes nothing). Each starts with no booklet left due by
// the one before: the booklets the first return recorded as due are made
// after its timing, as the import's own step would. Every line carries the
// bank's collection charge as Itaú writes it (2,50 at 176-188, the paid field
// net of it): the import books each charge as a settled payable with its
// cost share, settlement and debit, and the bare inserts write those rows
// too. VELKOR_BENCH_TARIFA=<cents> sets another charge, 0 none. Prints the
// times and the ratios to the bare inserts. Goal: at most 2. The import
// books into the user's desk, the bare inserts into another.
// VELKOR_BENCH_TITULOS sets another count. On a copy of the shared benchmark
// database: the titles are open monthly fees of its active members (1.2
// million titles, 800,000 settlements; the whole import's from members owing
// at least six), given slip numbers on a slip account;
// VELKOR_BENCH_ASSOCIADOS=<n> runs on a smaller database.

#include "copiaassociados.h"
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
// The bank's charge on each paid line, in cents.
const qint64 Tarifa = qEnvironmentVariableIsSet("VELKOR_BENCH_TARIFA")
                          ? qEnvironmentVariableIntValue("VELKOR_BENCH_TARIFA") : 250;
// Slip numbers 10000001.. of the open fees: the import settles the first
// `Titulos` into the user's desk, the bare inserts write for the next ones
// into another desk, the whole import settles the last ones, four of each
// member, into the user's desk.
const int LinhasPorMembro = 4;

struct Banco : bench::CopiaAssociados {
    QList<bench::ParcelaAberta> titulos;  // by slip number
    int conta = 0;                        // the slip account
    int caixaUsuario = 0, outroCaixa = 0;

    Banco() : bench::CopiaAssociados(false)
    {
        titulos = titulosDoArquivo();
        conta = int(proximo("gen_conta"));
        caixaUsuario = int(proximo("gen_caixa"));
        outroCaixa = caixaUsuario + 1;
        dm.executa(QStringLiteral("create generator gen_retcta%1").arg(conta));
        Transacao t(dm);
        // Registered as an office's slip account is: the file's agency and account.
        dm.executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_boleto, cta_banco, "
                                  "cta_agencia, cta_conta, cta_carteira) values (?, 'ITAU', 1, 1, 4, '0057-1', '12345-7', '109')"),
                   {conta});
        // The user's desk of today (cashier 31) and another cashier's.
        for (int c : {31, 32})
            dm.executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura) values (?, ?, ?)"),
                       {c == 31 ? caixaUsuario : outroCaixa, c, QDate::currentDate()});
        QSqlQuery boleto = dm.prepara(QStringLiteral("update recpag set rpg_nossonumero = ?, cta_codigo = ? "
                                                     "where rpg_codigo = ? and rpg_parcela = ?"));
        for (int n = 0; n < titulos.size(); ++n)
            dm.executaPreparado(boleto, {QString::number(10000001 + n), conta, titulos[n].titulo, titulos[n].parcela});
        // The whole import's members have a booklet size: the step after it looks at each.
        QSqlQuery tamanho = dm.prepara(QStringLiteral("update pessoa set pes_qtdepcl = 12 where pes_natureza = 1 "
                                                      "and pes_codigo = ?"));
        for (int n = 2 * Titulos; n < 3 * Titulos; n += LinhasPorMembro) dm.executaPreparado(tamanho, {titulos[n].associado});
        t.confirma();
        DefineDm(&dm);
        auto &u = sessao().InfoUsuario;
        u.Usr_Codigo = 31;
        u.Usr_Nome = QStringLiteral("CAIXA1");
        u.Usr_CC = QStringLiteral("1");
    }

    // Members whose automatic booklet an import recorded as still due.
    int pendentes()
    {
        QSqlQuery q = dm.executa(QStringLiteral("select count(*) from carnependente"));
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Two returns' worth of open fees, then four of each member owing at
    // least six: his last one stays out of every file, so he still owes
    // after the whole import.
    QList<bench::ParcelaAberta> titulosDoArquivo()
    {
        const QList<bench::ParcelaAberta> abertas = bench::parcelasEmAberto(dm, 0);
        QList<bench::ParcelaAberta> outros, deMembros;
        for (qsizetype i = 0; i < abertas.size();) {
            qsizetype fim = i;
            while (fim < abertas.size() && abertas[fim].associado == abertas[i].associado) ++fim;
            if (fim - i > LinhasPorMembro + 1 && deMembros.size() < Titulos) {
                deMembros += abertas.mid(i, LinhasPorMembro);
                outros += abertas.mid(i + LinhasPorMembro, fim - i - LinhasPorMembro - 1);
            } else {
                outros += abertas.mid(i, fim - i);
            }
            i = fim;
        }
        if (outros.size() < 2 * Titulos || deMembros.size() < Titulos) throw std::runtime_error("titulos do retorno");
        return outros.mid(0, 2 * Titulos) + deMembros;
    }
};

// Header, one paid detail per title from slip number `primeiro` on, trailer:
// a return of bank 341.
QByteArray retorno(const QList<bench::ParcelaAberta> &titulos, int primeiro)
{
    QByteArray a;
    a += bench::CabecalhoRetorno341();
    for (int i = primeiro; i < primeiro + Titulos; ++i) {
        const qint64 centavos = Money::fromVariant(titulos[i - 1].valor).units();
        const QByteArray valor = QByteArray::number(centavos).rightJustified(13, '0');
        // The bank credits what was paid less its charge.
        const QByteArray credito = QByteArray::number(centavos - Tarifa).rightJustified(13, '0');
        QByteArray d(400, ' ');
        d = campo(d, 1, "10212345678000195005700123457");
        d = campo(d, 38, "PARC " + QByteArray::number(i));
        d = campo(d, 63, QByteArray::number(10000000 + i));
        d = campo(d, 108, "I06101226");
        d = campo(d, 147, "051226" + valor);
        d = campo(d, 174, "01" + QByteArray::number(Tarifa).rightJustified(13, '0'));
        // IOF, rebate, discount, paid (254-266), interest, other credits.
        d = campo(d, 215, QByteArray("0").repeated(39) + credito + QByteArray("0").repeated(26));
        d = campo(d, 296, "111226");
        d = campo(d, 325, "MARIA DA SILVA");
        d = campo(d, 395, QByteArray::number(i - primeiro + 2).rightJustified(6, '0'));
        a += d + "\r\n";
    }
    a += bench::RodapeRetorno341(Titulos + 2);
    return a;
}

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
        const Banco &b = banco();
        dm.executa(QStringLiteral("insert into retornobanco (ret_codigo, cta_codigo, ret_data, ret_hora, usu_nome, "
                                  "ret_arquivo, bxa_codigo) values (1000, ?, current_date, '10:00', 'CAIXA1', "
                                  "'BASE.RET', 0)"),
                   {b.conta});
        QSqlQuery evento = dm.prepara(QStringLiteral(
            "insert into retornobancoevento (rbe_codigo, cta_codigo, ret_codigo, rbe_nossonumero, rbe_valor, "
            "rbe_ocorrencia) values (gen_id(gen_retornobancoevento, 1), ?, 1000, ?, ?, '06-LIQUIDACAO NORMAL')"));
        QSqlQuery baixa = dm.prepara(QStringLiteral(
            "insert into baixa (cai_codigo, bxa_codigo, rpg_codigo, rpg_parcela, bxa_valor, bxa_dtbaixa, bxa_dthrbaixa, "
            "bxa_microlog, ret_codigo) values (?, gen_id(gen_baixa, 1), ?, ?, ?, ?, current_timestamp, '31 - CAIXA1', "
            "1000) returning bxa_codigo"));
        QSqlQuery movimento = dm.prepara(QStringLiteral(
            "insert into bancocaixa (bcx_caixa, bcx_codigo, cta_codigo, bxa_codigo, bcx_origem, bcx_natureza, "
            "bcx_dtemissao, bcx_dtvencimento, bcx_dtconciliacao, bcx_tipo, bcx_situacao, bcx_historico, bcx_valor, "
            "cai_codigo, bcx_microloggerou, bcx_dthrgerou, ret_codigo) values (1, gen_id(gen_bancocaixa, 1), 1, ?, "
            "2, 'C', ?, ?, ?, 1, 3, 'REF. 05/12/2026 MARIA', ?, ?, '31 - CAIXA1', current_timestamp, 1000)"));
        // The bank's charge: its payable naming the title, cost share, settlement and debit.
        QSqlQuery custo = dm.prepara(QStringLiteral(
            "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_origem, emp_codigo, rpg_dtemissao, "
            "rpg_dtvencimento, rpg_valor, rpg_historico, rpg_documento, rpg_pcldesc, rpg_microloggerou, "
            "rpg_dthrgerou, rpg_codtitulocobrado, rpg_pcltitulocobrado) values (gen_id(gen_recpag, 1), 1, 0, 3, 1, ?, "
            "?, ?, 'DESPESA DE COBRANCA DO BANCO', ?, '01/01', '31 - CAIXA1', current_timestamp, ?, ?) "
            "returning rpg_codigo"));
        QSqlQuery rateio = dm.prepara(QStringLiteral(
            "insert into rpgctcusto (ctc_codigo, rpg_codigo, rpg_parcela, rpc_valor) values (1, ?, 1, ?)"));
        QSqlQuery debito = dm.prepara(QStringLiteral(
            "insert into bancocaixa (bcx_caixa, bcx_codigo, cta_codigo, bxa_codigo, bcx_origem, bcx_natureza, "
            "bcx_dtemissao, bcx_dtvencimento, bcx_dtconciliacao, bcx_tipo, bcx_situacao, bcx_historico, bcx_valor, "
            "cai_codigo, bcx_microloggerou, bcx_dthrgerou, ret_codigo) values (1, gen_id(gen_bancocaixa, 1), 1, ?, "
            "2, 'D', ?, ?, ?, 1, 3, 'DESPESA DE COBRANCA DO BANCO', ?, ?, '31 - CAIXA1', current_timestamp, 1000)"));
        const QVariant tarifa = Money::fromUnits(Tarifa).toVariant();
        for (int i = Titulos + 1; i <= 2 * Titulos; ++i) {
            const bench::ParcelaAberta &p = b.titulos[i - 1];
            dm.executaPreparado(evento, {b.conta, QString::number(10000000 + i), p.valor});
            dm.executaPreparado(baixa, {b.outroCaixa, p.titulo, p.parcela, p.valor, hoje});
            baixa.next();
            dm.executaPreparado(movimento, {baixa.value(0), hoje, hoje, hoje, p.valor, b.outroCaixa});
            if (Tarifa <= 0) continue;
            dm.executaPreparado(custo, {hoje, hoje, tarifa, QString::number(10000000 + i), p.titulo, p.parcela});
            custo.next();
            const QVariant titulo = custo.value(0);
            dm.executaPreparado(rateio, {titulo, tarifa});
            dm.executaPreparado(baixa, {b.outroCaixa, titulo, 1, tarifa, hoje});
            baixa.next();
            dm.executaPreparado(debito, {baixa.value(0), hoje, hoje, hoje, tarifa, b.outroCaixa});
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
    const Desfecho lido = retorno::LeRetornoDados(dm, retorno(banco().titulos, 1), QStringLiteral("RETORNO.RET"),
                                                  banco().conta,
                                                  retorno::Modo::Importacao, &leitura);
    if (!lido.ok() || leitura.pagos != Titulos) {
        const QString motivo = lido.texto + leitura.linhasRuins.mid(0, 3).join(u' ');
        state.SkipWithError(qPrintable(QStringLiteral("leitura falhou: ") + motivo));
        return;
    }
    retorno::ResultadoImportacao res;
    Desfecho d;
    for (auto _ : state) d = retorno::GravaRetorno(dm, leitura, &res);
    if (!d.ok()) {
        state.SkipWithError(qPrintable(d.texto));
        return;
    }
    state.SetItemsProcessed(state.iterations() * Titulos);
    // The saved return recorded its members' booklets as due; made here,
    // after the timing, as the import's own step would, so that the next
    // import finds nothing left by this one.
    const QString falhas = retorno::GeraCarnesDoRetorno(dm, res.membros);
    if (!falhas.isEmpty() || banco().pendentes() != 0)
        state.SkipWithError(qPrintable(QStringLiteral("carnes do retorno salvo: ") + falhas));
}
BENCHMARK(BM_ImportacaoRetorno)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_ImportacaoComCarnes(benchmark::State &state)
{
    TDm &dm = banco().dm;
    retorno::LeituraRetorno leitura;
    const Desfecho lido = retorno::LeRetornoDados(dm, retorno(banco().titulos, 2 * Titulos + 1),
                                                  QStringLiteral("CARNES.RET"), banco().conta,
                                                  retorno::Modo::Importacao, &leitura);
    if (!lido.ok() || leitura.pagos != Titulos) {
        state.SkipWithError(qPrintable(QStringLiteral("leitura falhou: ") + lido.texto));
        return;
    }
    if (banco().pendentes() != 0) {
        state.SkipWithError("carnes de uma importacao anterior ainda pendentes");
        return;
    }
    const qint64 serie = banco().proximo("gen_recpag");
    retorno::ResultadoImportacao res;
    Desfecho d;
    for (auto _ : state) d = retorno::ImportaRetorno(dm, leitura, &res);
    // Checked after the timing (an error inside the loop cannot pause it).
    if (!d.ok())
        state.SkipWithError(qPrintable(d.texto));
    else if (!res.avisos.isEmpty())
        state.SkipWithError(qPrintable(res.avisos.join(u' ')));
    // Each line's charge takes one title code; the booklet step none.
    else if (res.membros.size() != Titulos / LinhasPorMembro ||
             banco().proximo("gen_recpag") != serie + (Tarifa > 0 ? Titulos : 0))
        state.SkipWithError("o carne automatico nao olhou cada associado ou gerou parcelas");
    else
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
        std::printf("Insercoes diretas %.0f ms, importacao do retorno %.0f ms (%d titulos pagos, tarifa de %lld "
                    "centavos em cada), razao importacao / insercoes: %.2f (meta: ate 2)\n",
                    base, importacao, Titulos, static_cast<long long>(Tarifa), importacao / base);
    if (base > 0 && comCarnes > 0)
        std::printf("Importacao com o carne automatico %.0f ms (%d titulos, %d por associado), "
                    "razao importacao com carnes / insercoes: %.2f (meta: ate 2)\n",
                    comCarnes, Titulos, LinhasPorMembro, comCarnes / base);
    benchmark::Shutdown();
    return 0;
}
