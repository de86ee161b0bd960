// Typed payable and receivable titles: the instalment schedule, the include,
// alter and delete rules with their refusals, the cost-centre split, the
// batch of payables, the settlement detail with its remittance and the
// financial summary.

#include "duasmesas.h"
#include "titulosteste.h"

#include "core/base/sessao.h"
#include "core/base/textos.h"
#include "finance/consultatitulos.h"
#include "finance/financeiro.h"
#include "finance/resumofinanceiro.h"
#include "finance/titulos.h"
#include "core/database/edicao.h"

#include <QSqlQuery>

using namespace velkor;
using velkor::teste::mt;

namespace {

// Tests the title rules straight against the database, with no screen involved. Most tests take a
// valid payable from pagar(), change what the case needs and pass it to IncluiTitulo, which writes
// the new code back into the struct; that code then serves CarregaParcela, AlteraParcela,
// ExcluiParcela and the queries. An alteration starts from a loaded instalment, because the save
// compares what was typed with what was loaded. Each operation answers with a Desfecho, whose
// outcome and text are checked together with the rows in recpag and rpgctcusto. The schedule test
// needs no database and does without this fixture.
class Titulos : public teste::ComTitulos {};

}  // namespace

TEST(CronogramaTitulos, VencimentosERotulos)
{
    // A month end in a common year, the same in a leap year, and a schedule that crosses into the
    // next year.
    const struct {
        QDate primeiro;
        int n;
        std::vector<QDate> vencimentos;
    } casos[] = {
        {QDate(2025, 1, 31), 3, {QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 31)}},
        {QDate(2024, 1, 31), 3, {QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 31)}},
        {QDate(2025, 11, 15), 3, {QDate(2025, 11, 15), QDate(2025, 12, 15), QDate(2026, 1, 15)}},
    };
    for (const auto &c : casos) {
        const auto p = CronogramaParcelas(c.primeiro, c.n);
        // Stops on a wrong size, since the loop below indexes both lists with the same i.
        ASSERT_EQ(p.size(), c.vencimentos.size());
        for (size_t i = 0; i < p.size(); ++i) {
            // Each date is counted from the first one: 31 January, 28 February, 31 March. Counting
            // from the previous instalment would lose the day and give 28 March.
            EXPECT_EQ(p[i].vencimento, c.vencimentos[i]) << c.primeiro.toString().toStdString() << " #" << i;
            // The number is padded to two digits, so i = 0 gives "01/03". The fixed "/03" holds
            // because each case has three instalments.
            EXPECT_EQ(p[i].rotulo, QStringLiteral("%1/03").arg(i + 1, 2, 10, QLatin1Char('0')));
        }
    }
    EXPECT_EQ(RotuloParcela(12, 12), QStringLiteral("12/12"));
    EXPECT_EQ(QuantidadeParcelas(QStringLiteral("01/03")), 3);
    // A typed zero is a count of 0, while the blank mask below gives no value at all. IncluiTitulo
    // refuses both with the same message.
    EXPECT_EQ(QuantidadeParcelas(QStringLiteral("01/00")), 0);
    EXPECT_FALSE(QuantidadeParcelas(QStringLiteral("  /  ")).has_value());
}

TEST_F(Titulos, IncluiAsParcelasComSeusRateios)
{
    TituloDigitado t = pagar("01/03", "100,00");
    ASSERT_TRUE(IncluiTitulo(dm(), t).ok()) << logErro().toStdString();
    // The code comes back through the struct, and the queries below use it as their key.
    ASSERT_GT(t.codigo, 0);
    // The ordering by instalment is what lets n serve both as the expected number and as the index
    // into the dates.
    QSqlQuery q = dm().executa(QStringLiteral("select rpg_parcela, rpg_pcldesc, rpg_dtvencimento, rpg_dtcobranca, rpg_valor, "
                                              "rpg_origem, rpg_tipo, rpg_natureza, pes_natureza, rpg_historico, "
                                              "rpg_microloggerou, rpg_vlrpendente, emp_codigo from recpag "
                                              "where rpg_codigo = ? order by rpg_parcela"),
                               {t.codigo});
    const QDate vencimentos[] = {QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 31)};
    int n = 0;
    while (q.next()) {
        EXPECT_EQ(q.value(0).toInt(), n + 1);
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("0%1/03").arg(n + 1));
        EXPECT_EQ(q.value(2).toDate(), vencimentos[n]);
        // At inclusion the collection date, rpg_dtcobranca, equals the due date.
        EXPECT_EQ(q.value(3).toDate(), vencimentos[n]);
        EXPECT_EQ(Money::fromVariant(q.value(4)), mt("100,00")) << "the value is not divided";
        // A payable is written with origin 6, type 0 and person nature 2. The receivable further
        // down gets origin 4, type 1 and person nature 1.
        EXPECT_EQ(q.value(5).toInt(), 6);
        EXPECT_EQ(q.value(6).toInt(), 0);
        EXPECT_EQ(q.value(7).toInt(), 7);
        EXPECT_EQ(q.value(8).toInt(), 2);
        EXPECT_EQ(q.value(9).toString(), QStringLiteral("CONTA DE LUZ"));
        EXPECT_EQ(q.value(10).toString(), QStringLiteral("3 - ANA"));
        // Nothing is paid yet, so the pending value starts as the instalment's full value.
        EXPECT_EQ(Money::fromVariant(q.value(11)), mt("100,00"));
        EXPECT_EQ(q.value(12).toInt(), 1);
        ++n;
    }
    // The loop would pass without checking anything if the query gave no rows; this count rules
    // that out.
    EXPECT_EQ(n, 3);
    // Without a split the single centre still gets a share row in each instalment, for the full
    // value.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and ctc_codigo = 1 and rpc_valor = 100"),
                    {t.codigo}),
              3);
}

