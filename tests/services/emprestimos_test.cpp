// Equipment loans: the return date proposed, the save with its item lines,
// the delete guarded by paid titles, the events and the printouts' text.

#include "duasmesas.h"
#include "fixtureemprestimo.h"
#include "momentoservidor.h"

#include "core/database/edicao.h"
#include "core/database/firebird.h"
#include "core/report/destino.h"
#include "core/report/saida.h"
#include "services/emprestimos.h"
#include "services/impressoemprestimo.h"

#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

using Emprestimos = FixtureEmprestimo;

// The expected dates lie three calendar months ahead, with the day cut to the last one of a
// shorter month: 31/03 gives 30/06, and 30/11 gives 28/02 or, in 2028, 29/02. Counting 90 days
// would pass the first row but fail 31/05/2026, giving 29/08 instead of 31/08.
TEST_F(Emprestimos, VencimentoProposto)
{
    const std::pair<QDate, QDate> casos[] = {
        {QDate(2026, 11, 30), QDate(2027, 2, 28)},  // the day clamped
        {QDate(2027, 11, 30), QDate(2028, 2, 29)},  // leap year
        {QDate(2026, 11, 29), QDate(2027, 2, 28)},
        {QDate(2026, 5, 31), QDate(2026, 8, 31)},
        {QDate(2026, 3, 31), QDate(2026, 6, 30)},
        {QDate(2026, 1, 15), QDate(2026, 4, 15)},
        {QDate(2026, 10, 10), QDate(2027, 1, 10)},  // across the year
    };
    for (const auto &[dia, esperado] : casos)
        EXPECT_EQ(VencimentoEmprestimo(dia), esperado) << dia.toString(Qt::ISODate).toStdString();
}

TEST_F(Emprestimos, ProdutoLiberadoParaEmprestimo)
{
    // The service is marked for loans like an allowed product, so pro_natureza = 1 is left as the
    // reason for its refusal below.
    executa("insert into produto (pro_codigo, pro_descricao, pro_valor, pro_natureza, pro_emprestimo) "
            "values (12, 'SERVICO', 10, 1, 1)");
    EXPECT_EQ(PrecoProdutoEmprestimo(dm(), 11), br("35,50"));
    EXPECT_FALSE(PrecoProdutoEmprestimo(dm(), 1)) << "a product not marked for loans";
    EXPECT_FALSE(PrecoProdutoEmprestimo(dm(), 12)) << "a service";
    EXPECT_FALSE(PrecoProdutoEmprestimo(dm(), 99));
    // 1,5 x 35,55 is 53,325, exactly half a cent: the expected 53,33 fixes rounding half up, where
    // truncating or rounding half to even would both give 53,32.
    EXPECT_EQ(TotalItem(*Quantidade::fromBr(u"1,5"), br("35,55")), br("53,33"));
}

