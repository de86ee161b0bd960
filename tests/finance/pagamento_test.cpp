// The payment of payables: the listing, the lines and totals that allow
// "Pagar", and the payment written through the settlement writer in pay mode.

#include "pagamentosteste.h"

#include "core/base/sessao.h"
#include "finance/extratoconta.h"
#include "finance/lancamentoconta.h"
#include "finance/pagamento.h"

#include <QSqlQuery>

using namespace velkor;
using namespace velkor::financeiro;
using velkor::teste::mt;

namespace {

// Empty on purpose: it gives the suite its name and takes its data and helpers from the base.
// GoogleTest builds a new fixture object for each test. Several tests count whole tables or expect
// title 700 still unpaid, so they depend on starting from the seeded rows and not on what another
// test has written.
class Pagamentos : public teste::ComPagamentos {};

TEST_F(Pagamentos, ListaAsContasAPagarAbertasPorVencimento)
{
    // Due on 2026-01-01, before any seeded title, and with the same supplier 40. If the company
    // filter were lost, this row would sort to the front and push 700/1 out of v[0], besides
    // raising the count to five.
    exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, emp_codigo, rpg_dtvencimento, "
         "rpg_valor) values (720, 1, 0, 7, 40, 2, '2026-01-01', 10)");  // another company
    std::vector<TituloAPagar> v = lista();
    // ASSERT rather than EXPECT, because v[3] is read below and a shorter list would be indexed
    // past its end.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].codigo, 700);
    EXPECT_EQ(v[0].nome, QStringLiteral("PAPELARIA"));
    EXPECT_EQ(v[0].pendente, mt("100,00"));
    // Title 700 stands at both ends with the titles of supplier 41 between its two instalments,
    // which shows that the order follows the due date and not the code.
    EXPECT_EQ(v[3].codigo, 700);
    EXPECT_EQ(v[3].parcela, 2);
    // The other columns of the row.
    EXPECT_EQ(v[0].parcela, 1);
    EXPECT_EQ(v[0].emissao, QDate(2026, 1, 1));
    EXPECT_EQ(v[0].vencimento, QDate(2026, 1, 5));
    EXPECT_EQ(v[0].valor, mt("100,00"));
    EXPECT_EQ(v[0].vlrPago, Money{});
    // Compared with the stored column instead of a literal, so the check is that the listing
    // carries rpg_vlrtotal through unchanged.
    EXPECT_EQ(v[0].vlrTotal,
              Money::fromVariant(valor("select rpg_vlrtotal from recpag where rpg_codigo = 700 and rpg_parcela = 1")));
    EXPECT_TRUE(v[0].pclDesc.isEmpty());
    EXPECT_EQ(v[0].origem, 6);
    EXPECT_EQ(v[0].documento, QStringLiteral("NF1"));
    EXPECT_EQ(v[0].fornecedor, 40);
    EXPECT_FALSE(v[0].marcada);
    EXPECT_EQ(lista(41).size(), 2u);
    // The open sum takes in unmarked titles too, as nothing is marked yet: 100,00 + 50,00 for
    // supplier 40 and 0,30 for supplier 41.
    EXPECT_EQ(SomaTitulos(v).aberto, mt("150,30"));
    // Receivables and paid payables are not offered.
    EXPECT_EQ(acha(v, 900, 1), nullptr);
}