TEST_F(Titulos, RecusasNaoGravamNada)
{
    // Each case spoils one thing in a good title and names a piece of the refusal it must bring.
    const struct {
        const char *caso;
        std::function<void(TituloDigitado &)> muda;
        QString texto;
    } casos[] = {
        {"no instalments", [](TituloDigitado &t) { t.parcelas = QStringLiteral("01/00"); }, QStringLiteral("Informe a quantidade")},
        {"no count", [](TituloDigitado &t) { t.parcelas = QStringLiteral("  /  "); }, QStringLiteral("Informe a quantidade")},
        {"zero value", [](TituloDigitado &t) { t.valor = Money(); }, QStringLiteral("maior que zero")},
        {"negative value", [](TituloDigitado &t) { t.valor = mt("-5,00"); }, QStringLiteral("maior que zero")},
        {"unknown supplier", [](TituloDigitado &t) { t.fornecedor = 99; }, QStringLiteral("Fornecedor não encontrado.")},
        {"member is no supplier", [](TituloDigitado &t) { t.fornecedor = 20; }, QStringLiteral("Fornecedor não encontrado.")},
        {"unknown contract",
         [](TituloDigitado &t) {
             // Type 1 makes the contract, and not the supplier, the field that is looked up.
             t.tipo = 1;
             t.contrato = QStringLiteral("9999");
         },
         QStringLiteral("Associado não encontrado.")},
        {"excluded member",
         [](TituloDigitado &t) {
             // This contract belongs to a member marked as excluded, and the answer is the same as
             // for a contract that does not exist.
             t.tipo = 1;
             t.contrato = QStringLiteral("5020");
         },
         QStringLiteral("Associado não encontrado.")},
        {"split line of zero",
         [](TituloDigitado &t) { t.rateio = {{1, {}, mt("10,00")}, {2, {}, Money()}}; },
         QStringLiteral("maior que zero")},
    };
    // An increment of 0 reads the generator without moving it. Firebird generators are not rolled
    // back with a transaction, so a code taken by a refused save would still show here.
    const qint64 antes = valor(QStringLiteral("select gen_id(gen_recpag, 0) from rdb$database")).toLongLong();
    for (const auto &c : casos) {
        // A fresh title for each case keeps one case's change out of the next.
        TituloDigitado t = pagar("01/02", "50,00");
        c.muda(t);
        const Desfecho d = IncluiTitulo(dm(), t);
        EXPECT_TRUE(d.recusou()) << c.caso;
        EXPECT_TRUE(d.texto.contains(c.texto)) << c.caso << ": " << d.texto.toStdString();
    }
    // One count after the loop covers all the cases, since a row left by any of them would stay.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto")), 0);
    EXPECT_EQ(valor(QStringLiteral("select gen_id(gen_recpag, 0) from rdb$database")).toLongLong(), antes)
        << "a refused title takes no code";
}

// A name is stored with "´" for the apostrophe: the browser finds it as it
// is typed, for a supplier's trade name and a member's name alike; a document
// number typed with "'" is found with either apostrophe.
TEST_F(Titulos, NavegadorAchaNomeComApostrofoComoDigitado)
{
    // Supplier and member share code 10 and differ in nature, 2 and 1, so each update has to name
    // both columns.
    dm().executa(QStringLiteral("update pessoa set pes_nome = ?, pes_razao = ? where pes_codigo = 10 and pes_natureza = 2"),
                 {TextoNome(QStringLiteral("padaria d'ávila")), TextoNome(QStringLiteral("padaria d'ávila"))});
    dm().executa(QStringLiteral("update pessoa set pes_nome = ? where pes_codigo = 10 and pes_natureza = 1"),
                 {TextoNome(QStringLiteral("maria d'ávila"))});
    TituloDigitado p = pagar("01/01", "10,00");
    // The document goes through IncluiTitulo as typed, unlike the names above, which are written
    // in their stored form by TextoNome.
    p.documento = QStringLiteral("nf d'oeste");
    ASSERT_TRUE(IncluiTitulo(dm(), p).ok());
    TituloDigitado r = pagar("01/01", "20,00");
    r.tipo = 1;
    r.contrato = QStringLiteral("5010");
    ASSERT_TRUE(IncluiTitulo(dm(), r).ok());
    // The searches vary the apostrophe sign, the case and the accent, and still find one title.
    // "d%" finds none: the percent sign is taken as typed, while as a wildcard it would match the
    // D of the name.
    struct {
        int tipo;
        const char *nome, *documento;
        int achados;
    } casos[] = {
        {0, "D'ÁVILA", "", 1},  {0, "d’avila", "", 1}, {0, "D´ÁVILA", "", 1},  {0, "d%", "", 0},
        {1, "maria d'ávila", "", 1}, {1, "D`AVILA", "", 1}, {0, "", "d'oeste", 1}, {0, "", "D´OESTE", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.nome) + c.documento);
        FiltroTitulos f;
        f.tipo = c.tipo;
        f.nome = QString::fromUtf8(c.nome);
        f.documento = QString::fromUtf8(c.documento);
        // Both titles belong to a person called D'ÁVILA, so a count of 1 also shows that the type
        // keeps the other side out.
        EXPECT_EQ(CarregaTitulos(dm(), f).tamanho(), c.achados);
    }
}

