// The settlement writer: a receipt's rows, the values it refuses, an
// instalment settled meanwhile by another workstation, rows held elsewhere.

#include "caixateste.h"

#include "core/base/erros.h"
#include "core/database/firebird.h"
#include "finance/liquidacao.h"

#include <QSqlQuery>

using namespace velkor;
using namespace velkor::financeiro;
using velkor::teste::mt;

namespace {

// Gives the desk fixture a suite name of its own. The tests below that write settlements run on
// its database and open desk; the two ValoresParcela tests check pure calculations and do without
// it.
class Liquidacoes : public teste::ComCaixa {};

// Follows one receipt through every table it touches. Three instalments paid by two means give
// three settlement rows but two desk movements: rows in baixa go by instalment, rows in bancocaixa
// by means of payment.
TEST_F(Liquidacoes, TresParcelasEmDinheiroECheque)
{
    // 900/1 and 900/2 come to 189,70 and 901/1 adds 80,00, so the means must total 269,70: 100,00
    // in cash and 169,70 by cheque.
    Liquidacao l = recebimento({{900, 1}, {900, 2}, {901, 1}});
    l.meios = {dinheiro(mt("100,00")), cheque(mt("169,70"))};
    qint64 codigo = 0;
    std::vector<qint64> movimentos;
    const Desfecho d = GravaLiquidacao(dm(), l, &codigo, &movimentos);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_GT(codigo, 0);
    EXPECT_EQ(valor("select count(*) from baixa where bxa_codigo = ?", {codigo}).toInt(), 3);
    // The three rows share a single bxa_codigo, which is also what ties the movements to the
    // receipt.
    EXPECT_EQ(valor("select count(distinct bxa_codigo) from baixa").toInt(), 1);
    EXPECT_EQ(valor("select count(*) from bancocaixa where bxa_codigo = ? and cai_codigo = ? and cta_codigo = 1",
                    {codigo, Caixa})
                  .toInt(),
              2);
    ASSERT_EQ(movimentos.size(), 2u);
    // Movement codes come back in the order of l.meios, so index 1 is the cheque, and its code
    // leads to its row in bancocaixacheque.
    EXPECT_EQ(valor("select count(*) from bancocaixacheque where bcx_codigo = ?", {movimentos[1]}).toInt(), 1);
    EXPECT_EQ(valor("select count(*) from recpag where rpg_vlrpendente > 0 and rpg_codigo in (900, 901)").toInt(), 0);
    EXPECT_EQ(Money::fromVariant(valor("select cai_saldoatual from caixa where cai_codigo = ?", {Caixa})), mt("269,70"));
    // Cash is reconciled on the day; the cheque keeps its bank data and situation.
    QSqlQuery q = dm().executa(QStringLiteral("select bcx_tipo, bcx_situacao, bcx_dtconciliacao, bcx_banco, chs_codigo, "
                                              "bcx_historico, bcx_origem from bancocaixa where bxa_codigo = ? "
                                              "order by bcx_codigo"),
                               {codigo});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 3);
    EXPECT_EQ(q.value(2).toDate(), Hoje);
    EXPECT_EQ(q.value(6).toInt(), 3);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("5010 REF. RECIBO"));
    // Ordering by bcx_codigo puts the cash first and the cheque second, as they were listed. The
    // cheque enters the desk unreconciled: situation 0 and no date.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(q.value(1).toInt(), 0);
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("001"));
    EXPECT_EQ(q.value(4).toInt(), 4);
}

