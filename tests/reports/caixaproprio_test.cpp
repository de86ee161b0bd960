// A desk's figures are its own movements: a cheque that leaves through the
// cheque portfolio, the cashier given another cash account, a reversal after
// a reopening or a desk closed after its day give the closing, "Recebimento
// por empresa", the closing statement, the checking list, the desk audit and
// the global closing the same figures, and the closing statement's breakdown
// of titles sums its receipts. Each case prints them.

#include "fixturecaixaproprio.h"

#include "core/base/desfecho.h"

#include <gtest/gtest.h>

#include <functional>

namespace velkor::teste {
namespace {

class CaixaProprio : public FixtureCaixaProprio {
protected:
    // Every printout of the closed desk shows what the closing stored, and
    // that is what its movements sum.
    void confereImpressos(int colaborador, int caixa, const QDate &dia)
    {
        const NumerosCaixa g = guardados(caixa);
        EXPECT_EQ(dosLancamentos(caixa), g);
        EXPECT_EQ(doRecebimentoPorEmpresa(colaborador, dia), g);
        Money linhas;
        EXPECT_EQ(doRelatorioDeFechamento(colaborador, dia, &linhas), g);
        EXPECT_EQ(linhas, g.saldo);
        EXPECT_EQ(daListaDeConferencia(colaborador, dia), g);
        NumerosCaixa semDebito = g;
        semDebito.debito = Money();
        EXPECT_EQ(daConferencia(colaborador, dia), semDebito);
        EXPECT_EQ(doFechamentoGlobal(caixa, dia, dia), g.credito() - g.comissao);
        EXPECT_EQ(doDesmembramento(colaborador, dia).toBr(), g.credito().toBr());
    }
};

// 180,00 in cash (100,00, and 80,00 at 10 %) and a cheque of 89,70 received
// in the desk. The cheque moved to the bank by the desk's own transfer or by
// the portfolio before the closing: C 269,70, D 89,70, TOTAL (C - D) 180,00
// less 8,00 of commission. Deposited after the closing, or the cashier given
// another cash account, a reopening and a closing with nothing new give the
// first closing's figures again; so do, once the cheque was deposited after
// the closing, the portfolio moving it on while the desk is reopened, and the
// deposit reversed and made again while it is reopened: the cheque was
// handed over with the closing.
TEST_F(CaixaProprio, ChequeQueSaiDoCaixaFicaNosSeusRecebimentos)
{
    const NumerosCaixa saiuAntes{br("180,00"), br("89,70"), {}, br("89,70"), br("8,00"), br("172,00")};
    const NumerosCaixa ficouNoFechamento{br("180,00"), br("89,70"), {}, {}, br("8,00"), br("261,70")};
    struct Caso {
        const char *nome;
        std::function<void(int colaborador, int caixa, qint64 cheque)> antes, depois;
        NumerosCaixa esperado;
        std::function<void(qint64 cheque)> reaberto = {};
    };
    const auto deposita_ = [&](int, int, qint64 cheque) {
        ASSERT_EQ(deposita(cheque).tipo, financeiro::ResultadoCheque::Tipo::Movido);
    };
    const Caso casos[] = {
        {"transferência do próprio caixa antes do fechamento",
         [&](int, int, qint64 cheque) { ASSERT_TRUE(transfereDoCaixa(cheque).ok()); }, {}, saiuAntes},
        {"depósito pela carteira antes do fechamento", deposita_, {}, saiuAntes},
        {"depósito pela carteira depois, reaberto e fechado", {}, deposita_, ficouNoFechamento},
        {"outra conta caixa no cadastro, reaberto e fechado", {},
         [&](int colaborador, int, qint64) { trocaConta(colaborador, ContaNova); }, ficouNoFechamento},
        {"depósito depois, movido de novo com o caixa reaberto", {}, deposita_, ficouNoFechamento,
         [&](qint64 cheque) {
             financeiro::MovimentacaoCheque m;
             m.tipo = financeiro::TipoMovCheque::Transferencia;
             m.destino = ContaNova;
             m.destinoDescricao = QStringLiteral("CAIXA NOVO");
             m.situacoes = financeiro::SituacoesCheque::daEmpresa();
             ASSERT_EQ(financeiro::MovimentaCheque(dm(), cheque, m).tipo, financeiro::ResultadoCheque::Tipo::Movido);
         }},
        {"depósito depois, estornado e refeito no caixa reaberto", {}, deposita_, ficouNoFechamento,
         [&](qint64 cheque) {
             const qint64 debito = umValor(QStringLiteral("select max(bcx_codigo) from bancocaixa "
                                                          "where bcx_codtransf = ? and bcx_tipo = ?"),
                                           {cheque, financeiro::meio::DebitoTransfCheque})
                                       .toLongLong();
             ASSERT_EQ(estorna(debito).texto, financeiro::LancamentoEstornado);
             ASSERT_EQ(deposita(cheque).tipo, financeiro::ResultadoCheque::Tipo::Movido);
         }},
    };
    std::printf("\n");
    int i = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ++i;
        const int colaborador = 20 + i, caixa = i;
        const qint64 base = 1000 * i;
        caixista(colaborador, caixa, Hoje);
        titulo(base + 1, br("100,00"));
        titulo(base + 2, br("80,00"));
        titulo(base + 3, br("89,70"));
        recebe(caixa, Hoje, ContaCaixa, base + 1, false);
        recebe(caixa, Hoje, ContaCaixa, base + 2, false, *Taxa::fromBr(u"10,00"));
        const qint64 cheque = recebe(caixa, Hoje, ContaCaixa, base + 3, true);
        if (c.antes) {
            ASSERT_NO_FATAL_FAILURE(c.antes(colaborador, caixa, cheque));
        }
        EXPECT_EQ(daTela(caixa), c.esperado);
        ASSERT_TRUE(fecha(caixa).ok());
        EXPECT_EQ(guardados(caixa), c.esperado);
        ASSERT_NO_FATAL_FAILURE(confereImpressos(colaborador, caixa, Hoje));
        if (c.depois) {
            ASSERT_NO_FATAL_FAILURE(c.depois(colaborador, caixa, cheque));
            EXPECT_EQ(guardados(caixa), c.esperado) << "fechado";
            ASSERT_NO_FATAL_FAILURE(confereImpressos(colaborador, caixa, Hoje));
            ASSERT_TRUE(reabre(caixa).ok());
            EXPECT_EQ(daTela(caixa), c.esperado) << "reaberto";
            if (c.reaberto) {
                ASSERT_NO_FATAL_FAILURE(c.reaberto(cheque));
                EXPECT_EQ(daTela(caixa), c.esperado) << "mexido com o caixa reaberto";
            }
            ASSERT_TRUE(fecha(caixa).ok());
            EXPECT_EQ(guardados(caixa), c.esperado) << "fechado de novo";
            ASSERT_NO_FATAL_FAILURE(confereImpressos(colaborador, caixa, Hoje));
        }
        const NumerosCaixa g = guardados(caixa);
        imprime(c.nome, g);
        std::printf("    %-58s C - D = %s\n", "", (g.credito() - g.debito).toBr().toUtf8().constData());
    }
}

// 80,00 received at 10 % (8,00), closed, reopened and the receipt reversed:
// the instalment is open again and the desk holds nothing, commission
// included; it closes at 0,00 under the balance test, its commission entry
// reversed, and the global closing and the paid bills show none. With a
// second receipt of 50,00 (5,00) kept, the commission comes back to 8,00.
TEST_F(CaixaProprio, EstornoDepoisDaReaberturaLevaAComissao)
{
    struct Caso {
        const char *nome;
        bool segundo;
        NumerosCaixa primeiro, depois;
        bool testaSaldo;
    };
    const Caso casos[] = {
        {"80,00 recebido e estornado", false, {br("80,00"), {}, {}, {}, br("8,00"), br("72,00")}, {}, true},
        {"80,00 e 50,00, estornado o de 50,00", true, {br("130,00"), {}, {}, {}, br("13,00"), br("117,00")},
         {br("80,00"), {}, {}, {}, br("8,00"), br("72,00")}, false},
    };
    std::printf("\n");
    int i = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ++i;
        const int colaborador = 40 + i, caixa = 10 + i;
        const qint64 base = 2000 + 100 * i;
        caixista(colaborador, caixa, Hoje);
        titulo(base + 1, br("80,00"));
        titulo(base + 2, br("50,00"));
        const Taxa dez = *Taxa::fromBr(u"10,00");
        recebe(caixa, Hoje, ContaCaixa, base + 1, false, dez);
        const qint64 estornado = c.segundo ? recebe(caixa, Hoje, ContaCaixa, base + 2, false, dez)
                                           : qint64(umValor(QStringLiteral("select bcx_codigo from bancocaixa where "
                                                                           "cai_codigo = ?"),
                                                            {caixa})
                                                        .toLongLong());
        ASSERT_TRUE(fecha(caixa).ok());
        EXPECT_EQ(guardados(caixa), c.primeiro);
        imprime((QByteArray(c.nome) + ": primeiro fechamento").constData(), guardados(caixa));
        EXPECT_EQ(comissaoPaga(caixa), c.primeiro.comissao);

        ASSERT_TRUE(reabre(caixa).ok());
        const Desfecho d = estorna(estornado);
        EXPECT_EQ(d.texto, financeiro::LancamentoEstornado);
        EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select rpg_vlrpendente from recpag where rpg_codigo = ?"),
                                             {c.segundo ? base + 2 : base + 1})),
                  c.segundo ? br("50,00") : br("80,00"));
        EXPECT_EQ(daTela(caixa), c.depois);
        imprime((QByteArray(c.nome) + ": reaberto, estornado").constData(), daTela(caixa));
        const Desfecho f = fecha(caixa, !c.testaSaldo);
        ASSERT_TRUE(f.ok()) << f.texto.toStdString();
        EXPECT_EQ(guardados(caixa), c.depois);
        imprime((QByteArray(c.nome) + ": fechado de novo").constData(), guardados(caixa));
        ASSERT_NO_FATAL_FAILURE(confereImpressos(colaborador, caixa, Hoje));
        // The commission the desk's entries book, as the global closing and the paid bills read them.
        Money global;
        doFechamentoGlobal(caixa, Hoje, Hoje, &global);
        EXPECT_EQ(global, c.depois.comissao);
        EXPECT_EQ(comissaoPaga(caixa), c.depois.comissao);
        Money pagas;
        const Linhas p = ContasPagasGlobal(dm(), Hoje, Hoje);
        for (int k = 0; k < p.tamanho(); ++k)
            if (p.valor(k, QStringLiteral("PLC_CONTA")).toString() == QStringLiteral("2.01.01.0050"))
                pagas += Money::fromVariant(p.valor(k, QStringLiteral("BXA_VALOR")));
        EXPECT_EQ(pagas, c.depois.comissao);
        std::printf("    %-58s COMISSOES %s, contas pagas %s\n", "fechamento global do dia:", global.toBr().toUtf8().constData(),
                    pagas.toBr().toUtf8().constData());
        // One entry for what the desk holds; a closing with nothing new books nothing.
        ASSERT_TRUE(reabre(caixa).ok());
        ASSERT_TRUE(fecha(caixa, !c.testaSaldo).ok());
        EXPECT_EQ(guardados(caixa), c.depois);
        EXPECT_EQ(umValor(QStringLiteral("select count(*) from recpag where rpg_tipo = 0 and rpg_natureza = 5 "
                                         "and cai_codigo = ?"),
                          {caixa})
                      .toInt(),
                  1);
    }
}