// Follows one loan through insert, read back and alteration. The save takes the loan by reference
// and fills in its code and total, which the later queries and the second save rely on.
TEST_F(Emprestimos, InclusaoDoTitularEAlteracaoParaDependente)
{
    DadosEmprestimo e = emprestimo();
    e.total = Money();  // the total is the items', whatever the screen had
    ASSERT_TRUE(GravaEmprestimo(dm(), ModoCadastro::Inclusao, e).ok()) << logErro().toStdString();
    ASSERT_GT(e.codigo, 0);
    // The save puts the sum in the caller's object as well as in the table: 1 x 150,00 + 2 x 35,50
    // = 221,00, replacing the zero set above.
    EXPECT_EQ(e.total, br("221,00"));
    // One query checks the whole header row, so a count of 0 means that at least one column
    // differs. The time is checked by its length of five characters only, since its value depends
    // on when the test runs.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimo where ept_codigo = ? and emp_codigo = 1 and "
                                   "pes_codigo = 500 and dep_codigo = 0 and ept_dtemprestimo = '2026-11-30' and "
                                   "ept_dtvencimento = '2027-02-28' and ept_vlrtotal = 221 and "
                                   "ept_associado = 'JOSE DA SILVA' and ept_microlemprestimo = '3 - ATENDENTE' and "
                                   "char_length(ept_hremprestimo) = 5 and coalesce(ept_finalizado,0) = 0"),
                    {e.codigo}),
              1);
    // Lines are numbered from 1 in the order of the list. Each half of the condition describes one
    // complete line, so a count of 2 needs both to be right; the unit price is in epr_subtotal and
    // the line's total in epr_total.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimoproduto where ept_codigo = ? and "
                                   "((epr_codigo = 1 and pro_codigo = 10 and epr_qtde = 1 and epr_subtotal = 150 and "
                                   "epr_total = 150) or (epr_codigo = 2 and pro_codigo = 11 and epr_qtde = 2 and "
                                   "epr_subtotal = 35.5 and epr_total = 71))"),
                    {e.codigo}),
              2);

    // The holder's loan read back keeps dependant 0.
    auto lido = CarregaEmprestimo(dm(), e.codigo);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->dependente, 0);
    EXPECT_EQ(lido->contrato, Contrato);
    // Fatal, because the checks after it index the second item, which would be out of range in a
    // shorter list.
    ASSERT_EQ(lido->itens.size(), 2);
    EXPECT_EQ(lido->itens[1].descricao, QStringLiteral("MULETA"));
    EXPECT_EQ(lido->itens[1].qtde, Quantidade::fromInt(2));

    // Altered to a dependant with one item: the lines replaced, the stamp kept.
    sessao().InfoUsuario.Usr_Codigo = 4;
    // The user changes before the alteration so that a rewritten stamp would show: the row must
    // still say 3 - ATENDENTE, the user of the insert, and not 4 - OUTRO.
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("OUTRO");
    lido->dependente = 2;
    lido->associado = QStringLiteral("PEDRO DA SILVA");
    // Two stored lines become one with another quantity and price, 3 x 30,00 = 90,00, which must
    // also become the loan's new total.
    lido->itens = {item(11, "MULETA", 3, "30,00")};
    ASSERT_TRUE(GravaEmprestimo(dm(), ModoCadastro::Alteracao, *lido).ok()) << logErro().toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimo where ept_codigo = ? and dep_codigo = 2 and "
                                   "ept_associado = 'PEDRO DA SILVA' and ept_vlrtotal = 90 and "
                                   "ept_microlemprestimo = '3 - ATENDENTE'"),
                    {e.codigo}),
              1);
    // This count shows that no old line is left over; the next one shows that the remaining line
    // has the new content and is numbered from 1 again.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimoproduto where ept_codigo = ?"), {e.codigo}), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimoproduto where ept_codigo = ? and epr_codigo = 1 "
                                   "and pro_codigo = 11 and epr_qtde = 3 and epr_total = 90"),
                    {e.codigo}),
              1);
    // An alteration has to update the row it was loaded from, so there is still a single loan.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimo")), 1);
}