// Every refusal leaves the database as it was: not even the instalments
// checked before the faulty one are settled.
TEST_F(Liquidacoes, RecusasNaoGravamNada)
{
    // Each case spoils one thing in a valid receipt, or in the desk itself, through ajusta; motivo
    // is the exact text the writer must answer with.
    struct Caso {
        const char *nome;
        std::function<void(Liquidacao &)> ajusta;
        QString motivo;
    };
    // The valid receipt is 89,90 + 99,80 = 189,70, so the first two cases miss it by one cent on
    // either side. "pendente mudou" lists 99,90 where the title has 99,80, and its message names
    // the instalment first, then the title.
    const Caso casos[] = {
        {"meios a menos", [](Liquidacao &l) { l.meios = {dinheiro(mt("189,69"))}; }, MeiosDiferentes},
        {"meios a mais", [](Liquidacao &l) { l.meios = {dinheiro(mt("189,71"))}; }, MeiosDiferentes},
        {"sem parcelas", [](Liquidacao &l) { l.parcelas.clear(); }, SemParcelas},
        {"juros negativos", [](Liquidacao &l) { l.parcelas[0].juros = mt("-1,00"); },
         ValoresNegativos},
        {"pago acima do pendente",
         [](Liquidacao &l) {
             // Instalment and cash go up by the same cent, so the means still match and only the
             // limit of the pending value can refuse the receipt.
             l.parcelas[0].valor += mt("0,01");
             l.meios[0].valor += mt("0,01");
         },
         PagoAcimaDoPendente},
        {"pendente mudou", [](Liquidacao &l) { l.parcelas[1].pendenteListado = mt("99,90"); },
         ParcelaNaoPendente.arg(2).arg(900)},
        {"titulo a pagar", [](Liquidacao &l) { l.tipoTitulo = TituloPagar; }, ParcelaNaoPendente.arg(1).arg(900)},
        {"caixa fechado", [this](Liquidacao &) { exec("update caixa set cai_status = 1"); }, CaixaNaoAberto},
        // A cashier without her own account: the movement would land on account 0.
        {"sem conta", [](Liquidacao &l) { l.conta = 0; }, MovimentoSemConta},
        {"meio sem conta",
         [](Liquidacao &l) {
             // The means still add up to 189,70. The first names its own account and the second
             // falls back on l.conta, which is 0: one means without an account is enough to refuse
             // the whole receipt.
             l.conta = 0;
             l.meios = {dinheiro(mt("100,00")), dinheiro(mt("89,70"))};
             l.meios[0].contaMovimento = 1;
         },
         MovimentoSemConta},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Reopens the desk that the "caixa fechado" case closes; otherwise the cases after it
        // would be refused for that reason instead of their own.
        exec("update caixa set cai_status = 0");
        Liquidacao l = recebimento({{900, 1}, {900, 2}});
        l.meios = {dinheiro(mt("189,70"))};
        c.ajusta(l);
        const Desfecho d = GravaLiquidacao(dm(), l);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto.toStdString(), c.motivo.toStdString());
        EXPECT_EQ(valor("select count(*) from baixa").toInt(), 0);
        EXPECT_EQ(valor("select count(*) from bancocaixa").toInt(), 0);
        EXPECT_EQ(valor("select count(*) from recpag where rpg_vlrpendente = 0").toInt(), 0);
        // A refusal must also end the transaction it opened, or the next case would start inside
        // it.
        EXPECT_FALSE(dm().emTransacao());
    }
}

TEST_F(Liquidacoes, ParcelaBaixadaPorOutraEstacaoDepoisDaBusca)
{
    // Both workstations listed the same instalment; this one settles it first.
    Liquidacao l = recebimento({{900, 1}});
    l.meios = {dinheiro(mt("89,90"))};
    // Lists the untouched 901/1 before 900/1, so the writer meets a good instalment before the
    // stale one. Total 80,00 + 89,90 = 169,90.
    Liquidacao mesma = recebimento({{901, 1}, {900, 1}});
    mesma.meios = {dinheiro(mt("169,90"))};
    ASSERT_TRUE(GravaLiquidacao(dm(), l).ok());
    auto outra = banco().outraConexao();
    const Desfecho d = GravaLiquidacao(*outra, mesma);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto.toStdString(), ParcelaNaoPendente.arg(1).arg(900).toStdString());
    // 901/1 was still payable, yet it stays open: the refusal over 900/1 covers the whole receipt.
    EXPECT_GT(Money::fromVariant(valor("select rpg_vlrpendente from recpag where rpg_codigo = 901")), Money{});
    EXPECT_EQ(valor("select count(*) from baixa").toInt(), 1);
    EXPECT_EQ(valor("select count(*) from bancocaixa").toInt(), 1);
}

// A title held by another workstation that does not let go: a few tries,
// then the record-in-use message and nothing written; once it lets go the
// same receipt goes through.
TEST_F(Liquidacoes, RegistroPresoPorOutraEstacao)
{
    // The lock wait is a setting shared beyond this test, so it is kept here and put back at the
    // end. The checks in between are EXPECT, since a failed ASSERT would return before restoring
    // it.
    const int espera = firebird::esperaBloqueio();
    firebird::defineEsperaBloqueio(0);
    auto outra = banco().outraConexao();
    outra->IniciaTransacao();
    // The uncommitted update holds only the second instalment; 900/1 stays free, so a partial
    // receipt would show up in baixa.
    outra->executa(QStringLiteral("update recpag set rpg_historico = 'EM EDICAO' where rpg_codigo = 900 and rpg_parcela = 2"));
    Liquidacao l = recebimento({{900, 1}, {900, 2}});
    l.meios = {dinheiro(mt("189,70"))};
    const Desfecho d = GravaLiquidacao(dm(), l);
    // A held record comes back as falhou, not as recusou, which the broken rules above give.
    EXPECT_TRUE(d.falhou());
    EXPECT_EQ(d.texto, ErroBanco::MensagemRegistroEmUso());
    EXPECT_EQ(valor("select count(*) from baixa").toInt(), 0);
    // The rollback frees the row with its values unchanged, so the same receipt still matches what
    // it listed.
    outra->CancelaTransacao();
    EXPECT_TRUE(GravaLiquidacao(dm(), l).ok());
    firebird::defineEsperaBloqueio(espera);
    EXPECT_EQ(valor("select count(*) from baixa").toInt(), 2);
}

