// The contract reports: by city, by plan with its ranking, by collector or
// seller in each model with the team breakdowns and the rules between "Por"
// and the model, the first monthly fee and the registration productivity.

#include "fixturerelatorios.h"

#include "core/report/layout.h"
#include "core/report/saida.h"
#include "reports/contratoscidade.h"
#include "reports/contratoscobrador.h"
#include "reports/contratosplano.h"
#include "reports/primeiramensalidade.h"
#include "reports/produtividadecadastro.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// "NOME=valor" of two columns of every row.
QStringList pares(const Linhas &l, const char *a, const char *b)
{
    // Rows keep the order of the query, so comparing the result also checks the sorting. Numbers
    // come out as plain variant text, such as 80.5, not in the printed form 80,50.
    QStringList r;
    for (int i = 0; i < l.tamanho(); ++i)
        r << l.valor(i, QString::fromLatin1(a)).toString() + u'=' + l.valor(i, QString::fromLatin1(b)).toString();
    return r;
}

class Contratos : public FixtureRelatorios {
protected:
    // Sets the period, the model and the grouping, and leaves the other filters at their defaults;
    // tests add a city or a team afterwards.
    static FiltroCobrador janeiro(ModeloCobrador modelo, PorColaborador por)
    {
        FiltroCobrador f;
        f.inicial = QDate(2026, 1, 1);
        f.final = QDate(2026, 1, 31);
        f.modelo = modelo;
        f.por = por;
        return f;
    }
};

TEST_F(Contratos, PorCidadeComFiltros)
{
    // Each call names just the filter under test and leaves the rest at its default. Unfiltered,
    // the cities give 2 + 1 = 3 contracts, the figure the printed total repeats below.
    EXPECT_EQ(pares(ContratosPorCidade(dm(), {}), "CID_DESCRICAO", "TOTAL"), (QStringList{"MARINGA=2", "SARANDI=1"}));
    EXPECT_EQ(pares(ContratosPorCidade(dm(), {.situacao = SituacaoFiltro::Ativo}), "CID_DESCRICAO", "TOTAL"),
              QStringList{"MARINGA=1"});
    EXPECT_EQ(pares(ContratosPorCidade(dm(), {.inicial = QDate(2026, 1, 1)}), "CID_DESCRICAO", "TOTAL"),
              (QStringList{"MARINGA=1", "SARANDI=1"}));
    EXPECT_EQ(pares(ContratosPorCidade(dm(), {.cidade = 2}), "CID_DESCRICAO", "TOTAL"), QStringList{"SARANDI=1"});
    EXPECT_EQ(pares(ContratosPorCidade(dm(), {.empresas = QStringLiteral("3")}), "CID_DESCRICAO", "TOTAL"),
              QStringList{"MARINGA=1"});
    // The total is printed padded to four digits, hence 0003.
    const QString t = texto(RelatorioContratosCidade(ContratosPorCidade(dm(), {}), QString(), QStringLiteral("TODOS"))->gera());
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Contratos : 0003"))) << t.toStdString();
}