// Two desks on a loan: A writes only the fields and product lines it
// changed, each while B left it as A loaded it; the total is the sum of the
// lines as stored. A line both changed refuses A's save, naming it.
TEST_F(Emprestimos, EmprestimoDeDuasMesasGravaSoOQueCadaUmaMudou)
{
    // The third product is marked for loans and is not a service, so that desk A can add it as a
    // line the stored loan does not have.
    executa("insert into produto (pro_codigo, pro_descricao, pro_valor, pro_natureza, pro_emprestimo) "
            "values (12, 'ANDADOR', 80, 0, 1)");
    const qint64 codigo = grava(emprestimo());
    // Tells the two-desk helper how to load and save this kind of record. The code is captured by
    // value, and both functions take the connection as an argument, so either desk can run them.
    const teste::RegraDoRegistro<DadosEmprestimo> regra{
        [codigo](TDm &banco) { return CarregaEmprestimo(banco, codigo); },
        [](TDm &banco, DadosEmprestimo &e) { return GravaEmprestimo(banco, ModoCadastro::Alteracao, e); }};
    // The declared reference return lets the caller edit the item inside e.itens; a deduced return
    // type would give a copy.
    const auto linha = [](DadosEmprestimo &e, qint64 produto) -> ItemEmprestimo & {
        for (ItemEmprestimo &i : e.itens)
            if (i.produto == produto) return i;
        // A product missing from the list is a mistake in the case itself, so it stops the test
        // instead of leaving the loan unchanged.
        throw std::runtime_error("produto ausente");
    };
    // The line's total is a field of its own and does not follow the quantity, so both are set
    // together, as a consistent edit from the screen would do.
    const auto quantidade = [&](DadosEmprestimo &e, qint64 produto, int qtde) {
        ItemEmprestimo &i = linha(e, produto);
        i.qtde = Quantidade::fromInt(qtde);
        i.total = TotalItem(i.qtde, i.unitario);
    };
    auto outra = banco().outraConexao();
    // Each case holds its name, B's change, A's change, the refusal expected for A (empty when
    // both saves go in) and the check of the loan as stored. The cases share one loan and run in
    // this order, so the second starts from the result of the first: three lines, total 265,50 and
    // due on 30/09/2026.
    const teste::CasoDuasMesas<DadosEmprestimo> casos[] = {
        {"B mudou o vencimento e a muleta, A incluiu um andador",
         [&](DadosEmprestimo &e) {
             e.vencimento = QDate(2026, 9, 30);
             quantidade(e, 11, 1);
         },
         [](DadosEmprestimo &e) { e.itens << item(12, "ANDADOR", 1, "80,00"); }, {},
         [](const DadosEmprestimo &e) {
             // B's due date and B's single crutch must survive A's save, although A loaded the
             // loan before B changed them.
             EXPECT_EQ(e.vencimento, QDate(2026, 9, 30));
             EXPECT_EQ(e.itens.size(), 3);
             EXPECT_EQ(e.total.toBr(), QStringLiteral("265,50")) << "150,00 + 35,50 + 80,00";
         }},
        {"B e A mudaram a quantidade da cadeira", [&](DadosEmprestimo &e) { quantidade(e, 10, 2); },
         [&](DadosEmprestimo &e) {
             quantidade(e, 10, 3);
             // A also changes a field that B left alone. It could be saved by itself, so the check
             // below can tell a save refused as a whole from one written in part.
             e.vencimento = QDate(2026, 12, 31);
         },
         AlteradoOutraEstacao(CampoDaLista(QStringLiteral("Qtde"), QStringLiteral("CADEIRA DE RODAS"),
                                           QStringLiteral("Produtos"))),
         [](const DadosEmprestimo &e) {
             // 2 x 150,00 + 35,50 + 80,00 = 415,50; A's three chairs would have made it 565,50.
             EXPECT_EQ(e.total.toBr(), QStringLiteral("415,50")) << "B's two chairs";
             EXPECT_EQ(e.vencimento, QDate(2026, 9, 30)) << "nothing of the refused save";
         }},
    };
    for (const auto &caso : casos) teste::DuasMesas(dm(), *outra, regra, caso);
}

// Covers the two kinds of refusal, one by message for a loan without items and one by the list of
// missing fields, and then the same guard on an alteration.
TEST_F(Emprestimos, GravacaoRecusadaNaoEscreveNada)
{
    DadosEmprestimo sem = emprestimo();
    sem.itens.clear();
    Desfecho d = GravaEmprestimo(dm(), ModoCadastro::Inclusao, sem);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, EmprestimoSemItens);

    DadosEmprestimo faltando = emprestimo();
    // Both gaps are made at once: the refusal must list every missing field in one go, in this
    // order, with the missing member reported under the label Contrato.
    faltando.membro = 0;
    faltando.vencimento = {};
    d = GravaEmprestimo(dm(), ModoCadastro::Inclusao, faltando);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.campos, (QStringList{QStringLiteral("Contrato"), QStringLiteral("Vencimento")}));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimo")), 0);
    // gen_id with a step of 0 reads the generator without moving it. Firebird does not undo a
    // generator's step on rollback, so a 0 here means the refusal came before a code was taken,
    // not that an insert was rolled back.
    EXPECT_EQ(conta(QStringLiteral("select gen_id(gen_emprestimo, 0) from rdb$database")), 0) << "no code drawn";

    // An alteration emptied of items keeps the stored lines.
    const qint64 codigo = grava(emprestimo());
    auto lido = CarregaEmprestimo(dm(), codigo);
    lido->itens.clear();
    EXPECT_TRUE(GravaEmprestimo(dm(), ModoCadastro::Alteracao, *lido).recusou());
    // The stored lines must still be there after the refusal, so the check for items has to take
    // effect before the old lines are replaced for good.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimoproduto where ept_codigo = ?"), {codigo}), 2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimo where ept_vlrtotal = 221")), 1);
}

