// A loan's instalments and its return: the split with the first instalment
// taking the rounding, the titles and shares one generation writes (or, on a
// failure, none), the return deleting only the unpaid titles still to fall
// due.

#include "fixturelancamentoemprestimo.h"
#include "gravacaoemcurso.h"

#include "core/database/linhas.h"
#include "services/devolucaoemprestimo.h"
#include "services/financeiroemprestimo.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Turns the split into Brazilian money text, such as "33,34", so a whole series is compared in one
// check, order included, and a mismatch prints readable amounts.
QStringList valoresDasLinhas(const QList<LinhaParcela> &l)
{
    QStringList r;
    for (const auto &p : l) r << p.valor.toBr();
    return r;
}

// Every instalment but the first takes the rounded share, and the first takes what is left of the
// total. For 100,00 in 3 the share is 33,33, twice that is 66,66, and the first gets 33,34. For
// 200,00 the share rounds up to 66,67, the other two make 133,34, and the first gets 66,66.
TEST(DivisaoEmprestimo, PrimeiraParcelaAbsorveOArredondamento)
{
    const struct {
        const char *valor;
        int n;
        QStringList esperado;
    } casos[] = {
        {"100,00", 3, {"33,34", "33,33", "33,33"}},
        {"100,00", 1, {"100,00"}},
        {"90,00", 3, {"30,00", "30,00", "30,00"}},
        {"200,00", 3, {"66,66", "66,67", "66,67"}},  // shares rounded up: the first gives the cent back
        {"0,05", 2, {"0,02", "0,03"}},  // half a cent rounds up: the first is the smaller
    };
    for (const auto &c : casos) {
        QList<LinhaParcela> l;
        ASSERT_TRUE(GeraParcelasEmprestimo(br(c.valor), c.n, {2026, 5, 10}, l).ok()) << c.valor;
        EXPECT_EQ(valoresDasLinhas(l), c.esperado) << c.valor << " / " << c.n;
        // The rule the launch relies on: whatever the rounding, the instalments add up to exactly
        // the amount divided.
        EXPECT_EQ(SomaParcelas(l), br(c.valor));
    }
}

// Each due date is counted from the first one, not from the one before it. From 31/01 the series
// goes to 28/02 and back to 31/03; stepping on from February would stay on the 28th. The other
// cases cover the leap year 2028 and the turn of the year.
TEST(DivisaoEmprestimo, VencimentosMesAMesComODiaLimitadoAoFimDoMes)
{
    const struct {
        QDate primeiro;
        QList<QDate> esperado;
    } casos[] = {
        {{2026, 1, 31}, {{2026, 1, 31}, {2026, 2, 28}, {2026, 3, 31}}},
        {{2028, 1, 31}, {{2028, 1, 31}, {2028, 2, 29}, {2028, 3, 31}}},
        {{2026, 11, 30}, {{2026, 11, 30}, {2026, 12, 30}, {2027, 1, 30}}},
    };
    for (const auto &c : casos) {
        QList<LinhaParcela> l;
        ASSERT_TRUE(GeraParcelasEmprestimo(br("100,00"), 3, c.primeiro, l).ok());
        QList<QDate> datas;
        for (const auto &p : l) datas << p.vencimento;
        EXPECT_EQ(datas, c.esperado) << c.primeiro.toString().toStdString();
    }
}

TEST(DivisaoEmprestimo, SemParcelasOuSemVencimentoRecusa)
{
    // The list starts with a line in it, so finding it empty after the refusal shows that old
    // instalments are cleared and not left to pass for a new split.
    QList<LinhaParcela> l{{QDate(2026, 1, 1), br("1,00")}};
    for (int n : {0, -2}) {
        const Desfecho d = GeraParcelasEmprestimo(br("100,00"), n, {2026, 1, 31}, l);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, SemQuantidadeParcelas);
        EXPECT_TRUE(l.isEmpty());
    }
    // The quantity is good here, so the refusal can only come from the null first date.
    const Desfecho d = GeraParcelasEmprestimo(br("100,00"), 3, {}, l);
    EXPECT_EQ(d.texto, PrimeiroVencimentoObrigatorio);
}