TEST_F(Titulos, ReceberPeloContratoERateioSomaOValor)
{
    // The typed 1,00 differs from the split on purpose: the stored value must be 60,00 + 40,00 =
    // 100,00, so the split wins over the typed value.
    TituloDigitado t = pagar("01/02", "1,00");
    t.tipo = 1;
    t.contrato = QStringLiteral("5010");
    t.rateio = {{1, {}, mt("60,00")}, {2, {}, mt("40,00")}};
    ASSERT_TRUE(IncluiTitulo(dm(), t).ok());
    // Person code 10 was not typed: it is resolved from contract 5010, with nature 1 for a member.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ? and pes_codigo = 10 and pes_natureza = 1 "
                                   "and rpg_origem = 4 and rpg_tipo = 1 and rpg_valor = 100"),
                    {t.codigo}),
              2)
        << "with a split the instalment's value is the split's total";
    // Each instalment carries the whole split, two shares adding up to 100,00, and not half of it.
    for (int parcela : {1, 2}) {
        EXPECT_EQ(Money::fromVariant(valor(QStringLiteral("select sum(rpc_valor) from rpgctcusto where rpg_codigo = ? "
                                                          "and rpg_parcela = ?"),
                                           {t.codigo, parcela})),
                  mt("100,00"));
        EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and rpg_parcela = ?"),
                        {t.codigo, parcela}),
                  2);
    }
    const auto lido = CarregaParcela(dm(), t.codigo, 2);
    // The load gives an optional, so its presence is checked before it is dereferenced.
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->contrato, QStringLiteral("5010"));
    EXPECT_EQ(lido->rateio.size(), 2u);
    EXPECT_EQ(TotalRateio(lido->rateio), mt("100,00"));
    // A receivable names its member by contract, never a supplier; a split has no single centre.
    EXPECT_EQ(lido->fornecedor, 0);
    EXPECT_EQ(lido->centroCusto, 0);
    ASSERT_EQ(lido->rateio.size(), 2u);
    EXPECT_EQ(lido->rateio[0].centro, 1);
    // The description was left blank when the split was saved; loading fills in the centre's name
    // from its code.
    EXPECT_EQ(lido->rateio[0].descricao, QStringLiteral("ADMINISTRATIVO"));
    EXPECT_EQ(lido->rateio[1].valor, mt("40,00"));
}

// An open receivable of a member deleted from the member list since: its due
// date is changed, since the contract left as loaded is not looked up again;
// the same contract typed anew on a title that had another one is.
TEST_F(Titulos, ReceberDeAssociadoExcluidoMudaOVencimento)
{
    TituloDigitado t = pagar("01/01", "50,00");
    t.tipo = 1;
    t.contrato = QStringLiteral("5010");
    ASSERT_TRUE(IncluiTitulo(dm(), t).ok());
    // Done after the include, because a new title for an excluded member would be refused.
    dm().executa(QStringLiteral("update pessoa set pes_excluido = 1 where pes_codigo = 10 and pes_natureza = 1"));
    TituloDigitado alt = *CarregaParcela(dm(), t.codigo, 1);
    // Only the due date differs from what was loaded, so the member is not looked up and the save
    // passes.
    alt.vencimento = alt.vencimento.addDays(10);
    const Desfecho d = AlteraParcela(dm(), alt);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(valor(QStringLiteral("select rpg_dtvencimento from recpag where rpg_codigo = ? and rpg_parcela = 1"),
                    {t.codigo})
                  .toDate(),
              alt.vencimento);
    // The instalment still points to person 10 after the save, so leaving out the lookup does not
    // drop the link.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ? and pes_codigo = 10"), {t.codigo}), 1);

    // A contract the user changes is looked up: a deleted member's is refused.
    TituloDigitado outro = pagar("01/01", "20,00");
    outro.tipo = 1;
    outro.contrato = QStringLiteral("5012");
    // A second member in good standing, needed before the include below so that its contract 5012
    // is found.
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_situacao) "
                                "values (12, 1, 5012, 'OUTRO', 1)"));
    ASSERT_TRUE(IncluiTitulo(dm(), outro).ok());
    TituloDigitado mudado = *CarregaParcela(dm(), outro.codigo, 1);
    // Loaded as 5012 and changed to 5010, the contract of the member excluded above. The
    // difference brings the lookup back, and with it the refusal.
    mudado.contrato = QStringLiteral("5010");
    const Desfecho recusa = AlteraParcela(dm(), mudado);
    EXPECT_EQ(recusa.texto, QStringLiteral("Associado não encontrado."));
}

