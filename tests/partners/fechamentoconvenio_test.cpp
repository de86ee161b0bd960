// The agreement's monthly closing: the reference month, the totals, the
// month's titles, the picker's list and the closing's life from none to open,
// closed, open again and deleted, with every title's link to it.

#include "fixturefechamento.h"

#include "bancoantigo.h"

#include "core/database/migracao.h"
#include "partners/convenios.h"
#include "partners/fechamentoconvenio.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

namespace sf = situacao_fechamento;

// Money from Brazilian text, with a comma before the cents. It also serves for percentages, so
// m("10,00") is 10 %. The result is dereferenced unchecked: the text must be one that fromBr() can
// read.
Money m(const char *texto) { return *Money::fromBr(QString::fromLatin1(texto)); }

// A row with nature, value and state set; contract, series and dates keep their defaults. That is
// enough for the totals, which are computed from the list without a database. The state defaults
// to a billed row.
LinhaFechamento linha(int natureza, const char *valor, int situacao = sf::NaFatura)
{
    LinhaFechamento l;
    l.natureza = natureza;
    l.valor = m(valor);
    l.situacao = situacao;
    return l;
}

TEST(ReferenciaFechamento, MesValidoDaOPrimeiroEOUltimoDia)
{
    // The last day follows the calendar: February ends on the 29th in 2024, a leap year, and on
    // the 28th in 2023. December stays inside its own year.
    const struct {
        const char *ref;
        QDate inicial, final;
    } casos[] = {
        {"02/2024", QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {"02/2023", QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {"12/2025", QDate(2025, 12, 1), QDate(2025, 12, 31)},
        {"01/2024", QDate(2024, 1, 1), QDate(2024, 1, 31)},
    };
    for (const auto &c : casos) {
        const auto p = PeriodoDaReferencia(QString::fromLatin1(c.ref));
        ASSERT_TRUE(p) << c.ref;
        EXPECT_EQ(p->inicial, c.inicial) << c.ref;
        EXPECT_EQ(p->final, c.final) << c.ref;
        EXPECT_TRUE(ConfereReferencia(QString::fromLatin1(c.ref)).ok()) << c.ref;
    }
}

TEST(ReferenciaFechamento, OutraFormaERecusadaNomeandoRef)
{
    // The form is two digits, a slash and four digits. Refused are months outside 01 to 12, a
    // short month or year, an empty text or blank mask, another separator, letters, a trailing
    // character and the year 0000.
    for (const char *ref : {"13/2024", "00/2024", "2/2024", "02/24", "", "  /    ", "02-2024", "ab/2024", "02/2024x",
                            "02/0000"}) {
        EXPECT_FALSE(PeriodoDaReferencia(QString::fromLatin1(ref))) << ref;
        const Desfecho d = ConfereReferencia(QString::fromLatin1(ref));
        EXPECT_TRUE(d.recusou()) << ref;
        // The refusal carries the field's name apart from the text, and the text repeats it in
        // brackets.
        EXPECT_EQ(d.campos, QStringList{QStringLiteral("Ref")}) << ref;
        EXPECT_TRUE(d.texto.contains(QStringLiteral("[Ref]"))) << ref;
    }
}

TEST(TotaisConvenio, MensalidadesComDescontoEOutrosSemDesconto)
{
    // Natures other than 1 add up to outros, and the discount is taken on nature 1 alone. First
    // case: 10 % of 150,00 is 15,00; the subtotal is 150,00 + 45,50 = 195,50 and the total 195,50
    // - 15,00 = 180,50.
    const struct {
        const char *nome;
        QList<LinhaFechamento> linhas;
        // A percentage, not an amount. In the rounding case 12,50 % of 33,33 is 4,16625, which
        // becomes 4,17, and the total is 33,33 - 4,17 = 29,16.
        const char *perc;
        const char *mensalidades, *outros, *desconto, *subtotal, *total;
        // Sums of natures 2 and 20. They repeat parts of outros and aren't added to the total
        // again; the natures 5 and 7 of one case show in neither and count in outros alone.
        const char *remocao, *emprestimo;
    } casos[] = {
        {"10 % sobre a mensalidade", {linha(1, "150,00"), linha(2, "45,50")}, "10,00",
         "150,00", "45,50", "15,00", "195,50", "180,50", "45,50", "0,00"},
        {"sem desconto", {linha(1, "150,00"), linha(2, "45,50")}, "0,00",
         "150,00", "45,50", "0,00", "195,50", "195,50", "45,50", "0,00"},
        {"empréstimo conta em outros", {linha(20, "80,00"), linha(1, "10,00")}, "0,00",
         "10,00", "80,00", "0,00", "90,00", "90,00", "0,00", "80,00"},
        {"retirada não conta", {linha(1, "150,00"), linha(1, "99,99", sf::Retirada)}, "10,00",
         "150,00", "0,00", "15,00", "150,00", "135,00", "0,00", "0,00"},
        {"incluída pelo seletor conta", {linha(1, "150,00"), linha(20, "20,00", sf::Incluida)}, "10,00",
         "150,00", "20,00", "15,00", "170,00", "155,00", "0,00", "20,00"},
        {"natureza sem resumo só em outros", {linha(5, "30,00"), linha(7, "12,34")}, "10,00",
         "0,00", "42,34", "0,00", "42,34", "42,34", "0,00", "0,00"},
        {"desconto arredonda ao centavo", {linha(1, "33,33")}, "12,50",
         "33,33", "0,00", "4,17", "33,33", "29,16", "0,00", "0,00"},
    };
    for (const auto &c : casos) {
        const TotaisConvenio t = CalculaTotaisConvenio(c.linhas, m(c.perc));
        EXPECT_EQ(t.mensalidades, m(c.mensalidades)) << c.nome;
        EXPECT_EQ(t.outros, m(c.outros)) << c.nome;
        EXPECT_EQ(t.desconto, m(c.desconto)) << c.nome;
        EXPECT_EQ(t.subtotal, m(c.subtotal)) << c.nome;
        EXPECT_EQ(t.total, m(c.total)) << c.nome;
        EXPECT_EQ(t.itens[ItemFatura::Remocao], m(c.remocao)) << c.nome;
        EXPECT_EQ(t.itens[ItemFatura::Emprestimo], m(c.emprestimo)) << c.nome;
    }
}

TEST(TotaisConvenio, RetirarEReativarUmaLinhaMudaOsTotaisNaHora)
{
    // Starts at 150,00 + 80,00 + 60,00 = 290,00. Taking out the 80,00 gives 210,00, restoring it
    // gives 290,00 again, and dropping the picker's 60,00 leaves 230,00.
    QList<LinhaFechamento> linhas{linha(1, "150,00"), linha(20, "80,00"), linha(1, "60,00", sf::Incluida)};
    EXPECT_EQ(PerguntaAlternaLinha(linhas[1]), PerguntaExcluirLancamento);
    // Turns a NaFatura row to Retirada and, called again, back. The row stays at its index, so the
    // grid can still show it and restore it; the totals skip it meanwhile.
    AlternaLinha(linhas, 1);
    EXPECT_EQ(linhas[1].situacao, sf::Retirada);
    EXPECT_TRUE(linhas[1].excluidoAgora);
    EXPECT_EQ(CalculaTotaisConvenio(linhas, Money()).total, m("210,00"));
    EXPECT_EQ(PerguntaAlternaLinha(linhas[1]), PerguntaReativarLancamento);
    AlternaLinha(linhas, 1);
    EXPECT_EQ(linhas[1].situacao, sf::NaFatura);
    EXPECT_EQ(CalculaTotaisConvenio(linhas, Money()).total, m("290,00"));
    // A row the picker added was never stored: dropping it takes it out.
    EXPECT_EQ(PerguntaAlternaLinha(linhas[2]), PerguntaExcluirLancamento);
    // An Incluida row is removed from the list itself, so a loop that toggles rows by index must
    // allow for the list getting shorter.
    AlternaLinha(linhas, 2);
    EXPECT_EQ(linhas.size(), 2);
    EXPECT_EQ(CalculaTotaisConvenio(linhas, Money()).total, m("230,00"));
}

TEST(NaturezasRecebiveis, CodigosDaListaComoInteiros)
{
    EXPECT_EQ(NaturezasRecebiveis(QStringLiteral("1,20")), (QList<int>{1, 20}));
    EXPECT_EQ(NaturezasRecebiveis(QStringLiteral("1,2,3,4,8,20")), (QList<int>{1, 2, 3, 4, 8, 20}));
    EXPECT_EQ(NaturezasRecebiveis(QString()), QList<int>());
    // Unreadable is no list at all, not the empty list that means every nature.
    for (const char *lida : {"1) or (1=1", "1;20", "MENSALIDADE"})
        EXPECT_EQ(NaturezasRecebiveis(QString::fromLatin1(lida)), std::nullopt) << lida;
}

using FechamentoConvenioBanco = FixtureFechamento;

TEST_F(FechamentoConvenioBanco, RecebiveisIlegiveisRecusamOCarregamento)
{
    // A ";" where a "," belongs makes the whole list unreadable. The load refuses and quotes the
    // stored text, rather than billing nature 1 alone or every nature.
    dm().executa(QStringLiteral("update convenio set cvo_recebiveis = '1;20' where cvo_codigo = 10"));
    FechamentoConvenio f;
    const Desfecho d = CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), f);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, QStringLiteral("Os recebíveis do convênio (\"1;20\") não puderam ser lidos: corrija-os no "
                                      "cadastro do convênio."));
    EXPECT_TRUE(f.linhas.isEmpty());
}

