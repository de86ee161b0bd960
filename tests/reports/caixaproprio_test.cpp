// A desk's figures are its own movements: a cheque that leaves through the
// cheque portfolio, the cashier given another cash account, a reversal after
// a reopening or a desk closed after its day give the closing, "Recebimento
// por empresa", the closing statement, the checking list, the desk audit and
// the global closing the same figures, and the closing statement's breakdown
// of titles sums its receipts. Each case prints them. A cheque deposited
// days after it was due leaves every earlier day's statements as they were.

#include "fixturecaixaproprio.h"

#include "core/base/desfecho.h"
#include "finance/conciliacao.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

// 100,00 in cash at 10 % and a cheque of 89,70 taken in the desk of 20 days
// ago, closed (C 189,70, commission 10,00, TOTAL 179,70), the cheque
// deposited today in the bank by the portfolio. The deposit is due today
// when the cheque was due on the day it was taken or on a later day already
// past, and on the cheque's own day when that is after today. Before and
// after the deposit, each past day's statement by due date of the cash
// account and the bank and the account report by due date are the same; the
// deposit's day has D 89,70 on the cash account and C 89,70 on the bank; the
// desk's printouts keep what it closed with and the global closing of its
// day is unchanged, today's having the deposit leave the cash account for
// the bank; the bank's statement file, its line of 89,70 posted the day
// after the deposit is due, links the deposit by itself.
TEST_F(CaixaProprio, ChequeDepositadoDepoisDoVencimentoVenceNoDiaDoDeposito)
{
    const QDate dia = Hoje.addDays(-20), ontem = Hoje.addDays(-1);
    const auto iso = [](const QDate &d) { return d.toString(Qt::ISODate).toStdString(); };
    struct Caso {
        const char *nome;
        QDate vencimento, deposito;  // the cheque's, the deposit's due date
        std::string caixaAntes;      // the cash account by due date, from the desk's day to yesterday
        std::string caixaNoDeposito;  // ...on the deposit's due date
    };
    const Caso casos[] = {
        {"cheque para o dia", dia, Hoje,
         "anterior 0,00 | " + iso(dia) + " C 100,00 100,00 | " + iso(dia) + " C 89,70 189,70 | " + iso(dia) +
             " D 10,00 179,70",
         "anterior 179,70 | " + iso(Hoje) + " D 89,70 90,00"},
        {"cheque para cinco dias depois", dia.addDays(5), Hoje,
         "anterior 0,00 | " + iso(dia) + " C 100,00 100,00 | " + iso(dia) + " D 10,00 90,00 | " + iso(dia.addDays(5)) +
             " C 89,70 179,70",
         "anterior 179,70 | " + iso(Hoje) + " D 89,70 90,00"},
        {"cheque pré-datado para depois de hoje", Hoje.addDays(10), Hoje.addDays(10),
         "anterior 0,00 | " + iso(dia) + " C 100,00 100,00 | " + iso(dia) + " D 10,00 90,00",
         "anterior 90,00 | " + iso(Hoje.addDays(10)) + " C 89,70 179,70 | " + iso(Hoje.addDays(10)) + " D 89,70 90,00"},
    };
    const NumerosCaixa doCaixa{br("100,00"), br("89,70"), {}, {}, br("10,00"), br("179,70")};
    const auto junta = [](const QStringList &l) { return l.join(QStringLiteral(" | ")).toStdString(); };
    const auto extrato = [&](qint64 conta, const QDate &de, const QDate &ate) {
        return junta(extratoPorVencimento(conta, de, ate));
    };
    const auto relatorio = [&](qint64 conta, const QDate &de, const QDate &ate) {
        return junta(relatorioPorVencimento(conta, de, ate));
    };
    // The global closing's lines of an account: day and signed value, sorted.
    const auto global = [&](qint64 conta, const QDate &de, const QDate &ate) {
        const Linhas l = ContasCorrentesGlobal(dm(), de, ate);
        QStringList r;
        for (int i = 0; i < l.tamanho(); ++i)
            if (l.valor(i, QStringLiteral("CTA_CODIGO")).toLongLong() == conta)
                r << l.valor(i, QStringLiteral("DATA")).toDate().toString(Qt::ISODate) + u' ' +
                         Money::fromVariant(l.valor(i, QStringLiteral("VALOR"))).toBr();
        r.sort();
        return junta(r);
    };
    std::printf("\n");
    int i = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ++i;
        const int colaborador = 70 + i, caixa = 30 + i;
        const qint64 conta = 100 + i, banco = 200 + i, base = 4000 + 100 * i;
        const QString numeroBanco = QStringLiteral("5432%1-7").arg(i);
        dm().executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_relglobal) "
                                    "values (?, 'CAIXA DO DIA', 0, 1)"),
                     {conta});
        dm().executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_relglobal, cta_conta) "
                                    "values (?, 'BANCO DO DEPOSITO', 1, 1, ?)"),
                     {banco, numeroBanco});
        caixista(colaborador, caixa, dia, conta);
        titulo(base + 1, br("100,00"));
        titulo(base + 2, br("89,70"));
        recebe(caixa, dia, conta, base + 1, false, *Taxa::fromBr(u"10,00"));
        const qint64 cheque = recebe(caixa, dia, conta, base + 2, true, {}, c.vencimento);
        ASSERT_TRUE(fecha(caixa).ok());
        ASSERT_EQ(guardados(caixa), doCaixa);
        ASSERT_EQ(extrato(conta, dia, ontem), c.caixaAntes);
        ASSERT_EQ(extrato(banco, dia, ontem), "anterior 0,00");
        const std::string relatorioCaixa = relatorio(conta, dia, ontem), globalDoDia = global(conta, dia, dia);
        ASSERT_EQ(globalDoDia, iso(dia) + " -10,00 | " + iso(dia) + " 100,00 | " + iso(dia) + " 89,70");

        ASSERT_EQ(deposita(cheque, banco).tipo, financeiro::ResultadoCheque::Tipo::Movido);
        EXPECT_EQ(umValor(QStringLiteral("select count(*) from bancocaixa where bcx_codtransf = ? "
                                         "and bcx_dtemissao = ? and bcx_dtvencimento = ?"),
                          {cheque, Hoje, c.deposito})
                      .toInt(),
                  2);
        EXPECT_EQ(extrato(conta, dia, ontem), c.caixaAntes) << "caixa, dias passados";
        EXPECT_EQ(extrato(banco, dia, ontem), "anterior 0,00") << "banco, dias passados";
        EXPECT_EQ(relatorio(conta, dia, ontem), relatorioCaixa);
        EXPECT_EQ(relatorio(banco, dia, ontem), "anterior 0,00");
        EXPECT_EQ(extrato(conta, c.deposito, c.deposito), c.caixaNoDeposito);
        EXPECT_EQ(extrato(banco, c.deposito, c.deposito), "anterior 0,00 | " + iso(c.deposito) + " C 89,70 89,70");
        EXPECT_EQ(relatorio(banco, c.deposito, c.deposito), "anterior 0,00 | " + iso(c.deposito) + " 89,70 89,70");

        EXPECT_EQ(guardados(caixa), doCaixa);
        ASSERT_NO_FATAL_FAILURE(confereImpressos(colaborador, caixa, dia));
        EXPECT_EQ(global(conta, dia, dia), globalDoDia);
        EXPECT_EQ(global(conta, Hoje, Hoje), iso(Hoje) + " -89,70");
        EXPECT_EQ(global(banco, Hoje, Hoje), iso(Hoje) + " 89,70");

        // The bank's file as the bank writes it, the deposit posted the next day.
        const QDate lancado = c.deposito.addDays(1);
        const QByteArray ofc = "OFCHEADER:100\nDATA:OFCSGML\nVERSION:102\n\n<OFC>\n<SIGNONMSGSRSV1>\n<SONRS>\n"
                               "<CLTID>341\n</SONRS>\n</SIGNONMSGSRSV1>\n<ACCTSTMT>\n<ACCTFROM>\n<BANKID>0341\n"
                               "<ACCTID>" + numeroBanco.toLatin1() + "\n<ACCTTYPE>0\n</ACCTFROM>\n<STMTRS>\n"
                               "<CURDEF>BRL\n<LEDGER>89.70\n<STMTTRN>\n<TRNTYPE>0\n"
                               "<DTPOSTED>" + lancado.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "120000[-3:BRT]\n"
                               "<TRNAMT>89.70\n<FITID>20260001\n<CHKNUM>\n<MEMO>DEP CHEQUE\n</STMTTRN>\n"
                               "</STMTRS>\n</ACCTSTMT>\n</OFC>\n";
        TYMOFCReader leitor;
        ASSERT_TRUE(leitor.ProcessaDados(ofc));
        financeiro::ResultadoConciliacaoExtrato r;
        const Desfecho d = financeiro::ConciliaExtrato(dm(), banco, {leitor.AccountID, leitor.Itens()}, &r);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        EXPECT_EQ(r.conciliados, 1);
        ASSERT_EQ(r.vinculos.size(), 1u);
        EXPECT_EQ(r.vinculos[0].situacao, financeiro::SituacaoLinhaExtrato::Vinculada);
        EXPECT_EQ(r.vinculos[0].movimento,
                  umValor(QStringLiteral("select bcx_codigo from bancocaixa where bcx_codtransf = ? and cta_codigo = ?"),
                          {cheque, banco})
                      .toLongLong());
        std::printf("    %-40s depósito vence em %s, conciliado pelo extrato de %s\n", c.nome,
                    c.deposito.toString(QStringLiteral("dd/MM/yyyy")).toUtf8().constData(),
                    lancado.toString(QStringLiteral("dd/MM/yyyy")).toUtf8().constData());
    }
}

}  // namespace
}  // namespace velkor::teste
