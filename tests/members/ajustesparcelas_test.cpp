// Waiver, one instalment's new value, the due-day change, the rescheduling
// and the plan's re-pricing; and the renegotiation of open titles.

#include "fixtureparcelas.h"
#include "gravacaoemcurso.h"

#include "members/ajustesparcelas.h"
#include "members/parcelas.h"
#include "members/renegociacao.h"

#include <functional>

using namespace velkor;
using velkor::teste::FixtureParcelas;

namespace {
// Starting point of the adjustment tests: member's fees 10/1, 10/2 and 10/3 at 89,90, due 15/02,
// 15/03 and 30/04/2025, removal 11/1 of 150,00 and funeral instalment 12/1 of 300,00, both due
// 31/03. The tests name these titles by number and count on the dates, since the number of titles
// moved or listed follows from them. The helpers read one column of one title back from the
// database, so the checks look at what was stored and not at what a call reported.
class AjustesParcelas : public FixtureParcelas {
protected:
    void SetUp() override
    {
        FixtureParcelas::SetUp();
        titulo(10, 1, 1, 1, QDate(2025, 2, 15));
        titulo(10, 2, 1, 1, QDate(2025, 3, 15));
        titulo(10, 3, 1, 1, QDate(2025, 4, 30));
        titulo(11, 1, 2, 3, QDate(2025, 3, 31), 150.00);  // a removal
        titulo(12, 1, 4, 4, QDate(2025, 3, 31), 300.00);  // a funeral instalment
    }
    QDate vencimento(qint64 s, int p)
    {
        return campo(QStringLiteral("select rpg_dtvencimento from recpag where rpg_codigo = ? and rpg_parcela = ?"), {s, p})
            .toDate();
    }
    // The collection date is stored apart from the due date. Rescheduling moves this one alone,
    // while a change of day sets both, so the tests check the two separately.
    QDate cobranca(qint64 s, int p)
    {
        return campo(QStringLiteral("select rpg_dtcobranca from recpag where rpg_codigo = ? and rpg_parcela = ?"), {s, p})
            .toDate();
    }
    Money valor(const char *coluna, const char *tabela, qint64 s, int p)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text,
        // while the title's key is bound. The same key serves recpag and rpgctcusto, which lets
        // one helper compare a title with its cost centre share.
        return Money::fromVariant(campo(QStringLiteral("select %1 from %2 where rpg_codigo = ? and rpg_parcela = ?")
                                            .arg(QLatin1String(coluna), QLatin1String(tabela)),
                                        {s, p}));
    }
};
}  // namespace

TEST_F(AjustesParcelas, AbonoDeDuasParcelasUmCodigoDeBaixaEUmEvento)
{
    // The list comes by due date, so positions 0 and 1 are fees 10/1 and 10/2, the two waived
    // below.
    const QList<TituloAbono> lista = TitulosParaAbono(dm(), Membro);
    ASSERT_EQ(lista.size(), 5);
    EXPECT_EQ(lista.first().vencimento, QDate(2025, 2, 15));
    EXPECT_EQ(DescricaoNaturezaAbono(lista.first().natureza), QStringLiteral("MENSALIDADE"));
    const Desfecho d = AbonaParcelas(dm(), Membro, {lista.at(0), lista.at(1)}, QStringLiteral("FrmAbonarParcelas"));
    ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
    EXPECT_EQ(d.texto, QStringLiteral("Todas as parcelas selecionadas foram abonadas com sucesso."));
    // Both fees share one settlement code although each has its own settlement row. A waiver is a
    // settlement whose value is all discount and that belongs to no cash desk: the pending amount
    // drops to zero while the paid amount also stays zero, which is how it differs from a receipt.
    EXPECT_EQ(conta(QStringLiteral("select count(distinct bxa_codigo) from baixa")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from baixa where bxa_valor = bxa_desconto and rpg_natureza = 1 "
                                   "and cai_codigo is null")),
              2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = 10 and rpg_parcela in (1,2) "
                                   "and rpg_vlrpendente = 0 and rpg_vlrpago = 0 and plc_codigo = 14 "
                                   "and rpg_microlog = '3 - CAIXA'")),
              2);
    EXPECT_EQ(ultimoEvento(QStringLiteral("ABONAR PARCELA")),
              QStringLiteral("SEGUE PARCELAS ABONADAS ABAIXO : \rPARCELA : 001 VENCIMENTO : 15/02/2025 VALOR 89,90"
                             "\rPARCELA : 002 VENCIMENTO : 15/03/2025 VALOR 89,90"));
    // Five titles were open and two were waived, so three are left to offer.
    EXPECT_EQ(TitulosParaAbono(dm(), Membro).size(), 3);
}

// The waiver's list names each title's kind: a funeral's instalment carries
// the nature of a receivable typed by hand (7), and its series tells it; one
// typed by hand names none.
TEST_F(AjustesParcelas, AbonoNomeiaAParcelaDoFuneral)
{
    funeralDoMembro(20, 8, QDate(2025, 5, 31), {333.33});
    titulo(23, 1, 7, 2, QDate(2025, 6, 30), 50.00);  // a receivable typed by hand
    QStringList tipos;
    // The titles come by due date, and the two due on 31/03 by series: 10/1, 10/2, 11, 12, 10/3,
    // then 20 of 31/05 and 23 of 30/06. Title 23 ends in a bare colon because its description is
    // empty.
    for (const TituloAbono &t : TitulosParaAbono(dm(), Membro))
        tipos << QStringLiteral("%1:%2").arg(t.serie).arg(DescricaoTituloAbono(t));
    EXPECT_EQ(tipos.join(u' '), QStringLiteral("10:MENSALIDADE 10:MENSALIDADE 11:REMOCAO 12:FUNERAL 10:MENSALIDADE "
                                               "20:FUNERAL 23:"));
}

TEST_F(AjustesParcelas, AbonoDeParcelaPagaNoMeioTempoNaoAbonaNada)
{
    // The list is read before the payment, so it stands for a screen gone stale. Fee 10/1 is still
    // open and could be waived alone, but one paid title in the selection refuses the whole
    // waiver.
    const QList<TituloAbono> lista = TitulosParaAbono(dm(), Membro);
    paga(10, 2);
    const Desfecho d = AbonaParcelas(dm(), Membro, {lista.at(0), lista.at(1)}, QStringLiteral("F"));
    EXPECT_TRUE(d.recusou());
    // The count looks for a discount because the payment made by the test is itself a settlement;
    // a bare count would find that one.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from baixa where bxa_desconto > 0")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 0);
}

TEST_F(AjustesParcelas, TrocaDeValorMudaParcelaERateio)
{
    const Money novo = Money::fromBr(u"99,50").value();
    // The call takes the value the user saw as well as the new one. The title's value, its pending
    // amount and its cost centre share must move together, or the share would no longer add up to
    // the title. The neighbour 10/1 shows that the change stays on one instalment.
    Desfecho d = TrocaValorParcela(dm(), Membro, 10, 2, Money::fromBr(u"89,90").value(), novo, QStringLiteral("F"));
    ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
    EXPECT_EQ(valor("rpg_valor", "recpag", 10, 2), novo);
    EXPECT_EQ(valor("rpg_vlrpendente", "recpag", 10, 2), novo);
    EXPECT_EQ(valor("rpc_valor", "rpgctcusto", 10, 2), novo);
    EXPECT_EQ(valor("rpg_valor", "recpag", 10, 1), Money::fromBr(u"89,90").value());
    EXPECT_EQ(ultimoEvento(QStringLiteral("ALTERADO VALOR DA PARCELA")),
              QStringLiteral("DE 89,90 PARA 99,50\rRPGCODIGO = 10, RPGPCL = 2"));
    // No new value at all is a missing field, and the refusal names it so that the screen can
    // point to it. A paid fee is refused as well and keeps its 89,90.
    d = TrocaValorParcela(dm(), Membro, 10, 2, novo, std::nullopt, QStringLiteral("F"));
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.campos, QStringList{QStringLiteral("Novo valor")});
    paga(10, 3);
    d = TrocaValorParcela(dm(), Membro, 10, 3, novo, novo, QStringLiteral("F"));
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(valor("rpg_valor", "recpag", 10, 3), Money::fromBr(u"89,90").value());
}