TEST_F(Emprestimos, ExclusaoLevaTitulosEItensComEvento)
{
    const qint64 codigo = grava(emprestimo());
    // A second, identical loan serves as the control: its two lines must survive, which catches a
    // delete that is not limited to the loan's code.
    const qint64 outro = grava(emprestimo());
    titulo(codigo, 1, false);
    titulo(codigo, 2, false);
    dm().executa(QStringLiteral("insert into centrocusto (ctc_codigo, ctc_descricao) values (1, 'SEDE')"));
    // A cost centre share hangs on instalment 1 of title 900, one level below the titles, and must
    // go with them.
    dm().executa(QStringLiteral("insert into rpgctcusto (ctc_codigo, rpg_codigo, rpg_parcela, rpc_valor) "
                                "values (1, 900, 1, 50)"));
    ASSERT_FALSE(EmprestimoPossuiBaixa(dm(), codigo));
    const Desfecho d = ExcluiEmprestimo(dm(), codigo, QStringLiteral("Empréstimo"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString() << logErro().toStdString();
    EXPECT_EQ(d.texto, ExclusaoEfetuada);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimo where ept_codigo = ?"), {codigo}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimoproduto where ept_codigo = ?"), {codigo}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where ept_codigo = ?"), {codigo}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimoproduto where ept_codigo = ?"), {outro}), 2);
    // The delete must also leave its SQL in the log, under the screen name passed as the third
    // argument.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from logsql where log_acao = 'D' and log_tela = 'Empréstimo' "
                                   "and log_sql containing 'delete from emprestimo where'")),
              1);
    // The event belongs to the person, so it outlives the loan. Its text carries what the deleted
    // rows said, and the last figure of each item is the unit price: the crutches show 35,50 for a
    // quantity of 2, not 71,00.
    const QString texto = campo(QStringLiteral("select pev_texto from pessoaevento where pes_codigo = 500 and "
                                               "pev_evento = 'EXCLUSÃO DE EMPRÉSTIMO' and pev_mostratelacad = 1 and "
                                               "pev_tela = 'FrmEmprestimo'"))
                              .toString();
    EXPECT_EQ(texto, QStringLiteral("PESSOA : JOSE DA SILVA\r\nTOTAL : 221,00\r\nITENS DO EMPRÉSTIMO ABAIXO \r\n"
                                    "\r\n > PRODUTO : 10 - CADEIRA DE RODAS QTDE: 1 VALOR: 150,00"
                                    "\r\n > PRODUTO : 11 - MULETA QTDE: 2 VALOR: 35,50"));
}

// One paid instalment out of two is enough to keep the whole loan, including the open instalment
// and the item lines.
TEST_F(Emprestimos, ExclusaoRecusadaComParcelaBaixada)
{
    const qint64 codigo = grava(emprestimo());
    titulo(codigo, 1, false);
    titulo(codigo, 2, true);
    Desfecho d = ExcluiEmprestimo(dm(), codigo, QStringLiteral("Empréstimo"));
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, EmprestimoComBaixa);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where ept_codigo = ?"), {codigo}), 2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimoproduto where ept_codigo = ?"), {codigo}), 2);
    // A refused delete must not leave an event saying that the loan was deleted.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 0);

    // Paid after the list's own check: the delete reads it again inside its transaction.
    const qint64 segundo = grava(emprestimo());
    // Moves the open instalment 900/1 to the second loan. The first keeps the paid 900/2, and the
    // second has nothing paid until the settlement made after the check below.
    dm().executa(QStringLiteral("update recpag set ept_codigo = ? where rpg_parcela = 1"), {segundo});
    ASSERT_FALSE(EmprestimoPossuiBaixa(dm(), segundo));
    paga(900, 1);
    d = ExcluiEmprestimo(dm(), segundo, QStringLiteral("Empréstimo"));
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimo")), 2);
    // Neither refusal may leave a delete in the SQL log, and both loans are still stored.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from logsql")), 0);
}