TEST_F(FechamentoConvenioBanco, CarregarNovoTrazOsTitulosDoMesDasNaturezasDoConvenio)
{
    FechamentoConvenio f;
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), f).ok());
    // 0 means that no closing is stored for the month yet: the rows come from the titles due in
    // it, in the agreement's natures. A stored closing is loaded with its own code instead.
    EXPECT_EQ(f.codigo, 0);
    EXPECT_EQ(f.percDesconto, m("10,00"));
    EXPECT_EQ(f.naturezas, (QList<int>{1, 20}));
    // Ordered by contract; paid and open alike; the removal, the grouped
    // title and the other months are left out.
    ASSERT_EQ(f.linhas.size(), 3);
    EXPECT_EQ(f.linhas[0].contrato, 200);
    EXPECT_EQ(f.linhas[0].serie, 2000);
    EXPECT_EQ(f.linhas[0].associado, QStringLiteral("BRUNO"));
    EXPECT_EQ(f.linhas[0].titular, QStringLiteral("JOSE DA METALURGICA"));
    EXPECT_EQ(f.linhas[1].contrato, 300);
    EXPECT_EQ(f.linhas[1].vencimento, QDate(2024, 2, 10));
    EXPECT_EQ(f.linhas[2].serie, 1001);  // paid, due on the 29th
    EXPECT_EQ(f.linhas[2].natureza, 20);
    for (const LinhaFechamento &l : f.linhas) {
        EXPECT_EQ(l.situacao, sf::NaFatura);
        EXPECT_FALSE(l.excluidoAgora);
    }
    // 10 % of the 300,00 in fees is 30,00; the loan's 80,00 is not discounted, so 380,00 - 30,00 =
    // 350,00.
    const TotaisConvenio t = f.totais();
    EXPECT_EQ(t.mensalidades, m("300,00"));
    EXPECT_EQ(t.itens[ItemFatura::Emprestimo], m("80,00"));
    EXPECT_EQ(t.desconto, m("30,00"));
    EXPECT_EQ(t.total, m("350,00"));

    // No natures named: every nature of the month.
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Comercio, QStringLiteral("02/2024"), f).ok());
    // The same f is loaded again: its three earlier rows are replaced, not added to.
    EXPECT_EQ(f.linhas.size(), 2);
    EXPECT_EQ(f.totais().outros, m("45,50"));
}