TEST_F(Pagamentos, AgrupadoEmDinheiroECheque)
{
    std::vector<TituloAPagar> v = lista(40);
    marcaInteira(acha(v, 700, 1));
    marcaInteira(acha(v, 700, 2));
    // The total, unlike the open sum, follows the marks, so it has to be taken after both
    // instalments are marked: 100,00 + 50,00. The totals are a snapshot that the line checks below
    // compare against.
    const TotaisPagamento t = SomaTitulos(v);
    EXPECT_EQ(t.total, mt("150,00"));
    std::vector<LinhaPagamento> linhas;
    EXPECT_TRUE(PodeIncluirLinha(emDinheiro(mt("100,00")), linhas, t));
    IncluiLinha(linhas, emDinheiro(mt("100,00")));
    // 100,00 listed against 150,00 marked: payment stays blocked until the lines add up to the
    // total, which the cheque of 50,00 completes.
    EXPECT_FALSE(PodePagar(t, linhas));
    IncluiLinha(linhas, emCheque(mt("50,00")));
    EXPECT_TRUE(PodePagar(t, linhas));
    // Everything listed already: no further line.
    EXPECT_FALSE(PodeIncluirLinha(emDinheiro(mt("1,00")), linhas, t));

    // Receives the code shared by everything this payment writes. The queries below use it to find
    // both the settlement rows and the movements.
    qint64 baixa = 0;
    const Desfecho d = PagaTitulos(dm(), pagamento(v, linhas), &baixa);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, TitulosPagos);
    // One settlement code covers both instalments, with one row in baixa for each title paid.
    EXPECT_EQ(valor("select count(*) from baixa where bxa_codigo = ? and cai_codigo = ?", {baixa, Caixa}).toInt(), 2);
    EXPECT_EQ(contagem("select count(*) from recpag where rpg_codigo = 700 and rpg_vlrpendente = 0"), 2);
    // The movements follow the payment lines, not the titles. Ordering by bcx_codigo returns them
    // in the order they were written, so the cash line comes first and the cheque second.
    QSqlQuery q = dm().executa(QStringLiteral("select bcx_tipo, cta_codigo, bcx_natureza, bcx_origem, bcx_historico, "
                                              "bcx_valor, bcx_situacao, chs_codigo, bcx_dtconciliacao, bcx_documento, "
                                              "bcx_dtvencimento, bcx_ncheque from bancocaixa where bxa_codigo = ? "
                                              "order by bcx_codigo"),
                               {baixa});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), meio::Dinheiro);
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toString(), Debito);
    EXPECT_EQ(q.value(3).toInt(), origem::Pagamento);
    // With two titles marked the history is the fixed grouped text; a single title would give the
    // supplier's name instead.
    EXPECT_EQ(q.value(4).toString(), PagamentosAgrupados);
    EXPECT_EQ(Money::fromVariant(q.value(5)), mt("100,00"));
    EXPECT_EQ(q.value(6).toInt(), SituacaoDinheiro);
    EXPECT_TRUE(q.value(7).isNull());
    // Cash counts as reconciled on the day of payment, while the cheque below is left without a
    // reconciliation date.
    EXPECT_EQ(q.value(8).toDate(), Hoje);
    EXPECT_TRUE(q.value(9).isNull());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), meio::Cheque);
    EXPECT_EQ(q.value(1).toInt(), 2);
    EXPECT_EQ(q.value(6).toInt(), SituacaoRecebido);
    EXPECT_EQ(q.value(7).toInt(), 1);
    EXPECT_TRUE(q.value(8).isNull());
    EXPECT_EQ(q.value(9).toString(), QStringLiteral("55667"));
    EXPECT_EQ(q.value(10).toDate(), Hoje.addDays(10));
    EXPECT_EQ(q.value(11).toString(), QStringLiteral("000901"));
    EXPECT_FALSE(q.next());
    // A payment writes no cheque event; the desk's balance goes down.
    EXPECT_EQ(contagem("select count(*) from bancocaixacheque"), 0);
    // Matches the cash line alone. The 50,00 paid by cheque is drawn on account 2 and does not
    // lower the desk's balance.
    EXPECT_EQ(Money::fromVariant(valor("select cai_saldoatual from caixa where cai_codigo = ?", {Caixa})), mt("-100,00"));
}