// Gives the suite its own name over the shared fixture, whose loan has code 7 and a total of
// 100,00. The tests write a series with LancaFinanceiroEmprestimo, which fills recpag and
// rpgctcusto, and then some of them close the loan with DevolveEmprestimo, which deletes from that
// series.
class LancamentoEmprestimo : public FixtureLancamentoEmprestimo {};

TEST_F(LancamentoEmprestimo, LancaTitulosERateiosDeUmaSerie)
{
    qint64 serie = 0;
    const Desfecho d = LancaFinanceiroEmprestimo(dm(), dividido(3, {2026, 1, 31}), &serie);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, FinanceiroEmprestimoGerado);
    // The number handed back is the rpg_codigo the three titles share; rpg_parcela tells them
    // apart, counting from 1.
    const Linhas l = LeLinhas(dm(), QStringLiteral("select * from recpag where rpg_codigo = ? order by rpg_parcela"), {serie});
    ASSERT_EQ(l.tamanho(), 3);
    const QString pcl[] = {"01/03", "02/03", "03/03"};
    const QDate venc[] = {{2026, 1, 31}, {2026, 2, 28}, {2026, 3, 31}};
    const QString valor[] = {"33,34", "33,33", "33,33"};
    for (int i = 0; i < 3; ++i) {
        // Reads a column of the title at position i; it captures the loop's i, so it is built
        // again on each turn.
        const auto v = [&](const char *c) { return l.valor(i, QString::fromLatin1(c)); };
        EXPECT_EQ(v("RPG_PARCELA").toInt(), i + 1);
        EXPECT_EQ(v("RPG_PCLDESC").toString(), pcl[i]);
        EXPECT_EQ(v("RPG_DTVENCIMENTO").toDate(), venc[i]);
        // The collection date starts out equal to the due date, including the one shortened to
        // 28/02.
        EXPECT_EQ(v("RPG_DTCOBRANCA").toDate(), venc[i]);
        // Money is compared by its text, cent by cent, with no floating point in between.
        EXPECT_EQ(Money::fromVariant(v("RPG_VALOR")).toBr(), valor[i]);
        EXPECT_EQ(v("RPG_ORIGEM").toInt(), 20);
        EXPECT_EQ(v("RPG_NATUREZA").toInt(), 20);
        EXPECT_EQ(v("RPG_TIPO").toInt(), 1);
        EXPECT_EQ(v("EPT_CODIGO").toLongLong(), Emprestimo);
        EXPECT_EQ(v("PES_CODIGO").toLongLong(), Membro);
        EXPECT_EQ(v("PLC_CODIGO").toInt(), 42);
        EXPECT_EQ(v("COL_CODCOBRADOR").toInt(), 9);
        EXPECT_EQ(v("EMP_CODIGO").toInt(), 1) << "the user's company, not the member's";
        EXPECT_EQ(v("RPG_DOCUMENTO").toString(), QStringLiteral("EMPRESTIMO"));
        EXPECT_EQ(v("RPG_HISTORICO").toString(), QStringLiteral("REF. EMPRESTIMO MARIA DA SILVA"));
        EXPECT_EQ(v("RPG_MICROLOGGEROU").toString(), QStringLiteral("3 - ATENDENTE"));
        EXPECT_EQ(v("RPG_DTEMISSAO").toDate(), QDate::currentDate());
        EXPECT_FALSE(v("RPG_DTHRGEROU").isNull());
        // The share is tied to its title by series and instalment number together, and a single
        // share carries the title's whole value.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and rpg_parcela = ? and "
                                       "ctc_codigo = 6 and rpc_valor = ?"),
                        {serie, i + 1, v("RPG_VALOR")}),
                  1)
            << "the share goes to the cost centre of the member's company";
    }
    // The total for the table shows there are no shares beyond the three matched one by one above.
    EXPECT_EQ(rateios(), 3);

    // Generating again, for a value changed on the screen, adds a second
    // series beside the first; the loan's own total stays.
    qint64 outra = 0;
    // One instalment of 120,00 passes although the loan's total is 100,00: the sum is checked
    // against the total sent with the request, not against the loan's row.
    ASSERT_TRUE(LancaFinanceiroEmprestimo(dm(), financeiro({{{2026, 8, 5}, br("120,00")}}, "120,00"), &outra).ok());
    EXPECT_NE(outra, serie);
    EXPECT_EQ(titulos(), 4);
    EXPECT_EQ(campo(QStringLiteral("select rpg_pcldesc from recpag where rpg_codigo = ?"), {outra}).toString(),
              QStringLiteral("01/01"));
    EXPECT_EQ(Money::fromVariant(campo(QStringLiteral("select ept_vlrtotal from emprestimo where ept_codigo = 7"))).toBr(),
              QStringLiteral("100,00"));
}