// Member and supplier codes may coincide: the supplier's title is never the member's.
TEST_F(FechamentoConvenioBanco, TituloDeFornecedorComOCodigoDoAssociadoFicaDeFora)
{
    // Takes code 102, already a member's; pes_natureza 2 is what tells this row apart.
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (102, 2, 'FORNECEDOR')"));
    // Due in February, of nature 1, unpaid and ungrouped, so pes_natureza is the one thing that
    // keeps its 999,00 out of the closing.
    dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                                "pes_natureza, rpg_dtvencimento, rpg_valor, rpg_agrupamento, rpg_vlrpago) "
                                "values (4000, 1, 1, 1, 102, 2, ?, 999, 0, 0)"),
                 {QDate(2024, 2, 7)});
    FechamentoConvenio f;
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), f).ok());
    QList<qint64> series;
    for (const LinhaFechamento &l : f.linhas) series << l.serie;
    EXPECT_EQ(series, (QList<qint64>{2000, 1000, 1001}));
    series.clear();
    for (const LinhaFechamento &l : TitulosAbertosMembro(dm(), 102, {1, 20})) series << l.serie;
    EXPECT_EQ(series, (QList<qint64>{2000, 2000})) << "each of his titles once, the supplier's none";
}

// "FUNERAL" ticked on the agreement bills the instalments a funeral writes
// (its series, nature 7): in the month's load, in the picker, in the stored
// header and in the stored closing read again. A "2A VIA DE CARTEIRINHA" of
// 45,00 typed for the same member in "Contas a receber", also nature 7, is
// no funeral's and is not billed: 550,00, not 595,00.
TEST_F(FechamentoConvenioBanco, FuneralMarcadoFaturaAsParcelasDoFuneral)
{
    // Both series go in with the same nature 7 and the same member. The funeral row inserted next
    // ties series 5000 to a funeral; series 5001 has no such row.
    const auto titulo = [&](qint64 serie, int parcela, QDate vencimento, int valor, const char *documento) {
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                                    "rpg_dtvencimento, rpg_valor, rpg_documento) values (?, ?, 1, 7, 101, ?, ?, ?)"),
                     {serie, parcela, vencimento, valor, QString::fromLatin1(documento)});
    };
    dm().executa(QStringLiteral("insert into funeral (ful_codigo, pes_codigo, rpg_codigo) values (1, 101, 5000)"));
    // One instalment falls in February, for the month's load, and one in March, which the picker
    // offers whatever the due date; series 5001 mirrors both.
    titulo(5000, 1, QDate(2024, 2, 20), 200, "FUNERAL");
    titulo(5000, 2, QDate(2024, 3, 20), 200, "FUNERAL");
    titulo(5001, 1, QDate(2024, 2, 21), 45, "2A VIA DE CARTEIRINHA");
    titulo(5001, 2, QDate(2024, 3, 21), 45, "2A VIA DE CARTEIRINHA");
    // Digitado is nature 7, the value a ticked funeral is stored as; the load reads the text back
    // as 1, 7 and 20.
    dm().executa(QStringLiteral("update convenio set cvo_recebiveis = ? where cvo_codigo = 10"),
                 {TextoRecebiveis({constantes::natureza::Mensalidade, constantes::natureza::Digitado,
                                   constantes::natureza::Emprestimo})});
    FechamentoConvenio f;
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), f).ok());
    EXPECT_EQ(f.naturezas, (QList<int>{1, 7, 20}));
    QStringList linhas;
    for (const LinhaFechamento &l : f.linhas) linhas << QStringLiteral("%1 %2").arg(l.serie).arg(NaturezaDaLinha(l));
    // Contract 200 comes before contract 300, whose titles follow by due date: the 10th, the 20th
    // and the 29th.
    EXPECT_EQ(linhas, (QStringList{"2000 MENSALIDADE", "1000 MENSALIDADE", "5000 FUNERAL", "1001 EMPRÉSTIMO"}));
    // 300,00 of fees less 10 %, the 80,00 loan and the 200,00 funeral instalment.
    EXPECT_EQ(f.totais().itens[ItemFatura::Funeral], m("200,00"));
    EXPECT_EQ(f.totais().outros, m("280,00"));
    EXPECT_EQ(f.totais().total, m("550,00"));
    QStringList oferecidas;
    for (const LinhaFechamento &l : TitulosAbertosMembro(dm(), 101, f.naturezas))
        if (l.natureza == constantes::natureza::Digitado)
            oferecidas << QStringLiteral("%1/%2 %3").arg(l.serie).arg(l.parcela).arg(NaturezaDaLinha(l));
    EXPECT_EQ(oferecidas, (QStringList{"5000/1 FUNERAL", "5000/2 FUNERAL"}))
        << "the picker offers the funeral's instalments, not the typed receivable";

    f.conta = ContaBoleto;
    ASSERT_TRUE(GravaFechamentoConvenio(dm(), f).ok());
    // Multiplied by 100 and cast, the money is compared as whole cents: 20000 is 200,00.
    EXPECT_EQ(conta(QStringLiteral("select cast(fcv_vlrfuneral * 100 as integer) from fechamentoconvenio")), 20000);
    EXPECT_EQ(conta(QStringLiteral("select cast(fcv_total * 100 as integer) from fechamentoconvenio")), 55000);
    FechamentoConvenio gravado;
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), gravado).ok());
    // A code above 0 shows that this load read the stored closing, not the month's titles again.
    ASSERT_GT(gravado.codigo, 0);
    EXPECT_EQ(gravado.totais().itens[ItemFatura::Funeral], m("200,00"));
    EXPECT_EQ(gravado.totais().total, m("550,00"));
    // The stored header is the sum of its stored rows, the funeral's counted as one.
    ASSERT_TRUE(AlteraFechamentoConvenio(dm(), gravado).ok());
    // The change stores the header anew; the funeral's sum must come out the same the second time.
    EXPECT_EQ(conta(QStringLiteral("select cast(fcv_vlrfuneral * 100 as integer) from fechamentoconvenio")), 20000);
}