// A fee's value is never changed under what holds it: money taken on it
// (a value below it would close the fee with the difference lost), a
// settlement by discount alone, a slip sent to the bank. A slip issued and
// not yet sent goes to the bank with the new value: the change is made.
TEST_F(AjustesParcelas, TrocaDeValorRecusaParcelaRetidaNomeandoOQueARetem)
{
    // A case runs its own action to put a hold on fee 10/2 and then tries one new value. The
    // expected text doubles as the expected outcome, with empty meaning that the change goes
    // through.
    struct Caso {
        const char *nome;
        std::function<void()> prende;
        const char16_t *novo;
        QString texto;  // empty: changed
    };
    const QString recusa = ValorParcelaNaoAlterado + QStringLiteral(": a parcela 2 do título 10 ");
    const QString estorne = QStringLiteral(".\nEstorne o recebimento para poder alterar.");
    // Both 45,00 and 60,00 are tried against 50,00 received, so it is the receipt that blocks the
    // change and not how the new value compares with it. The last two cases have the same slip
    // number and differ only in the remittance code: with remittance 5 the fee is held, without
    // one it is free.
    const Caso casos[] = {
        {"recebida em parte, abaixo do recebido", [this] { pagaParte(dm(), 10, 2, 50.00); }, u"45,00",
         recusa + QStringLiteral("já foi recebida (50,00 pago)") + estorne},
        {"recebida em parte, acima do recebido", [this] { pagaParte(dm(), 10, 2, 50.00); }, u"60,00",
         recusa + QStringLiteral("já foi recebida (50,00 pago)") + estorne},
        {"desconto sem valor pago",
         [this] {
             // A settlement with value 0 and discount 10 leaves the paid amount at zero. A check
             // that looked only at money paid would let it through, hence the separate wording for
             // this case.
             executa("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_desconto, "
                     "bxa_dtbaixa) values (gen_id(gen_Baixa,1), 10, 2, -1, 0, 10, current_date)");
         },
         u"45,00", recusa + QStringLiteral("já foi baixada sem valor pago (desconto ou abono)") + estorne},
        {"boleto na remessa", [this] { executa("update recpag set rpg_nossonumero = '77', rem_codigo = 5 "
                                               "where rpg_codigo = 10 and rpg_parcela = 2"); },
         u"45,00", recusa + QStringLiteral("tem boleto emitido (nosso número 77) enviado na remessa nº 5.")},
        {"boleto emitido e não enviado", [this] { executa("update recpag set rpg_nossonumero = '77' "
                                                          "where rpg_codigo = 10 and rpg_parcela = 2"); },
         u"45,00", {}},
    };
    const Money antigo = *Money::fromBr(u"89,90");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so each starts by dropping earlier settlements and events
        // and putting back the value, the slip fields and the shares. A hold left over from the
        // case before would give the wrong refusal.
        executa("delete from baixa");
        executa("delete from pessoaevento");
        executa("update recpag set rpg_valor = 89.90, rpg_nossonumero = null, rem_codigo = null");
        executa("update rpgctcusto set rpc_valor = 89.90");
        c.prende();
        // Read after the hold is placed, because the hold may change it: with 50,00 received,
        // 39,90 is pending. A refusal must leave that amount, not the full 89,90.
        const Money pendente = valor("rpg_vlrpendente", "recpag", 10, 2);
        const Money novo = *Money::fromBr(c.novo);
        const Desfecho d = TrocaValorParcela(dm(), Membro, 10, 2, antigo, novo, QStringLiteral("F"));
        if (c.texto.isEmpty()) {
            ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
            EXPECT_EQ(valor("rpg_valor", "recpag", 10, 2), novo);
            EXPECT_EQ(valor("rpc_valor", "rpgctcusto", 10, 2), novo);
            continue;
        }
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, c.texto);
        EXPECT_EQ(d.caixa, MsgAlerta);
        EXPECT_EQ(valor("rpg_valor", "recpag", 10, 2), antigo);
        EXPECT_EQ(valor("rpg_vlrpendente", "recpag", 10, 2), pendente);
        EXPECT_EQ(valor("rpc_valor", "rpgctcusto", 10, 2), antigo);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 0);
    }
}

// The screen listed the fee unpaid; another desk receives 50,00 on it while
// the change is being written: the change waits for that receipt, sees it
// and refuses, leaving the fee and its receipt as they are.
TEST_F(AjustesParcelas, TrocaDeValorAbaixoDoQueOutroCaixaRecebeuNoMeioTempoERecusada)
{
    // The receipt is written through a second database object and held unfinished while the change
    // runs. The change passes 89,90 as the value it knows, just as a screen that listed the fee
    // before the receipt would, so the refusal has to come from what it finds when it writes.
    teste::GravacaoEmCurso caixa(
        banco(), dm(), [](TDm &outro) { pagaParte(outro, 10, 2, 50.00); }, QStringLiteral("update recpag"));
    ASSERT_TRUE(caixa.segura()) << caixa.erro().toStdString();
    const Desfecho d = TrocaValorParcela(dm(), Membro, 10, 2, *Money::fromBr(u"89,90"), *Money::fromBr(u"45,00"),
                                         QStringLiteral("F"));
    // This must be true for the rest to mean anything: if the change never met the receipt in
    // progress, the refusal would say nothing about two desks working at once.
    EXPECT_TRUE(caixa.libera()) << "the change did not meet the receipt: " << caixa.erro().toStdString();
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, ValorParcelaNaoAlterado + QStringLiteral(": a parcela 2 do título 10 já foi recebida (50,00 "
                                                                "pago).\nEstorne o recebimento para poder alterar."));
    EXPECT_EQ(d.caixa, MsgAlerta);
    // The receipt survives whole and the fee keeps its value: 89,90 less the 50,00 received leaves
    // 39,90 pending.
    EXPECT_EQ(valor("rpg_valor", "recpag", 10, 2), *Money::fromBr(u"89,90"));
    EXPECT_EQ(valor("rpg_vlrpago", "recpag", 10, 2), *Money::fromBr(u"50,00"));
    EXPECT_EQ(valor("rpg_vlrpendente", "recpag", 10, 2), *Money::fromBr(u"39,90"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 0);
}

// A funeral's, a loan's or a renegotiation's instalments sum to their
// service: one alone keeps its value, and the refusal names where the
// value is changed. A receivable typed by hand (nature 7 like a funeral's,
// but no funeral behind it) is a title of its own and changes.
TEST_F(AjustesParcelas, TrocaDeValorRecusaParcelaDeServicoNomeandoOnde)
{
    // Funeral 8 owns series 20, with two instalments of 500,00. Title 21 becomes a loan's through
    // its loan code, and title 23 has a funeral's nature with no funeral pointing to it. The
    // nature alone therefore cannot tell whose instalment a title is.
    funeralDoMembro(20, 8, QDate(2025, 3, 31), {500.00, 500.00});
    titulo(21, 1, 20, 20, QDate(2025, 3, 31), 80.00);
    executa("insert into emprestimo (ept_codigo, pes_codigo, ept_vlrtotal) values (6, 500, 80)");
    executa("update recpag set ept_codigo = 6, rpg_pcldesc = '01/01' where rpg_codigo = 21");
    titulo(23, 1, 7, 4, QDate(2025, 3, 31), 120.00);
    // Fee 10/3 is renegotiated to get a real series of that kind: 89,90 less 9,90 is 80,00, in two
    // instalments of 40,00. The series number is generated, so it is caught in a variable and put
    // into the expected text.
    PedidoRenegociacao p;
    p.membro = Membro;
    p.titulos = {{10, 3}};
    p.totalSelecionado = *Money::fromBr(u"89,90");
    p.desconto = *Money::fromBr(u"9,90");
    p.parcelas = 2;
    p.primeiro = QDate(2025, 6, 30);
    p.previa = MontaPrevia(Money::fromInt(80), 2, p.primeiro);
    qint64 reneg = 0;
    ASSERT_TRUE(GravaRenegociacao(dm(), p, QStringLiteral("F"), &reneg).ok());

    struct Caso {
        const char *nome;
        qint64 serie;
        QString texto;  // empty: changed
    };
    const Caso casos[] = {
        {"funeral", 20,
         QStringLiteral("A parcela 01/02 do título 20 é do funeral nº 8: altere o valor no cadastro do funeral.")},
        {"empréstimo", 21,
         QStringLiteral("A parcela 01/01 do título 21 é do empréstimo nº 6: as parcelas somam o valor do empréstimo e "
                        "são lançadas no financeiro do empréstimo.")},
        {"renegociação", reneg,
         QStringLiteral("A parcela 01/02 do título %1 é de uma renegociação: as parcelas somam o valor renegociado e "
                        "não são alteradas uma a uma; um desconto é dado no recebimento da parcela.")
             .arg(reneg)},
        {"recebimento digitado", 23, {}},
    };
    const Money novo = *Money::fromBr(u"45,00");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        executa("delete from pessoaevento");
        // The value is read for each case because the titles differ: 500,00 for the funeral, 80,00
        // for the loan, 40,00 for the renegotiation and 120,00 for the one typed by hand.
        const Money antigo = valor("rpg_valor", "recpag", c.serie, 1);
        // The check is also called on its own, and it must agree with the change itself, down to
        // the text. It runs first because it only looks, so a screen can refuse before asking for
        // a value.
        const Desfecho antes = ConfereParcelaDeServico(dm(), c.serie, 1);
        const Desfecho d = TrocaValorParcela(dm(), Membro, c.serie, 1, antigo, novo, QStringLiteral("F"));
        if (c.texto.isEmpty()) {
            EXPECT_TRUE(antes.ok()) << qPrintable(antes.texto);
            ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
            EXPECT_EQ(valor("rpg_valor", "recpag", c.serie, 1), novo);
            EXPECT_EQ(valor("rpc_valor", "rpgctcusto", c.serie, 1), novo);
            continue;
        }
        EXPECT_TRUE(antes.recusou());
        EXPECT_EQ(antes.texto, c.texto);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, c.texto);
        EXPECT_EQ(d.caixa, MsgAlerta);
        EXPECT_EQ(valor("rpg_valor", "recpag", c.serie, 1), antigo);
        EXPECT_EQ(valor("rpg_vlrpendente", "recpag", c.serie, 1), antigo);
        EXPECT_EQ(valor("rpc_valor", "rpgctcusto", c.serie, 1), antigo);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 0);
    }
    // The point of the refusal: the two instalments of 500,00 still add up to the funeral's
    // 1.000,00.
    EXPECT_EQ(Money::fromVariant(campo(QStringLiteral("select sum(rpg_valor) from recpag where rpg_codigo = 20"))),
              Money::fromInt(1000));
}