TEST_F(LancamentoEmprestimo, SemPlanoNemCobradorGravaNulo)
{
    // A plan of 0 in the settings means none, and it must reach the title as null, not as 0. For a
    // member without a collector the check takes either null or 0.
    sessao().InfoCfg.Cfg_PlcEmprestimo = 0;
    executa("update pessoa set col_codcobrador = null where pes_codigo = 500");
    qint64 serie = 0;
    ASSERT_TRUE(LancaFinanceiroEmprestimo(dm(), dividido(2, {2026, 5, 10}), &serie).ok());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ? and plc_codigo is null and "
                                   "coalesce(col_codcobrador, 0) = 0"),
                    {serie}),
              2);
}

TEST_F(LancamentoEmprestimo, RecusasNaoGravamNada)
{
    // The first case falls short of 100,00 and the second passes it by one cent (60,00 + 40,01).
    // With no instalments the sum is refused even when the total is 0,00 and both sides agree. The
    // last adds up to 100,00 but has an instalment of 0,00, so it gets past the sum and is refused
    // with the other message.
    const struct {
        FinanceiroEmprestimo f;
        QString motivo;
    } casos[] = {
        {financeiro({{{2026, 5, 10}, br("60,00")}}), SomaParcelasEmprestimo},
        {financeiro({{{2026, 5, 10}, br("60,00")}, {{2026, 6, 10}, br("40,01")}}), SomaParcelasEmprestimo},
        {financeiro({}), SomaParcelasEmprestimo},
        {financeiro({}, "0,00"), SomaParcelasEmprestimo},
        {financeiro({{{2026, 5, 10}, br("100,00")}, {{2026, 6, 10}, br("0,00")}}),
         QStringLiteral("Cada parcela precisa de vencimento e valor, por favor verifique.")},
    };
    for (const auto &c : casos) {
        const Desfecho d = LancaFinanceiroEmprestimo(dm(), c.f);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, c.motivo);
    }
    // A loan deleted meanwhile gets no orphan titles.
    executa("delete from emprestimo where ept_codigo = 7");
    EXPECT_EQ(LancaFinanceiroEmprestimo(dm(), dividido(2, {2026, 5, 10})).texto, EmprestimoNaoEncontrado);
    // Counted once at the end, so it covers the five refusals above as well as the deleted loan.
    EXPECT_EQ(titulos(), 0);
    EXPECT_EQ(rateios(), 0);
}

TEST_F(LancamentoEmprestimo, FalhaNoMeioDaGeracaoNaoDeixaNada)
{
    executa("create exception e_teste 'rateio recusado'");
    // Lets the shares of instalments 1 and 2 through and breaks on the third, so the error comes
    // in the middle of the writing and the whole series has to be rolled back.
    executa("create trigger tg_teste for rpgctcusto before insert as begin "
            "if (new.rpg_parcela = 3) then exception e_teste; end");
    errosEsperados = true;
    qint64 serie = 0;
    const Desfecho d = LancaFinanceiroEmprestimo(dm(), dividido(3, {2026, 5, 10}), &serie);
    EXPECT_TRUE(d.falhou());
    EXPECT_EQ(d.texto, ErroFinanceiroEmprestimo);
    EXPECT_EQ(d.caixa, MsgErro);
    // The caller's number stays 0 after a failure, so no series that was rolled back can be taken
    // for a real one.
    EXPECT_EQ(serie, 0);
    EXPECT_EQ(titulos(), 0);
    EXPECT_EQ(rateios(), 0);
}