// An agreement that ticked "FUNERAL" before kept 4, which no title carries:
// the update moves the choice to 7, in its place, and leaves the others.
TEST(RecebiveisNaAtualizacao, FuneralGravadoComoQuatroPassaASete)
{
    BancoAntigo antigo(230);
    ASSERT_TRUE(antigo.criado);
    TDm &dm = antigo.dm;
    // The 4 becomes 7 in its place, repeats included, and the blanks around it are dropped: "1, 4
    // ,20" gives "1,7,20". A text without a 4, the empty text and null stay as they are.
    const struct {
        const char *antes, *depois;
    } casos[] = {
        {"1,2,3,4,8,20", "1,2,3,7,8,20"},
        {"4", "7"},
        {"1, 4 ,20", "1,7,20"},
        {"4,4", "7,7"},
        {"1,20", "1,20"},
        {"", ""},
        {nullptr, nullptr},
    };
    // Codes 1 to 7 follow the table's order. The counter goes back to 0 before the check, so the
    // same code finds the same case.
    int codigo = 0;
    {
        // Commits inside its own block, before atualiza() starts, so that the update finds the
        // rows.
        Transacao t(dm);
        for (const auto &c : casos)
            dm.executa(QStringLiteral("insert into convenio (cvo_codigo, cvo_nome, cvo_recebiveis) values (?, 'C', ?)"),
                       {++codigo, c.antes ? QVariant(QString::fromLatin1(c.antes)) : QVariant(QMetaType(QMetaType::QString))});
        t.confirma();
    }
    const ResultadoMigracao r = antigo.atualiza();
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    codigo = 0;
    for (const auto &c : casos) {
        QSqlQuery q = dm.executa(QStringLiteral("select cvo_recebiveis from convenio where cvo_codigo = ?"), {++codigo});
        ASSERT_TRUE(q.next());
        // toString() gives an empty text for null too, so null and empty are told apart here.
        EXPECT_EQ(q.value(0).isNull(), c.depois == nullptr) << codigo;
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(c.depois)) << codigo;
    }
    // Row 1 had the complete list with the old 4. After the update it must equal the list that
    // NaturezasRecebiveis() gives without an argument.
    QSqlQuery q = dm.executa(QStringLiteral("select cvo_recebiveis from convenio where cvo_codigo = 1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(LeRecebiveis(q.value(0).toString()), NaturezasRecebiveis()) << "every entry still ticked";
}

TEST_F(FechamentoConvenioBanco, MesSemTitulosOuReferenciaRuimSaoRecusados)
{
    FechamentoConvenio f;
    // Four ways to get no rows: an agreement without titles, a month without titles, a month that
    // doesn't exist and an unknown agreement.
    const struct {
        qint64 convenio;
        const char *ref;
        QString texto;
    } casos[] = {
        {Vazio, "02/2024", SemTitulosConvenio},
        {Metalurgica, "06/2024", SemTitulosConvenio},
        {Metalurgica, "13/2024", QStringLiteral("[Ref]")},
        {999, "02/2024", QStringLiteral("Convênio não encontrado.")},
    };
    for (const auto &c : casos) {
        const Desfecho d = CarregaFechamentoConvenio(dm(), c.convenio, QString::fromLatin1(c.ref), f);
        EXPECT_TRUE(d.recusou()) << c.ref;
        EXPECT_TRUE(d.texto.contains(c.texto)) << qPrintable(d.texto);
        EXPECT_TRUE(f.linhas.isEmpty());
    }
    // And a save of the empty grid says the grid is empty.
    f.convenio = Vazio;
    // With a valid month and account, the missing rows are the remaining reason for the refusal.
    f.referencia = QStringLiteral("02/2024");
    f.conta = ContaBoleto;
    EXPECT_EQ(GravaFechamentoConvenio(dm(), f).texto, FechamentoSemParcelas);
}

TEST_F(FechamentoConvenioBanco, ContaQueNaoEmiteBoletoOuNenhumaERecusadaAntes)
{
    FechamentoConvenio f;
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), f).ok());
    // No account, one that doesn't issue slips, and one more code, 77, are refused alike. The loop
    // variable hides the conta() query helper, which is used again after the loop.
    for (qint64 conta : {qint64(0), ContaSemBoleto, qint64(77)}) {
        f.conta = conta;
        const Desfecho d = GravaFechamentoConvenio(dm(), f);
        EXPECT_TRUE(d.recusou()) << conta;
        EXPECT_EQ(d.campos, QStringList{QStringLiteral("Conta ")}) << conta;
    }
    f.conta = ContaBoleto;
    // The save checks the month again instead of relying on the load, as the field can change in
    // between.
    f.referencia = QStringLiteral("2/2024");
    EXPECT_EQ(GravaFechamentoConvenio(dm(), f).campos, QStringList{QStringLiteral("Ref")});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from fechamentoconvenio")), 0);
}