TEST_F(AjustesParcelas, TrocaDeDiaComFevereiroEFimDoMes)
{
    struct Caso {
        QDate data;
        int dia;
        QDate esperado;
    };
    // A day the month does not have falls back to its last one, so the 31st in April becomes the
    // 30th. February stops at 28 in leap years too: the 29th asked for in February 2028 gives
    // 28/02, although 29/02 exists.
    const Caso casos[] = {
        {{2025, 2, 15}, 30, {2025, 2, 28}}, {{2028, 2, 15}, 29, {2028, 2, 28}}, {{2025, 2, 15}, 28, {2025, 2, 28}},
        {{2025, 3, 15}, 30, {2025, 3, 30}}, {{2025, 4, 30}, 31, {2025, 4, 30}}, {{2025, 2, 15}, 5, {2025, 2, 5}},
    };
    for (const Caso &c : casos) EXPECT_EQ(DataNoDia(c.data, c.dia), c.esperado) << c.dia;

    // The three kinds are ticked by default, so switching off removals and funeral leaves the fees
    // alone.
    NaturezasTroca so;
    so.remocoes = so.funeral = false;
    const Desfecho d = TrocaDiaCobranca(dm(), Membro, QStringLiteral("30"), so, QStringLiteral("F"));
    ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
    // 10/3, due 30/04, is on the 30th already: two fees move.
    EXPECT_EQ(d.texto, QStringLiteral("Foram atualizadas 2 parcelas, com dia 30 como novo dia de cobrança."));
    // With day 30, 10/1 goes from 15/02 to 28/02 and 10/2 from 15/03 to 30/03. The collection date
    // goes along with the due date, and the member's own next due date moves from 10/01 to
    // 30/01/2026.
    EXPECT_EQ(vencimento(10, 1), QDate(2025, 2, 28));
    EXPECT_EQ(cobranca(10, 1), QDate(2025, 2, 28));
    EXPECT_EQ(vencimento(10, 2), QDate(2025, 3, 30));
    EXPECT_EQ(vencimento(10, 3), QDate(2025, 4, 30));
    EXPECT_EQ(vencimento(11, 1), QDate(2025, 3, 31));  // the removal was not chosen
    EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = ?"), {Membro}).toDate(),
              QDate(2026, 1, 30));
    EXPECT_EQ(ultimoEvento(QStringLiteral("TROCADO DIA DE COBRANÇA")), QStringLiteral("DE 10 PARA 30"));
}

// A fee whose slip went to the bank keeps the due date the slip carries; the
// others move, and the kept one is named.
TEST_F(AjustesParcelas, TrocaDeDiaMantemOVencimentoDoBoleto)
{
    // The slip number with a remittance code marks a slip already at the bank. Only 10/2 gets it,
    // so 10/1 shows that one held fee does not stop the others.
    executa("update recpag set rpg_nossonumero = '77', rem_codigo = 5 where rpg_codigo = 10 and rpg_parcela = 2");
    NaturezasTroca so;
    so.remocoes = so.funeral = false;
    const Desfecho d = TrocaDiaCobranca(dm(), Membro, QStringLiteral("30"), so, QStringLiteral("F"));
    ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
    // 10/1 moves; 10/3 is on the 30th already.
    EXPECT_EQ(d.texto.toStdString(), (QStringLiteral("Foram atualizadas 1 parcelas, com dia 30 como novo dia de cobrança.\n") +
                           ParcelasMantidasNoDia +
                           QStringLiteral("\nA parcela 2 do título 10 tem boleto emitido (nosso número 77) "
                                          "enviado na remessa nº 5"))
                                      .toStdString());
    // The change succeeds and yet opens as a warning, because a title was left behind and the user
    // has to see which.
    EXPECT_EQ(d.caixa, MsgAlerta);
    EXPECT_EQ(vencimento(10, 1), QDate(2025, 2, 28));
    EXPECT_EQ(vencimento(10, 2), QDate(2025, 3, 15));
    EXPECT_EQ(vencimento(10, 3), QDate(2025, 4, 30));
}

// Every title something holds keeps its due date, each named: a slip only
// printed (it carries the date), money taken on it, a closing's bill. The
// free ones move, and so does the member's next due date.
TEST_F(AjustesParcelas, TrocaDeDiaMantemTodoTituloRetido)
{
    executa("insert into convenio (cvo_codigo, cvo_nome) values (1, 'EMPRESA')");
    executa("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (901, 'BANCO', 1)");
    executa("insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo) "
            "values (13, 1, '03/2025', 901)");
    // One title per kind of hold: a printed slip on 10/1, 20,00 received on 10/2 and closing 13 on
    // 11/1. That leaves 10/3 and 12/1 free, the two in the count. A slip merely printed does not
    // stop a change of value, but it does stop a change of date.
    executa("update recpag set rpg_nossonumero = '77' where rpg_codigo = 10 and rpg_parcela = 1");
    pagaParte(dm(), 10, 2, 20.00);
    executa("update recpag set fcv_codigo = 13 where rpg_codigo = 11 and rpg_parcela = 1");
    const Desfecho d = TrocaDiaCobranca(dm(), Membro, QStringLiteral("20"), NaturezasTroca{}, QStringLiteral("F"));
    ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
    EXPECT_EQ(d.texto.toStdString(),
              (QStringLiteral("Foram atualizadas 2 parcelas, com dia 20 como novo dia de cobrança.\n") +
               ParcelasMantidasNoDia +
               QStringLiteral("\nA parcela 1 do título 10 tem boleto emitido (nosso número 77)"
                              "\nA parcela 2 do título 10 já foi recebida (20,00 pago)"
                              "\nA parcela 1 do título 11 está no fechamento de convênio nº 13"))
                  .toStdString());
    EXPECT_EQ(vencimento(10, 1), QDate(2025, 2, 15));
    EXPECT_EQ(vencimento(10, 2), QDate(2025, 3, 15));
    EXPECT_EQ(vencimento(10, 3), QDate(2025, 4, 20));
    EXPECT_EQ(cobranca(10, 3), QDate(2025, 4, 20));
    EXPECT_EQ(vencimento(11, 1), QDate(2025, 3, 31));
    EXPECT_EQ(vencimento(12, 1), QDate(2025, 3, 20));
    // The member's next due date follows the new day even when some of his fees are kept back.
    EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = ?"), {Membro}).toDate(),
              QDate(2026, 1, 20));
}

// "Incluir Funeral" alone moves the funeral instalments: those of a
// funeral's series (nature 7) and one stored as 4; a receivable typed by
// hand in "Contas a receber", also 7, is no funeral's and keeps its day, as
// do the fees and the removal.
TEST_F(AjustesParcelas, TrocaDeDiaDoFuneralNaoLevaOTituloDigitado)
{
    titulo(13, 1, 7, 4, QDate(2025, 3, 10), 200.00);  // funeral 1's instalment
    // This row is what sets titles 13 and 14 apart. Both have nature 7 and the same other codes,
    // but a funeral points to series 13, so 13/1 moves to 25/03 and 14/1 stays on 12/03. Title
    // 12/1, stored with nature 4, moves without any funeral row.
    executa("insert into funeral (ful_codigo, pes_codigo, rpg_codigo) values (1, 500, 13)");
    titulo(14, 1, 7, 4, QDate(2025, 3, 12), 45.00);  // "2A VIA DE CARTEIRINHA" typed by hand
    NaturezasTroca so;
    so.mensalidades = so.remocoes = false;
    const Desfecho d = TrocaDiaCobranca(dm(), Membro, QStringLiteral("25"), so, QStringLiteral("F"));
    ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
    // Without the fees the message names the kind moved and says that the member's billing day is
    // still 10.
    EXPECT_EQ(d.texto.toStdString(),
              "Foram atualizadas 2 parcelas de funeral para o dia 25. O dia de cobrança do associado continua 10.");
    EXPECT_EQ(vencimento(13, 1), QDate(2025, 3, 25));
    EXPECT_EQ(vencimento(12, 1), QDate(2025, 3, 25));
    EXPECT_EQ(vencimento(14, 1), QDate(2025, 3, 12));
    EXPECT_EQ(vencimento(11, 1), QDate(2025, 3, 31));
    EXPECT_EQ(vencimento(10, 3), QDate(2025, 4, 30));
}