TEST_F(LancamentoEmprestimo, DevolucaoExcluiSoAsAbertasQueVencemDepois)
{
    // Leaves three instalments, due on 10/05, 10/06 and 10/07, the last one paid.
    tresParcelasUltimaPaga();
    // Titles of the same loan that are not its instalments, and another loan's.
    executa("insert into recpag (rpg_codigo, rpg_parcela, rpg_origem, rpg_natureza, rpg_tipo, pes_codigo, "
            "rpg_dtvencimento, rpg_valor, ept_codigo) values (901, 1, 20, 1, 1, 500, '2026-08-10', 10, 7)");
    // Loan and nature match an instalment's, but origin 6 and type 0 do not. Like its neighbours
    // it is due on 10/08 and unpaid, so neither the date nor a payment is what keeps it.
    executa("insert into recpag (rpg_codigo, rpg_parcela, rpg_origem, rpg_natureza, rpg_tipo, pes_codigo, "
            "rpg_dtvencimento, rpg_valor, ept_codigo) values (902, 1, 6, 20, 0, 500, '2026-08-10', 10, 7)");
    // Alike in origin, nature and type, but of loan 8: deleting without the loan's code would take
    // it too.
    executa("insert into recpag (rpg_codigo, rpg_parcela, rpg_origem, rpg_natureza, rpg_tipo, pes_codigo, "
            "rpg_dtvencimento, rpg_valor, ept_codigo) values (903, 1, 20, 20, 1, 500, '2026-08-10', 10, 8)");

    // The closing true asks for the instalments still to fall due to be deleted; with false the
    // loan is only closed.
    DevolucaoEmprestimo d{Emprestimo, {2026, 5, 15}, QStringLiteral("16:45"), QStringLiteral("cadeira com risco"), true};
    // Starts at -1, a value no deletion count can have, so the checks prove that the call filled
    // it in.
    int excluidas = -1;
    const Desfecho r = DevolveEmprestimo(dm(), d, &excluidas);
    ASSERT_TRUE(r.ok()) << r.texto.toStdString();
    EXPECT_EQ(r.texto, EmprestimoFinalizado);
    // The one deleted is that of 10/06: due after 15/05 and not paid.
    EXPECT_EQ(excluidas, 1);
    EXPECT_EQ(vencimentos(), (QList<QDate>{{2026, 5, 10}, {2026, 7, 10}})) << "10/05 due before, 10/07 paid";
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo in (901, 902, 903)")), 3);

    const Linhas e = LeLinhas(dm(), QStringLiteral("select * from emprestimo where ept_codigo = 7"));
    ASSERT_EQ(e.tamanho(), 1);
    const auto v = [&e](const char *c) { return e.valor(0, QString::fromLatin1(c)); };
    EXPECT_EQ(v("EPT_DTDEVOLUCAO").toDate(), QDate(2026, 5, 15));
    EXPECT_EQ(v("EPT_HRDEVOLUCAO").toString(), QStringLiteral("16:45"));
    // The remark is stored in capitals, unlike the text passed in.
    EXPECT_EQ(v("EPT_OBSDEVOLUCAO").toString(), QStringLiteral("CADEIRA COM RISCO"));
    EXPECT_EQ(v("EPT_FINALIZADO").toInt(), 1);
    EXPECT_EQ(v("EPT_MICROLOGDEVOLUCAO").toString(), QStringLiteral("3 - ATENDENTE"));
    // The loan keeps its total although one instalment of it is gone.
    EXPECT_EQ(Money::fromVariant(v("EPT_VLRTOTAL")).toBr(), QStringLiteral("100,00"));

    // A second return is refused and changes nothing.
    DevolucaoEmprestimo outra{Emprestimo, {2026, 6, 1}, QStringLiteral("08:00"), {}, true};
    EXPECT_EQ(DevolveEmprestimo(dm(), outra).texto, EmprestimoJaDevolvido);
    EXPECT_EQ(campo(QStringLiteral("select ept_dtdevolucao from emprestimo where ept_codigo = 7")).toDate(),
              QDate(2026, 5, 15));
}