// The cases fit a ceiling of pending + interest + fine - discount: 100,00 + 2,00 + 1,00 - 3,00 =
// 100,00, so 100,00 passes and 100,01 does not. Nothing paid is refused, and so is a negative fine
// or discount even when the payment is below the ceiling. An empty text means accepted.
TEST(ValoresParcela, RegrasDosValoresDeBaixa)
{
    struct Caso {
        const char *pendente, *juros, *multa, *desconto, *pago;
        bool aceita;
    };
    const Caso casos[] = {
        {"100,00", "2,00", "1,00", "3,00", "100,00", true},  {"100,00", "2,00", "1,00", "3,00", "60,00", true},
        {"100,00", "2,00", "1,00", "3,00", "100,01", false}, {"100,00", "0,00", "0,00", "0,00", "0,00", false},
        {"100,00", "0,00", "-0,01", "0,00", "50,00", false}, {"100,00", "0,00", "0,00", "-1,00", "50,00", false},
        {"100,00", "0,00", "0,00", "100,00", "0,01", false},
    };
    for (const Caso &c : casos) {
        const bool aceita = ValidaValoresParcela(*Money::fromBr(QString::fromLatin1(c.pendente)),
                                                 *Money::fromBr(QString::fromLatin1(c.juros)),
                                                 *Money::fromBr(QString::fromLatin1(c.multa)),
                                                 *Money::fromBr(QString::fromLatin1(c.desconto)),
                                                 *Money::fromBr(QString::fromLatin1(c.pago)))
                                .isEmpty();
        EXPECT_EQ(aceita, c.aceita) << c.pago << " de " << c.pendente;
    }
}

TEST(ValoresParcela, ComissaoArredondadaAoCentavo)
{
    // 5% of 45,55 is 2,2775, rounded up to 2,28. In the last case 4,9999% of 0,10 is 0,0049999,
    // just under half a cent, so it gives zero.
    EXPECT_EQ(ComissaoParcela(*Money::fromBr(u"45,55"), *Taxa::fromBr(u"5,00")), *Money::fromBr(u"2,28"));
    EXPECT_EQ(ComissaoParcela(*Money::fromBr(u"89,90"), *Taxa::fromBr(u"0")), Money{});
    EXPECT_EQ(ComissaoParcela(*Money::fromBr(u"0,10"), *Taxa::fromBr(u"4,9999")), *Money::fromBr(u"0,00"));
}

}  // namespace

namespace {

// The same writer pays a payable in part, with interest, fine and discount:
// the settlement carries amount + discount, the pending value drops by what
// was paid net of interest and fine, and the money leaves as a debit.
TEST_F(Liquidacoes, PagamentoParcialDeTituloAPagar)
{
    exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (40, 2, 'LUZ')");
    // The pending value is left to the database; the 100,00 listed below relies on it starting at
    // rpg_valor.
    exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, rpg_valor) "
         "values (950, 1, 0, 7, 40, '2026-01-10', 100.00)");
    Liquidacao l;
    l.tipoTitulo = TituloPagar;
    l.caixa = Caixa;
    l.conta = 1;
    l.origem = origem::Pagamento;
    l.natureza = Debito;
    l.data = Hoje;
    l.historico = QStringLiteral("PAGAMENTO LUZ");
    ParcelaLiquidada p;
    p.codigo = 950;
    p.parcela = 1;
    p.pendenteListado = mt("100,00");
    p.juros = mt("2,00");
    p.multa = mt("1,00");
    p.desconto = mt("3,00");
    // The discount is part of the amount settled: 60,00 + 3,00 = 63,00, while the means carry only
    // the 60,00 that leaves the desk.
    p.valor = mt("60,00") + p.desconto;
    l.parcelas = {p};
    l.meios = {dinheiro(mt("60,00"))};
    const Desfecho d = GravaLiquidacao(dm(), l);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    QSqlQuery q = dm().executa(QStringLiteral("select rpg_vlrpago, rpg_vlrpendente, rpg_juros, rpg_multa, rpg_desconto "
                                              "from recpag where rpg_codigo = 950"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Money::fromVariant(q.value(0)), mt("60,00"));
    // 63,00 settled less 2,00 interest and 1,00 fine takes 60,00 off the title: 100,00 - 60,00 =
    // 40,00.
    EXPECT_EQ(Money::fromVariant(q.value(1)), mt("40,00"));
    EXPECT_EQ(Money::fromVariant(q.value(2)), mt("2,00"));
    EXPECT_EQ(Money::fromVariant(q.value(3)), mt("1,00"));
    EXPECT_EQ(Money::fromVariant(q.value(4)), mt("3,00"));
    EXPECT_EQ(Money::fromVariant(valor("select cai_saldoatual from caixa")), mt("-60,00"));
    // A receivable of the same code would not be taken as this payable.
    l.tipoTitulo = TituloReceber;
    // Amounts and means now agree with the 40,00 still pending, so the title's type is the only
    // thing left to refuse.
    l.parcelas[0].pendenteListado = mt("40,00");
    l.parcelas[0].valor = mt("40,00");
    l.parcelas[0].juros = l.parcelas[0].multa = l.parcelas[0].desconto = Money{};
    l.meios = {dinheiro(mt("40,00"))};
    EXPECT_EQ(GravaLiquidacao(dm(), l).texto, ParcelaNaoPendente.arg(1).arg(950));
}

}  // namespace