// A loan whose instalment something else holds is not deleted: the refusal
// names the instalment and what holds it, and nothing goes.
TEST_F(Emprestimos, ExclusaoRecusadaComParcelaRetida)
{
    // The agreement, the bank account and the closing number 12 exist only for the case that ties
    // an instalment to a closing.
    dm().executa(QStringLiteral("insert into convenio (cvo_codigo, cvo_nome) values (1, 'EMPRESA')"));
    dm().executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (901, 'BANCO', 1)"));
    dm().executa(QStringLiteral("insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo) "
                                "values (12, 1, '03/2026', 901)"));
    // The statement that ties up instalment 2 is paired with the exact refusal it must produce.
    // Instalment 1 stays free in every case, so a single held instalment is shown to block the
    // delete.
    struct Caso {
        const char *prende;  // on title 900/2
        const char *texto;
    };
    // The first three refusals name the instalment and its holder. The last is a settlement whose
    // discount equals its value, 50 and 50: it still counts as paid and gives the general message.
    const Caso casos[] = {
        {"update recpag set rpg_nossonumero = '000321' where rpg_codigo = 900 and rpg_parcela = 2",
         "Esse empréstimo não pode ser excluído: a parcela 2 do título 900 tem boleto emitido (nosso número 000321)"},
        {"update recpag set rpg_tipo = 3, rpg_agrupamento = 950 where rpg_codigo = 900 and rpg_parcela = 2",
         "Esse empréstimo não pode ser excluído: a parcela 2 do título 900 foi absorvida pela renegociação do título 950"},
        {"update recpag set fcv_codigo = 12 where rpg_codigo = 900 and rpg_parcela = 2",
         "Esse empréstimo não pode ser excluído: a parcela 2 do título 900 está no fechamento de convênio nº 12"},
        {"insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_desconto, bxa_dtbaixa) "
         "values (gen_id(gen_Baixa,1), 900, 2, -1, 50, 50, current_date)",
         "Existe alguma parcela referente a esse empréstimo que foi baixada, sendo assim não é possível realizar a "
         "exclusâo do empréstimo."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        // Each round stores a new loan and the earlier ones stay, which is why the counts below
        // filter by this code.
        const qint64 codigo = grava(emprestimo());
        titulo(codigo, 1, false);
        titulo(codigo, 2, false);
        dm().executa(QString::fromUtf8(c.prende));
        const Desfecho d = ExcluiEmprestimo(dm(), codigo, QStringLiteral("Empréstimo"));
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where ept_codigo = ?"), {codigo}), 2);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimo where ept_codigo = ?"), {codigo}), 1);
        // Titles are created under the same number, 900, in each round, so this round's rows have
        // to go before the next. Settlements go first because they refer to the titles.
        dm().executa(QStringLiteral("delete from baixa"));
        dm().executa(QStringLiteral("delete from recpag"));
    }
}

// Two attempts on the same loan, before and after another connection commits a settlement. The
// first only has to fail without removing anything; the second has to give the proper refusal, as
// the settlement can then be read.
TEST_F(Emprestimos, ExclusaoEnquantoOutraEstacaoBaixaOTitulo)
{
    const qint64 codigo = grava(emprestimo());
    titulo(codigo, 1, false);
    // Another workstation is settling the title and has not committed yet.
    firebird::defineEsperaBloqueio(0);
    auto outra = banco().outraConexao();
    // The transaction stays open across the first delete, so the settlement inserted in it is not
    // yet visible to the other connection.
    outra->IniciaTransacao();
    outra->executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                                  "bxa_dtbaixa) values (gen_id(gen_Baixa,1), 900, 1, -1, 50, current_date)"));
    Desfecho d = ExcluiEmprestimo(dm(), codigo, QStringLiteral("Empréstimo"));
    EXPECT_FALSE(d.ok()) << "the title it holds is not deleted under it";
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimo where ept_codigo = ?"), {codigo}), 1);
    // The lines are counted as well as the loan, since a delete that got partway before failing
    // must be rolled back entirely.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from emprestimoproduto where ept_codigo = ?"), {codigo}), 2);
    // The commit has to come before the second attempt, which could not read the settlement
    // otherwise.
    outra->ConfirmaTransacao();

    // Once the settlement is in, the delete reads it and refuses.
    d = ExcluiEmprestimo(dm(), codigo, QStringLiteral("Empréstimo"));
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, EmprestimoComBaixa);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where ept_codigo = ?"), {codigo}), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 0);
}