// The return keeps an instalment due after it that something else holds (a
// closing that bills it, a slip at the bank, a settlement of 0,00 by
// discount), naming each; only the free ones go.
TEST_F(LancamentoEmprestimo, DevolucaoMantemParcelasRetidas)
{
    executa("insert into convenio (cvo_codigo, cvo_nome) values (1, 'EMPRESA')");
    executa("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (901, 'BANCO', 1)");
    // The closing names agreement 1 and account 901, so those two rows are inserted before it.
    executa("insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo, fcv_micrologfechamento) "
            "values (12, 1, '06/2026', 901, '3 - ATENDENTE')");
    qint64 serie = 0;
    // Five instalments with the return on 15/05: the first is due before it, 2 to 4 are each held
    // by something different below, and the fifth is left free.
    const auto f = financeiro({{{2026, 5, 10}, br("20,00")}, {{2026, 6, 10}, br("20,00")}, {{2026, 7, 10}, br("20,00")},
                               {{2026, 8, 10}, br("20,00")}, {{2026, 9, 10}, br("20,00")}});
    ASSERT_TRUE(LancaFinanceiroEmprestimo(dm(), f, &serie).ok());
    dm().executa(QStringLiteral("update recpag set fcv_codigo = 12 where rpg_codigo = ? and rpg_parcela = 2"), {serie});
    // The bank's number on the title is what marks a slip as issued.
    dm().executa(QStringLiteral("update recpag set rpg_nossonumero = '000777' where rpg_codigo = ? and rpg_parcela = 3"),
                 {serie});
    // A value of 20 with a discount of 20 settles the instalment with nothing received, so looking
    // just for money paid would miss it.
    dm().executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                                "bxa_desconto, bxa_dtbaixa) values (gen_id(gen_Baixa,1), ?, 4, -1, 20, 20, current_date)"),
                 {serie});
    int excluidas = -1;
    const Desfecho r = DevolveEmprestimo(dm(), {Emprestimo, {2026, 5, 15}, QStringLiteral("10:00"), {}, true}, &excluidas);
    ASSERT_TRUE(r.ok()) << r.texto.toStdString();
    // The %1 is filled in for each line, so nome.arg(2) reads "A parcela 02/05 do título" followed
    // by the series number.
    const QString nome = QStringLiteral("A parcela 0%1/05 do título ") + QString::number(serie);
    // The usual closing message comes first, then one line for each instalment held, in instalment
    // order. The first one, kept simply for being due before the return, is not mentioned.
    EXPECT_EQ(r.texto, QStringList({EmprestimoFinalizado,
                                    nome.arg(2) + QStringLiteral(" está no fechamento de convênio nº 12: ela foi mantida."),
                                    nome.arg(3) + QStringLiteral(" tem boleto emitido (nosso número 000777): ela foi mantida."),
                                    nome.arg(4) + QStringLiteral(" já foi baixada sem valor pago (desconto ou abono): ela "
                                                                 "foi mantida.")})
                           .join(u'\n'));
    EXPECT_EQ(excluidas, 1);
    EXPECT_EQ(vencimentos(), (QList<QDate>{{2026, 5, 10}, {2026, 6, 10}, {2026, 7, 10}, {2026, 8, 10}}));
}