TEST_F(Pagamentos, UmaParcelaLevaONomeDoFornecedorEJurosEDesconto)
{
    std::vector<TituloAPagar> v = lista(40);
    // 100,00 + 2,00 interest + 1,00 fine - 3,00 discount, partly paid: 60,00.
    MarcaTitulo(*acha(v, 700, 1), mt("2,00"), mt("1,00"), mt("3,00"), mt("60,00"));
    // Exactly one title is marked in the list, so the history names its supplier. The same text
    // must reach bcx_historico, which is checked at the end.
    EXPECT_EQ(HistoricoPagamento(v), QStringLiteral("PAPELARIA"));
    qint64 baixa = 0;
    ASSERT_TRUE(PagaTitulos(dm(), pagamento(v, {emDinheiro(mt("60,00"))}), &baixa).ok());
    // One title and one payment line share this code, so the joins give a single row. With more of
    // either, each title would be paired with each movement.
    QSqlQuery q = dm().executa(
        QStringLiteral("select b.bxa_valor, b.bxa_juros, b.bxa_multa, b.bxa_desconto, r.rpg_vlrpendente, m.bcx_historico "
                       "from baixa b join recpag r on r.rpg_codigo = b.rpg_codigo and r.rpg_parcela = b.rpg_parcela "
                       "join bancocaixa m on m.bxa_codigo = b.bxa_codigo where b.bxa_codigo = ?"),
        {baixa});
    ASSERT_TRUE(q.next());
    // The discount settles part of the debt without money leaving, so it is added to the 60,00
    // paid.
    EXPECT_EQ(Money::fromVariant(q.value(0)), mt("63,00"));  // amount + discount
    EXPECT_EQ(Money::fromVariant(q.value(1)), mt("2,00"));
    EXPECT_EQ(Money::fromVariant(q.value(2)), mt("1,00"));
    EXPECT_EQ(Money::fromVariant(q.value(3)), mt("3,00"));
    // The debt with interest and fine is 100,00 + 2,00 + 1,00 = 103,00; taking off the 63,00
    // settled leaves 40,00 pending.
    EXPECT_EQ(Money::fromVariant(q.value(4)), mt("40,00"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("PAPELARIA"));
}

TEST_F(Pagamentos, CentavosSomadosConferemExatamente)
{
    // Amounts in cents are where binary floating point goes wrong: 0.1 + 0.2 does not equal 0.3
    // there. The totals must match to the cent with no tolerance, so 0,30 is accepted and 0,29
    // refused.
    std::vector<TituloAPagar> v = lista(41);
    marcaInteira(acha(v, 710, 1));
    marcaInteira(acha(v, 711, 1));
    const TotaisPagamento t = SomaTitulos(v);
    EXPECT_EQ(t.total, mt("0,30"));
    EXPECT_TRUE(PodePagar(t, {emDinheiro(mt("0,30"))}));
    EXPECT_FALSE(PodePagar(t, {emDinheiro(mt("0,29"))}));
    // The settlement code is an optional output; callers that do not need it leave the argument
    // out.
    EXPECT_TRUE(PagaTitulos(dm(), pagamento(v, {emDinheiro(mt("0,30"))})).ok());
    EXPECT_EQ(contagem("select count(*) from recpag where rpg_codigo in (710, 711) and rpg_vlrpendente = 0"), 2);
}

// Discounted in full: the line of 0,00 records the settlement with a zero movement.
TEST_F(Pagamentos, DescontoIntegral)
{
    std::vector<TituloAPagar> v = lista(40);
    MarcaTitulo(*acha(v, 700, 2), {}, {}, mt("50,00"), {});
    const TotaisPagamento t = SomaTitulos(v);
    EXPECT_TRUE(PodeIncluirLinha(emDinheiro({}), {}, t));
    // Zero due and zero listed are equal, yet an empty list is still refused: at least one line is
    // needed, so that a movement exists to carry the settlement.
    EXPECT_FALSE(PodePagar(t, {}));
    EXPECT_TRUE(PodePagar(t, {emDinheiro({})}));
    qint64 baixa = 0;
    const Desfecho d = PagaTitulos(dm(), pagamento(v, {emDinheiro({})}), &baixa);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    // Nothing was paid, so the settled value is the discount alone: 0,00 + 50,00.
    EXPECT_EQ(Money::fromVariant(valor("select bxa_valor from baixa where bxa_codigo = ?", {baixa})), mt("50,00"));
    EXPECT_EQ(Money::fromVariant(valor("select rpg_vlrpendente from recpag where rpg_codigo = 700 and rpg_parcela = 2")),
              Money());
    EXPECT_EQ(Money::fromVariant(valor("select bcx_valor from bancocaixa where bxa_codigo = ?", {baixa})), Money());
}

// An amount of 0 is taken only when a discount leaves nothing to pay.
TEST_F(Pagamentos, ValorZeroSoComDescontoIntegral)
{
    // The amount paid is zero in each case, and an empty erro means the values are accepted. What
    // decides is the sum left to pay: 50,00 - 50,00 = 0,00 passes, 50,00 + 2,00 - 50,00 = 2,00
    // still needs an amount, and 50,00 - 60,00 falls below zero, which gives the other message.
    const struct {
        const char *caso, *pendente, *juros, *desconto;
        QString erro;
    } casos[] = {
        {"desconto integral", "50,00", "0,00", "50,00", {}},
        {"sem desconto", "50,00", "0,00", "0,00", ValorBaixaZero},
        {"juros ainda a pagar", "50,00", "2,00", "50,00", ValorBaixaZero},
        {"desconto acima do devido", "50,00", "0,00", "60,00", PagoAcimaDoPendente},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ValidaValoresParcela(mt(c.pendente), mt(c.juros), Money(), mt(c.desconto), Money()), c.erro) << c.caso;
}

TEST_F(Pagamentos, IncluirLinhasSomaAsIguais)
{
    // Lines merge only when they agree on means and account and, for cheques, on number and due
    // date. The seven additions below end as five lines in order of first entry: 15,00, 1,00,
    // 5,00, 4,00 and 6,00, together 31,00.
    std::vector<LinhaPagamento> linhas;
    IncluiLinha(linhas, emDinheiro(mt("10,00")));
    IncluiLinha(linhas, emDinheiro(mt("5,00")));
    IncluiLinha(linhas, emDinheiro(mt("1,00"), 2));
    IncluiLinha(linhas, emCheque(mt("3,00")));
    LinhaPagamento outroCheque = emCheque(mt("4,00"));
    outroCheque.numero = QStringLiteral("000902");
    IncluiLinha(linhas, outroCheque);
    // The same cheque typed again adds up; one of another due date is another cheque.
    IncluiLinha(linhas, emCheque(mt("2,00")));
    LinhaPagamento outraData = emCheque(mt("6,00"));
    outraData.vencimento = outraData.vencimento.addMonths(1);
    IncluiLinha(linhas, outraData);
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[0].valor, mt("15,00"));
    EXPECT_EQ(linhas[2].valor, mt("5,00"));
    EXPECT_EQ(linhas[4].valor, mt("6,00"));
    EXPECT_EQ(SomaLinhas(linhas), mt("31,00"));
}