// Unlike the deletion event, which is stored with pev_mostratelacad = 1, both events here must be
// stored with 0.
TEST_F(Emprestimos, EventosDoFinanceiroEDaPromissoria)
{
    const qint64 codigo = grava(emprestimo());
    // The answer turns on whether the loan has a title at all: an open one, with nothing paid, is
    // enough to change it.
    EXPECT_FALSE(EmprestimoPossuiFinanceiro(dm(), codigo));
    titulo(codigo, 1, false);
    EXPECT_TRUE(EmprestimoPossuiFinanceiro(dm(), codigo));
    ASSERT_TRUE(GravaEventoFinanceiroEmprestimo(dm(), Membro, QStringLiteral("FrmEmprestimo")).ok());
    GravaEventoPromissoriaEmprestimo(dm(), Membro, codigo, QStringLiteral("FrmEmprestimo"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento where pes_codigo = 500 and pev_evento = "
                                   "'FINANCEIRO' and pev_mostratelacad = 0 and pev_texto = 'GEROU O FINANCEIRO MESMO "
                                   "O SISTEMA AVISANDO QUE JÁ EXISTE' and pev_tela = 'FrmEmprestimo'")),
              1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento where pev_evento = 'PROMISSÓRIA EMPRÉSTIMO' and "
                                   "pev_mostratelacad = 0 and pev_texto = ?"),
                    {QStringLiteral("IMPRESSÃO DE PROMISSÓRIA PARA O EMPRESTIMO COD. ") + QString::number(codigo)}),
              1);
}