// The account a stored closing has stands once it no longer issues slips
// (its slip was numbered there): the changes and the closing are stored with
// it. Another account picked must still issue slips.
TEST_F(FechamentoConvenioBanco, ContaGravadaQueDeixouDeEmitirBoletosContinua)
{
    FechamentoConvenio f;
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), f).ok());
    f.conta = ContaBoleto;
    ASSERT_TRUE(GravaFechamentoConvenio(dm(), f).ok());
    // Changed after the save, so the stored closing now holds an account that a new closing
    // couldn't use.
    dm().executa(QStringLiteral("update conta set cta_boleto = 0 where cta_codigo = ?"), {ContaBoleto});
    FechamentoConvenio g;
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), g).ok());
    EXPECT_EQ(g.conta, ContaBoleto);
    // The exemption covers the stored account alone: a different one is checked as on a first save
    // and refused under the same field.
    g.conta = ContaSemBoleto;
    Desfecho d = AlteraFechamentoConvenio(dm(), g);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.campos, QStringList{QStringLiteral("Conta ")});
    g.conta = ContaBoleto;
    g.nfs = QStringLiteral("NF 9");
    // A closer's stamp as third argument makes the call store the changes and close in one go.
    d = AlteraFechamentoConvenio(dm(), g, QStringLiteral("7 - GERENTE"));
    ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
    const QVariantMap cab = umaLinha(QStringLiteral("select * from fechamentoconvenio where fcv_codigo = ?"), {g.codigo});
    EXPECT_EQ(cab.value("CTA_CODIGO").toLongLong(), ContaBoleto);
    EXPECT_EQ(cab.value("FCV_NFS").toString(), QStringLiteral("NF 9"));
    EXPECT_EQ(cab.value("FCV_MICROLOGFECHAMENTO").toString(), QStringLiteral("7 - GERENTE"));
}