// The member's billing day (and his next due date) follows his fees: moved
// with "Incluir Mensalidades", kept when only removals or funeral
// instalments move, so the next booklet bills fees on the day he pays them;
// the event then says which titles moved and that his day stayed.
TEST_F(AjustesParcelas, TrocaDeDiaSoMudaODiaDoMembroComAsMensalidades)
{
    // The three flags are the ticked kinds. After them come the state expected afterwards, the
    // member's billing day, his next due date and the due dates of 10/3, 11/1 and 12/1, and last
    // the title and text of the event.
    struct Caso {
        const char *nome;
        bool mensalidades, remocoes, funeral;
        int diaMembro;
        QDate proximo, mensalidade, remocao, funeralParcela;
        const char *evento, *texto;
    };
    const Caso casos[] = {
        {"removals only", false, true, false, 10, {2026, 1, 10}, {2025, 4, 30}, {2025, 3, 20}, {2025, 3, 31},
         "TROCADO DIA DAS PARCELAS", "PARCELAS DE REMOÇÃO PARA O DIA 20. O DIA DE COBRANÇA DO ASSOCIADO CONTINUA 10."},
        {"funeral only", false, false, true, 10, {2026, 1, 10}, {2025, 4, 30}, {2025, 3, 31}, {2025, 3, 20},
         "TROCADO DIA DAS PARCELAS", "PARCELAS DE FUNERAL PARA O DIA 20. O DIA DE COBRANÇA DO ASSOCIADO CONTINUA 10."},
        {"removals and funeral", false, true, true, 10, {2026, 1, 10}, {2025, 4, 30}, {2025, 3, 20}, {2025, 3, 20},
         "TROCADO DIA DAS PARCELAS",
         "PARCELAS DE REMOÇÃO E DE FUNERAL PARA O DIA 20. O DIA DE COBRANÇA DO ASSOCIADO CONTINUA 10."},
        {"fees only", true, false, false, 20, {2026, 1, 20}, {2025, 4, 20}, {2025, 3, 31}, {2025, 3, 31},
         "TROCADO DIA DE COBRANÇA", "DE 10 PARA 20"},
        {"all three", true, true, true, 20, {2026, 1, 20}, {2025, 4, 20}, {2025, 3, 20}, {2025, 3, 20},
         "TROCADO DIA DE COBRANÇA", "DE 10 PARA 20"},
    };
    // Puts back the dates of the three titles looked at, the billing day and the next due date,
    // and clears the events. Without it a title moved to the 20th by one case would already be on
    // the day in the next and would not count as moved.
    const auto limpa = [this] {
        executa("update recpag set rpg_dtvencimento = '2025-04-30', rpg_dtcobranca = '2025-04-30' "
                "where rpg_codigo = 10 and rpg_parcela = 3");
        executa("update recpag set rpg_dtvencimento = '2025-03-31', rpg_dtcobranca = '2025-03-31' "
                "where rpg_codigo in (11, 12)");
        executa("update pessoa set pes_diacobranca = 10, pes_dtvencimento = '2026-01-10' where pes_codigo = 500");
        executa("delete from pessoaevento");
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        NaturezasTroca n;
        n.mensalidades = c.mensalidades;
        n.remocoes = c.remocoes;
        n.funeral = c.funeral;
        const Desfecho d = TrocaDiaCobranca(dm(), Membro, QStringLiteral("20"), n, QStringLiteral("F"));
        ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
        EXPECT_EQ(conta(QStringLiteral("select pes_diacobranca from pessoa where pes_codigo = 500")), c.diaMembro);
        EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = 500")).toDate(),
                  c.proximo);
        EXPECT_EQ(vencimento(10, 3), c.mensalidade);
        EXPECT_EQ(vencimento(11, 1), c.remocao);
        EXPECT_EQ(vencimento(12, 1), c.funeralParcela);
        EXPECT_EQ(ultimoEvento(QString::fromUtf8(c.evento)), QString::fromUtf8(c.texto));
        // Exactly one event per change, even when two or three kinds move together.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 1);
    }
}

// Removals or funeral instalments alone, none of them moved: nothing
// changed, so nothing is recorded and the cashier is told why.
TEST_F(AjustesParcelas, TrocaDeDiaSemParcelaMovidaNaoGravaEvento)
{
    NaturezasTroca remocoes;
    remocoes.mensalidades = remocoes.funeral = false;
    struct Caso {
        const char *nome, *preparo, *texto;
    };
    // The first case's slip stays on the removal during the second, and yet the second text names
    // no held title. Once gathered under an agreement the removal is no longer among the open
    // ones, so it is left out before its holds are looked at.
    const Caso casos[] = {
        {"removal held by its slip", "update recpag set rpg_nossonumero = '88' where rpg_codigo = 11",
         "Nenhuma parcela de remoção em aberto teve o dia trocado; nada foi alterado.\n"
         "Mantidas no vencimento que têm (o boleto ou o fechamento leva essa data):\n"
         "A parcela 1 do título 11 tem boleto emitido (nosso número 88)"},
        {"removal gathered into an agreement", "update recpag set rpg_agrupamento = 99 where rpg_codigo = 11",
         "Nenhuma parcela de remoção em aberto teve o dia trocado; nada foi alterado."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        executa(c.preparo);
        const Desfecho d = TrocaDiaCobranca(dm(), Membro, QStringLiteral("20"), remocoes, QStringLiteral("F"));
        // With no fee ticked there is no billing day to change, so having moved no title makes the
        // whole request a refusal.
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto.toStdString(), c.texto);
        EXPECT_EQ(vencimento(11, 1), QDate(2025, 3, 31));
        EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 0);
    }
}

// A title already due on the new day does not move and is not counted: the
// removal and the funeral instalment (both due 31/03) taken to the 31st
// change nothing and are refused as such, with no event; the fees taken to
// the 15th move only the one due on the 30th.
TEST_F(AjustesParcelas, TrocaDeDiaNaoContaOTituloQueJaEstaNoDia)
{
    struct Caso {
        const char *nome;
        bool mensalidades, remocoes, funeral;
        const char *dia;
        bool recusa;
        const char *texto;
        int eventos;
    };
    // Taken to the 31st, 11/1 and 12/1 stay on 31/03 and nothing changes. Taken to the 15th, 10/1
    // and 10/2 are already there and only 10/3 goes from 30/04 to 15/04, which gives the count of
    // 1.
    const Caso casos[] = {
        {"removals only", false, true, false, "31", true,
         "Nenhuma parcela de remoção em aberto teve o dia trocado; nada foi alterado.", 0},
        {"funeral only", false, false, true, "31", true,
         "Nenhuma parcela de funeral em aberto teve o dia trocado; nada foi alterado.", 0},
        {"removals and funeral", false, true, true, "31", true,
         "Nenhuma parcela de remoção e de funeral em aberto teve o dia trocado; nada foi alterado.", 0},
        {"fees only", true, false, false, "15", false,
         "Foram atualizadas 1 parcelas, com dia 15 como novo dia de cobrança.", 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        executa("update recpag set rpg_dtvencimento = '2025-04-30', rpg_dtcobranca = '2025-04-30' "
                "where rpg_codigo = 10 and rpg_parcela = 3");
        executa("delete from pessoaevento");
        // The flags are filled by position, so their order in the type matters: fees, removals,
        // funeral.
        const NaturezasTroca n{c.mensalidades, c.remocoes, c.funeral};
        const Desfecho d = TrocaDiaCobranca(dm(), Membro, QString::fromLatin1(c.dia), n, QStringLiteral("F"));
        EXPECT_EQ(d.recusou(), c.recusa);
        EXPECT_EQ(d.texto.toStdString(), c.texto);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), c.eventos);
        EXPECT_EQ(vencimento(11, 1), QDate(2025, 3, 31));
        EXPECT_EQ(vencimento(12, 1), QDate(2025, 3, 31));
        EXPECT_EQ(vencimento(10, 1), QDate(2025, 2, 15));
        EXPECT_EQ(vencimento(10, 2), QDate(2025, 3, 15));
    }
    // Checked after the loop because only the last case ticks the fees; in the others 10/3 stays
    // on 30/04.
    EXPECT_EQ(vencimento(10, 3), QDate(2025, 4, 15));
}

// A title due on the new day whose collection was rescheduled to another
// day still changes: the day change collects every title on its due date,
// so its collection date comes back to the day, and it is counted as one
// updated; the removal alone so changed is no refusal.
TEST_F(AjustesParcelas, TrocaDeDiaTrazACobrancaDoTituloQueJaVenceNoDia)
{
    struct Caso {
        const char *nome;
        bool mensalidades, remocoes;
        const char *dia;
        const char *texto;
        qint64 serie;
        int parcela;
        QDate data;  // due and collected on
    };
    // With the fees at day 30, three count as updated: 10/1 goes to 28/02, 10/2 to 30/03, and 10/3
    // keeps its due date of 30/04 but has its collection date brought back. The removal case
    // counts 1 for the collection date alone.
    const Caso casos[] = {
        {"removals only", false, true, "31",
         "Foram atualizadas 1 parcelas de remoção para o dia 31. O dia de cobrança do associado continua 10.", 11, 1,
         {2025, 3, 31}},
        {"fees", true, false, "30", "Foram atualizadas 3 parcelas, com dia 30 como novo dia de cobrança.", 10, 3,
         {2025, 4, 30}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The filters together pick 10/3, due 30/04, and 11/1, due 31/03. Both get 05/05 as
        // collection date while their due dates stay, and this is repeated for each case because
        // the change undoes it.
        executa("update recpag set rpg_dtcobranca = '2025-05-05' where rpg_codigo in (10, 11) and rpg_parcela in (1, 3) "
                "and rpg_dtvencimento in ('2025-04-30', '2025-03-31')");
        executa("delete from pessoaevento");
        const NaturezasTroca n{c.mensalidades, c.remocoes, false};
        const Desfecho d = TrocaDiaCobranca(dm(), Membro, QString::fromLatin1(c.dia), n, QStringLiteral("F"));
        ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
        EXPECT_EQ(d.texto.toStdString(), c.texto);
        EXPECT_EQ(vencimento(c.serie, c.parcela), c.data);
        EXPECT_EQ(cobranca(c.serie, c.parcela), c.data);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 1);
    }
}