// Renders the document to PDF and reads its text back with the external pdftotext, whose "-"
// argument sends the text to standard output. simplified() turns line breaks and runs of spaces
// into single spaces, so a sentence wrapped over several printed lines can be searched as one.
// Where the tool cannot be started the result is empty, and the text checks fail.
QString textoPdf(const relatorio::Documento &doc)
{
    // The folder and the PDF in it are removed when this object goes out of scope, after the
    // output has been read.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("impresso.pdf"));
    relatorio::salvaPdf(doc, pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

TEST_F(Emprestimos, PromissoriaEComprovanteDeDevolucao)
{
    // The company's name, CNPJ and city appear in the note's sentence, so they are set in the
    // session before the loan is loaded and printed.
    auto &emp = sessao().InfoEmp;
    emp.Emp_Razao = QStringLiteral("ASSISTENCIA LTDA");
    emp.Emp_cnpj = QStringLiteral("12.345.678/0001-90");
    emp.Emp_Cidade = QStringLiteral("MARINGA");
    emp.Emp_UF = QStringLiteral("PR");
    const qint64 codigo = grava(emprestimo());
    auto dados = CarregaImpressoEmprestimo(dm(), codigo);
    ASSERT_TRUE(dados);
    const QString nota = textoPdf(PromissoriaEmprestimo(*dados)->gera());
    // The dates are the sample loan's, 30/11/2026 and its due date 28/02/2027, and the total has
    // to appear both in figures and in words.
    for (const QString &esperado :
         {QStringLiteral("Nota promissória"), QStringLiteral("221,00"), QStringLiteral("28/02/2027"),
          QStringLiteral("30/11/2026"), QStringLiteral("JOSE DA SILVA"), QString::number(codigo),
          QStringLiteral("No dia 28/02/2027 , pago por esta única via de nota promissória na praça de MARINGA - PR a "
                         "ASSISTENCIA LTDA., inscrito no CNPJ 12.345.678/0001-90 à sua ordem a quantia de ( duzentos e "
                         "vinte e um reais) em moeda corrente deste país.")})
        EXPECT_TRUE(nota.contains(esperado)) << esperado.toStdString() << "\n" << nota.toStdString();
    EXPECT_EQ(nota.count(QStringLiteral("Nota promissória")), 1) << "one note for the total";

    // No receipt before the return.
    EXPECT_FALSE(ComprovanteDevolucao(*dados));
    // The return is written straight to the table, so this test depends on the printout alone and
    // not on the code that registers a return.
    dm().executa(QStringLiteral("update emprestimo set ept_dtdevolucao = '2026-12-10', ept_hrdevolucao = '14:30', "
                                "ept_finalizado = 1, ept_micrologdevolucao = '7 - CAIXA' where ept_codigo = ?"),
                 {codigo});
    // The data loaded earlier is a snapshot without the return, so the loan must be read again
    // before a receipt can be made.
    dados = CarregaImpressoEmprestimo(dm(), codigo);
    const QString recibo = textoPdf(ComprovanteDevolucao(*dados)->gera());
    for (const char *esperado : {"ASSISTENCIA LTDA", "Comprovante de devolução de empréstimo", "Dt.Devolução",
                                 "10/12/2026", "Hr.Devolução", "14:30", "Contrato", "1500", "Equipamento",
                                 "CADEIRA DE RODAS", "MULETA", "7 - CAIXA"})
        EXPECT_TRUE(recibo.contains(QString::fromUtf8(esperado))) << esperado << "\n" << recibo.toStdString();
}


// The loan's printouts read its total and its items at one moment: another
// desk that saves the loan between the two (an item added or taken out, its
// total with it) reaches neither, and the printed total is the sum of the
// printed items. Against a server of the test's own.
class EmprestimoNoServidor : public FixtureEmprestimo {
protected:
    // The base fixture runs first because the move needs its open database and the path of that
    // file. When the server cannot be used the test is skipped with the reason, and gtest then
    // does not run its body.
    void SetUp() override
    {
        FixtureEmprestimo::SetUp();
        QString erro;
        if (!momento.muda(dm(), banco().caminho(), &erro)) GTEST_SKIP() << qPrintable(erro);
    }
    MomentoNoServidor momento;
};

TEST_F(EmprestimoNoServidor, TotalEItensDoImpressoDoMesmoMomento)
{
    // Both directions are needed: a printout mixing the two moments would show too many items for
    // its total in one case and too few in the other.
    const struct {
        const char *nome;
        std::function<void(QList<ItemEmprestimo> &)> muda;
    } casos[] = {
        {"item incluído", [](QList<ItemEmprestimo> &i) { i << item(11, "MULETA", 1, "35,50"); }},
        {"item excluído", [](QList<ItemEmprestimo> &i) { i.removeLast(); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const qint64 codigo = grava(emprestimo());
        std::optional<ImpressoEmprestimo> lido;
        // The first function is the other desk's save and the second the read it has to fall into.
        // The result is asserted before anything else, as the values read prove nothing unless
        // that save took place during the read.
        const bool gravou = momento.gravaDuranteLeitura(
            1,
            [&](TDm &outra) {
                auto e = CarregaEmprestimo(outra, codigo);
                // A fatal assertion in a lambda returns from the lambda only, so the test body
                // goes on and its own checks of gravou and lido decide whether it stops.
                ASSERT_TRUE(e);
                c.muda(e->itens);
                const Desfecho d = GravaEmprestimo(outra, ModoCadastro::Alteracao, *e);
                ASSERT_TRUE(d.ok()) << d.texto.toStdString();
            },
            [&] { lido = CarregaImpressoEmprestimo(dm(), codigo); });
        ASSERT_TRUE(gravou) << "the loan and its items were not read at one moment";
        ASSERT_TRUE(lido);
        const DadosEmprestimo &e = lido->emprestimo;
        // What was read must be the loan as it stood before the other save: two items and 221,00,
        // with the sum of the items agreeing.
        EXPECT_EQ(e.itens.size(), 2);
        EXPECT_EQ(e.total, br("221,00"));
        EXPECT_EQ(SomaItens(e.itens), e.total);
        // The next printout shows the other desk's save, whole.
        const auto depois = CarregaImpressoEmprestimo(dm(), codigo);
        ASSERT_TRUE(depois);
        // By now the other save has to show, with three items and 256,50 or one item and 150,00.
        // This also proves that the save was really stored, without which the checks above would
        // pass for nothing.
        EXPECT_NE(depois->emprestimo.itens.size(), 2);
        EXPECT_EQ(SomaItens(depois->emprestimo.itens), depois->emprestimo.total);
    }
}

}  // namespace
}  // namespace velkor::teste