TEST_F(FechamentoConvenioBanco, SeletorListaParcelasEmAbertoDoAssociadoERecusaRepetida)
{
    // No month limits the picker: instalments 1 and 3 of series 2000 come back, and they arrive as
    // Incluida, ready to go into the grid.
    const QList<LinhaFechamento> titulos = TitulosAbertosMembro(dm(), 102, {1, 20});
    ASSERT_EQ(titulos.size(), 2);  // any due date, still owing
    EXPECT_EQ(titulos[1].serie, 2000);
    EXPECT_EQ(titulos[1].parcela, 3);
    EXPECT_EQ(titulos[1].titular, QStringLiteral("BRUNO"));
    EXPECT_EQ(titulos[1].situacao, sf::Incluida);
    // The paid loan and the grouped fee are not offered; the removal is not of the natures.
    for (const LinhaFechamento &l : TitulosAbertosMembro(dm(), 101, {1, 20}))
        EXPECT_TRUE(l.serie == 1000) << l.serie;
    // An empty list of natures filters nothing, so four titles come back.
    EXPECT_EQ(TitulosAbertosMembro(dm(), 101, {}).size(), 4);
    // A title another closing holds is not offered; this closing's own is.
    dm().executa(QStringLiteral("insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo) "
                                "values (90, 20, '01/2024', 5)"));
    // Links one of the four to closing 90. The list falls to three, and passing 90 as the closing
    // being edited brings it back to four.
    dm().executa(QStringLiteral("update recpag set fcv_codigo = 90 where rpg_codigo = 1002"));
    EXPECT_EQ(TitulosAbertosMembro(dm(), 101, {}).size(), 3);
    EXPECT_EQ(TitulosAbertosMembro(dm(), 101, {}, 90).size(), 4);

    FechamentoConvenio f;
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), f).ok());
    AlternaLinha(f.linhas, 0);  // a dropped row still counts as in the grid
    // titulos[0] is 2000/1, the instalment in row 0. Series and instalment together identify a
    // title in the grid, so 2000/3 is accepted next.
    EXPECT_EQ(IncluiTituloFechamento(f.linhas, titulos[0]).texto, ParcelaJaIncluida);
    const Desfecho d = IncluiTituloFechamento(f.linhas, titulos[1]);
    EXPECT_EQ(d.texto, ParcelaIncluida);
    ASSERT_EQ(f.linhas.size(), 4);
    // Goes in after 2000/1 and before contract 300, not at the end, so row indexes shift after an
    // inclusion.
    EXPECT_EQ(f.linhas[1].serie, 2000);  // kept in contract order
    EXPECT_EQ(f.linhas[1].parcela, 3);
    EXPECT_EQ(f.linhas[1].situacao, sf::Incluida);
}

