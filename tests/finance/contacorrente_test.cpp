// Manual account entries, money and cheque transfers, the account statement
// with its previous balance and its cells' colours, and the statement's
// delete by origin.

#include "contacorrenteteste.h"
#include "core/base/sqlliterals.h"

#include "core/base/sessao.h"
#include "core/report/relatorio.h"
#include "finance/comprovantetransferencia.h"
#include "finance/conferenciacaixa.h"
#include "finance/estornocaixa.h"
#include "finance/extratoconta.h"
#include "finance/lancamentoconta.h"

#include <QSqlQuery>

#include <functional>

using namespace velkor;
using namespace velkor::financeiro;
using velkor::teste::mt;

namespace {

// Runs manual entries, account transfers, the statement and its deletes against a test database,
// then compares the returned Desfecho with the rows left in the tables. Desk 1 and accounts 1 to 3
// are the shared ground: desk 1 is closed and reopened by setting cai_status in SQL, and most
// expected values are read back through valor, conta or a direct query. Refusals are checked by
// their text and usually by row counts too, so a message that arrives after a partial write still
// fails. Steps inside a test build on each other, so later counts include what earlier steps
// wrote. The cell colour test at the end needs no database and stands outside the fixture.
class ContaCorrente : public teste::ComContaCorrente {};

// The four rows of an entry, by the chart account's nature.
TEST_F(ContaCorrente, LancamentoPorNatureza)
{
    // Two persons are expected for one entry: pessoa on the title, pessoaMov on the movement. With
    // account 60 and person 5010 the title keeps 5010 while the movement names member 10, whose
    // contract is 5010. Person 777 is nobody's contract, so that movement reads 0.
    struct Caso {
        qint64 plano;
        qint64 pessoa;
        int tipo;
        const char *natureza;
        qint64 pessoaMov;
    };
    // The person is a supplier, as its lookup wants; on a credit the movement
    // names the member whose contract number is that code, or no one.
    exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (5010, 2, 'FORNECEDOR 5010')");
    exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (777, 2, 'FORNECEDOR 777')");
    // Account 50 is the debit case and 60 the credit one. On the debit the movement carries the
    // title's own person, 30 in both places; the two credits differ only in whether the person's
    // code is also a contract number.
    const Caso casos[] = {{50, 30, 0, "D", 30}, {60, 5010, 1, "C", 10}, {60, 777, 1, "C", 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pessoa);
        qint64 bcx = 0;
        const Desfecho d = GravaLancamentoManual(dm(), entrada(c.plano, c.pessoa, "35,50"), &bcx);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        // Walks from the movement to its settlement by bxa_codigo, then to the title by code and
        // instalment together. The inner joins make a missing settlement or title show up as no
        // row at all, and the scalar subselect admits a single cost centre share per title.
        QSqlQuery q = dm().executa(
            QStringLiteral("select m.bcx_natureza, m.bcx_origem, m.bcx_tipo, m.cai_codigo, m.pes_codigo, m.plc_codigo, "
                           "m.bcx_documento, m.bcx_valor, r.rpg_tipo, r.rpg_origem, r.pes_codigo, r.rpg_vlrpendente, "
                           "b.bxa_valor, (select rpc_valor from rpgctcusto s where s.rpg_codigo = r.rpg_codigo), "
                           "m.bcx_dtconciliacao from bancocaixa m join baixa b on b.bxa_codigo = m.bxa_codigo "
                           "join recpag r on r.rpg_codigo = b.rpg_codigo and r.rpg_parcela = b.rpg_parcela "
                           "where m.bcx_codigo = ?"),
            {bcx});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(c.natureza));
        EXPECT_EQ(q.value(1).toInt(), 1);
        EXPECT_EQ(q.value(2).toInt(), 1);
        EXPECT_EQ(q.value(3).toInt(), Caixa);
        // A null column converts to 0 here, so the expected 0 of the 777 case accepts a movement
        // with no person stored.
        EXPECT_EQ(q.value(4).toLongLong(), c.pessoaMov);
        EXPECT_EQ(q.value(5).toLongLong(), c.plano);
        EXPECT_EQ(q.value(6).toString(), QStringLiteral("DOC1"));
        EXPECT_EQ(Money::fromVariant(q.value(7)), mt("35,50"));
        EXPECT_EQ(q.value(8).toInt(), c.tipo);
        EXPECT_EQ(q.value(9).toInt(), 3);
        EXPECT_EQ(q.value(10).toLongLong(), c.pessoa);
        // The entry is born settled: nothing is pending on the title, while the settlement and the
        // cost centre share each carry the full 35,50.
        EXPECT_TRUE(Money::fromVariant(q.value(11)).isZero());
        EXPECT_EQ(Money::fromVariant(q.value(12)), mt("35,50"));
        EXPECT_EQ(Money::fromVariant(q.value(13)), mt("35,50"));
        EXPECT_EQ(q.value(14).toDate(), Hoje);
    }
}

// Only the bank is filled at first, so the refusal must list the three remaining cheque fields and
// leave the bank out. The comparison is between string lists, so their order counts as well. Once
// they are filled the same entry is stored.
TEST_F(ContaCorrente, LancamentoCheque)
{
    LancamentoManual l = entrada(50, 30, "10,00");
    l.tipo = meio::Cheque;
    l.banco = QStringLiteral("001");
    const Desfecho falta = GravaLancamentoManual(dm(), l);
    EXPECT_TRUE(falta.recusou());
    EXPECT_EQ(falta.campos, (QStringList{QStringLiteral("Agência"), QStringLiteral("Conta"), QStringLiteral("Número")}));
    // The argument goes in as a table name with an optional condition after it. Zero here shows
    // that the missing cheque fields were caught before the title was written.
    EXPECT_EQ(conta("recpag where rpg_origem = 3"), 0);
    l.agencia = QStringLiteral("12");
    l.contaCheque = QStringLiteral("345");
    l.numero = QStringLiteral("9");
    qint64 bcx = 0;
    ASSERT_TRUE(GravaLancamentoManual(dm(), l, &bcx).ok());
    EXPECT_EQ(valor("select bcx_tipo from bancocaixa where bcx_codigo = ?", {bcx}).toInt(), 2);
    EXPECT_EQ(valor("select bcx_ncheque from bancocaixa where bcx_codigo = ?", {bcx}).toString(), QStringLiteral("9"));
}