// With the fees ticked, a member whose titles, billing day and next due
// date are all on the new day already changes nothing: he is told so and
// nothing is recorded. His next due date on another day is still a change:
// it comes to the day, recorded as the day's change.
TEST_F(AjustesParcelas, TrocaDeDiaComTudoJaNoDiaNaoGravaEvento)
{
    struct Caso {
        const char *nome;
        QDate proximo;
        const char *texto;
        int eventos;
    };
    // Both cases start with the titles and the billing day on the 20th and differ in the next due
    // date alone. That date is enough to turn a request that changes nothing into one that is
    // recorded, even though the count of titles is 0.
    const Caso casos[] = {
        {"all on the 20th", {2026, 1, 20},
         "O dia de cobrança do associado já é 20 e nenhuma parcela em aberto teve o dia trocado; nada foi alterado.", 0},
        {"his next due date on the 10th", {2026, 1, 10},
         "Foram atualizadas 0 parcelas, com dia 20 como novo dia de cobrança.", 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Shifts each due date by the difference to day 20 of its own month: 15/02 goes forward 5
        // days to 20/02 and 30/04 back 10 days to 20/04.
        executa("update recpag set rpg_dtvencimento = dateadd(20 - extract(day from rpg_dtvencimento) day to "
                "rpg_dtvencimento)");
        // The collection dates have to follow, because a title collected on another day counts as
        // changed even when it is due on the right one.
        executa("update recpag set rpg_dtcobranca = rpg_dtvencimento");
        dm().executa(QStringLiteral("update pessoa set pes_diacobranca = 20, pes_dtvencimento = ? where pes_codigo = ?"),
                     {c.proximo, Membro});
        executa("delete from pessoaevento");
        const Desfecho d = TrocaDiaCobranca(dm(), Membro, QStringLiteral("20"), NaturezasTroca{}, QStringLiteral("F"));
        // With the fees ticked, having nothing to change is still a success with its own text,
        // unlike the removals or funeral alone, which are refused.
        ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
        EXPECT_EQ(d.texto.toStdString(), c.texto);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), c.eventos);
        EXPECT_EQ(campo(QStringLiteral("select pes_dtvencimento from pessoa where pes_codigo = ?"), {Membro}).toDate(),
                  QDate(2026, 1, 20));
        EXPECT_EQ(vencimento(10, 3), QDate(2025, 4, 20));
        EXPECT_EQ(vencimento(11, 1), QDate(2025, 3, 20));
    }
}

// A supplier's receivable under the member's code is no title of his.
TEST_F(AjustesParcelas, TrocaDeDiaNaoMoveOTituloDoFornecedorDeMesmoCodigo)
{
    // People are keyed by code and nature together, so supplier 500 and member 500 are two
    // persons. Title 30 is otherwise like a member's fee, which leaves the person's nature as the
    // one thing that can keep it out.
    executa("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (500, 2, 'FORNECEDOR')");
    titulo(30, 1, 1, 1, QDate(2025, 5, 5), 40.00);
    executa("update recpag set pes_natureza = 2 where rpg_codigo = 30");
    // Fee 10/3 gets the member's nature written out, while 10/1 keeps what the fixture stored.
    // Both must move, so neither way of storing the owner is skipped.
    executa("update recpag set pes_natureza = 1 where rpg_codigo = 10 and rpg_parcela = 3");
    const Desfecho d = TrocaDiaCobranca(dm(), Membro, QStringLiteral("20"), NaturezasTroca{}, QStringLiteral("F"));
    ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
    EXPECT_EQ(vencimento(30, 1), QDate(2025, 5, 5));
    EXPECT_EQ(vencimento(10, 3), QDate(2025, 4, 20));
    EXPECT_EQ(vencimento(10, 1), QDate(2025, 2, 20));
}

TEST_F(AjustesParcelas, TrocaDeDiaSemNaturezaOuDiaInvalidoERecusada)
{
    NaturezasTroca nenhuma;
    nenhuma.mensalidades = nenhuma.remocoes = nenhuma.funeral = false;
    const Desfecho vazia = TrocaDiaCobranca(dm(), Membro, QStringLiteral("15"), nenhuma, QStringLiteral("F"));
    EXPECT_TRUE(vazia.recusou());
    EXPECT_EQ(vazia.texto, QStringLiteral("Verifique se os campos obrigatórios foram preenchidos."));
    // The day arrives as typed text: empty, zero and anything above 31 are refused before a title
    // or an event is written.
    for (const char *dia : {"", "00", "32", "99"}) {
        const Desfecho d =
            TrocaDiaCobranca(dm(), Membro, QString::fromLatin1(dia), NaturezasTroca{}, QStringLiteral("F"));
        EXPECT_TRUE(d.recusou()) << dia;
    }
    EXPECT_EQ(vencimento(10, 1), QDate(2025, 2, 15));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 0);
}

TEST_F(AjustesParcelas, ReagendamentoMoveSoACobrancaAteAData)
{
    // Like the change of day, rescheduling never lands on 29 February; a 30th stays as it is.
    EXPECT_EQ(DataReagendada(QDate(2028, 2, 29)), QDate(2028, 2, 28));
    EXPECT_EQ(DataReagendada(QDate(2025, 4, 30)), QDate(2025, 4, 30));
    paga(10, 2);
    // The first date is the limit for the titles taken and the second is the new collection day.
    // Up to 31/03 this takes 10/1 and 11/1; 10/2 is paid and keeps its date, and the due date of
    // 10/1 stays on 15/02.
    const Desfecho d = ReagendaPeriodo(dm(), Membro, QDate(2025, 3, 31), QDate(2025, 4, 30), QStringLiteral("F"));
    ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
    EXPECT_EQ(cobranca(10, 1), QDate(2025, 4, 30));
    EXPECT_EQ(vencimento(10, 1), QDate(2025, 2, 15));
    EXPECT_EQ(cobranca(10, 2), QDate(2025, 3, 15));  // paid
    EXPECT_EQ(cobranca(11, 1), QDate(2025, 4, 30));
    EXPECT_EQ(cobranca(10, 3), QDate(2025, 4, 30));  // already on the 30th, after the final date
    EXPECT_EQ(ultimoEvento(QStringLiteral("REAGENDAMENTO")), QStringLiteral("ATÉ 31/03/2025 PARA 30/04/2025"));
    // A missing limit is refused as an unfilled field, named as the screen calls it.
    const Desfecho falta = ReagendaPeriodo(dm(), Membro, QDate(), QDate(2025, 4, 30), QStringLiteral("F"));
    EXPECT_EQ(falta.campos, QStringList{QStringLiteral("Final")});
}

// A supplier's receivable under the member's code is no title of his: the
// rescheduling and the plan's re-pricing leave it as it is, the waiver
// neither lists nor waives it.
TEST_F(AjustesParcelas, AjustesNaoTocamOTituloDoFornecedorDeMesmoCodigo)
{
    executa("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (500, 2, 'FORNECEDOR')");
    titulo(30, 1, 1, 1, QDate(2025, 3, 5), 40.00);
    executa("update recpag set pes_natureza = 2 where rpg_codigo = 30");
    executa("update recpag set pes_natureza = 1 where rpg_codigo = 10 and rpg_parcela = 3");

    // Title 30 is due 05/03, inside the period, and has a fee's nature, so a filter on the
    // member's code alone would take it along with 10/1.
    ASSERT_TRUE(ReagendaPeriodo(dm(), Membro, QDate(2025, 3, 31), QDate(2025, 4, 30), QStringLiteral("F")).ok());
    EXPECT_EQ(cobranca(30, 1), QDate(2025, 3, 5));
    EXPECT_EQ(cobranca(10, 1), QDate(2025, 4, 30));

    dm().executa(QStringLiteral("update plano set pla_valor = 120.00"));
    Progresso p;
    ASSERT_TRUE(ReajustaMensalidades(dm(), PlanoReajuste{1, QStringLiteral("FAMILIA")}, false, QDate(2025, 3, 17), p,
                                     QStringLiteral("Atualizar"))
                    .ok());
    EXPECT_EQ(valor("rpg_valor", "recpag", 30, 1), Money::fromInt(40));
    EXPECT_EQ(valor("rpc_valor", "rpgctcusto", 30, 1), Money::fromInt(40));
    // Both 10/1 and 10/3 get the new value, although only 10/3 had the owner's nature set
    // explicitly by the test.
    EXPECT_EQ(valor("rpg_valor", "recpag", 10, 3), Money::fromInt(120));
    EXPECT_EQ(valor("rpg_valor", "recpag", 10, 1), Money::fromInt(120));

    const QList<TituloAbono> lista = TitulosParaAbono(dm(), Membro);
    for (const TituloAbono &t : lista) EXPECT_NE(t.serie, 30);
    EXPECT_EQ(lista.size(), 5);
    // The list does not offer the supplier's title, so it is built by hand from series and
    // instalment. The waiver must check the owner itself instead of trusting the titles it is
    // given.
    TituloAbono doFornecedor;
    doFornecedor.serie = 30;
    doFornecedor.parcela = 1;
    EXPECT_TRUE(AbonaParcelas(dm(), Membro, {doFornecedor}, QStringLiteral("F")).recusou());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from baixa")), 0);
}