TEST_F(FechamentoConvenioBanco, VidaDoFechamentoComOsVinculosDosTitulos)
{
    FechamentoConvenio f;
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), f).ok());
    // Drop BRUNO's February fee, add his April fee through the picker.
    AlternaLinha(f.linhas, 0);
    // Index 1 is instalment 3 of series 2000. It isn't due in February, which the picker allows.
    ASSERT_TRUE(IncluiTituloFechamento(f.linhas, TitulosAbertosMembro(dm(), 102, f.naturezas)[1]).ok());
    f.conta = ContaBoleto;
    f.nfs = QStringLiteral("123");
    f.obs = QStringLiteral("Fatura de fevereiro");
    const Desfecho d = GravaFechamentoConvenio(dm(), f);
    ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
    EXPECT_EQ(d.texto, ConvenioSalvo);
    // The save puts the new closing's code into f.
    ASSERT_GT(f.codigo, 0);
    const qint64 codigo = f.codigo;

    const QVariantMap cab = umaLinha(QStringLiteral("select * from fechamentoconvenio where fcv_codigo = ?"), {codigo});
    EXPECT_EQ(cab.value("FCV_REFENTE").toString(), QStringLiteral("02/2024"));
    EXPECT_EQ(cab.value("CTA_CODIGO").toInt(), ContaBoleto);
    // The 150,00 fee of series 1000 and the 60,00 added; the dropped 150,00 is out. 10 % is 21,00,
    // so 210,00 + 80,00 - 21,00 = 269,00.
    EXPECT_EQ(Money::fromVariant(cab.value("FCV_VLRMENSALIDADE")), m("210,00"));
    // The loan's sum is stored in this column, whatever its name suggests.
    EXPECT_EQ(Money::fromVariant(cab.value("FCV_VLREQUIPAMENTO")), m("80,00"));
    EXPECT_EQ(Money::fromVariant(cab.value("FCV_VLRSUBTOTAL")), m("290,00"));
    EXPECT_EQ(Money::fromVariant(cab.value("FCV_VLRDESCONTO")), m("21,00"));
    EXPECT_EQ(Money::fromVariant(cab.value("FCV_TOTAL")), m("269,00"));
    EXPECT_EQ(cab.value("FCV_OBS").toString(), QStringLiteral("Fatura de fevereiro"));
    EXPECT_EQ(cab.value("FCV_MICROLOGCADASTRO").toString(), QStringLiteral("7 - GERENTE"));
    // A null closer's stamp is what marks a closing as open.
    EXPECT_TRUE(cab.value("FCV_MICROLOGFECHAMENTO").isNull());
    // Rows in state 1 and 3 are linked and stored as 1; the dropped row is stored as 0, unlinked.
    EXPECT_EQ(vinculo(1000, 2), codigo);
    EXPECT_EQ(vinculo(1001, 1), codigo);
    EXPECT_EQ(vinculo(2000, 3), codigo);
    EXPECT_EQ(vinculo(2000, 1), 0);
    EXPECT_EQ(conta(QStringLiteral("select fcr_situacao from fechamentoconveniorpg where rpg_codigo = 2000 and "
                                   "rpg_parcela = 3")),
              1);
    EXPECT_EQ(conta(QStringLiteral("select fcr_situacao from fechamentoconveniorpg where rpg_codigo = 2000 and "
                                   "rpg_parcela = 1")),
              0);

    // Loading the month again opens the stored closing.
    FechamentoConvenio g;
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), g).ok());
    EXPECT_EQ(g.codigo, codigo);
    EXPECT_FALSE(g.fechado);
    EXPECT_EQ(g.nfs, QStringLiteral("123"));
    EXPECT_EQ(g.conta, ContaBoleto);
    // The dropped row comes back too, unbilled, so that it can be restored later.
    ASSERT_EQ(g.linhas.size(), 4);
    EXPECT_EQ(g.totais().total, m("269,00"));

    // Restore BRUNO's February fee, drop ANA's loan; close in the same save.
    for (int i = 0; i < g.linhas.size(); ++i)
        if (g.linhas[i].serie == 2000 && g.linhas[i].parcela == 1) AlternaLinha(g.linhas, i);
    // The loan is a stored row by now, so the toggle keeps it in the list as dropped instead of
    // removing it.
    for (int i = 0; i < g.linhas.size(); ++i)
        if (g.linhas[i].serie == 1001) AlternaLinha(g.linhas, i);
    const Desfecho fechou = AlteraFechamentoConvenio(dm(), g, QStringLiteral("7 - GERENTE"));
    ASSERT_TRUE(fechou.ok()) << qPrintable(fechou.texto);
    EXPECT_EQ(fechou.texto, ConvenioFechado);
    // The links follow the state both ways: the restored title is linked and the dropped one is
    // freed.
    EXPECT_EQ(vinculo(2000, 1), codigo);
    EXPECT_EQ(vinculo(1001, 1), 0);
    const QVariantMap retirada = umaLinha(
        QStringLiteral("select * from fechamentoconveniorpg where rpg_codigo = 1001 and rpg_parcela = 1"));
    EXPECT_EQ(retirada.value("FCR_SITUACAO").toInt(), 0);
    // The dropped row is kept, with when and by whom it was dropped, instead of being deleted.
    EXPECT_FALSE(retirada.value("FCR_DTHREXCLUSAO").isNull());
    EXPECT_EQ(retirada.value("FCR_MICROLOGEXCLUSAO").toString(), QStringLiteral("7 - GERENTE"));
    // 150,00 + 150,00 + 60,00 = 360,00 in fees, less 36,00; the loan is out.
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select fcv_total from fechamentoconvenio"))), m("324,00"));
    EXPECT_EQ(umValor(QStringLiteral("select fcv_micrologfechamento from fechamentoconvenio")).toString(),
              QStringLiteral("7 - GERENTE"));
    // Closing logs one statement with this column; reopening adds a second one further down.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from logsql where log_sql containing 'fcv_micrologfechamento'")), 1);

    // A closed closing refuses changes and its delete.
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), g).ok());
    EXPECT_TRUE(g.fechado);
    // The change and the delete are both refused while the stamp is set; the closing must be
    // reopened first.
    EXPECT_TRUE(AlteraFechamentoConvenio(dm(), g).recusou());
    EXPECT_EQ(ExcluiFechamentoConvenio(dm(), g).texto, SoExcluiPendente);

    // Re-open, then delete: every title unlinked.
    const Desfecho reabriu = FechaConvenio(dm(), codigo, QString());
    // FechaConvenio() with an empty stamp reopens the closing. g is loaded again afterwards, since
    // it still says closed.
    ASSERT_TRUE(reabriu.ok()) << qPrintable(reabriu.texto);
    EXPECT_EQ(reabriu.texto, ConvenioReaberto);
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), g).ok());
    EXPECT_FALSE(g.fechado);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from logsql where log_sql containing 'fcv_micrologfechamento'")), 2);
    const Desfecho excluiu = ExcluiFechamentoConvenio(dm(), g);
    ASSERT_TRUE(excluiu.ok()) << qPrintable(excluiu.texto);
    EXPECT_EQ(excluiu.texto, ConvenioExcluido);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from fechamentoconvenio")), 0);
    // Header, rows and links must go together: a link left in recpag would point to a closing that
    // is gone.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from fechamentoconveniorpg")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where fcv_codigo is not null")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from logsql where log_sql = 'exclusão de convênio METALURGICA "
                                   "ref. 02/2024'")),
              1);
}

TEST_F(FechamentoConvenioBanco, FecharQueFalhaNaoDeixaAAlteracaoGravada)
{
    FechamentoConvenio f;
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), f).ok());
    f.conta = ContaBoleto;
    ASSERT_TRUE(GravaFechamentoConvenio(dm(), f).ok());
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), f).ok());
    // This toggle and the new nfs go into the same save as the failing stamp, so the checks at the
    // end look for traces of them: the link of 2000/1, a row in state 0 and the 999.
    AlternaLinha(f.linhas, 0);
    f.nfs = QStringLiteral("999");
    // A closer's stamp longer than its column makes the closing step fail.
    errosEsperados = true;
    const Desfecho d = AlteraFechamentoConvenio(dm(), f, QString(61, u'X'));
    EXPECT_TRUE(d.recusou());  // a text too long: the same save never passes
    EXPECT_TRUE(d.texto.startsWith(QStringLiteral("Erro ao alterar convênio.\n"))) << qPrintable(d.texto);
    EXPECT_EQ(vinculo(2000, 1), f.codigo);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from fechamentoconveniorpg where fcr_situacao = 0")), 0);
    EXPECT_TRUE(umValor(QStringLiteral("select fcv_nfs from fechamentoconvenio")).isNull());
    EXPECT_TRUE(umValor(QStringLiteral("select fcv_micrologfechamento from fechamentoconvenio")).isNull());
}