// Nothing is written for a value of zero or less, nor for a back-dated day
// outside the window, even when the screen's check on leaving was skipped.
TEST_F(ContaCorrente, LancamentoRecusado)
{
    // The window is five days. The refused cases below sit six days away, one for each of the
    // three dates, and the due date is tried in the future, so the limit holds in that direction
    // too.
    sessao().InfoCfg.Cfg_PermLctoRetroativo = 5;
    struct Caso {
        const char *valor;
        int diasEmissao, diasVencimento, diasConciliacao;
        QString motivo;
    };
    // Each row breaks a single rule, so the expected text can have only one cause. Zero and
    // negative values share one message, and so do the three dates, whichever of them falls
    // outside the window.
    const Caso casos[] = {{"0,00", 0, 0, 0, ValorLancamentoZero},
                          {"-1,00", 0, 0, 0, ValorLancamentoZero},
                          {"1,00", -6, 0, 0, LancamentoRetroativo},
                          {"1,00", 0, 6, 0, LancamentoRetroativo},
                          {"1,00", 0, 0, -6, LancamentoRetroativo}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        LancamentoManual l = entrada(50, 30, c.valor);
        l.emissao = Hoje.addDays(c.diasEmissao);
        l.vencimento = Hoje.addDays(c.diasVencimento);
        l.conciliacao = Hoje.addDays(c.diasConciliacao);
        const Desfecho d = GravaLancamentoManual(dm(), l);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, c.motivo);
    }
    LancamentoManual dentro = entrada(50, 30, "1,00");
    // Exactly five days back is still accepted: the limit itself belongs to the window. With the
    // refused -6 above, this pins the boundary from both sides.
    dentro.emissao = Hoje.addDays(-5);
    EXPECT_TRUE(GravaLancamentoManual(dm(), dentro).ok());
    // The refused cases ran earlier on the same tables, so a count of one covers them too: the
    // accepted entry is the only title and the only settlement.
    EXPECT_EQ(conta("recpag where rpg_origem = 3"), 1);
    EXPECT_EQ(conta("baixa"), 1);
}

// The save checks each code again as its lookup does on leaving the field,
// refusing with the lookup's own message; nothing of the entry is written.
TEST_F(ContaCorrente, LancamentoRecusaCodigosQueAConsultaRecusa)
{
    // Account 70 is a grouping account: its number 2.01 is the beginning of 2.01.01.0050, the
    // number of account 50. It exists, so its refusal has to come from its level in the chart and
    // not from a failed lookup.
    exec("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) values (70, '2.01', "
         "'DESPESAS', 'D')");
    // Centre 8 exists to be the sole allowed one in a case below. Centre 7 is then refused because
    // the user's list leaves it out, although it is a valid centre.
    exec("insert into centrocusto (ctc_codigo, ctc_descricao) values (8, 'FILIAL')");
    struct Caso {
        const char *nome;
        qint64 plano, pessoa, centro;
        int planoPermitido, centroPermitido;  // the user's allowed list, 0 none
        const char *mensagem;
    };
    // A code outside the user's list gets the same message as a code that does not exist: account
    // 50 with only 60 allowed reads like account 99. An empty list restricts nothing, which is why
    // the rows with 0 reach the check they are meant for. Member 10 exists but is no supplier, so
    // it is reported as not found.
    const Caso casos[] = {
        {"plano agrupador", 70, 30, 7, 0, 0,
         "Não é permitido utilizar um plano de contas agrupador, por favor verifique."},
        {"plano fora dos permitidos", 50, 30, 7, 60, 0, "Plano de contas não encontrado."},
        {"plano inexistente", 99, 30, 7, 0, 0, "Plano de contas não encontrado."},
        {"centro fora dos permitidos", 50, 30, 7, 0, 8, "Centro de custo não encontrado."},
        {"centro inexistente", 50, 30, 99, 0, 0, "Centro de custo não encontrado."},
        {"pessoa inexistente", 50, 999, 7, 0, 0, "Fornecedor não encontrado."},
        {"associado, não fornecedor", 50, 10, 7, 0, 0, "Fornecedor não encontrado."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Both lists are emptied before each case. Otherwise the list that allows only account 60
        // would stay in force, and the later cases that use account 50 would be refused for the
        // account instead of for their centre or person.
        exec("delete from colaboradorplanoconta");
        exec("delete from colaboradorcentrocusto");
        if (c.planoPermitido) exec("insert into colaboradorplanoconta (col_codigo, plc_codigo) values (3, ?)", {c.planoPermitido});
        if (c.centroPermitido)
            exec("insert into colaboradorcentrocusto (col_codigo, ctc_codigo) values (3, ?)", {c.centroPermitido});
        LancamentoManual l = entrada(c.plano, c.pessoa, "5,00");
        l.centroCusto = c.centro;
        const Desfecho d = GravaLancamentoManual(dm(), l);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, QString::fromUtf8(c.mensagem));
        // An entry spreads over four tables: title, cost centre share, settlement and movement.
        // All four are counted so that a check made after the first insert, without undoing it,
        // would be noticed.
        EXPECT_EQ(conta("recpag where rpg_origem = 3"), 0);
        EXPECT_EQ(conta("rpgctcusto"), 0);
        EXPECT_EQ(conta("baixa"), 0);
        EXPECT_EQ(conta("bancocaixa"), 0);
    }
    // The same codes within the lists go through.
    exec("delete from colaboradorcentrocusto");
    // Now the lists are in force and contain the chosen codes. This tells a list that filters from
    // one that blocks everything as soon as it has a row.
    exec("insert into colaboradorplanoconta (col_codigo, plc_codigo) values (3, 50)");
    exec("insert into colaboradorcentrocusto (col_codigo, ctc_codigo) values (3, 7)");
    EXPECT_TRUE(GravaLancamentoManual(dm(), entrada(50, 30, "5,00")).ok());
}

// A desk opened and closed today takes nothing more: the entry is written
// whole, without a desk, and the closed desk keeps its balance.
TEST_F(ContaCorrente, LancamentoCaixaFechadoVaiSemCaixa)
{
    exec("update caixa set cai_status = 1 where cai_codigo = 1");
    // The balance is read after the closing and before the entry, so the comparison at the end
    // isolates what the entry itself did to the desk.
    const Money saldo = Money::fromVariant(valor("select coalesce(cai_saldoatual, 0) from caixa where cai_codigo = 1"));
    qint64 bcx = 0;
    const Desfecho d = GravaLancamentoManual(dm(), entrada(50, 30, "5,00"), &bcx);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    // A desk code of -1 means no desk. It has to appear on the title, the settlement and the
    // movement alike; if one of them still named desk 1, the closed desk would own part of an
    // entry it never received.
    EXPECT_EQ(conta("recpag where rpg_origem = 3 and cai_codigo = -1"), 1);
    EXPECT_EQ(conta("rpgctcusto"), 1);
    EXPECT_EQ(conta("baixa where cai_codigo = -1"), 1);
    EXPECT_EQ(valor("select cai_codigo from bancocaixa where bcx_codigo = ?", {bcx}).toInt(), -1);
    EXPECT_EQ(Money::fromVariant(valor("select coalesce(cai_saldoatual, 0) from caixa where cai_codigo = 1")), saldo);
}

// Builds a valid transfer booked in desk 1, with emission and due date on the same day. Tests that
// need a different origin, history or document change the returned struct before saving it.
TransferenciaConta transferencia(qint64 de, qint64 para, const Money &v, const QDate &d)
{
    TransferenciaConta t;
    t.origem = de;
    t.destino = para;
    t.emissao = t.vencimento = d;
    t.historico = QStringLiteral("DEPOSITO");
    t.valor = v;
    t.caixa = 1;
    return t;
}