// The return date lies between the loan's date (20/04/2026) and today: one
// before the loan (the year typed one short) would delete instalments of
// months the equipment was still out, one still to come would keep some the
// right date deletes. Refused naming both dates, before the question and in
// the save; both ends are taken.
TEST_F(LancamentoEmprestimo, DevolucaoForaDoPeriodoDoEmprestimoRecusada)
{
    tresParcelasUltimaPaga();
    // Today is passed in with the return, so the upper limit does not move with the computer's
    // clock.
    const QDate hoje(2026, 6, 20);
    // The limits are tried a day to each side: 19/04 is refused and 20/04 taken, 20/06 taken and
    // 21/06 refused. The two others are a year off, right in day and month.
    const struct {
        QDate data;
        QString texto;  // empty: taken
    } casos[] = {
        {{2025, 5, 15}, DevolucaoAntesDoEmprestimo.arg(QStringLiteral("15/05/2025"), QStringLiteral("20/04/2026"))},
        {{2026, 4, 19}, DevolucaoAntesDoEmprestimo.arg(QStringLiteral("19/04/2026"), QStringLiteral("20/04/2026"))},
        {{2026, 6, 21}, DevolucaoDepoisDeHoje.arg(QStringLiteral("21/06/2026"), QStringLiteral("20/06/2026"))},
        {{2027, 5, 15}, DevolucaoDepoisDeHoje.arg(QStringLiteral("15/05/2027"), QStringLiteral("20/06/2026"))},
        {{2026, 4, 20}, {}},
        {{2026, 6, 20}, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
        DevolucaoEmprestimo d{Emprestimo, c.data, QStringLiteral("10:00"), {}, true, hoje};
        const Desfecho conferida = ConfereDevolucao(dm(), d);
        EXPECT_EQ(conferida.ok(), c.texto.isEmpty());
        // The dates that are taken are only checked, not saved: a saved return would finish the
        // loan and the next one would be refused as already returned.
        if (c.texto.isEmpty()) continue;
        EXPECT_EQ(conferida.texto, c.texto);
        EXPECT_EQ(conferida.campos, QStringList{QStringLiteral("Data da devolução")});
        // The save is called without heeding the check before it, which shows that it refuses by
        // itself, with the same text, and leaves instalments and loan as they were.
        const Desfecho r = DevolveEmprestimo(dm(), d);
        EXPECT_TRUE(r.recusou());
        EXPECT_EQ(r.texto, c.texto);
        EXPECT_EQ(vencimentos().size(), 3);
        EXPECT_EQ(conta(QStringLiteral("select coalesce(ept_finalizado, 0) from emprestimo where ept_codigo = 7")), 0);
    }
    // Returned today: the open instalments due before stay, the paid one too.
    int excluidas = -1;
    const Desfecho r =
        DevolveEmprestimo(dm(), {Emprestimo, hoje, QStringLiteral("10:00"), {}, true, hoje}, &excluidas);
    ASSERT_TRUE(r.ok()) << r.texto.toStdString();
    // Of the three instalments, 10/05 and 10/06 are due before 20/06 and 10/07 is paid, so none is
    // left to delete.
    EXPECT_EQ(excluidas, 0);
    EXPECT_EQ(vencimentos().size(), 3);
}

// A return at the very moment an agreement closing bills one of the loan's
// instalments, and another desk receives the next one: the return locks the
// instalments before asking what holds them, so it waits, keeps the one the
// closing bills (naming it) and the one received, and deletes only the free
// one. Without the lock it read the closing as not there yet and deleted the
// instalment the closing bills.
TEST_F(LancamentoEmprestimo, DevolucaoEsperaOFechamentoDoMesmoMomento)
{
    executa("insert into convenio (cvo_codigo, cvo_nome) values (1, 'EMPRESA')");
    executa("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (901, 'BANCO', 1)");
    executa("insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo) values (12, 1, '06/2026', 901)");
    qint64 serie = 0;
    const auto f = financeiro({{{2026, 5, 10}, br("25,00")}, {{2026, 6, 10}, br("25,00")}, {{2026, 7, 10}, br("25,00")},
                               {{2026, 8, 10}, br("25,00")}});
    ASSERT_TRUE(LancaFinanceiroEmprestimo(dm(), f, &serie).ok());
    // The other desks' work, done through a TDm of their own: instalment 2 gets its line in the
    // closing and the closing's code on the title, and instalment 3 is received in full. Both are
    // due after the return, so they would go if these writes went unseen.
    GravacaoEmCurso outras(banco(), dm(), [serie](TDm &outra) {
        outra.executa(QStringLiteral("insert into fechamentoconveniorpg (fcv_codigo, rpg_codigo, rpg_parcela, "
                                     "fcr_situacao, rpg_valor, rpg_natureza, pes_codigo) values (12, ?, 2, 1, 25, 20, 500)"),
                      {serie});
        outra.executa(QStringLiteral("update recpag set fcv_codigo = 12 where rpg_codigo = ? and rpg_parcela = 2"), {serie});
        outra.executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                                     "bxa_dtbaixa) values (gen_id(gen_Baixa,1), ?, 3, -1, 25, current_date)"),
                      {serie});
    });
    // Checked before the return is called, for without the other writes in progress the test would
    // pass with nothing to wait for.
    ASSERT_TRUE(outras.segura()) << outras.erro().toStdString();
    int excluidas = -1;
    const Desfecho r = DevolveEmprestimo(dm(), {Emprestimo, {2026, 5, 15}, QStringLiteral("10:00"), {}, true}, &excluidas);
    EXPECT_TRUE(outras.libera()) << "the return did not wait for the closing: " << outras.erro().toStdString();
    ASSERT_TRUE(r.ok()) << r.texto.toStdString();
    // Instalment 3 was kept too but gets no line, since it was really paid; the settlement without
    // money in the test above does get one.
    EXPECT_EQ(r.texto, EmprestimoFinalizado + u'\n' +
                           QStringLiteral("A parcela 02/04 do título %1 está no fechamento de convênio nº 12: ela foi "
                                          "mantida.")
                               .arg(serie));
    // The one deleted is instalment 4, of 10/08; the first is due before the return.
    EXPECT_EQ(excluidas, 1);
    EXPECT_EQ(vencimentos(), (QList<QDate>{{2026, 5, 10}, {2026, 6, 10}, {2026, 7, 10}}));
}