// Two desks on an instalment: A writes only the fields and shares it
// changed, each while B left it as A loaded it; a field or a share both
// changed refuses A's save, naming it.
TEST_F(Titulos, ParcelaDeDuasMesasGravaSoOQueCadaUmaMudou)
{
    TituloDigitado t = pagar("01/01", "100,00");
    ASSERT_TRUE(IncluiTitulo(dm(), t).ok());
    const qint64 codigo = t.codigo;
    // Tells the two-desk helper how to load and how to save this record. Both functions work on
    // the connection they are given, so each desk can use its own.
    const teste::RegraDoRegistro<TituloDigitado> regra{
        [codigo](TDm &banco) { return CarregaParcela(banco, codigo, 1); },
        [](TDm &banco, TituloDigitado &x) { return AlteraParcela(banco, x); }};
    // The second desk needs a connection of its own, apart from dm(), to act as another station.
    auto outra = banco().outraConexao();
    // Each case gives its name, B's change, A's change, the refusal expected for A, and a check of
    // the stored result. An empty refusal means that A's save must pass.
    const teste::CasoDuasMesas<TituloDigitado> casos[] = {
        {"B mudou o histórico, A o vencimento", [](TituloDigitado &x) { x.historico = QStringLiteral("LUZ DE MARÇO"); },
         [](TituloDigitado &x) { x.vencimento = QDate(2025, 4, 10); }, {},
         [](const TituloDigitado &x) {
             // Both changes have to be there: A's save leaves alone the history that B wrote in
             // the meantime.
             EXPECT_EQ(x.historico, QStringLiteral("LUZ DE MARÇO"));
             EXPECT_EQ(x.vencimento, QDate(2025, 4, 10));
         }},
        // A single centre is shown apart from a split, as the editor reads it.
        {"B e A mudaram o valor",
         [&](TituloDigitado &x) {
             // With a split the value is the split's total, so it is emptied to let the typed
             // value count.
             x.rateio.clear();
             x.valor = mt("120,00");
         },
         [&](TituloDigitado &x) {
             x.rateio.clear();
             x.valor = mt("130,00");
             // A also changes a field that B left alone. It must not be written either, as a clash
             // in one field refuses the whole save.
             x.documento = QStringLiteral("NF 2");
         },
         AlteradoOutraEstacao(QStringLiteral("\"Valor\"")),
         [&](const TituloDigitado &x) {
             // 120,00 is what B wrote first; A's 130,00 is gone along with its document.
             EXPECT_EQ(x.valor, mt("120,00"));
             EXPECT_EQ(x.documento, QStringLiteral("NF 1")) << "nothing of the refused save";
         }},
        {"B e A dividiram o valor de outro jeito",
         [&](TituloDigitado &x) { x.rateio = {{1, {}, mt("60,00")}, {2, {}, mt("60,00")}}; },
         [&](TituloDigitado &x) { x.rateio = {{1, {}, mt("100,00")}, {3, {}, mt("20,00")}}; },
         AlteradoOutraEstacao(CampoDaLista(QStringLiteral("Valor"), QStringLiteral("1"), QStringLiteral("Rateio"))),
         [&](const TituloDigitado &x) { EXPECT_EQ(x.rateio.size(), 2u); }},
    };
    // In the last case both splits total 120,00, the value B left in the case before, so the value
    // itself agrees. The clash is in centre 1, with 60,00 against 100,00, and the refusal names
    // that share.
    for (const auto &caso : casos) teste::DuasMesas(dm(), *outra, regra, caso);
}