// Saves one transfer of 100,00 and reads both of its rows back by the codes returned in a and b,
// checking what the two legs share and where they must differ.
TEST_F(ContaCorrente, TransferenciaLadosEPar)
{
    qint64 a = 0, b = 0;
    const Desfecho d = GravaTransferencia(dm(), transferencia(1, 2, mt("100,00"), Hoje), &a, &b);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, TransferenciaEfetuada);
    struct Lado {
        // One leg as it should be stored: par is the other leg's code, expected in bcx_codtransf,
        // so each row leads to its partner. caixa and noCaixa are separate columns, cai_codigo and
        // bcx_caixa.
        qint64 codigo, par, conta;
        const char *nat;
        int caixa, noCaixa;
        qint64 aux;
    };
    // Only the debit belongs to the desk: it carries desk 1, bcx_caixa 1 and the destination
    // account 2 in bcx_ctaaux. The credit on account 2 has desk -1 and zeros in the other two, so
    // the desk's balance falls by the transfer instead of staying level.
    for (const Lado &l : {Lado{a, b, 1, "D", Caixa, 1, 2}, Lado{b, a, 2, "C", -1, 0, 0}}) {
        QSqlQuery q = dm().executa(QStringLiteral("select bcx_codtransf, cta_codigo, bcx_natureza, cai_codigo, bcx_caixa, "
                                                  "bcx_ctaaux, bcx_valor, bcx_tipo, bcx_situacao, bcx_origem, "
                                                  "bcx_dtconciliacao, bcx_dthrgerou from bancocaixa where bcx_codigo = ?"),
                                   {l.codigo});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toLongLong(), l.par);
        EXPECT_EQ(q.value(1).toLongLong(), l.conta);
        EXPECT_EQ(q.value(2).toString(), QString::fromLatin1(l.nat));
        EXPECT_EQ(q.value(3).toInt(), l.caixa);
        EXPECT_EQ(q.value(4).toInt(), l.noCaixa);
        EXPECT_EQ(q.value(5).toLongLong(), l.aux);
        EXPECT_EQ(Money::fromVariant(q.value(6)), mt("100,00"));
        EXPECT_EQ(q.value(7).toInt(), 1);
        EXPECT_EQ(q.value(8).toInt(), 3);
        EXPECT_EQ(q.value(9).toInt(), 1);
        // Both legs start unreconciled, unlike a manual entry, which stores the reconciliation
        // date it was given. The moment of creation is filled in by the save.
        EXPECT_TRUE(q.value(10).isNull());
        EXPECT_FALSE(q.value(11).isNull());
    }
}

// Refused before anything is written; accounts with the same description are
// still different accounts.
TEST_F(ContaCorrente, TransferenciaRecusas)
{
    struct Caso {
        qint64 de, para;
        const char *valor;
        bool ok;
    };
    // The second case goes through because accounts are told apart by code, even when their
    // descriptions match. The last one has no destination at all, given as account 0.
    const Caso casos[] = {{1, 1, "10,00", false}, {2, 3, "10,00", true}, {1, 2, "0,00", false}, {1, 0, "1,00", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.para);
        const int antes = conta("bancocaixa");
        const Desfecho d = GravaTransferencia(dm(), transferencia(c.de, c.para, mt(c.valor), Hoje));
        EXPECT_EQ(d.ok(), c.ok) << d.texto.toStdString();
        // The difference is taken around each call because the accepted case leaves its rows
        // behind. A transfer adds two rows, one for each leg, and a refusal adds none.
        EXPECT_EQ(conta("bancocaixa") - antes, c.ok ? 2 : 0);
    }
    EXPECT_EQ(GravaTransferencia(dm(), transferencia(1, 1, mt("1,00"), Hoje)).texto, MesmaConta);
}

TEST_F(ContaCorrente, TransferenciaDeCheques)
{
    std::vector<qint64> cheques;
    for (const char *v : {"10,00", "20,00", "30,00"}) {
        // The code is drawn first because it is used twice, as the row's key and as the cheque
        // number. The cheques are inserted directly as credits of type 2 in desk 1, without going
        // through a settlement.
        const qint64 c = dm().GeraCodigo(QStringLiteral("gen_bancocaixa"));
        dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, bcx_tipo, "
                                    "chs_codigo, bcx_valor, bcx_banco, bcx_agencia, bcx_conta, bcx_ncheque, "
                                    "bcx_historico, bcx_origem, bcx_caixa) "
                                    "values (?, 1, 1, 'C', 2, 4, ?, '001', '12', '345', ?, 'REC', 3, 1)"),
                     {c, mt(v).toVariant(), QString::number(c)});
        cheques.push_back(c);
    }
    ASSERT_EQ(ChequesParaTransferir(dm(), Caixa, 1, 4).size(), 3u);
    TransferenciaCheques t;
    // The middle cheque is left out on purpose. It is the control for what must not move, and
    // later the valid half of the batch that has to fail.
    t.cheques = {cheques[0], cheques[2]};
    t.contaOrigem = 1;
    t.destino = 2;
    t.descOrigem = QStringLiteral("CAIXA ANA");
    t.descDestino = QStringLiteral("BANCO X");
    const Desfecho d = TransfereCheques(dm(), t);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    // The cheques are on the destination now; their own rows stay on the account they came in on.
    EXPECT_EQ(valor("select count(*) from bancocaixa where bcx_ctaatual = 2 and cta_codigo = 1 and bcx_tipo = 2").toInt(),
              2);
    // A cheque's present account is bcx_ctaatual when set and cta_codigo otherwise. The cheque
    // that was not chosen must still resolve to account 1.
    EXPECT_EQ(valor("select coalesce(bcx_ctaatual, cta_codigo) from bancocaixa where bcx_codigo = ?", {cheques[1]})
                  .toInt(),
              1);
    // The debits leave the origin, the credits reach the destination.
    EXPECT_EQ(valor("select count(*) from bancocaixa where bcx_tipo = 6 and cta_codigo = 1").toInt(), 2);
    // Each moved cheque produces a type 6 debit on the origin and a type 5 credit on the
    // destination. With 10,00 and 30,00 moved that makes two of each, and their signed amounts in
    // bcx_debcred must cancel out.
    EXPECT_EQ(valor("select count(*) from bancocaixa where bcx_tipo = 5 and cta_codigo = 2").toInt(), 2);
    EXPECT_TRUE(Money::fromVariant(valor("select sum(bcx_debcred) from bancocaixa where bcx_tipo in (5,6)")).isZero());
    // The debit is found through bcx_codtransf, which holds the code of the cheque it moved. The
    // document repeats that code after T.CHE., and the history names the cheque's bank, branch and
    // account, so the row can be understood on its own.
    QSqlQuery q = dm().executa(QStringLiteral("select bcx_documento, bcx_historico, bcx_valor from bancocaixa "
                                              "where bcx_tipo = 6 and bcx_codtransf = ?"),
                               {cheques[2]});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("T.CHE.") + QString::number(cheques[2]));
    EXPECT_TRUE(q.value(1).toString().startsWith(QStringLiteral("DÉB.REF.TRANSF.CHE. BCO:001 AG:12 CC:345")));
    EXPECT_EQ(Money::fromVariant(q.value(2)), mt("30,00"));
    EXPECT_EQ(valor("select count(*) from bancocaixacheque").toInt(), 2);
    // A cheque no longer on the origin account undoes the whole batch.
    t.cheques = {cheques[1], cheques[0]};
    // The order in the batch matters: cheques[1] is still on the origin and comes first,
    // cheques[0] has already moved and comes second. The first could be written before the second
    // fails, so an unchanged row count shows that the whole batch is undone.
    const int antes = conta("bancocaixa");
    EXPECT_FALSE(TransfereCheques(dm(), t).ok());
    EXPECT_EQ(conta("bancocaixa"), antes);
    EXPECT_EQ(valor("select cta_codigo from bancocaixa where bcx_codigo = ?", {cheques[1]}).toInt(), 1);
}