// The desk of 16 days ago receives 80,00 at 10 % and is closed today: its
// commission is settled on the desk's day, so the global closing of that
// day, and of its month, shows the 72,00 the closing shows; today's shows
// nothing of it.
TEST_F(CaixaProprio, ComissaoDeCaixaFechadoDepoisContaNoDiaDoCaixa)
{
    const QDate dia = Hoje.addDays(-16);
    caixista(61, 21, dia);
    titulo(3001, br("80,00"));
    recebe(21, dia, ContaCaixa, 3001, false, *Taxa::fromBr(u"10,00"));
    ASSERT_TRUE(fecha(21).ok());
    EXPECT_EQ(umValor(QStringLiteral("select x.bxa_dtbaixa from baixa x join recpag r on r.rpg_codigo = x.rpg_codigo "
                                     "where r.rpg_tipo = 0 and r.rpg_natureza = 5 and x.cai_codigo = 21"))
                  .toDate(),
              dia);
    const NumerosCaixa g = guardados(21);
    EXPECT_EQ(g, (NumerosCaixa{br("80,00"), {}, {}, {}, br("8,00"), br("72,00")}));
    ASSERT_NO_FATAL_FAILURE(confereImpressos(61, 21, dia));
    Money comissao;
    const QDate mes(dia.year(), dia.month(), 1);
    const struct {
        const char *periodo;
        QDate de, ate;
        Money total, comissao;
    } periodos[] = {{"dia do caixa", dia, dia, br("72,00"), br("8,00")},
                    {"mês do caixa", mes, mes.addMonths(1).addDays(-1), br("72,00"), br("8,00")},
                    {"dia do fechamento", Hoje, Hoje, {}, {}}};
    std::printf("\n");
    imprime("fechamento do caixa", g);
    for (const auto &p : periodos) {
        SCOPED_TRACE(p.periodo);
        EXPECT_EQ(doFechamentoGlobal(21, p.de, p.ate, &comissao), p.total);
        EXPECT_EQ(comissao, p.comissao);
        std::printf("    fechamento global, %-38s TOTAL %s (COMISSOES %s)\n", p.periodo,
                    doFechamentoGlobal(21, p.de, p.ate).toBr().toUtf8().constData(), comissao.toBr().toUtf8().constData());
    }
}

}  // namespace
}  // namespace velkor::teste