TEST_F(Titulos, AlteracaoEExclusaoSoSemBaixa)
{
    TituloDigitado t = pagar("01/03", "100,00");
    ASSERT_TRUE(IncluiTitulo(dm(), t).ok());

    // Instalment 2 is altered with a new split; the others keep their share.
    TituloDigitado alt = *CarregaParcela(dm(), t.codigo, 2);
    // Read back as the editor shows it: a payable names its supplier, never a contract.
    EXPECT_EQ(alt.tipo, 0);
    EXPECT_EQ(alt.codigo, t.codigo);
    EXPECT_EQ(alt.parcela, 2);
    // The loaded instalment carries its own label, "02/03", in the field that held the typed
    // "01/03" at inclusion.
    EXPECT_EQ(alt.parcelas, QStringLiteral("02/03"));
    EXPECT_EQ(alt.documento, QStringLiteral("NF 1"));
    EXPECT_EQ(alt.fornecedor, 10);
    EXPECT_TRUE(alt.contrato.isEmpty());
    EXPECT_EQ(alt.planoConta, 7);
    EXPECT_EQ(alt.emissao, QDate(2025, 1, 10));
    // Instalment 2 of a title first due on 31 January, so its date was cut to the end of February.
    EXPECT_EQ(alt.vencimento, QDate(2025, 2, 28));
    EXPECT_EQ(alt.valor, mt("100,00"));
    EXPECT_EQ(alt.historico, QStringLiteral("CONTA DE LUZ"));
    EXPECT_EQ(alt.empresa, 1);
    EXPECT_EQ(alt.centroCusto, 1);
    // The split adds up to 10,00 + 20,00 + 30,00 = 60,00, and value and pending must follow it
    // although alt.valor still holds 100,00.
    alt.rateio = {{1, {}, mt("10,00")}, {2, {}, mt("20,00")}, {3, {}, mt("30,00")}};
    alt.vencimento = QDate(2025, 3, 5);
    ASSERT_TRUE(AlteraParcela(dm(), alt).ok()) << logErro().toStdString();
    EXPECT_EQ(Money::fromVariant(valor(QStringLiteral("select rpg_vlrpendente from recpag where rpg_codigo = ? and rpg_parcela = 2"),
                                       {t.codigo})),
              mt("60,00"));
    EXPECT_EQ(valor(QStringLiteral("select rpg_pcldesc from recpag where rpg_codigo = ? and rpg_parcela = 2"), {t.codigo}).toString(),
              QStringLiteral("02/03"))
        << "the label is kept";
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and rpg_parcela = 2"), {t.codigo}), 3);
    // Instalments 1 and 3 keep one share each, so the save replaced only the shares of the
    // instalment it was given.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and rpg_parcela <> 2"), {t.codigo}), 2);

    // A partial payment of instalment 1: no alteration, no delete.
    baixa(900, t.codigo, 1, "30,00", {{1, "30,00"}});
    // 30,00 paid out of 100,00 is enough to block the change. This is the question asked before
    // editing starts.
    EXPECT_EQ(PodeAlterarParcela(dm(), t.codigo, 1).texto, TituloJaBaixadoAlterar);
    TituloDigitado primeira = *CarregaParcela(dm(), t.codigo, 1);
    primeira.valor = mt("500,00");
    // AlteraParcela checks the payment again on its own, so a caller that did not ask beforehand
    // gets the same refusal.
    const Desfecho recusa = AlteraParcela(dm(), primeira);
    EXPECT_TRUE(recusa.recusou());
    EXPECT_EQ(recusa.texto, TituloJaBaixadoAlterar);
    EXPECT_EQ(Money::fromVariant(valor(QStringLiteral("select rpg_valor from recpag where rpg_codigo = ? and rpg_parcela = 1"),
                                       {t.codigo})),
              mt("100,00"));
    // The share is looked at as well as the value, since a save that failed halfway could have
    // touched it.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and rpg_parcela = 1"), {t.codigo}), 1);
    // Deleting follows the same rule as altering but answers with its own text.
    EXPECT_EQ(ExcluiParcela(dm(), t.codigo, 1, QStringLiteral("Contas a pagar")).texto, TituloJaBaixadoExcluir);

    // An unpaid payable goes with its shares and leaves its audit row.
    ASSERT_TRUE(ExcluiParcela(dm(), t.codigo, 3, QStringLiteral("Contas a pagar")).ok()) << logErro().toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_codigo = ? and rpg_parcela = 3"), {t.codigo}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and rpg_parcela = 3"), {t.codigo}), 0);
    // The last argument of ExcluiParcela ends up in log_tela. A single row also shows that the
    // refused delete of instalment 1, made under the same name, left no audit.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from logsql where log_tela = 'Contas a pagar'")), 1);

    // A receivable is never deleted here.
    TituloDigitado r = pagar("01/01", "10,00");
    r.tipo = 1;
    r.contrato = QStringLiteral("5010");
    ASSERT_TRUE(IncluiTitulo(dm(), r).ok());
    // This receivable is unpaid, so the refusal comes from its type and not from a settlement.
    EXPECT_EQ(ExcluiParcela(dm(), r.codigo, 1, QStringLiteral("Contas a receber")).texto, SoExcluiContasPagar);
}

TEST_F(Titulos, LoteUmTituloPorFornecedor)
{
    // The header fields are shared by the whole batch; each line brings its supplier, value,
    // history and cost centre.
    LoteContasPagar lote;
    lote.parcelas = QStringLiteral("01/02");
    lote.documento = QStringLiteral("LOTE");
    lote.planoConta = 7;
    lote.emissao = QDate(2025, 1, 2);
    lote.vencimento = QDate(2025, 1, 31);
    lote.empresa = 1;
    lote.linhas = {{10, QStringLiteral("LUZ"), mt("100,00"), QStringLiteral("H1"), 1},
                   {11, QStringLiteral("AGUA"), mt("200,00"), QStringLiteral("H2"), 2},
                   {12, QStringLiteral("GAS"), mt("50,00"), QStringLiteral("H3"), 3}};
    EXPECT_EQ(TotalLote(lote.linhas), mt("350,00"));
    std::vector<qint64> codigos;
    const Desfecho d = IncluiLote(dm(), lote, &codigos);
    ASSERT_TRUE(d.ok()) << logErro().toStdString();
    EXPECT_EQ(d.texto, QStringLiteral("Contas a pagar lançado com sucesso."));
    // One code for each line, in the order of the lines, which the loop below relies on when it
    // pairs codigos[i] with linhas[i].
    ASSERT_EQ(codigos.size(), 3u);
    // Three suppliers with two instalments each give six rows, and six shares below, as each line
    // has a single centre.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_origem = 6 and rpg_tipo = 0")), 6);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto")), 6);
    EXPECT_EQ(conta(QStringLiteral("select count(distinct rpg_codigo) from recpag")), 3);
    for (size_t i = 0; i < codigos.size(); ++i) {
        const auto &l = lote.linhas[i];
        // The join accepts a share only if its value equals its instalment's. The expected 2 are
        // the instalments 01/02 and 02/02 of that supplier.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag r join rpgctcusto c on (c.rpg_codigo = r.rpg_codigo "
                                       "and c.rpg_parcela = r.rpg_parcela and c.rpc_valor = r.rpg_valor) "
                                       "where r.rpg_codigo = ? and r.pes_codigo = ? and c.ctc_codigo = ? and r.rpg_valor = ? "
                                       "and r.rpg_historico = ? and r.rpg_pcldesc in ('01/02','02/02')"),
                        {codigos[i], l.fornecedor, l.centroCusto, l.valor.toVariant(), l.historico}),
                  2);
    }

    // A supplier that vanished undoes the whole batch.
    lote.linhas.push_back({99, QStringLiteral("SUMIU"), mt("1,00"), QStringLiteral("H"), 1});
    // The three good lines are still in the batch ahead of supplier 99, so saving line by line
    // would leave them stored. The count stays at the 6 rows of the first batch instead of
    // reaching 12.
    EXPECT_TRUE(IncluiLote(dm(), lote).recusou());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 6);
}