// A transfer typed after the user closed her desk leaves the closed desk's
// figures as they were: money goes without a desk (between any two accounts),
// a cheque of that desk stays where it is, named in the refusal.
TEST_F(ContaCorrente, TransferenciaComCaixaFechadoNaoMexeNoCaixa)
{
    // The cheque is booked in desk 1 while the desk is open. The desk's balance is expected to
    // read 89,90 from this insert alone, and that is the figure the transfers below must not
    // disturb.
    const qint64 cheque = dm().GeraCodigo(QStringLiteral("gen_bancocaixa"));
    dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, bcx_tipo, "
                                "chs_codigo, bcx_valor, bcx_banco, bcx_agencia, bcx_conta, bcx_ncheque, "
                                "bcx_historico, bcx_origem, bcx_caixa) "
                                "values (?, 1, 1, 'C', 2, 4, 89.90, '001', '12', '345', '777', 'REC', 3, 1)"),
                 {cheque});
    exec("update caixa set cai_status = 1 where cai_codigo = 1");
    const Money saldo = Money::fromVariant(valor("select cai_saldoatual from caixa where cai_codigo = 1"));
    ASSERT_EQ(saldo, mt("89,90"));
    // Each case holds its call as a function, so money and cheque transfers, which take different
    // structs, go through the same checks. feito says whether the transfer is expected to be made.
    struct Caso {
        const char *nome;
        std::function<Desfecho()> transfere;
        bool feito;
    };
    const Caso casos[] = {
        {"dinheiro do caixa para o banco", [&] { return GravaTransferencia(dm(), transferencia(1, 2, mt("89,90"), Hoje)); },
         true},
        {"entre dois bancos", [&] { return GravaTransferencia(dm(), transferencia(2, 3, mt("5,00"), Hoje)); }, true},
        {"cheque do caixa",
         [&] {
             TransferenciaCheques t;
             t.cheques = {cheque};
             t.contaOrigem = 1;
             t.destino = 2;
             return TransfereCheques(dm(), t);
         },
         false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int antes = conta("bancocaixa");
        const Desfecho d = c.transfere();
        EXPECT_EQ(d.ok(), c.feito) << d.texto.toStdString();
        // The cheque number goes into the refusal text, so a user who picked several cheques can
        // tell which one is stuck. The expected 777 is the number stored with the cheque, not the
        // row's code.
        if (!c.feito) {
            EXPECT_EQ(d.texto, ChequeDeCaixaFechado.arg(QStringLiteral("777")));
            EXPECT_EQ(conta("bancocaixa"), antes);
        }
        // The money transfers do add rows, but none of them names desk 1. The cheque inserted at
        // the start therefore remains the desk's single movement after every case.
        EXPECT_EQ(valor("select count(*) from bancocaixa where cai_codigo = 1").toInt(), 1);
        EXPECT_EQ(Money::fromVariant(valor("select cai_saldoatual from caixa where cai_codigo = 1")), saldo);
    }
    EXPECT_EQ(valor("select cta_codigo from bancocaixa where bcx_codigo = ?", {cheque}).toInt(), 1);
    // Once the desk is open again, transfers go into it as before.
    exec("update caixa set cai_status = 0 where cai_codigo = 1");
    // With the desk open the debit leg is booked in it again: 89,90 less 9,90 leaves 80,00. The
    // credit on account 2 has no desk and does not count.
    ASSERT_TRUE(GravaTransferencia(dm(), transferencia(1, 2, mt("9,90"), Hoje)).ok());
    EXPECT_EQ(Money::fromVariant(valor("select cai_saldoatual from caixa where cai_codigo = 1")), mt("80,00"));
}

// The previous balance as the date filters decide it.
TEST_F(ContaCorrente, SaldoAnteriorTabela)
{
    // Emission and due dates are crossed on purpose, so that each filter selects a different set.
    // The 100,00 credit is issued on the 1st and due on the 20th, the 30,00 debit issued on the
    // 10th and due on the 1st, the 5,00 credit issued on the 20th and due on the 10th.
    const QDate d1(2026, 3, 1), d2(2026, 3, 10), d3(2026, 3, 20);
    mov("C", "100,00", d1, d3);
    mov("D", "30,00", d2, d1);
    mov("C", "5,00", d3, d2);
    struct Caso {
        QDate emiIni, emiFim, vencIni, vencFim;
        // No value means that the statement has no previous balance, which is not the same as a
        // previous balance of zero.
        std::optional<const char *> saldo;
    };
    // Only a start date can give an amount. Due start on the 10th leaves the debit due on the 1st,
    // hence -30,00, even though the emission start alone would give 100,00. In the last case the
    // emission start on the 20th would give 100,00 less 30,00, or 70,00, but the due end takes
    // over and the result is zero.
    const Caso casos[] = {
        {{}, {}, {}, {}, std::nullopt},
        {d2, {}, {}, {}, "100,00"},         // emission before 10/03
        {{}, d3, {}, {}, "0,00"},           // emission end only
        {{}, {}, {}, d3, "0,00"},           // due end only
        {d2, {}, d2, {}, "-30,00"},         // due start overrides
        {d3, {}, {}, d2, "0,00"},           // due end only overrides emission start
    };
    for (const Caso &c : casos) {
        FiltroExtrato f;
        f.conta = 1;
        f.emissaoIni = c.emiIni;
        f.emissaoFim = c.emiFim;
        f.vencimentoIni = c.vencIni;
        f.vencimentoFim = c.vencFim;
        const std::optional<Money> s = SaldoAnterior(dm(), f);
        // This has to stop the test on a mismatch, because the next line reads both optionals once
        // s has a value.
        ASSERT_EQ(s.has_value(), c.saldo.has_value());
        if (s) { EXPECT_EQ(*s, mt(*c.saldo)); }
    }
}