TEST_F(AjustesParcelas, ReajusteDoPlanoComRateiosEApartirDoMes)
{
    dm().executa(QStringLiteral("update plano set pla_valor = 120.00"));
    paga(10, 1);
    const PlanoReajuste plano{1, QStringLiteral("FAMILIA")};
    int passos = 0;
    Progresso p;
    p.passo = [&](const QString &, int, int) { ++passos; };
    // With the flag on, fees count from the start of the month of the date given. Fee 10/2 is due
    // 15/03, before the 17th passed in, and still gets 120,00.
    Desfecho d = ReajustaMensalidades(dm(), plano, true, QDate(2025, 3, 17), p, QStringLiteral("Atualizar"));
    ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
    EXPECT_EQ(passos, 1);
    const Money novo = Money::fromInt(120), antigo = Money::fromBr(u"89,90").value();
    EXPECT_EQ(valor("rpg_valor", "recpag", 10, 1), antigo);  // paid
    EXPECT_EQ(valor("rpg_valor", "recpag", 10, 2), novo);
    EXPECT_EQ(valor("rpc_valor", "rpgctcusto", 10, 2), novo);
    // The removal belongs to the same member but is no monthly fee, so the plan's value does not
    // reach it.
    EXPECT_EQ(valor("rpg_valor", "recpag", 11, 1), Money::fromInt(150));  // a removal
    EXPECT_EQ(conta(QStringLiteral("select count(*) from logsql")), 1);

    // Added after the first run and due on 28/02, the day before the month begins. With the flag
    // on it keeps 89,90; with it off every open fee of the plan is taken and it goes to 120,00,
    // share included.
    titulo(13, 1, 1, 1, QDate(2025, 2, 28));
    d = ReajustaMensalidades(dm(), plano, true, QDate(2025, 3, 17), p, QStringLiteral("Atualizar"));
    EXPECT_EQ(valor("rpg_valor", "recpag", 13, 1), antigo);  // before the month
    d = ReajustaMensalidades(dm(), plano, false, QDate(2025, 3, 17), p, QStringLiteral("Atualizar"));
    EXPECT_EQ(valor("rpg_valor", "recpag", 13, 1), novo);
    EXPECT_EQ(valor("rpc_valor", "rpgctcusto", 13, 1), novo);
}

// Lowering the plan below what was paid on a fee would close it with the
// difference lost, and the bank or a closing's bill carries the value it
// has: such a fee keeps its value. A slip only printed (or taken back from
// its remittance) binds paper alone: its fee takes the new value, as the
// fee's own value change does, and is named to print again. Both are
// counted in the outcome and listed whole in the result, not in the box.
TEST_F(AjustesParcelas, ReajusteMantemOQueOBancoOuORecebimentoPrendeEReimprimeOBoleto)
{
    executa("insert into convenio (cvo_codigo, cvo_nome) values (1, 'EMPRESA')");
    executa("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (901, 'BANCO', 1)");
    executa("insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo, "
            "fcv_micrologfechamento) values (12, 1, '03/2025', 901, '3 - ANA')");
    // Adds fees 10/4 to 10/6, due on 15/05, 15/06 and 15/07, so that each kind of hold has an
    // instalment of its own and 10/1 stays free for comparison.
    for (int p = 4; p <= 6; ++p) titulo(10, p, 1, 1, QDate(2025, p + 1, 15));
    dm().executa(QStringLiteral("update plano set pla_valor = 45.00"));
    pagaParte(dm(), 10, 2, 50.00);
    // What separates 10/3, 10/4 and 10/5 is the remittance code: none, 5 and 0. Only 5 means that
    // the bank has the slip, so 10/4 is kept, while 10/3 and 10/5 are re-priced and listed to
    // print again.
    executa("update recpag set rpg_nossonumero = '123' where rpg_codigo = 10 and rpg_parcela = 3");
    executa("update recpag set rpg_nossonumero = '124', rem_codigo = 5 where rpg_codigo = 10 and rpg_parcela = 4");
    executa("update recpag set rpg_nossonumero = '125', rem_codigo = 0 where rpg_codigo = 10 and rpg_parcela = 5");
    executa("update recpag set fcv_codigo = 12 where rpg_codigo = 10 and rpg_parcela = 6");
    const PlanoReajuste plano{1, QStringLiteral("FAMILIA")};
    ResultadoReajuste r;
    const Desfecho d =
        ReajustaMensalidades(dm(), plano, false, QDate(2025, 3, 17), Progresso{}, QStringLiteral("A"), &r);
    ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
    EXPECT_EQ(d.caixa, MsgAlerta);
    // The box has only the counts, 3 kept and 2 to print again, and points to the list. The titles
    // themselves come through the result argument.
    EXPECT_EQ(d.texto.toStdString(),
              (QStringLiteral("Mensalidades Atualizadas com sucesso\n") +
               MensalidadesMantidasNoReajuste.arg(QStringLiteral("45,00")).arg(3) + u'\n' +
               BoletosAReimprimirNoReajuste.arg(2) + u'\n' + ListaDoReajuste)
                  .toStdString());
    // Joins contract, name and title text of each entry into one line, so that the content and the
    // order of a whole list are compared at once.
    const auto textos = [](const QList<MensalidadeNomeada> &l) {
        QStringList t;
        for (const MensalidadeNomeada &m : l) t << m.contrato + u' ' + m.nome + u' ' + m.titulo.texto();
        return t.join(u'\n').toStdString();
    };
    EXPECT_EQ(textos(r.mantidas), "1500 JOSE DA SILVA A parcela 2 do título 10 já foi recebida (50,00 pago)\n"
                                  "1500 JOSE DA SILVA A parcela 4 do título 10 tem boleto emitido (nosso número 124) "
                                  "enviado na remessa nº 5\n"
                                  "1500 JOSE DA SILVA A parcela 6 do título 10 está no fechamento de convênio nº 12");
    EXPECT_EQ(textos(r.reimprimir), "1500 JOSE DA SILVA A parcela 3 do título 10 tem boleto emitido (nosso número 123)\n"
                                    "1500 JOSE DA SILVA A parcela 5 do título 10 tem boleto emitido (nosso número 125)");
    EXPECT_EQ(r.valor, Money::fromInt(45));
    const Money antigo = *Money::fromBr(u"89,90"), novo = *Money::fromBr(u"45,00");
    struct Esperado {
        int parcela;
        Money valor, pendente;
    };
    // Fee 2 keeps 89,90 with 39,90 pending after the 50,00 received. Fees 4 and 6 stay wholly as
    // they were, and 1, 3 and 5 go to 45,00 in value, pending amount and share.
    const Esperado esperados[] = {
        {1, novo, novo},     {2, antigo, *Money::fromBr(u"39,90")}, {3, novo, novo},
        {4, antigo, antigo}, {5, novo, novo},                       {6, antigo, antigo},
    };
    for (const Esperado &e : esperados) {
        SCOPED_TRACE(e.parcela);
        EXPECT_EQ(valor("rpg_valor", "recpag", 10, e.parcela), e.valor);
        EXPECT_EQ(valor("rpg_vlrpendente", "recpag", 10, e.parcela), e.pendente);
        EXPECT_EQ(valor("rpc_valor", "rpgctcusto", 10, e.parcela), e.valor);
    }
    // The fee's own value change agrees, one by one.
    for (const int p : {3, 5})
        EXPECT_TRUE(TrocaValorParcela(dm(), Membro, 10, p, novo, antigo, QStringLiteral("F")).ok()) << p;
    // The fees that the re-pricing kept are refused one by one as well, so both routes hold the
    // same titles.
    for (const int p : {2, 4, 6})
        EXPECT_TRUE(TrocaValorParcela(dm(), Membro, 10, p, antigo, novo, QStringLiteral("F")).recusou()) << p;
    // Nothing held: the plain text and no list.
    executa("delete from baixa");
    // Lifts the remaining holds. The same result object is passed again, so it must come back
    // empty instead of keeping the titles of the run before.
    executa("update recpag set rpg_nossonumero = null, rem_codigo = null, fcv_codigo = null");
    dm().executa(QStringLiteral("update plano set pla_valor = 95.00"));
    const Desfecho livre =
        ReajustaMensalidades(dm(), plano, false, QDate(2025, 3, 17), Progresso{}, QStringLiteral("A"), &r);
    EXPECT_EQ(livre.texto, QStringLiteral("Mensalidades Atualizadas com sucesso"));
    EXPECT_EQ(livre.caixa, MsgInformacao);
    EXPECT_TRUE(r.vazio());
    for (int parcela = 1; parcela <= 6; ++parcela) EXPECT_EQ(valor("rpg_valor", "recpag", 10, parcela), Money::fromInt(95));
}