TEST_F(Titulos, DetalheMostraARemessaDaContaDoTitulo)
{
    TituloDigitado t = pagar("01/01", "10,00");
    ASSERT_TRUE(IncluiTitulo(dm(), t).ok());
    // Gives the title a remittance and a settlement, using the code filled in by the include
    // above.
    remessaEBaixa(t.codigo);
    const Linhas l = CarregaDetalheBaixa(dm(), t.codigo, 1);
    ASSERT_EQ(l.tamanho(), 1) << "files of the same number of other accounts are not joined";
    EXPECT_EQ(l.valor(0, QStringLiteral("REM_ARQUIVO")).toString(), QStringLiteral("CERTA.REM"));
}

TEST_F(Titulos, ResumoFinanceiroContaCadaChequeUmaVez)
{
    // The summary's today is the database's.
    const QDate hoje = financeiro::DataDoServidor(dm());
    // Inserts instalment 1 by SQL, so the test can set due dates relative to the server's day and
    // use a member whom IncluiTitulo would refuse.
    const auto titulo = [this](int codigo, int tipo, int pessoa, const char *v, QDate vencimento, int empresa) {
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_valor, "
                                    "rpg_dtvencimento, emp_codigo) values (?, 1, ?, 1, ?, ?, ?, ?)"),
                     {codigo, tipo, pessoa, mt(v).toVariant(), vencimento, empresa});
    };
    titulo(1, 1, 10, "80,00", hoje.addDays(-1), 1);   // receivable overdue
    titulo(2, 0, 10, "50,00", hoje, 1);               // payable of the day
    titulo(3, 0, 11, "70,00", hoje.addDays(1), 1);    // not yet due
    titulo(4, 1, 10, "99,00", hoje, 2);               // another company
    titulo(5, 1, 20, "33,00", hoje, 1);               // excluded member
    titulo(6, 1, 10, "15,00", hoje.addDays(-30), 1);  // paid by the cheques below
    titulo(7, 1, 10, "25,00", hoje.addDays(-30), 1);

    // The second argument is the company: title 4, of company 2, must be left out of the figures.
    ResumoFinanceiro r = CarregaResumoFinanceiro(dm(), 1);
    EXPECT_EQ(r.dia, hoje);
    // Overdue receivables are titles 1, 6 and 7: 80,00 + 15,00 + 25,00 = 120,00.
    EXPECT_EQ(r.totalReceber.atraso, mt("120,00"));
    // Two receivables fall due today, one of another company and one of an excluded member, and
    // neither is counted.
    EXPECT_EQ(r.totalReceber.dia, Money());
    EXPECT_EQ(r.totalPagar.dia, mt("50,00"));
    EXPECT_EQ(r.totalPagar.atraso, Money());
    // Receivables less payables: 120,00 - 50,00 = 70,00. The payable due tomorrow has no part in
    // it.
    EXPECT_EQ(r.fluxoCaixa(), mt("70,00"));
    ASSERT_EQ(r.pagar.size(), 1u);
    EXPECT_EQ(r.pagar[0].nome, QStringLiteral("LUZ LTDA"));
    // A title due today counts for the day and is not yet overdue.
    EXPECT_FALSE(r.pagar[0].atrasado);
    EXPECT_EQ(r.receber.size(), 3u);

    // One settlement of two titles paid with one cheque; another cheque without issuer; an issued cheque.
    dm().executa(QStringLiteral("insert into emitente (emi_codigo, emi_nome) values (1, 'JOSE')"));
    // Both rows share settlement 300 and add up to 15 + 25 = 40, the value of the cheque that pays
    // them.
    for (int t : {6, 7})
        dm().executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa) "
                                    "values (300, ?, 1, -1, ?, ?)"),
                     {t, t == 6 ? 15 : 25, hoje});
    // The issuer is a QVariant so that a null can be passed for a cheque without one. C is used
    // for cheques received and D for those issued.
    const auto cheque = [this](int codigo, int bxa, const char *natureza, const char *v, QVariant emitente, QDate vencimento) {
        dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, bxa_codigo, bcx_natureza, bcx_tipo, bcx_valor, "
                                    "emi_codigo, bcx_dtvencimento, bcx_ncheque) values (?, 1, ?, ?, 2, ?, ?, ?, '000123')"),
                     {codigo, bxa, QString::fromLatin1(natureza), mt(v).toVariant(), emitente, vencimento});
    };
    cheque(1, 300, "C", "40,00", 1, hoje.addDays(-7));
    // A second settlement, of title 1, for the cheques that have no issuer.
    dm().executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa) "
                                "values (301, 1, 1, -1, 10, ?)"),
                 {hoje});
    cheque(2, 301, "C", "10,00", QVariant(), hoje);
    cheque(3, 301, "C", "12,00", QVariant(), hoje.addDays(2));  // not yet due
    dm().executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa) "
                                "values (302, 2, 1, -1, 5, ?)"),
                 {hoje});
    // Belongs to the settlement of payable title 2, so it must be listed among the issued cheques
    // and not the received ones.
    cheque(4, 302, "D", "5,00", QVariant(), hoje);

    // The summary is a snapshot, so it is loaded again after the cheques are inserted.
    r = CarregaResumoFinanceiro(dm(), 1);
    ASSERT_EQ(r.chequesRecebidos.size(), 2u) << "a cheque paying two titles is one line";
    // 40,00 + 10,00 = 50,00, with the cheque due in two days left out. Counting the first cheque
    // once for each title it pays would give 90,00.
    EXPECT_EQ(r.totalRecebidos, mt("50,00"));
    // The indexes rest on the order of the loaded list, which here puts the cheque without issuer
    // ahead of JOSE's, although JOSE's fell due a week earlier.
    EXPECT_EQ(r.chequesRecebidos[1].emitente, QStringLiteral("JOSE"));
    EXPECT_EQ(r.chequesRecebidos[1].cliente, QStringLiteral("MARIA"));
    EXPECT_TRUE(r.chequesRecebidos[0].emitente.isEmpty());
    ASSERT_EQ(r.chequesEmitidos.size(), 1u);
    EXPECT_EQ(r.totalEmitidos, mt("5,00"));
    // For an issued cheque the client field names the supplier who was paid.
    EXPECT_EQ(r.chequesEmitidos[0].cliente, QStringLiteral("LUZ LTDA"));
}