// Follows a negative previous balance through the statement: how its line is shown, how the
// running balance starts from it and how it enters the totals.
TEST_F(ContaCorrente, ExtratoSaldoAnteriorNegativo)
{
    const QDate d1(2026, 3, 1), d2(2026, 3, 10);
    mov("D", "100,00", d1, d1);
    mov("C", "50,00", d2, d2);
    // This credit falls inside the period but is not reconciled, so the Compensados filter must
    // drop it. If it were kept there would be three lines, and the balance would end at -43,00.
    mov("C", "7,00", d2, d2, 1, false);  // not reconciled
    FiltroExtrato f;
    f.conta = 1;
    f.emissaoIni = d2;
    f.tipo = TipoExtrato::Compensados;
    const Extrato e = MontaExtrato(dm(), f);
    ASSERT_EQ(e.linhas.size(), 2u);
    EXPECT_TRUE(e.linhas[0].anterior);
    EXPECT_EQ(e.linhas[0].historico, SaldoAnteriorTexto);
    // The amount is shown without a sign and the direction is given by the nature, so 100,00 with
    // D stands for -100,00. Only the running balance carries the sign: it starts at -100,00 and
    // the 50,00 credit brings it to -50,00.
    EXPECT_EQ(e.linhas[0].valor, mt("100,00"));
    EXPECT_EQ(e.linhas[0].natureza, QStringLiteral("D"));
    EXPECT_EQ(e.linhas[0].saldo, mt("-100,00"));
    EXPECT_EQ(e.linhas[1].saldo, mt("-50,00"));
    EXPECT_EQ(e.linhas[1].valor, mt("50,00"));
    EXPECT_EQ(e.linhas[1].natureza, Credito);
    EXPECT_EQ(e.linhas[1].emissao, d2);
    EXPECT_EQ(e.linhas[1].vencimento, d2);
    EXPECT_EQ(e.linhas[1].conciliacao, d2);
    EXPECT_EQ(e.linhas[1].historico, QStringLiteral("MOV"));
    EXPECT_EQ(e.linhas[1].origem, 1);
    // Zero stands for no settlement here, and on the next line for no paired transfer. Code that
    // reads a statement line can test these fields without a separate flag for null.
    EXPECT_EQ(e.linhas[1].baixa, 0);
    EXPECT_EQ(e.linhas[1].codTransf, 0);
    EXPECT_EQ(e.creditos, mt("50,00"));
    // The previous balance is part of the totals: the only movement listed is a credit, yet the
    // debits show 100,00. That is what makes credits less debits agree with the last running
    // balance, -50,00.
    EXPECT_EQ(e.debitos, mt("100,00"));
    EXPECT_EQ(e.saldo(), mt("-50,00"));
}

TEST_F(ContaCorrente, OrdemValorEHistorico)
{
    // Both movements have the same dates, so dates cannot settle the order. By value 1,00 comes
    // before 9,00 and b leads; by history MOV comes before ZZ and a leads. The two orders thus
    // give opposite first lines.
    const QDate d(2026, 3, 1);
    const qint64 a = mov("C", "9,00", d, d);
    const qint64 b = mov("C", "1,00", d, d);
    dm().executa(QStringLiteral("update bancocaixa set bcx_historico = 'ZZ' where bcx_codigo = ?"), {b});
    FiltroExtrato f;
    f.conta = 1;
    f.ordem = OrdemExtrato::Valor;
    EXPECT_EQ(MontaExtrato(dm(), f).linhas.front().codigo, b);
    f.ordem = OrdemExtrato::Historico;
    EXPECT_EQ(MontaExtrato(dm(), f).linhas.front().codigo, a);
}

// A history names the member as stored, with "´": the filter finds it typed
// with "'", and takes "%" as typed.
TEST_F(ContaCorrente, FiltroDoHistoricoAchaONomeComoDigitado)
{
    const QDate d(2026, 3, 1);
    const qint64 a = mov("C", "9,00", d, d);
    mov("C", "1,00", d, d);
    dm().executa(QStringLiteral("update bancocaixa set bcx_historico = ? where bcx_codigo = ?"),
                 {TextoValor(QStringLiteral("REC. PARC. 01/12 - JOÃO D'ÁVILA"), true), a});
    FiltroExtrato f;
    f.conta = 1;
    // The spellings differ from the stored text in case, in accents and in the kind of apostrophe,
    // and the last is a fragment from the middle of the history. Each must find the same row and
    // not the other one, whose history is MOV.
    for (const char *typed : {"joão d'ávila", "D’AVILA", "D´ÁVILA", "parc. 01/12"}) {
        f.historico = QString::fromUtf8(typed);
        const Extrato e = MontaExtrato(dm(), f);
        ASSERT_EQ(e.linhas.size(), 1u) << typed;
        EXPECT_EQ(e.linhas.front().codigo, a) << typed;
    }
    // Taken as a wildcard, the percent sign would match both rows. Neither history contains one,
    // so the correct answer is an empty statement.
    f.historico = QStringLiteral("%");
    EXPECT_TRUE(MontaExtrato(dm(), f).linhas.empty());
}