// Fees of 0,00 would count as settled with no settlement behind them: a plan
// whose value is zero or empty, or whose row is gone, changes nothing.
TEST_F(AjustesParcelas, ReajusteDePlanoSemValorOuExcluidoNaoMudaNada)
{
    struct Caso {
        const char *mudanca;
        const char *motivo;
    };
    const Caso casos[] = {
        {"update plano set pla_valor = 0", "O plano FAMILIA está sem valor de mensalidade."},
        {"update plano set pla_valor = null", "O plano FAMILIA está sem valor de mensalidade."},
        {"delete from plano", "O plano FAMILIA não existe mais no cadastro de planos."},
    };
    const PlanoReajuste plano{1, QStringLiteral("FAMILIA")};
    const Money antigo = Money::fromBr(u"89,90").value();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mudanca);
        // The plan is deleted and written anew before each case, because the case before may have
        // emptied its value or removed the row.
        dm().executa(QStringLiteral("delete from plano"));
        executa("insert into plano (pla_codigo, pla_descricao, pla_valor, pla_taxa) values (1, 'FAMILIA', 89.90, 5.5)");
        executa(c.mudanca);
        const QString texto = QString::fromUtf8(c.motivo) + QStringLiteral("\nNenhuma mensalidade foi alterada.");
        int passos = 0;
        Progresso p;
        p.passo = [&](const QString &, int, int) { ++passos; };
        // Both scopes are tried, since the plan's value must be checked whichever fees would be
        // taken.
        for (const bool doMes : {false, true}) {
            const Desfecho d = ReajustaMensalidades(dm(), plano, doMes, QDate(2025, 3, 17), p, QStringLiteral("Atualizar"));
            EXPECT_TRUE(d.recusou());
            EXPECT_EQ(d.texto, texto);
        }
        // The check alone gives the same refusal and text as the run, so a screen can use it
        // before starting.
        const Desfecho previa = ConferePlanoReajuste(dm(), plano);
        EXPECT_TRUE(previa.recusou());
        EXPECT_EQ(previa.texto, texto);
        // The progress callback was never reached: the refusal comes before the first fee is
        // worked on.
        EXPECT_EQ(passos, 0);
        for (int parcela = 1; parcela <= 3; ++parcela) {
            EXPECT_EQ(valor("rpg_valor", "recpag", 10, parcela), antigo);
            EXPECT_EQ(valor("rpg_vlrpendente", "recpag", 10, parcela), antigo);
            EXPECT_EQ(valor("rpc_valor", "rpgctcusto", 10, parcela), antigo);
        }
        // A fee turned to 0,00 would have nothing pending and look settled, so no title may end up
        // with a zero pending amount.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_vlrpendente = 0")), 0);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from logsql")), 0);
    }
    // The last case left no plan at all; with a row of 95,00 back in place the check passes again.
    executa("insert into plano (pla_codigo, pla_descricao, pla_valor, pla_taxa) values (1, 'FAMILIA', 95, 5.5)");
    EXPECT_TRUE(ConferePlanoReajuste(dm(), plano).ok());
}

TEST(Renegociacao, PreviaEmCentavosComAUltimaAbsorvendoADiferenca)
{
    struct Caso {
        const char16_t *total;
        int n;
        const char16_t *cada;
        const char16_t *ultima;
    };
    // The share is rounded to the nearest cent and the last instalment takes the rest. 100,00 in
    // 3: 33,33 twice is 66,66, leaving 33,34. 100,00 in 6: 16,67 five times is 83,35, leaving
    // 16,65. So the last one may be larger or smaller than the others.
    const Caso casos[] = {
        {u"100,00", 3, u"33,33", u"33,34"}, {u"100,00", 6, u"16,67", u"16,65"},
        {u"0,01", 1, u"0,01", u"0,01"},     {u"1.000,00", 7, u"142,86", u"142,84"},
    };
    for (const Caso &c : casos) {
        const Money total = Money::fromBr(c.total).value();
        const QList<ParcelaPrevia> p = MontaPrevia(total, c.n, QDate(2025, 1, 31));
        ASSERT_EQ(p.size(), c.n);
        EXPECT_EQ(p.first().valor, Money::fromBr(c.cada).value());
        EXPECT_EQ(p.last().valor, Money::fromBr(c.ultima).value());
        EXPECT_TRUE(PreviaFecha(p, total));
    }
    const QList<ParcelaPrevia> p = MontaPrevia(Money::fromInt(100), 3, QDate(2025, 1, 31));
    EXPECT_EQ(p.at(0).parcela, QStringLiteral("01/03"));
    // Each due date is worked out from the first one, not from the one before: from 31/01 the
    // second falls back to 28/02, yet the third is 31/03 and not 28/03.
    EXPECT_EQ(p.at(1).vencimento, QDate(2025, 2, 28));
    EXPECT_EQ(p.at(2).vencimento, QDate(2025, 3, 31));
}

namespace {
// Starting point of the renegotiation tests: four fees of 50,00 in series 30, due on the 10th of
// January to April 2025. The request helper ticks the first so many of them and builds a preview
// that agrees with the total and the discount. A test that changes the titles or the total
// afterwards must rebuild the preview, or the save would be refused for that mismatch instead of
// the reason under test.
class Renegocia : public FixtureParcelas {
protected:
    void SetUp() override
    {
        FixtureParcelas::SetUp();
        for (int i = 1; i <= 4; ++i) titulo(30, i, 1, 1, QDate(2025, i, 10), 50.00);
    }
    PedidoRenegociacao pedido(int marcados, const char16_t *desconto, int n)
    {
        PedidoRenegociacao p;
        p.membro = Membro;
        for (int i = 1; i <= marcados; ++i) p.titulos.append({30, i});
        p.totalSelecionado = Money::fromInt(50) * marcados;
        p.desconto = Money::fromBr(desconto).value();
        p.parcelas = n;
        p.primeiro = QDate(2025, 6, 30);
        // The preview divides what is left after the discount: three fees with 30,00 off make
        // 150,00 - 30,00 = 120,00.
        p.previa = MontaPrevia(p.totalSelecionado - *p.desconto, n, p.primeiro);
        return p;
    }
};
}  // namespace

// A supplier's titles under the member's code are none of his: an open one
// is not listed nor renegotiated, a paid one (a credit typed for him, a
// payable settled) is not counted among his paid titles.
TEST_F(Renegocia, TitulosDoFornecedorDeMesmoCodigoNaoEntram)
{
    executa("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (500, 2, 'FORNECEDOR')");
    titulo(40, 1, 7, 3, QDate(2025, 2, 10), 75.00);
    titulo(41, 1, 7, 3, QDate(2025, 2, 10), 12.00);
    executa("update recpag set pes_natureza = 2 where rpg_codigo in (40, 41)");
    paga(41, 1);
    paga(30, 4);
    // Fee 30/4 is paid, so three fees of 50,00 remain and 150,00 is pending. The count of paid
    // titles is 1: the supplier's 41 is paid too and must not make it 2.
    const PosicaoTitulos pos = BuscaTitulosRenegociacao(dm(), Membro, QDate(2025, 3, 10));
    EXPECT_EQ(pos.titulos.size(), 3);
    for (const TituloAberto &t : pos.titulos) EXPECT_EQ(t.serie, 30);
    EXPECT_EQ(pos.pendente, Money::fromInt(150));
    EXPECT_EQ(pos.pagos, 1);

    // The total of 125,00 is 50,00 plus the supplier's 75,00, and the preview is rebuilt to match.
    // With the amounts in order, the title that is not his is what the refusal rests on.
    PedidoRenegociacao p = pedido(1, u"0,00", 1);
    p.titulos.append({40, 1});
    p.totalSelecionado = Money::fromInt(125);
    p.previa = MontaPrevia(p.totalSelecionado, 1, p.primeiro);
    EXPECT_TRUE(GravaRenegociacao(dm(), p, QStringLiteral("FrmRenegociacaoTitulos")).recusou());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_tipo = 3")), 0);
}

TEST_F(Renegocia, TitulosAbsorvidosENovaSerieComBarrasERateio)
{
    const PosicaoTitulos pos = BuscaTitulosRenegociacao(dm(), Membro, QDate(2025, 3, 10));
    ASSERT_EQ(pos.titulos.size(), 4);
    // On 10/03/2025 the fees of January and February are late; the one due that very day is not.
    // From 10/01 to 10/03 there are 59 days, and a title not yet due shows 0 and not a negative
    // number.
    EXPECT_EQ(pos.atrasados, 2);
    EXPECT_EQ(pos.pendente, Money::fromInt(200));
    EXPECT_EQ(pos.titulos.at(0).diasAtraso, 59);
    EXPECT_EQ(pos.titulos.at(3).diasAtraso, 0);

    qint64 s = 0;
    // Three fees make 150,00, less 30,00 is 120,00, so three new instalments of 40,00. The new
    // series number comes back in s and ties the two sides together.
    const Desfecho d = GravaRenegociacao(dm(), pedido(3, u"30,00", 3), QStringLiteral("FrmRenegociacaoTitulos"), &s);
    ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
    EXPECT_EQ(d.texto, QStringLiteral("Parcelas criadas com sucesso."));
    // The absorbed fees stay in their series, changed to type 3 and grouped under the new series
    // number. Fee 30/4 was not ticked and keeps type 1.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = 30 and rpg_tipo = 3 "
                                   "and rpg_agrupamento = ?"),
                    {s}),
              3);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = 30 and rpg_parcela = 4 "
                                   "and rpg_tipo = 1")),
              1);
    QSqlQuery q = dm().executa(QStringLiteral("select rpg_parcela, rpg_valor, rpg_barras, rpg_natureza, rpg_origem, "
                                              "rpg_documento, rpg_historico, plc_codigo, rpg_dtvencimento, rpg_pcldesc "
                                              "from recpag where rpg_codigo = ? order by rpg_parcela"),
                               {s});
    int k = 0;
    // The counter checks that the instalments run 1, 2, 3 without a gap and feeds the values
    // worked out from it, the bar code and the label. The count after the loop guards against a
    // query that returns no rows and so checks nothing.
    while (q.next()) {
        ++k;
        EXPECT_EQ(q.value(0).toInt(), k);
        EXPECT_EQ(Money::fromVariant(q.value(1)), Money::fromInt(40));
        EXPECT_EQ(q.value(2).toString(), *CodigoBarrasTitulo(s, k));
        EXPECT_EQ(q.value(3).toInt(), 8);
        EXPECT_EQ(q.value(4).toInt(), 10);
        EXPECT_EQ(q.value(5).toString(), QStringLiteral("RENEG ") + QString::number(s));
        EXPECT_EQ(q.value(6).toString(), QStringLiteral("RENEGOCIACAO DE TÍTULOS"));
        EXPECT_EQ(q.value(7).toInt(), 13);
        EXPECT_EQ(q.value(9).toString(), RotuloParcela(k, 3));
    }
    EXPECT_EQ(k, 3);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and ctc_codigo = 7 "
                                   "and rpc_valor = 40"),
                    {s}),
              3);
    // The origin is found again from the new series through the grouping code. The open list below
    // is again four titles long: fee 30/4 and the three new instalments.
    EXPECT_EQ(TitulosOrigemRenegociacao(dm(), s).size(), 3);
    EXPECT_EQ(ultimoEvento(QStringLiteral("RENEGOCIAÇÃO DE TÍTULOS")),
              QStringLiteral("QTDE DE PARCELAS : 3\rPRIMEIRO VCTO : 30/06/2025\rQTDE SELECIONADAS : 3\r"
                             "VLR.TOTAL SEL : 150,00\rVLR.DESCONTO : 30,00\rVLR.RENEGOCIADO : 120,00\r"
                             "CODIGO DE AGRUPAMENTO : ") + QString::number(s));
    // Absorbed titles are no longer open.
    EXPECT_EQ(BuscaTitulosRenegociacao(dm(), Membro, QDate(2025, 3, 10)).titulos.size(), 4);
}

