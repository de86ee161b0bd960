// A desk's figures are its own movements: a cheque that leaves through the
// cheque portfolio, or the cashier given another cash account, give the
// closing, "Recebimento por empresa", the closing statement, the checking
// list, the desk audit and the global closing the same figures. Each case
// prints them.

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
    }
};

// 180,00 in cash (100,00, and 80,00 at 10 %) and a cheque of 89,70 received
// in the desk. The cheque moved to the bank by the desk's own transfer or by
// the portfolio before the closing: C 269,70, D 89,70, TOTAL (C - D) 180,00
// less 8,00 of commission. Deposited after the closing, or the cashier given
// another cash account, a reopening and a closing with nothing new give the
// first closing's figures again.
TEST_F(CaixaProprio, ChequeQueSaiDoCaixaFicaNosSeusRecebimentos)
{
    const NumerosCaixa saiuAntes{br("180,00"), br("89,70"), {}, br("89,70"), br("8,00"), br("172,00")};
    const NumerosCaixa ficouNoFechamento{br("180,00"), br("89,70"), {}, {}, br("8,00"), br("261,70")};
    struct Caso {
        const char *nome;
        std::function<void(int colaborador, int caixa, qint64 cheque)> antes, depois;
        NumerosCaixa esperado;
    };
    const Caso casos[] = {
        {"transferência do próprio caixa antes do fechamento",
         [&](int, int, qint64 cheque) { ASSERT_TRUE(transfereDoCaixa(cheque).ok()); }, {}, saiuAntes},
        {"depósito pela carteira antes do fechamento",
         [&](int, int, qint64 cheque) {
             ASSERT_EQ(deposita(cheque).tipo, financeiro::ResultadoCheque::Tipo::Movido);
         },
         {}, saiuAntes},
        {"depósito pela carteira depois, reaberto e fechado", {},
         [&](int, int, qint64 cheque) {
             ASSERT_EQ(deposita(cheque).tipo, financeiro::ResultadoCheque::Tipo::Movido);
         },
         ficouNoFechamento},
        {"outra conta caixa no cadastro, reaberto e fechado", {},
         [&](int colaborador, int, qint64) { trocaConta(colaborador, ContaNova); }, ficouNoFechamento},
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
            ASSERT_TRUE(fecha(caixa).ok());
            EXPECT_EQ(guardados(caixa), c.esperado) << "fechado de novo";
            ASSERT_NO_FATAL_FAILURE(confereImpressos(colaborador, caixa, Hoje));
        }
        const NumerosCaixa g = guardados(caixa);
        imprime(c.nome, g);
        std::printf("    %-58s C - D = %s\n", "", (g.credito() - g.debito).toBr().toUtf8().constData());
    }
}

}  // namespace
}  // namespace velkor::teste