TEST_F(ContaCorrente, ExclusaoPorOrigem)
{
    // A transfer made on the statement goes as a pair; one made at the desk stays.
    qint64 a = 0, b = 0;
    ASSERT_TRUE(GravaTransferencia(dm(), transferencia(1, 2, mt("10,00"), Hoje), &a, &b).ok());
    // Same accounts and amount as the first transfer; only the origin of the movement changes. The
    // different outcome of the two deletes therefore depends on the origin alone.
    TransferenciaConta caixa = transferencia(1, 2, mt("10,00"), Hoje);
    caixa.origemMov = origem::Caixa;
    qint64 c = 0, e = 0;
    ASSERT_TRUE(GravaTransferencia(dm(), caixa, &c, &e).ok());
    // The delete is asked for on the credit leg, b, and the debit leg a must go with it. Removing
    // just one would leave an account changed by a transfer that no longer has another side.
    EXPECT_EQ(ExcluiMovimentoExtrato(dm(), b, QStringLiteral("Movimentação")).texto, LancamentoExcluido);
    EXPECT_EQ(valor("select count(*) from bancocaixa where bcx_codigo in (?, ?)", {a, b}).toInt(), 0);
    EXPECT_EQ(ExcluiMovimentoExtrato(dm(), c, QString()).texto, SoEstornoCaixa);
    // Origin 0 is refused with the same text as the desk's own origin. An origin that the delete
    // does not handle, 9 here, is refused as well but with an empty text, so a caller has to look
    // at recusou() and not at the message.
    EXPECT_EQ(ExcluiMovimentoExtrato(dm(), mov("C", "1,00", Hoje, Hoje, 0), QString()).texto, SoEstornoCaixa);
    const Desfecho outra = ExcluiMovimentoExtrato(dm(), mov("C", "1,00", Hoje, Hoje, 9), QString());
    EXPECT_TRUE(outra.recusou());
    EXPECT_TRUE(outra.texto.isEmpty());

    // A manual entry takes its title, share and settlement with it.
    qint64 bcx = 0;
    ASSERT_TRUE(GravaLancamentoManual(dm(), entrada(50, 30, "12,00"), &bcx).ok());
    // The SQL log must grow by four with this delete, matching the four rows of a manual entry:
    // movement, settlement, cost centre share and title.
    const int logAntes = conta("logsql");
    ASSERT_TRUE(ExcluiMovimentoExtrato(dm(), bcx, QStringLiteral("Movimentação")).ok());
    EXPECT_EQ(conta("recpag where rpg_origem = 3"), 0);
    EXPECT_EQ(conta("rpgctcusto"), 0);
    EXPECT_EQ(conta("baixa"), 0);
    EXPECT_EQ(conta("logsql") - logAntes, 4);

    // A payment: every movement of its settlement goes, the titles open again.
    Liquidacao l = recebimento({{900, 1}, {900, 2}});
    // The origin makes this settlement a payment, which the statement may delete; it is built from
    // the same instalments as a receipt.
    l.origem = origem::Pagamento;
    // Two means make two movements under one settlement, and 100,00 plus 89,70 is the sum of the
    // instalments, 89,90 and 99,80. The delete below names only the first movement, so the absence
    // of the second shows that it works on the whole settlement.
    l.meios = {dinheiro(mt("100,00")), dinheiro(mt("89,70"))};
    qint64 bxa = 0;
    std::vector<qint64> movs;
    ASSERT_TRUE(GravaLiquidacao(dm(), l, &bxa, &movs).ok());
    ASSERT_TRUE(ExcluiMovimentoExtrato(dm(), movs[0], QString()).ok());
    EXPECT_EQ(valor("select count(*) from bancocaixa where bxa_codigo = ?", {bxa}).toInt(), 0);
    // The second instalment is checked because it must get back its own amount, 99,80, and not a
    // share of the movement that was chosen.
    EXPECT_EQ(Money::fromVariant(valor("select rpg_vlrpendente from recpag where rpg_codigo = 900 and rpg_parcela = 2")),
              mt("99,80"));
}