// "Contas a receber" asks what holds a receivable before it changes what the
// bank, a closing's bill or a series depends on: a slip sent or a closing
// keeps value, due date, client and document; a slip only printed takes a
// new value (printed again) but keeps its due date; an instalment of a
// funeral or a renegotiation points to its own screen. The history, which
// none of them carries, is still corrected; the editor opens with the notice.
TEST_F(Titulos, ReceberRetidoSoMudaOQueNadaPrende)
{
    // Five instalments give each kind of hold its own row: 1 gets a printed slip, 2 a slip sent, 3
    // a closing, and 4 stays free.
    TituloDigitado t = pagar("01/05", "100,00");
    t.tipo = 1;
    t.contrato = QStringLiteral("5010");
    ASSERT_TRUE(IncluiTitulo(dm(), t).ok());
    const qint64 c = t.codigo;
    // The rows the holds refer to: closing 12, funeral 8 linked to title 900, and title 901, which
    // differs from 900 in nature and origin and is treated as a renegotiation.
    const char *sql[] = {
        "insert into convenio (cvo_codigo, cvo_nome) values (1, 'EMPRESA')",
        "insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo, fcv_micrologfechamento) "
        "values (12, 1, '01/2025', 1, '3 - ANA')",
        "insert into funeral (ful_codigo, pes_codigo, rpg_codigo, ful_total) values (8, 10, 900, 300)",
        "insert into recpag (rpg_codigo, rpg_parcela, rpg_pcldesc, rpg_tipo, rpg_natureza, rpg_origem, pes_codigo, "
        "pes_natureza, plc_codigo, rpg_dtemissao, rpg_dtvencimento, rpg_dtcobranca, rpg_valor, emp_codigo) values "
        "(900, 1, '01/01', 1, 7, 4, 10, 1, 7, '2025-01-10', '2025-01-31', '2025-01-31', 300, 1)",
        "insert into rpgctcusto (ctc_codigo, rpg_codigo, rpg_parcela, rpc_valor) values (1, 900, 1, 300)",
        "insert into recpag (rpg_codigo, rpg_parcela, rpg_pcldesc, rpg_tipo, rpg_natureza, rpg_origem, pes_codigo, "
        "pes_natureza, plc_codigo, rpg_dtemissao, rpg_dtvencimento, rpg_dtcobranca, rpg_valor, emp_codigo) values "
        "(901, 1, '01/02', 1, 8, 10, 10, 1, 7, '2025-01-10', '2025-01-31', '2025-01-31', 50, 1)",
        "insert into rpgctcusto (ctc_codigo, rpg_codigo, rpg_parcela, rpc_valor) values (1, 901, 1, 50)",
    };
    for (const char *s : sql) dm().executa(QString::fromLatin1(s));
    // A slip number alone means printed. The same number with a remittance code, as on instalment
    // 2 below, means sent to the bank, and fcv_codigo ties instalment 3 to the closing.
    dm().executa(QStringLiteral("update recpag set rpg_nossonumero = '45' where rpg_codigo = ? and rpg_parcela = 1"), {c});
    dm().executa(QStringLiteral("update recpag set rpg_nossonumero = '46', rem_codigo = 3 where rpg_codigo = ? "
                                "and rpg_parcela = 2"),
                 {c});
    dm().executa(QStringLiteral("update recpag set fcv_codigo = 12 where rpg_codigo = ? and rpg_parcela = 3"), {c});
    // The part of the notice that slips and closings share; for p = 1 it begins "a parcela 01/05
    // do título".
    const auto nome = [c](int p) { return QStringLiteral("a parcela 0%1/05 do título %2 ").arg(p).arg(c); };
    // The printed slip's notice ends by saying that the value stays open, which the notice of a
    // sent slip does not.
    const QString boleto = BoletoPrendeVencimento + QStringLiteral(": ") + nome(1) +
                           QStringLiteral("tem boleto emitido (nosso número 45).") + BoletoDeixaOValor;
    const QString remessa = ParcelaRetidaNoEditor + QStringLiteral(": ") + nome(2) +
                            QStringLiteral("tem boleto emitido (nosso número 46) enviado na remessa nº 3.");
    const QString fechamento =
        ParcelaRetidaNoEditor + QStringLiteral(": ") + nome(3) + QStringLiteral("está no fechamento de convênio nº 12.");
    const QString funeral = QStringLiteral("A parcela 01/01 do título 900 é do funeral nº 8: o valor, o vencimento, o "
                                           "cliente e o documento dela são alterados no cadastro do funeral.");
    const QString renegociacao = QStringLiteral("A parcela 01/02 do título 901 é de uma renegociação: as parcelas somam "
                                                "o valor renegociado; o valor, o vencimento, o cliente e o documento dela "
                                                "não são alterados uma a uma.");
    // The split is emptied first, since otherwise its total would override the typed 80,00.
    const auto valor80 = [](TituloDigitado &x) {
        x.rateio.clear();
        x.valor = mt("80,00");
    };
    // Counted from the loaded date, so it is a real change whatever that date is.
    const auto outroDia = [](TituloDigitado &x) { x.vencimento = x.vencimento.addDays(10); };
    const auto historico = [](TituloDigitado &x) { x.historico = QStringLiteral("CORRIGIDO"); };
    const auto documento = [](TituloDigitado &x) { x.documento = QStringLiteral("NF 9"); };
    struct Caso {
        const char *nome;
        qint64 serie;
        int parcela;
        std::function<void(TituloDigitado &)> muda;
        bool grava;
        QString texto;  // of the outcome
        QString aviso;  // before the editor opens
    };
    // The cases run in order on the same rows: the first leaves instalment 1 at 80,00, and the
    // second starts from there. A value changed on a printed slip is saved, but the outcome asks
    // for the slip to be printed again.
    const Caso casos[] = {
        {"boleto impresso, novo valor", c, 1, valor80, true, BoletoAReimprimir.arg(QStringLiteral("45")), boleto},
        {"boleto impresso, novo vencimento", c, 1, outroDia, false, boleto, boleto},
        {"boleto na remessa, novo valor", c, 2, valor80, false, remessa, remessa},
        {"boleto na remessa, novo documento", c, 2, documento, false, remessa, remessa},
        {"boleto na remessa, histórico", c, 2, historico, true, {}, remessa},
        {"fechamento, novo valor", c, 3, valor80, false, fechamento, fechamento},
        {"fechamento, histórico", c, 3, historico, true, {}, fechamento},
        {"funeral, novo vencimento", 900, 1, outroDia, false, funeral, funeral},
        {"funeral, histórico", 900, 1, historico, true, {}, funeral},
        {"renegociação, novo valor", 901, 1, valor80, false, renegociacao, renegociacao},
        {"livre, valor e vencimento", c, 4, [&](TituloDigitado &x) {
             // Nothing holds instalment 4, so value and due date change together, with no notice
             // before and no text after.
             valor80(x);
             outroDia(x);
         }, true, {}, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const Desfecho antes = PodeAlterarParcela(dm(), k.serie, k.parcela);
        // A hold does not stop the editor from opening: the answer is ok and carries the notice,
        // shown as a warning box. The refusal comes at saving, once it is known which field
        // changed.
        EXPECT_TRUE(antes.ok());
        EXPECT_EQ(antes.texto.toStdString(), k.aviso.toStdString());
        EXPECT_EQ(antes.caixa, k.aviso.isEmpty() ? MsgInformacao : MsgAlerta);
        // Kept as loaded, while the change goes into a copy; this is what must still be stored
        // after a refusal.
        const TituloDigitado lido = *CarregaParcela(dm(), k.serie, k.parcela);
        TituloDigitado alt = lido;
        k.muda(alt);
        const Desfecho d = AlteraParcela(dm(), alt);
        EXPECT_EQ(d.ok(), k.grava);
        EXPECT_EQ(d.texto.toStdString(), k.texto.toStdString());
        const TituloDigitado depois = *CarregaParcela(dm(), k.serie, k.parcela);
        // Read back from the database: the altered copy if the save passed, the untouched one if
        // it was refused.
        const TituloDigitado &esperado = k.grava ? alt : lido;
        EXPECT_EQ(depois.valor, esperado.valor);
        EXPECT_EQ(depois.vencimento, esperado.vencimento);
        // History and document are stored in upper case, so the expected texts are raised before
        // they are compared.
        EXPECT_EQ(depois.historico, esperado.historico.toUpper());
        EXPECT_EQ(depois.documento, esperado.documento.toUpper());
        // Holds after saves and refusals alike, also where the value was typed with the split
        // emptied: the shares still add up to the instalment's value.
        EXPECT_EQ(TotalRateio(depois.rateio), depois.valor);
    }
}