TEST_F(Contratos, PorPlanoSinteticoPorCobradorERanking)
{
    // Two BASICO contracts of 50 make 100 and one FAMILIA contract makes 80.5. Split by collector,
    // the same contracts become three rows, since BASICO is shared by two collectors.
    EXPECT_EQ(pares(ContratosPorPlano(dm(), {}, ModeloContratosPlano::Sintetico), "PLA_DESCRICAO", "PLA_TOTAL"),
              (QStringList{"BASICO=100", "FAMILIA=80.5"}));
    EXPECT_EQ(pares(ContratosPorPlano(dm(), {}, ModeloContratosPlano::PorCobrador), "COL_NOME", "PLA_DESCRICAO"),
              (QStringList{"BRUNO COBRADOR=BASICO", "CARLOS COBRADOR=BASICO", "CARLOS COBRADOR=FAMILIA"}));
    EXPECT_EQ(pares(ContratosPorPlano(dm(), {.cobrador = 7}, ModeloContratosPlano::Sintetico), "PLA_DESCRICAO", "TOTAL"),
              QStringList{"BASICO=1"});
    // The ranking ignores the collectors: most contracts first.
    EXPECT_EQ(pares(RankingPlanos(dm(), {}), "PLA_DESCRICAO", "TOTAL"), (QStringList{"BASICO=2", "FAMILIA=1"}));

    const QString t = texto(RelatorioContratosPlano(ContratosPorPlano(dm(), {}, ModeloContratosPlano::PorCobrador),
                                                    RankingPlanos(dm(), {}), ModeloContratosPlano::PorCobrador, {})
                                ->gera());
    EXPECT_TRUE(t.contains(QStringLiteral("Cobrador: BRUNO COBRADOR"))) << t.toStdString();
    // The subtotal of CARLOS COBRADOR is 50,00 + 80,50 = 130,50; adding the 50,00 of BRUNO
    // COBRADOR gives the grand total of 180,50.
    EXPECT_TRUE(t.contains(QStringLiteral("Valor Total : 130,50")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Contratos : 0003")));
    EXPECT_TRUE(t.contains(QStringLiteral("Valor Total : 180,50")));
    // The ranking must come after the grand total. If the word were missing, indexOf would give -1
    // and the comparison would fail as well.
    EXPECT_TRUE(t.indexOf(QStringLiteral("Ranking")) > t.indexOf(QStringLiteral("Valor Total : 180,50")));
}

TEST_F(Contratos, RegrasEntrePorEModelo)
{
    using M = ModeloCobrador;
    using P = PorColaborador;
    // Here por is what the user chose and porFinal what the rule leaves. The team model turns a
    // collector into a seller and locks both that choice and the city, while the team filter is
    // open whenever the final choice is the seller.
    const struct {
        M modelo;
        P por, porFinal;
        bool porHabilitado, cidadeHabilitada, equipeHabilitada;
    } casos[] = {
        {M::Sintetico, P::Cobrador, P::Cobrador, true, true, false},
        {M::Sintetico, P::Vendedor, P::Vendedor, true, true, true},
        {M::PorVencimento, P::Cobrador, P::Cobrador, true, true, false},
        {M::PorCadastro, P::Vendedor, P::Vendedor, true, true, true},
        {M::PorEquipe, P::Cobrador, P::Vendedor, false, false, true},
        {M::PorEquipe, P::Vendedor, P::Vendedor, false, false, true},
    };
    for (const auto &c : casos) {
        const EstadoFiltrosCobrador e = RegraFiltrosCobrador(c.modelo, c.por);
        EXPECT_EQ(e.por, c.porFinal) << int(c.modelo) << int(c.por);
        EXPECT_EQ(e.porHabilitado, c.porHabilitado) << int(c.modelo) << int(c.por);
        EXPECT_EQ(e.cidadeHabilitada, c.cidadeHabilitada) << int(c.modelo) << int(c.por);
        // A disabled filter must also be cleared, so that a value typed earlier cannot go on
        // narrowing the report unseen; the same holds for the team below.
        EXPECT_EQ(e.limpaCidade, !c.cidadeHabilitada);
        EXPECT_EQ(e.equipeHabilitada, c.equipeHabilitada) << int(c.modelo) << int(c.por);
        EXPECT_EQ(e.limpaEquipe, !c.equipeHabilitada);
    }
}

TEST_F(Contratos, PorCobradorOuVendedorSintetico)
{
    // One row per collector with the fees summed: 50 + 80.5 = 130.5. By seller the same two
    // contracts fall into two rows of one each.
    EXPECT_EQ(pares(ContratosPorCobrador(dm(), janeiro(ModeloCobrador::Sintetico, PorColaborador::Cobrador)), "COL_NOME",
                    "PLA_VALOR"),
              QStringList{"CARLOS COBRADOR=130.5"});
    const Linhas v = ContratosPorCobrador(dm(), janeiro(ModeloCobrador::Sintetico, PorColaborador::Vendedor));
    EXPECT_EQ(pares(v, "COL_NOME", "TOTAL"), (QStringList{"SAULO VENDEDOR=1", "VERA VENDEDORA=1"}));
    FiltroCobrador equipe = janeiro(ModeloCobrador::Sintetico, PorColaborador::Vendedor);
    // Teams are given as text, not as a number. Team 1 keeps VERA VENDEDORA and drops SAULO
    // VENDEDOR.
    equipe.equipes = QStringLiteral("1");
    EXPECT_EQ(pares(ContratosPorCobrador(dm(), equipe), "COL_NOME", "TOTAL"), QStringList{"VERA VENDEDORA=1"});
    // Prints the rows read before the team filter was set, so the totals cover both sellers: 2
    // contracts and 130,50.
    const QString t = texto(
        RelatorioContratosCobrador(v, janeiro(ModeloCobrador::Sintetico, PorColaborador::Vendedor), {})->gera());
    EXPECT_TRUE(t.contains(QStringLiteral("Vedendor")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Contratos : 0002")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Mensalidades : 130,50")));
}

TEST_F(Contratos, AsSeteDisposicoes)
{
    // The due-date layouts need titles that fall within January; the title of the 12th supplies
    // the date heading expected below.
    titulo(1, 501, 1, "2026-01-10", 50, 50);
    titulo(2, 502, 1, "2026-01-12", 80, 80);
    using M = ModeloCobrador;
    using P = PorColaborador;
    // Four models by two groupings would make eight, but the team model is always by seller, which
    // leaves seven. A line break inside an expected text means that the two texts must follow one
    // another on the page, which checks the column order too.
    const struct {
        M modelo;
        P por;
        QStringList textos;
    } casos[] = {
        {M::Sintetico, P::Cobrador, {"Cobrador\nContratos\nTotal de Mensalidades", "CARLOS COBRADOR\n2\n130,50"}},
        {M::Sintetico, P::Vendedor, {"Vedendor\nContratos", "VERA VENDEDORA\n1\n50,00"}},
        {M::PorVencimento, P::Cobrador, {"Cobrador : 9 - CARLOS COBRADOR", "Vencimento\n12/01/2026", "*\n1502\nBETO SOUZA"}},
        {M::PorVencimento, P::Vendedor, {"Vendedor : 6 - SAULO VENDEDOR", "Cidade\nEstado", "RUA A, 502 - SARANDI - PR"}},
        {M::PorCadastro, P::Cobrador, {"Cobrador : 9 - CARLOS COBRADOR", "Cadastro\n05/01/2026", "MARINGA\nPR"}},
        {M::PorCadastro, P::Vendedor, {"Vendedor : 8 - VERA VENDEDORA", "Cadastro\n05/01/2026"}},
        {M::PorEquipe, P::Vendedor, {"Equipe : EQUIPE SUL", "Vlr.Tx.Adesão\nVlr.Plano", "Desmembramento das equipes"}},
    };
    for (const auto &c : casos) {
        const FiltroCobrador f = janeiro(c.modelo, c.por);
        // The braces carry the filter descriptions for the heading; the period is checked in each
        // layout.
        const QString t = texto(RelatorioContratosCobrador(ContratosPorCobrador(dm(), f), f,
                                                           {QStringLiteral("01/01/2026 ATÉ 31/01/2026"),
                                                            QStringLiteral("TODOS"), QString(), QString()})
                                    ->gera());
        EXPECT_TRUE(t.contains(QStringLiteral("01/01/2026 ATÉ 31/01/2026")));
        for (const QString &esperado : c.textos)
            EXPECT_TRUE(t.contains(esperado)) << int(c.modelo) << int(c.por) << " " << esperado.toStdString() << "\n"
                                              << t.toStdString();
    }
}

// Five titles fall due in January, two of one member and three of the other, all on the 10th. They
// must collapse into two rows, whatever their amounts or instalments, because a row stands for a
// visit and not for a title.
TEST_F(Contratos, PorVencimentoUmaLinhaPorMembroEData)
{
    titulo(1, 501, 1, "2026-01-10", 50, 50);
    titulo(1, 501, 1, "2026-01-10", 50, 50, 2);  // same date and pending
    titulo(2, 502, 1, "2026-01-10", 80, 80);
    titulo(2, 502, 3, "2026-01-10", 30, 0, 2);   // same date, paid: still one line, marked open
    titulo(2, 502, 4, "2026-01-10", 30, 20, 3);  // same date, another open amount
    titulo(3, 502, 1, "2026-02-10", 80, 80);     // out of the period
    const FiltroCobrador f = janeiro(ModeloCobrador::PorVencimento, PorColaborador::Cobrador);
    const Linhas l = ContratosPorCobrador(dm(), f);
    QStringList vencidos = pares(l, "PES_NOME", "VENCIDO");
    // Sorted so that this comparison does not depend on the query's order. The address check below
    // does: it expects member 501 in the first row.
    vencidos.sort();
    EXPECT_EQ(vencidos, (QStringList{"ANA LIMA=*", "BETO SOUZA=*"}));
    EXPECT_EQ(l.valor(0, QStringLiteral("PES_LOGRADOURO")).toString(), QStringLiteral("RUA A, 501"));
    // By seller, the address also carries the city and state, which the collector's rows leave
    // out.
    const Linhas v = ContratosPorCobrador(dm(), janeiro(ModeloCobrador::PorVencimento, PorColaborador::Vendedor));
    EXPECT_TRUE(coluna(v, "PES_LOGRADOURO").contains(QStringLiteral("RUA A, 501 - MARINGA - PR")));
    const QString t = texto(RelatorioContratosCobrador(l, f, {})->gera());
    EXPECT_TRUE(t.contains(QStringLiteral("Cobrador : 9 - CARLOS COBRADOR"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Vencimento\n10/01/2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Contratos : 0002")));
}

// A title of another kind of person (a supplier) under a member's code is
// not the member's visit.
TEST_F(Contratos, PorVencimentoSoTitulosDoAssociado)
{
    titulo(1, 501, 1, "2026-01-10", 50, 50);
    titulo(2, 502, 1, "2026-01-12", 80, 80);
    // Changes the nature on the title, not on the person, so member 502 still exists and his code
    // still matches. Without the test on nature he would be listed beside ANA LIMA.
    executa("update recpag set pes_natureza = 2 where rpg_codigo = 2");
    const Linhas l = ContratosPorCobrador(dm(), janeiro(ModeloCobrador::PorVencimento, PorColaborador::Cobrador));
    EXPECT_EQ(pares(l, "PES_NOME", "VENCIDO"), QStringList{"ANA LIMA=*"});
}

TEST_F(Contratos, PorCadastroAgrupaPorColaboradorEData)
{
    const FiltroCobrador f = janeiro(ModeloCobrador::PorCadastro, PorColaborador::Vendedor);
    const Linhas l = ContratosPorCobrador(dm(), f);
    EXPECT_EQ(pares(l, "COL_NOME", "PES_NOME"), (QStringList{"SAULO VENDEDOR=BETO SOUZA", "VERA VENDEDORA=ANA LIMA"}));
    const QString t = texto(RelatorioContratosCobrador(l, f, {})->gera());
    EXPECT_TRUE(t.contains(QStringLiteral("Vendedor : 6 - SAULO VENDEDOR"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Cadastro\n20/01/2026")));
    // Each seller has one contract, so the subtotal 0001 must appear exactly twice, once per
    // group.
    EXPECT_EQ(t.count(QStringLiteral("Total de Contratos : 0001")), 2);
}

TEST_F(Contratos, PorEquipeComTaxaDeAdesaoEDesmembramentos)
{
    // The last argument is the open amount, so this membership fee is already paid; its 30 must
    // still count as the member's fee.
    titulo(1, 501, 3, "2026-01-05", 30, 0);
    // Gives VERA VENDEDORA a second contract, so that her subtotals differ from those of a single
    // row.
    membro(505, 1505, "EVA PIRES", "1990-01-01", 1, 2, 9, 8, 1, "2026-01-09", 1);
    // The team model always takes the seller and no city.
    FiltroCobrador f = janeiro(ModeloCobrador::PorEquipe, PorColaborador::Cobrador);
    // City 1 would shut out members 502 and 505, who are of city 2. Both appear in the rows below,
    // which shows that the city is ignored.
    f.cidade = 1;
    const Linhas l = ContratosPorCobrador(dm(), f);
    EXPECT_EQ(pares(l, "EQU_DESCRICAO", "PES_NOME"),
              (QStringList{"EQUIPE SUL=ANA LIMA", "EQUIPE SUL=EVA PIRES", "NAO INFORMADA=BETO SOUZA"}));
    EXPECT_EQ(pares(l, "PES_NOME", "RPG_VLRADESAO"), (QStringList{"ANA LIMA=30", "EVA PIRES=0", "BETO SOUZA=0"}));
    // The breakdowns are computed from the rows already read, without another query, so they agree
    // with the report's body: 2 + 1 = 3 contracts.
    EXPECT_EQ(pares(DesmembramentoEquipes(l), "EQU_DESCRICAO", "TOTAL"), (QStringList{"EQUIPE SUL=2", "NAO INFORMADA=1"}));
    EXPECT_EQ(pares(DesmembramentoPlanos(l), "COL_NOME", "TOTAL"), (QStringList{"VERA VENDEDORA=2", "SAULO VENDEDOR=1"}));
    // Two plans of 50 make 100 for VERA VENDEDORA, and the single plan of SAULO VENDEDOR stays at
    // 80.5.
    EXPECT_EQ(pares(DesmembramentoPlanos(l), "COL_NOME", "PLA_TOTAL"), (QStringList{"VERA VENDEDORA=100", "SAULO VENDEDOR=80.5"}));

    const QString t = texto(RelatorioContratosCobrador(l, f, {})->gera());
    EXPECT_TRUE(t.contains(QStringLiteral("Equipe : EQUIPE SUL"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Vendedor : VERA VENDEDORA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Contratos do vendedor : 0002")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de taxa de adesão do vendedor : 30,00")));
    // This is the subtotal of the group without a team, which holds one contract; EQUIPE SUL has
    // two.
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Contratos da equipe : 0001")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Contratos geral : 0003")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de taxa de adesão geral : 30,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Desmembramento das equipes")));
    EXPECT_TRUE(t.contains(QStringLiteral("Desmembramento de planos por equipe")));
}

TEST_F(Contratos, PrimeiraMensalidadeContaTodosOsMembrosDoCobrador)
{
    // Entered with the later due date first, so the lowest code is not the first fee. The one of
    // 10 February, 50, must be chosen over the one of the 20th, 60, and the membership fee of the
    // 5th is skipped.
    titulo(1, 501, 1, "2026-02-20", 60, 60);
    titulo(2, 501, 1, "2026-02-10", 50, 50);
    titulo(3, 501, 3, "2026-02-05", 30, 30);  // a membership fee: not a monthly one
    FiltroPrimeiraMensalidade f;
    f.inicial = QDate(2026, 2, 1);
    f.final = QDate(2026, 2, 28);
    // Member 504 is of company 3, but his collector is of company 1.
    const Linhas l = ContratosPrimeiraMensalidade(dm(), f);
    // The count takes in members without any fee in the period: CARLOS COBRADOR has three although
    // one of them has a title, and BRUNO COBRADOR is listed with a total of 0.
    EXPECT_EQ(pares(l, "COL_NOME", "QTDE"), (QStringList{"BRUNO COBRADOR=1", "CARLOS COBRADOR=3"}));
    EXPECT_EQ(pares(l, "COL_NOME", "TOTAL"), (QStringList{"BRUNO COBRADOR=0", "CARLOS COBRADOR=50"}));
    f.cidade = 2;
    EXPECT_EQ(pares(ContratosPrimeiraMensalidade(dm(), f), "COL_NOME", "QTDE"), QStringList{"CARLOS COBRADOR=1"});
    // Uses the rows read before the city was set, so the totals are 1 + 3 = 4 contracts and 0 + 50
    // = 50,00.
    const QString t = texto(RelatorioPrimeiraMensalidade(l, QString(), QString(), QStringLiteral("TODOS"))->gera());
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Contratos : 0004"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Mensalidades : 50,00")));
}

TEST_F(Contratos, ProdutividadePorQuemCadastrouOuVendeu)
{
    // Sets who registered each member, apart from who collects or sells, so the groupings below
    // can give different names for the same contracts.
    executa("update pessoa set col_cadastrou = 9 where pes_codigo in (501, 502)");
    executa("update pessoa set col_cadastrou = 7 where pes_codigo = 504");
    FiltroProdutividade f;
    f.inicial = QDate(2026, 1, 1);
    f.final = QDate(2026, 1, 31);
    // Takes the list by value and sorts the copy, so these comparisons say nothing about the order
    // of the rows.
    auto ordenado = [](QStringList l) {
        l.sort();
        return l;
    };
    EXPECT_EQ(ordenado(pares(ProdutividadeCadastro(dm(), f), "COL_NOME", "QTDE")),
              (QStringList{"BRUNO COBRADOR=1", "CARLOS COBRADOR=2"}));
    f.agrupa = AgrupaProdutividade::Vendedor;
    EXPECT_EQ(ordenado(pares(ProdutividadeCadastro(dm(), f), "COL_NOME", "QTDE")),
              (QStringList{"SAULO VENDEDOR=1", "VERA VENDEDORA=2"}));
    // A collector typed with nobody as the registering staff still filters.
    f.agrupa = AgrupaProdutividade::Cobrador;
    // Filtering by collector 9 still leaves a row for BRUNO COBRADOR, so the person who names a
    // row is not the one being filtered. The active status takes CARLOS COBRADOR from 2 to 1.
    f.cobrador = 9;
    f.situacao = SituacaoFiltro::Ativo;
    EXPECT_EQ(ordenado(pares(ProdutividadeCadastro(dm(), f), "COL_NOME", "QTDE")),
              (QStringList{"BRUNO COBRADOR=1", "CARLOS COBRADOR=1"}));
}

// The PDF a reader gets, read back by pdftotext.
TEST_F(Contratos, PdfLidoPorOutroPrograma)
{
    // The program is an outside tool, so a machine without it skips the test instead of failing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext ausente";
    // The folder and the file in it are deleted when this object goes out of scope, so it must
    // outlive the process that reads the file.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("cidades.pdf"));
    const auto r = RelatorioContratosCidade(ContratosPorCidade(dm(), {}), QStringLiteral("MARINGA"), QStringLiteral("TODOS"));
    relatorio::salvaPdf(r->gera(), pdf);
    QProcess p;
    // The final dash sends the text to standard output, and the layout option keeps what is
    // printed side by side on one line, which the label and its total need to be found together.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // False if the program did not start or ran past Qt's default wait, in which case there would
    // be no complete output to read.
    ASSERT_TRUE(p.waitForFinished());
    const QString t = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(t.contains(QStringLiteral("Situação :"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("SARANDI")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Contratos : 0003")));
}

}  // namespace
}  // namespace velkor::teste