// A fee paid 20,00 on 20 February and 10,00 on 3 March, then renegotiated
// with two others: it keeps what was paid and both settlement days.
TEST_F(Renegocia, TituloPagoEmParteGuardaSuasBaixasAoSerAbsorvido)
{
    const QString baixa = QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, "
                                         "bxa_valor, bxa_dtbaixa) values (gen_id(gen_Baixa,1), 30, 1, -1, ?, ?)");
    dm().executa(baixa, {20, QDate(2025, 2, 20)});
    dm().executa(baixa, {10, QDate(2025, 3, 3)});
    // The request helper counts 50,00 for each fee, but 30,00 of the first is already paid: 20,00
    // + 50,00 + 50,00 is 120,00. Total and preview are both set again to match what is really
    // open.
    PedidoRenegociacao p = pedido(3, u"0,00", 2);
    p.totalSelecionado = Money::fromInt(120);
    p.previa = MontaPrevia(p.totalSelecionado, 2, p.primeiro);
    const Desfecho d = GravaRenegociacao(dm(), p, QStringLiteral("F"));
    ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
    const QVariantMap t = umaLinha(QStringLiteral("select rpg_tipo, rpg_vlrpago, rpg_dtprimeirabaixa, rpg_dtbaixa "
                                                  "from recpag where rpg_codigo = 30 and rpg_parcela = 1"));
    EXPECT_EQ(t.value(QStringLiteral("RPG_TIPO")).toInt(), 3);
    EXPECT_EQ(Money::fromVariant(t.value(QStringLiteral("RPG_VLRPAGO"))), Money::fromInt(30));
    // The first settlement day and the last one are stored apart. Absorbing the fee must overwrite
    // neither, nor the 30,00 that was paid.
    EXPECT_EQ(t.value(QStringLiteral("RPG_DTPRIMEIRABAIXA")).toDate(), QDate(2025, 2, 20));
    EXPECT_EQ(t.value(QStringLiteral("RPG_DTBAIXA")).toDate(), QDate(2025, 3, 3));
}

// A fee an agreement closing bills (closed or still open) is the company's
// to pay: the list says so for its marking, and a renegotiation that takes
// it is refused whole, naming the closing; the member is not billed twice.
TEST_F(Renegocia, TituloDeFechamentoDeConvenioNaoERenegociado)
{
    executa("insert into convenio (cvo_codigo, cvo_nome) values (1, 'EMPRESA')");
    executa("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (901, 'BANCO', 1)");
    executa("insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo, "
            "fcv_micrologfechamento) values (12, 1, '02/2025', 901, '3 - ANA')");
    executa("insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo) "
            "values (13, 1, '03/2025', 901)");
    // Fee 30/2 is tied to closing 12 by the code on the title itself. Fee 30/3 has no such code
    // and is only found through the row of closing 13, so both places have to be looked at.
    executa("update recpag set fcv_codigo = 12 where rpg_codigo = 30 and rpg_parcela = 2");
    // Billed by a closing whose pointer on the title was lost.
    executa("insert into fechamentoconveniorpg (fcv_codigo, rpg_codigo, rpg_parcela, fcr_situacao, rpg_valor) "
            "values (13, 30, 3, 1, 50)");
    const PosicaoTitulos pos = BuscaTitulosRenegociacao(dm(), Membro, QDate(2025, 3, 10));
    ASSERT_EQ(pos.titulos.size(), 4);
    const QString recusa = RenegociacaoRecusada + QStringLiteral(": a parcela %1 do título 30 está no fechamento de "
                                                                 "convênio nº %2.");
    EXPECT_EQ(pos.titulos.at(0).recusa, QString());
    EXPECT_EQ(pos.titulos.at(1).recusa, recusa.arg(2).arg(12));
    EXPECT_EQ(pos.titulos.at(2).recusa, recusa.arg(3).arg(13));
    EXPECT_EQ(pos.titulos.at(3).recusa, QString());
    // With three ticked, both 30/2 and 30/3 are held, yet the text names only the first one met.
    // Fee 30/1 is free in both requests and is still not absorbed.
    for (const int marcados : {2, 3}) {
        const Desfecho d = GravaRenegociacao(dm(), pedido(marcados, u"0,00", 1), QStringLiteral("F"));
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, recusa.arg(2).arg(12));
        EXPECT_EQ(d.caixa, MsgAlerta);
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_tipo = 3 or rpg_natureza = 8")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 0);
    // The free ones still are.
    PedidoRenegociacao p = pedido(1, u"0,00", 1);
    // Fees 30/1 and 30/4 are the two without a closing: 100,00 in a single instalment, accepted.
    p.titulos.append({30, 4});
    p.totalSelecionado = Money::fromInt(100);
    p.previa = MontaPrevia(p.totalSelecionado, 1, p.primeiro);
    EXPECT_TRUE(GravaRenegociacao(dm(), p, QStringLiteral("F")).ok());
}

TEST_F(Renegocia, TituloBaixadoEntreAPreviaEAGravacaoDesfazTudo)
{
    // The request is built before fee 30/2 is paid, as when a preview is left open on the screen.
    // One title settled since then undoes everything: the other two stay as they were, and neither
    // new instalments nor an event remain.
    const PedidoRenegociacao p = pedido(3, u"0,00", 2);
    paga(30, 2);
    const Desfecho d = GravaRenegociacao(dm(), p, QStringLiteral("F"));
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_tipo = 3 or rpg_natureza = 8")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 0);
}

TEST_F(Renegocia, ConferenciasDaNegociacaoEDaPreviaEditada)
{
    struct Caso {
        int marcados;
        const char16_t *desconto;
        int n;
        bool ok;
    };
    // The discount has to leave something to pay: 149,99 of 150,00 leaves one cent and passes,
    // 150,00 leaves nothing and fails. A negative discount, 100 instalments and a request with no
    // title are refused too.
    const Caso casos[] = {
        {3, u"0,00", 1, true},     {3, u"149,99", 1, true}, {3, u"150,00", 1, false},
        {3, u"-1,00", 1, false},   {3, u"0,00", 100, false}, {0, u"0,00", 1, false},
    };
    for (const Caso &c : casos) {
        PedidoRenegociacao p = pedido(c.marcados, c.desconto, c.n);
        // With nothing ticked the total would be zero. Setting it to 1 makes the empty list the
        // thing being tested, not the amount.
        if (c.marcados == 0) p.totalSelecionado = Money::fromInt(1);
        EXPECT_EQ(ConfereNegociacao(p).ok(), c.ok) << c.n;
    }
    PedidoRenegociacao p = pedido(2, u"0,00", 2);
    // The preview was 50,00 + 50,00; now it adds up to 110,00 against a total of 100,00. The save
    // compares the two and refuses instead of spreading the difference.
    p.previa[0].valor = Money::fromInt(60);  // edited without fixing the other
    Desfecho d = GravaRenegociacao(dm(), p, QStringLiteral("F"));
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, PreviaDiferente);
    // An empty preview has a message of its own, so a user who never opened it is not told that it
    // differs.
    p.previa.clear();
    EXPECT_EQ(GravaRenegociacao(dm(), p, QStringLiteral("F")).texto, QStringLiteral("Primeiro abra a prévia."));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_tipo = 3")), 0);
}

TEST_F(Renegocia, DescontoIlegivelERecusadoENadaEGravado)
{
    PedidoRenegociacao p = pedido(3, u"0,00", 3);
    // An unreadable discount is kept as no value and not as zero. Read as zero, the three fees
    // would be renegotiated at the full 150,00 without the discount the user meant to give.
    p.desconto = std::nullopt;  // "10,,5" typed: no amount
    Desfecho d = ConfereNegociacao(p);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, DescontoInvalido);
    // The save repeats the check instead of relying on an earlier one, and nothing is written: no
    // absorbed title, no new instalment, no event.
    d = GravaRenegociacao(dm(), p, QStringLiteral("F"));
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, DescontoInvalido);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_tipo = 3 or rpg_natureza = 8")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 0);
}