// A movement of a desk no longer open stays, refused in the words of the
// desk's own reversal, whichever of its rows is chosen; nothing goes. Once the
// desk is open again the delete is what it was.
TEST_F(ContaCorrente, ExclusaoRecusadaComCaixaFechado)
{
    struct Caso {
        const char *nome;
        std::function<qint64()> cria;  // the movement the user deletes, booked in the open desk
    };
    const Caso casos[] = {
        {"lançamento manual",
         [this] {
             qint64 bcx = 0;
             EXPECT_TRUE(GravaLancamentoManual(dm(), entrada(50, 30, "12,00"), &bcx).ok());
             return bcx;
         }},
        {"transferência pelo lado que não é do caixa",
         [this] {
             // The credit leg is returned because it carries no desk of its own. The refusal can
             // only come from following the pair to the debit, which is in desk 1; a check limited
             // to the chosen row would let the delete through.
             qint64 a = 0, b = 0;
             EXPECT_TRUE(GravaTransferencia(dm(), transferencia(1, 2, mt("10,00"), Hoje), &a, &b).ok());
             return b;
         }},
        {"pagamento",
         [this] {
             Liquidacao l = recebimento({{900, 1}});
             l.origem = origem::Pagamento;
             l.meios = {dinheiro(mt("89,90"))};
             std::vector<qint64> movs;
             EXPECT_TRUE(GravaLiquidacao(dm(), l, nullptr, &movs).ok());
             // at() throws if the settlement returned no movement, so a failed setup ends the test
             // here and does not pass on an invalid code.
             return movs.at(0);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The desk must be open while the movement is created. In a closed desk a manual entry or
        // a transfer would be stored without a desk, and there would be nothing left for the
        // delete to refuse.
        exec("update caixa set cai_status = 0 where cai_codigo = 1");
        const qint64 movimento = c.cria();
        exec("update caixa set cai_status = 1 where cai_codigo = 1");
        // Counted after the movement exists and the desk is closed, so the figures are those the
        // refused delete must leave untouched. The log is included: a refusal records no
        // statement.
        const int movimentos = conta("bancocaixa"), baixas = conta("baixa"), titulos = conta("recpag");
        const int log = conta("logsql");
        const Desfecho d = ExcluiMovimentoExtrato(dm(), movimento, QStringLiteral("Movimentação"));
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, CaixaDoLancamentoFechado);
        EXPECT_EQ(conta("bancocaixa"), movimentos);
        EXPECT_EQ(conta("baixa"), baixas);
        EXPECT_EQ(conta("recpag"), titulos);
        EXPECT_EQ(conta("logsql"), log);
        exec("update caixa set cai_status = 0 where cai_codigo = 1");
        // The very movement that was refused is now deleted, which shows that the desk's state was
        // the only obstacle. The count is just required to fall, since a transfer loses two rows
        // and a manual entry one.
        EXPECT_EQ(ExcluiMovimentoExtrato(dm(), movimento, QStringLiteral("Movimentação")).texto, LancamentoExcluido);
        EXPECT_LT(conta("bancocaixa"), movimentos);
    }
}

TEST_F(ContaCorrente, ComprovanteDaTransferencia)
{
    // The date is written in capitals, with a two-digit day and the month without its cedilla. The
    // same function gives the date inside localData, checked further down.
    EXPECT_EQ(DataPorExtenso(QDate(2026, 3, 5)), QStringLiteral("05 DE MARCO DE 2026"));
    qint64 a = 0, b = 0;
    TransferenciaConta t = transferencia(1, 2, mt("1.234,50"), Hoje);
    t.historico = QStringLiteral("DEPOSITO DO DIA");
    ASSERT_TRUE(GravaTransferencia(dm(), t, &a, &b).ok());
    // The receipt takes its place from the company data in the session, so both fields have to be
    // set before it is built.
    sessao().InfoEmp.Emp_Cidade = QStringLiteral("CURITIBA");
    sessao().InfoEmp.Emp_UF = QStringLiteral("PR");
    FiltroExtrato f;
    f.conta = 1;
    const Extrato e = MontaExtrato(dm(), f);
    ASSERT_EQ(e.linhas.size(), 1u);
    ComprovanteTransferencia c;
    ASSERT_TRUE(MontaComprovante(dm(), &e.linhas[0], QStringLiteral("CAIXA ANA"), &c).ok());
    EXPECT_EQ(c.destino, QStringLiteral("BANCO X"));
    EXPECT_EQ(c.valor, QStringLiteral("1.234,50"));
    EXPECT_EQ(c.referente, QStringLiteral("DEPOSITO DO DIA"));
    // Only the beginning is compared, because the time of day follows and changes from run to run.
    EXPECT_TRUE(c.localData.startsWith(QStringLiteral("CURITIBA - PR ") + DataPorExtenso(Hoje) + QStringLiteral(" ÀS ")));
    EXPECT_EQ(RelatorioComprovante(c)->gera().paginaCom(QStringLiteral("COMPROVANTE DE TRANSFERÊNCIA")), 1);

    // On account 2 the same transfer appears as its credit leg. The receipt is issued from the
    // origin side only, so this line is refused although it does belong to a transfer.
    f.conta = 2;
    const Extrato credito = MontaExtrato(dm(), f);
    EXPECT_EQ(MontaComprovante(dm(), &credito.linhas[0], QString(), &c).texto, NaoEOrigem);
    // A bare debit line with no paired movement passes the check on the side but is no transfer. A
    // null pointer, tried next, stands for nothing being selected and has a message of its own.
    LinhaExtrato avulsa;
    avulsa.natureza = Debito;
    EXPECT_EQ(MontaComprovante(dm(), &avulsa, QString(), &c).texto, NaoETransferencia);
    EXPECT_EQ(MontaComprovante(dm(), nullptr, QString(), &c).texto, SelecioneTransferencia);
}

// One line is changed step by step to show which condition wins. Origin 8 opens, but a paired
// transfer blocks it even so. Without the pair, origin 2 gives the desk's message. The previous
// balance line gives no message at all, although its origin is still 2.
TEST_F(ContaCorrente, DuploClique)
{
    LinhaExtrato l;
    l.origem = 8;
    EXPECT_TRUE(AcaoAoAbrir(l).abre);
    l.codTransf = 5;
    EXPECT_FALSE(AcaoAoAbrir(l).abre);
    EXPECT_TRUE(AcaoAoAbrir(l).aviso.startsWith(QStringLiteral("Lançamento originado a partir de uma transferência")));
    l.codTransf = 0;
    l.origem = 2;
    EXPECT_EQ(AcaoAoAbrir(l).aviso, QStringLiteral("Lançamento originado de uma caixa, não é possível alterar."));
    l.anterior = true;
    EXPECT_TRUE(AcaoAoAbrir(l).aviso.isEmpty());
}

// A save that fails in the database undoes everything and leaves the error
// and the failing statement, with its values, in the error log.
TEST_F(ContaCorrente, FalhaAoGravarVaiAoLogComAInstrucao)
{
    // The length is what makes the database refuse the insert: nothing in the entry's own checks
    // stops it, so the failure happens in the middle of the save and exercises the undo and the
    // log.
    const QString longo = QString(40, QLatin1Char('X'));  // longer than the document columns
    LancamentoManual l = entrada(50, 30, "12,00");
    l.documento = longo;
    const Desfecho d = GravaLancamentoManual(dm(), l);
    EXPECT_TRUE(d.recusou());  // a text too long: the same save never passes, no retry is offered
    // The general text, and after it what the database refused.
    EXPECT_TRUE(d.texto.startsWith(ErroLancamento + QStringLiteral(":\n"))) << d.texto.toStdString();
    EXPECT_EQ(conta("recpag where rpg_origem = 3"), 0);
    EXPECT_EQ(conta("rpgctcusto"), 0);
    QString log = logErro();
    EXPECT_TRUE(log.contains(QStringLiteral("Form: TFrmCadMovContaCorrente Erro: ["))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Sql: [insert into recpag"))) << log.toStdString();
    // The logged statement has to contain the actual value between quotes, not a parameter mark,
    // so that the failure can be understood from the log alone.
    EXPECT_TRUE(log.contains(QLatin1Char('\'') + longo + QLatin1Char('\''))) << "with its values";

    TransferenciaConta t;
    t.origem = 1;
    t.destino = 2;
    t.emissao = t.vencimento = Hoje;
    t.historico = QStringLiteral("DEPOSITO");
    t.documento = QString(40, QLatin1Char('Y'));
    t.valor = mt("5,00");
    const Desfecho dt = GravaTransferencia(dm(), t);
    EXPECT_TRUE(dt.recusou());
    // For a transfer the text names the field by its label on the screen, after the general
    // failure message. The user learns which entry to shorten instead of seeing only a database
    // error.
    EXPECT_TRUE(dt.texto.startsWith(FalhaTransferencia + QStringLiteral("\nO campo \"Docto\" aceita no máximo")))
        << dt.texto.toStdString();
    EXPECT_EQ(conta("bancocaixa"), 0);
    log = logErro();
    EXPECT_TRUE(log.contains(QStringLiteral("Form: TFrmTransfMovContaCorrente"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Sql: [insert into bancocaixa")));
    EXPECT_TRUE(log.contains(QLatin1Char('\'') + t.documento + QLatin1Char('\'')));

    // A chat message pasted whole, which the driver cuts inside the "ç" of
    // "Conceição": refused the same, naming the field.
    t.documento = QStringLiteral("Ok: 34191.09123 01234.567890 12345.678901 2 98760000015000 — boleto da mensalidade "
                                 "de dezembro, titular Maria da Conceição Gonçalves, plano família");
    const Desfecho conversa = GravaTransferencia(dm(), t);
    EXPECT_TRUE(conversa.recusou());
    EXPECT_TRUE(conversa.texto.startsWith(FalhaTransferencia +
                                          QStringLiteral("\nO campo \"Docto\" aceita no máximo 30 caracteres")))
        << conversa.texto.toStdString();
    EXPECT_EQ(conta("bancocaixa"), 0);
}

// A title split between cost centres has no single one to show.
TEST_F(ContaCorrente, MovimentoDeTituloRateadoNaoTemCentroDeCusto)
{
    // Centre 8 joins the existing centre 7 so that instalment 900/1 can be split between them:
    // 40,00 and 49,90 make up its 89,90.
    exec("insert into centrocusto (ctc_codigo, ctc_descricao) values (8, 'FILIAL')");
    for (const char *sql : {"insert into rpgctcusto (rpg_codigo, rpg_parcela, ctc_codigo, rpc_valor) values (900, 1, 7, 40)",
                            "insert into rpgctcusto (rpg_codigo, rpg_parcela, ctc_codigo, rpc_valor) values (900, 1, 8, 49.90)"})
        exec(sql);
    Liquidacao l = recebimento({{900, 1}});
    l.meios = {dinheiro(mt("89,90"))};
    std::vector<qint64> movs;
    ASSERT_TRUE(GravaLiquidacao(dm(), l, nullptr, &movs).ok());
    std::vector<TituloDoMovimento> titulos;
    const auto m = CarregaMovimento(dm(), movs[0], &titulos);
    ASSERT_TRUE(m);
    // Zero stands for no single centre. The title must still be listed once: reading it together
    // with its two shares would otherwise return it twice.
    EXPECT_EQ(m->centroCusto, 0);
    EXPECT_EQ(titulos.size(), 1u);
}

// The read-only view reads back every field of the entry and of its title.
TEST_F(ContaCorrente, MovimentoLidoComoLancado)
{
    LancamentoManual l = entrada(50, 30, "12,34");
    l.tipo = meio::Cheque;
    l.banco = QStringLiteral("001");
    l.agencia = QStringLiteral("12");
    l.contaCheque = QStringLiteral("345");
    l.numero = QStringLiteral("9");
    // An entry without a reconciliation date must read back as an invalid date. A fallback to
    // today would show it as reconciled.
    l.conciliacao = QDate();
    qint64 bcx = 0;
    ASSERT_TRUE(GravaLancamentoManual(dm(), l, &bcx).ok());
    // The history is padded directly in the table so that the check below proves the blanks are
    // removed on reading, whatever the save does with them.
    exec("update bancocaixa set bcx_historico = '  TARIFA  ' where bcx_codigo = ?", {bcx});
    std::vector<TituloDoMovimento> titulos;
    const auto m = CarregaMovimento(dm(), bcx, &titulos);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->conta, 1);
    EXPECT_EQ(m->pessoa, 30);
    EXPECT_EQ(m->tipo, meio::Cheque);
    EXPECT_EQ(m->banco, QStringLiteral("001"));
    EXPECT_EQ(m->agencia, QStringLiteral("12"));
    EXPECT_EQ(m->contaCheque, QStringLiteral("345"));
    EXPECT_EQ(m->numero, QStringLiteral("9"));
    EXPECT_EQ(m->emissao, Hoje);
    EXPECT_EQ(m->vencimento, Hoje);
    EXPECT_FALSE(m->conciliacao.isValid());
    EXPECT_EQ(m->documento, QStringLiteral("DOC1"));
    EXPECT_EQ(m->historico, QStringLiteral("TARIFA"));
    EXPECT_EQ(m->valor, mt("12,34"));
    EXPECT_EQ(m->origem, origem::ContaCorrente);
    EXPECT_EQ(m->planoConta, 50);
    EXPECT_EQ(m->centroCusto, 7);
    ASSERT_EQ(titulos.size(), 1u);
    EXPECT_EQ(titulos[0].pessoa, QStringLiteral("ANA COMISSOES"));
    // The title's side of the view is made for display: the instalment as number and total, the
    // account by its dotted number, the person by name. The movement keeps the bare codes, such as
    // 50 and 30.
    EXPECT_EQ(titulos[0].documento, QStringLiteral("DOC1"));
    EXPECT_EQ(titulos[0].parcela, QStringLiteral("01/01"));
    EXPECT_EQ(titulos[0].planoConta, QStringLiteral("2.01.01.0050"));
    EXPECT_EQ(titulos[0].vencimento, Hoje);
    EXPECT_EQ(titulos[0].valor, mt("12,34"));
}

// "Pessoa" is a supplier, on a credit as on a debit: the title is the
// supplier's whether or not a member holds the same code (member 10 does;
// no member is 777), and the read-only view names the supplier. A credit
// entered in the desk is no member's instalment in the desk's check.
TEST_F(ContaCorrente, LancamentoEDoFornecedorMesmoComCodigoDeAssociado)
{
    // Code 10 already belongs to a member, and the insert with nature 2 adds a supplier under the
    // same code. Code and nature together identify a person, so a lookup by code alone could
    // return the wrong one.
    exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (10, 2, 'FORNECEDOR 10')");
    exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (777, 2, 'FORNECEDOR 777')");
    struct Caso {
        qint64 plano, pessoa;
        const char *nome;
    };
    // Both persons are tried on a credit and on a debit. Code 10 is shared with a member and 777
    // is not, so a result that depended on such a match would differ between the rows.
    const Caso casos[] = {
        {60, 10, "FORNECEDOR 10"}, {50, 10, "FORNECEDOR 10"}, {60, 777, "FORNECEDOR 777"}, {50, 777, "FORNECEDOR 777"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.plano) + " " + c.nome);
        qint64 bcx = 0;
        const Desfecho d = GravaLancamentoManual(dm(), entrada(c.plano, c.pessoa, "75,00"), &bcx);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        const QVariant titulo = valor("select b.rpg_codigo from bancocaixa m join baixa b on b.bxa_codigo = m.bxa_codigo "
                                      "where m.bcx_codigo = ?",
                                      {bcx});
        // Nature 2 marks the title as the supplier's, and the empty contract shows that nothing
        // was copied from the member with the same code. Either one wrong would tie the entry to
        // that member.
        EXPECT_EQ(valor("select pes_natureza from recpag where rpg_codigo = ?", {titulo}).toInt(), 2);
        EXPECT_TRUE(valor("select pes_contrato from recpag where rpg_codigo = ?", {titulo}).isNull());
        std::vector<TituloDoMovimento> titulos;
        ASSERT_TRUE(CarregaMovimento(dm(), bcx, &titulos));
        ASSERT_EQ(titulos.size(), 1u);
        EXPECT_EQ(titulos[0].pessoa, QString::fromLatin1(c.nome));
    }
    // Four entries now sit in desk 1, two of them credits, and the audit's list must still be
    // empty. A supplier's entry listed there would have to be marked before the desk could count
    // as audited.
    EXPECT_TRUE(ParcelasDoCaixa(dm(), Caixa).empty());
}

TEST(CorCelulaExtrato, ValorPelaNaturezaSaldoPeloSinal)
{
    // A default QColor is invalid and means that the cell keeps its normal colour. It is the
    // expected answer wherever the rule does not apply.
    const QColor azul(Qt::blue), nenhuma;
    // Builds a line with just the two fields the colour depends on. Some cases set them against
    // each other, such as a credit with a negative balance, to show which one each column follows.
    auto linha = [](const char *natureza, const char *saldo) {
        LinhaExtrato l;
        l.natureza = QString::fromLatin1(natureza);
        l.saldo = mt(saldo);
        return l;
    };
    // The value column goes by nature alone: a credit is blue even with a balance of -10,00. The
    // balance column goes by sign alone and only above zero is blue, so 0,01 is blue and 0,00 is
    // red. linhas is the number of rows in the statement, and selecionada takes precedence over
    // both rules.
    const struct {
        LinhaExtrato l;
        int coluna;
        bool selecionada;
        int linhas;
        QColor cor;
    } casos[] = {
        {linha("D", "10,00"), colunaextrato::Valor, false, 2, VermelhoExtrato},
        {linha("C", "-10,00"), colunaextrato::Valor, false, 2, azul},
        {linha("C", "0,01"), colunaextrato::Saldo, false, 3, azul},
        {linha("C", "0,00"), colunaextrato::Saldo, false, 3, VermelhoExtrato},
        {linha("D", "-5,00"), colunaextrato::Saldo, false, 3, VermelhoExtrato},
        {linha("D", "-5,00"), colunaextrato::Historico, false, 3, nenhuma},
        {linha("D", "-5,00"), colunaextrato::Valor, true, 3, nenhuma},   // the selection's colours
        {linha("D", "-5,00"), colunaextrato::Valor, false, 1, nenhuma},  // a single row stays plain
    };
    for (const auto &c : casos) EXPECT_EQ(CorCelulaExtrato(c.l, c.coluna, c.selecionada, c.linhas), c.cor) << c.coluna;
}

}  // namespace