TEST_F(Pagamentos, QuandoIncluirPagamento)
{
    std::vector<TituloAPagar> v = lista(40);
    // Taken before the title is marked, because the totals do not follow later changes to the
    // list. The last two cases need this empty state.
    const TotaisPagamento nada = SomaTitulos(v);
    marcaInteira(acha(v, 700, 1));
    const TotaisPagamento t = SomaTitulos(v);
    // Account 0 stands for no account chosen, which blocks even a cash line.
    LinhaPagamento semConta = emDinheiro(mt("10,00"), 0);
    LinhaPagamento semNumero = emCheque(mt("10,00"));
    semNumero.numero.clear();
    LinhaPagamento semVencimento = emCheque(mt("10,00"));
    semVencimento.vencimento = QDate();
    const struct {
        const char *caso;
        LinhaPagamento linha;
        TotaisPagamento totais;
        bool pode;
    } casos[] = {
        {"dinheiro", emDinheiro(mt("10,00")), t, true},
        {"cheque", emCheque(mt("10,00")), t, true},
        {"sem conta", semConta, t, false},
        {"cheque sem número", semNumero, t, false},
        {"cheque sem vencimento", semVencimento, t, false},
        {"valor zero com algo a pagar", emDinheiro({}), t, false},
        // Nothing marked: no line at all, not even one of 0,00.
        {"nada marcado", emDinheiro({}), nada, false},
        {"nada marcado com valor", emDinheiro(mt("1,00")), nada, false},
    };
    // Each case is tried against an empty list, so a refusal comes from the line itself or the
    // totals, never from lines already entered.
    for (const auto &c : casos) EXPECT_EQ(PodeIncluirLinha(c.linha, {}, c.totais), c.pode) << c.caso;
}