TEST_F(LancamentoEmprestimo, DevolucaoSemExcluirParcelasEObservacaoLonga)
{
    tresParcelasUltimaPaga();
    // 200 characters over what the column keeps: the remark is cut to 5000 and put in capitals,
    // and the return goes through instead of being refused.
    const QString obs = QString(5200, u'a');
    DevolucaoEmprestimo d{Emprestimo, {2026, 5, 15}, QStringLiteral("09:00"), obs, false};
    int excluidas = -1;
    ASSERT_TRUE(DevolveEmprestimo(dm(), d, &excluidas).ok());
    // The instalment of 10/06 is open and due after the return, so it is the false in the request
    // that keeps it.
    EXPECT_EQ(excluidas, 0);
    EXPECT_EQ(vencimentos().size(), 3);
    EXPECT_EQ(campo(QStringLiteral("select ept_obsdevolucao from emprestimo where ept_codigo = 7")).toString(),
              QString(5000, u'A'));
}

TEST_F(LancamentoEmprestimo, DevolucaoRecusadaSemDataOuHora)
{
    tresParcelasUltimaPaga();
    // No date, no time, and a time that is filled in but does not exist (25:10): each is refused
    // with the field to correct named in campos.
    for (const auto &[data, hora] : {std::pair{QDate(), QStringLiteral("10:00")}, std::pair{QDate(2026, 5, 15), QString()},
                                     std::pair{QDate(2026, 5, 15), QStringLiteral("25:10")}}) {
        const Desfecho r = DevolveEmprestimo(dm(), {Emprestimo, data, hora, {}, true});
        EXPECT_TRUE(r.recusou());
        EXPECT_FALSE(r.campos.isEmpty());
    }
    EXPECT_EQ(DevolveEmprestimo(dm(), {99, {2026, 5, 15}, QStringLiteral("10:00"), {}, true}).texto,
              QStringLiteral("Empréstimo não encontrado."));
    // None of the four calls may have deleted an instalment or marked loan 7 as finished.
    EXPECT_EQ(vencimentos().size(), 3);
    EXPECT_EQ(conta(QStringLiteral("select coalesce(ept_finalizado, 0) from emprestimo where ept_codigo = 7")), 0);
}

}  // namespace
}  // namespace velkor::teste