TEST_F(FechamentoConvenioBanco, LinhaRetiradaEReativadaAntesDeGravarEntraNaFatura)
{
    FechamentoConvenio f;
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), f).ok());
    // Two toggles must leave the row as it was loaded: linked, stored in state 1 with the other
    // two, and counted in the 350,00.
    AlternaLinha(f.linhas, 0);
    AlternaLinha(f.linhas, 0);
    f.conta = ContaBoleto;
    ASSERT_TRUE(GravaFechamentoConvenio(dm(), f).ok());
    EXPECT_EQ(vinculo(2000, 1), f.codigo);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from fechamentoconveniorpg where fcr_situacao = 1")), 3);
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select fcv_total from fechamentoconvenio"))), m("350,00"));
}

TEST_F(FechamentoConvenioBanco, MesJaGravadoPorOutraEstacaoERecusadoSemMudarNada)
{
    FechamentoConvenio primeira, segunda;
    // Both are loaded before either is saved, so both hold code 0, as if the month were free.
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), primeira).ok());
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), segunda).ok());
    primeira.conta = segunda.conta = ContaBoleto;
    // Makes the second copy differ, so that anything it wrote would show in the link of 2000/1.
    AlternaLinha(segunda.linhas, 0);
    ASSERT_TRUE(GravaFechamentoConvenio(dm(), primeira).ok());
    const Desfecho d = GravaFechamentoConvenio(dm(), segunda);
    EXPECT_TRUE(d.recusou());
    EXPECT_TRUE(d.texto.startsWith(
        QStringLiteral("Já existe um fechamento desse convênio para a referência 02/2024")))
        << qPrintable(d.texto);
    // After the refusal this copy still has no code; loading the month again is what brings the
    // stored closing.
    EXPECT_EQ(segunda.codigo, 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from fechamentoconvenio")), 1);
    EXPECT_EQ(vinculo(2000, 1), primeira.codigo);
}

TEST_F(FechamentoConvenioBanco, ParcelaDeOutroFechamentoERecusadaSemMudarNada)
{
    FechamentoConvenio metalurgica;
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Metalurgica, QStringLiteral("02/2024"), metalurgica).ok());
    metalurgica.conta = ContaBoleto;
    ASSERT_TRUE(GravaFechamentoConvenio(dm(), metalurgica).ok());

    // CARLA's closing picks up ANA's February fee, already in the other closing.
    FechamentoConvenio comercio;
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Comercio, QStringLiteral("02/2024"), comercio).ok());
    comercio.conta = ContaBoleto;
    // Row 1 is 1000/2, by now linked to the first closing. IncluiTituloFechamento() works on the
    // list in memory and accepts it; the save is what finds the link in the database.
    LinhaFechamento alheia = metalurgica.linhas[1];
    ASSERT_EQ(alheia.serie, 1000);
    ASSERT_TRUE(IncluiTituloFechamento(comercio.linhas, alheia).ok());
    const Desfecho d = GravaFechamentoConvenio(dm(), comercio);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, QStringLiteral("A parcela 1000/2 do contrato 300 (vencimento 10/02/2024) já está no "
                                      "fechamento de convênio nº %1.")
                           .arg(metalurgica.codigo));
    EXPECT_EQ(comercio.codigo, 0);
    EXPECT_EQ(vinculo(1000, 2), metalurgica.codigo);
    // The closing's own title is left unlinked too: one refused row stops the whole save.
    EXPECT_EQ(vinculo(3000, 1), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from fechamentoconvenio")), 1);

    // The same on a change of a stored closing; dropping the stranger lets it through.
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Comercio, QStringLiteral("02/2024"), comercio).ok());
    // The month was loaded again, which drops the foreign row; its own two titles save without it.
    comercio.conta = ContaBoleto;
    ASSERT_TRUE(GravaFechamentoConvenio(dm(), comercio).ok());
    ASSERT_TRUE(CarregaFechamentoConvenio(dm(), Comercio, QStringLiteral("02/2024"), comercio).ok());
    ASSERT_TRUE(IncluiTituloFechamento(comercio.linhas, alheia).ok());
    EXPECT_TRUE(AlteraFechamentoConvenio(dm(), comercio).texto.contains(
        QStringLiteral("já está no fechamento de convênio nº %1.").arg(metalurgica.codigo)));
    // Two rows, as first saved: the refused change added none.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from fechamentoconveniorpg where fcv_codigo = ?"),
                    {comercio.codigo}),
              2);
    EXPECT_EQ(vinculo(1000, 2), metalurgica.codigo);
}

}  // namespace
}  // namespace velkor::teste