TEST_F(Pagamentos, RecusasNaoGravamNada)
{
    // A window of two days back from the current date: three days back is refused in the table,
    // and two days back is accepted at the end.
    sessao().InfoCfg.Cfg_PermLctoRetroativo = 2;
    sessao().InfoCfg.cfg_dtatual = Hoje;
    std::vector<TituloAPagar> v = lista(40);
    marcaInteira(acha(v, 700, 1));
    const std::vector<LinhaPagamento> cem = {emDinheiro(mt("100,00"))};
    // Each case spoils one thing in a payment that is otherwise valid, so the message returned can
    // only come from that change.
    struct Caso {
        const char *nome;
        std::function<void(Pagamento &)> ajusta;
        QString motivo;
    };
    // The closed desk has to stay last: it changes the database, not the payment, and would make
    // the cases after it fail too. The case of 110,00 stands for a stale screen, where the pending
    // value held in memory no longer equals the 100,00 stored.
    const Caso casos[] = {
        {"nada marcado", [](Pagamento &p) { DesmarcaTitulo(p.titulos[0]); }, NenhumTituloMarcado},
        {"nada marcado com linha de zero",
         [](Pagamento &p) {
             // With the title unmarked, the total and the line are both zero and would agree, so
             // the refusal must rest on nothing being marked.
             DesmarcaTitulo(p.titulos[0]);
             p.linhas = {emDinheiro({})};
         },
         NenhumTituloMarcado},
        {"sem linhas", [](Pagamento &p) { p.linhas.clear(); }, NenhumaLinhaPagamento},
        {"totais diferentes", [](Pagamento &p) { p.linhas[0].valor = mt("99,99"); }, TotaisNaoConferem},
        {"data retroativa", [this](Pagamento &p) { p.data = Hoje.addDays(-3); }, LancamentoRetroativo},
        {"já pago em outra estação", [](Pagamento &p) { p.titulos[0].pendente = mt("110,00"); },
         ParcelaNaoPendente.arg(1).arg(700)},
        {"caixa fechado",
         [this](Pagamento &) { exec("update caixa set cai_status = 1 where cai_codigo = ?", {Caixa}); },
         CaixaNaoAberto},
    };
    for (const Caso &c : casos) {
        // Built anew on each pass, so that one case's change does not carry over into the next.
        Pagamento p = pagamento(v, cem);
        c.ajusta(p);
        const Desfecho d = PagaTitulos(dm(), p);
        EXPECT_FALSE(d.ok()) << c.nome;
        EXPECT_EQ(d.texto, c.motivo) << c.nome;
        EXPECT_EQ(contagem("select count(*) from baixa"), 0) << c.nome;
        EXPECT_EQ(contagem("select count(*) from bancocaixa"), 0) << c.nome;
    }
    // The matching payment on a day inside the window goes through.
    exec("update caixa set cai_status = 0 where cai_codigo = ?", {Caixa});
    Pagamento p = pagamento(v, cem);
    p.data = Hoje.addDays(-2);
    EXPECT_TRUE(PagaTitulos(dm(), p).ok());
}

// The firm's own cheque: the account's bank as its code, agency and account without blanks.
// A bill paid 40,00 forty days ago and 60,00 today keeps the first
// payment's day as its first settlement; deleting that payment from the
// account statement leaves today's, deleting both leaves none.
TEST_F(Pagamentos, PagoEmDuasVezesEExcluidoDoExtratoMantemAPrimeiraBaixa)
{
    // Lifts the limit on past dates, since the first payment is dated forty days back.
    sessao().InfoCfg.Cfg_PermLctoRetroativo = -1;
    const QDate antes = Hoje.addDays(-40);
    // The list is read again on each call because the first payment changes the pending value, and
    // a title whose pending value is out of date is refused. It returns the movement's code, not
    // the settlement's, as the deletion from the statement works by movement.
    const auto paga = [&](const QDate &dia, const char *quanto) {
        std::vector<TituloAPagar> v = lista(40);
        MarcaTitulo(*acha(v, 700, 1), {}, {}, {}, mt(quanto));
        Pagamento p = pagamento(v, {emDinheiro(mt(quanto))});
        p.data = dia;
        qint64 baixa = 0;
        EXPECT_TRUE(PagaTitulos(dm(), p, &baixa).ok());
        return valor("select bcx_codigo from bancocaixa where bxa_codigo = ?", {baixa}).toLongLong();
    };
    const qint64 primeira = paga(antes, "40,00");
    const qint64 segunda = paga(Hoje, "60,00");
    // The text holds the first and the latest settlement day of the instalment. Once the older
    // payment is deleted both become today, and with no payment left only the separator remains.
    EXPECT_EQ(diasDeBaixa(700, 1), dias(antes, Hoje));
    ASSERT_TRUE(ExcluiMovimentoExtrato(dm(), primeira, QStringLiteral("Movimentação")).ok());
    EXPECT_EQ(diasDeBaixa(700, 1), dias(Hoje, Hoje));
    ASSERT_TRUE(ExcluiMovimentoExtrato(dm(), segunda, QStringLiteral("Movimentação")).ok());
    EXPECT_EQ(diasDeBaixa(700, 1), QStringLiteral("/"));
}

TEST_F(Pagamentos, BancoDaContaDoCheque)
{
    // The account stores the bank's key, 3, while the result must carry that bank's code, 237. The
    // blanks lie on both sides of the agency and after the account number, so trimming one end
    // only would fail.
    exec("update conta set cta_banco = 3, cta_agencia = ' 1234 ', cta_conta = '55667-8  ' where cta_codigo = 2");
    const BancoDaConta b = DadosBancoConta(dm(), 2);
    EXPECT_EQ(b.banco, QStringLiteral("237"));
    EXPECT_EQ(b.agencia, QStringLiteral("1234"));
    EXPECT_EQ(b.conta, QStringLiteral("55667-8"));
    // An account code that finds nothing gives empty fields rather than an error.
    const BancoDaConta nenhum = DadosBancoConta(dm(), 99);
    EXPECT_TRUE(nenhum.banco.isEmpty() && nenhum.agencia.isEmpty() && nenhum.conta.isEmpty());
}

TEST_F(Pagamentos, CaixaDoPagamentoPorModo)
{
    // Mode 2 ignores the desk it is handed; modes 0 and 1 pass it through. A desk of -1 already
    // means none and stays so.
    EXPECT_EQ(CaixaDoPagamento(2, 7), SemCaixa);
    EXPECT_EQ(CaixaDoPagamento(1, 7), 7);
    EXPECT_EQ(CaixaDoPagamento(0, 7), 7);
    EXPECT_EQ(CaixaDoPagamento(1, -1), SemCaixa);
    // Without a desk the rows carry -1.
    std::vector<TituloAPagar> v = lista(40);
    marcaInteira(acha(v, 700, 2));
    Pagamento p = pagamento(v, {emDinheiro(mt("50,00"))});
    // Paying without a desk must still succeed, and both the settlement and its movement have to
    // carry the same marker.
    p.caixa = SemCaixa;
    qint64 baixa = 0;
    ASSERT_TRUE(PagaTitulos(dm(), p, &baixa).ok());
    EXPECT_EQ(valor("select cai_codigo from baixa where bxa_codigo = ?", {baixa}).toInt(), SemCaixa);
    EXPECT_EQ(valor("select cai_codigo from bancocaixa where bxa_codigo = ?", {baixa}).toInt(), SemCaixa);
}

}  // namespace
