// The member listings: selected members, members by company, members
// without an open monthly fee and dependants per holder.

#include "fixturerelatorios.h"

#include "core/report/layout.h"
#include "reports/associadosempresa.h"
#include "reports/associadosselecionados.h"
#include "reports/associadossemmensalidade.h"
#include "reports/dependentesporassociado.h"
#include "core/base/textos.h"
#include "core/database/datas.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Checks the member listings against the fixture's members, first as rows and then as the text of
// the printed report. Tables of cases run one query under many filters, and the names or contracts
// returned tell which members each filter keeps. The age and registration filters share a count of
// whole years, which is compared with CalculaIdade over a grid of dates. Listings differ in which
// situations they admit, so a cancelled or blocked member may appear in one and be absent from
// another.
class Associados : public FixtureRelatorios {};

TEST_F(Associados, SelecionadosPelaEmpresaDoCobradorEPelaMarca)
{
    // The mark splits the members in two: with the filter off only the unmarked are listed, with
    // it on only the marked. That is why DANIEL REIS is missing from the first read and alone in
    // the second.
    executa("update pessoa set pes_sel = 1 where pes_codigo = 504");
    FiltroAssociadosSelecionados f;
    f.empresa = 1;
    f.inicial = QDate(2026, 1, 1);
    f.final = QDate(2026, 1, 31);
    // Member 504 is of company 3, but his collector is of company 1.
    EXPECT_EQ(coluna(AssociadosSelecionados(dm(), f), "PES_NOME"), QStringList{"ANA LIMA"});
    f.selecionados = true;
    const Linhas sim = AssociadosSelecionados(dm(), f);
    EXPECT_EQ(coluna(sim, "PES_NOME"), QStringList{"DANIEL REIS"});
    EXPECT_EQ(sim.valor(0, QStringLiteral("PES_LOG")).toString(), QStringLiteral("RUA A, 504"));
    f.cidade = 2;
    EXPECT_TRUE(AssociadosSelecionados(dm(), f).vazio());
    // The mark and the city go back to neutral values, so the last read depends on the company
    // alone.
    f.selecionados = false;
    f.cidade = 0;
    f.empresa = 2;
    EXPECT_TRUE(AssociadosSelecionados(dm(), f).vazio());  // CARLA is cancelled
}

TEST_F(Associados, SelecionadosSemCabecalhoComumComTotais)
{
    // Nobody is marked here, so ANA LIMA and DANIEL REIS are both listed, and the total of 130,50
    // covers the two.
    FiltroAssociadosSelecionados f;
    f.empresa = 1;
    f.inicial = QDate(2026, 1, 1);
    f.final = QDate(2026, 1, 31);
    const QString t = texto(RelatorioAssociadosSelecionados(AssociadosSelecionados(dm(), f))->gera());
    EXPECT_TRUE(t.startsWith(QStringLiteral("Associados\nMês de referência"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Valor : R$ 130,50"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Total de associados listados : 2")));
}

TEST_F(Associados, PorEmpresaPlanoEAnosDeCadastro)
{
    // The dates are set relative to the current date, so CARLA DIAS has exactly three years and
    // the others zero on whatever day the tests run.
    executa("update pessoa set pes_dtcadastro = dateadd(-3 year to current_date) where pes_codigo = 503");
    executa("update pessoa set pes_dtcadastro = current_date where pes_codigo in (501, 502)");
    // Equal to 0 is the neutral setting and filters nothing: the first case also lists CARLA DIAS,
    // who has three years. Her exact three years also test the borders, since she is out for more
    // than 3 and in for at least 2 and for at most 3. This listing ignores the situation, so she
    // appears although cancelled.
    const struct {
        const char *empresas, *planos;
        ComparacaoAnos comparacao;
        int anos;
        QStringList nomes;
    } casos[] = {
        {"", "", ComparacaoAnos::Igual, 0, {"ANA LIMA", "BETO SOUZA", "CARLA DIAS"}},
        {"2", "", ComparacaoAnos::Igual, 0, {"CARLA DIAS"}},
        {"", "2", ComparacaoAnos::Igual, 0, {"BETO SOUZA"}},
        {"", "", ComparacaoAnos::Igual, 3, {"CARLA DIAS"}},
        {"", "", ComparacaoAnos::Maior, 3, {}},
        {"", "", ComparacaoAnos::MaiorIgual, 2, {"CARLA DIAS"}},
        {"", "", ComparacaoAnos::Menor, 3, {"ANA LIMA", "BETO SOUZA"}},
        {"", "", ComparacaoAnos::MenorIgual, 3, {"ANA LIMA", "BETO SOUZA", "CARLA DIAS"}},
    };
    for (const auto &c : casos) {
        FiltroAssociadosEmpresa f;
        f.empresas = QString::fromLatin1(c.empresas);
        f.planos = QString::fromLatin1(c.planos);
        f.comparacao = c.comparacao;
        f.anos = c.anos;
        EXPECT_EQ(coluna(AssociadosEmpresa(dm(), f), "PES_NOME"), c.nomes) << c.empresas << "|" << c.planos << "|" << c.anos;
    }
}

TEST_F(Associados, PorEmpresaEcoaAnosMesmoZeroESomaPlanos)
{
    const Linhas l = AssociadosEmpresa(dm(), {});
    // This listing joins street and number with a hyphen, while the one of selected members uses a
    // comma and a space.
    EXPECT_EQ(l.valor(0, QStringLiteral("PES_ENDERECO")).toString(), QStringLiteral("RUA A-501"));
    EXPECT_EQ(l.valor(0, QStringLiteral("PES_CIDADE")).toString(), QStringLiteral("MARINGA - PR"));
    const QString t = texto(RelatorioAssociadosEmpresa(l, QStringLiteral("MATRIZ"), 0)->gera());
    // Zero years does not filter, yet the heading still prints it. The three contracts add up to
    // 180,50.
    EXPECT_TRUE(t.contains(QStringLiteral("Com data de cadastro com diferença de 0 ano(s)")));
    EXPECT_TRUE(t.contains(QStringLiteral("Qtde de contratos : 0003")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total : 180,50")));
}

TEST_F(Associados, SemMensalidadeAbertaSoContaMensalidadesReceber)
{
    titulo(1, 501, 1, "2026-02-10", 50, 50);   // open monthly fee: not listed
    titulo(2, 502, 3, "2026-02-10", 30, 30);   // open membership fee: listed
    titulo(3, 503, 1, "2026-02-10", 50, 0);    // paid monthly fee: listed
    // ANA LIMA, contract 1501, has an open monthly fee and so is missing from each case, which
    // leaves nobody for the active situation. With no company given, only those the user sees are
    // read; naming company 3 brings out contract 1504 in spite of that.
    const struct {
        SituacaoFiltro situacao;
        qint64 cobrador, vendedor, cidade;
        const char *empresas;
        QStringList contratos;
    } casos[] = {
        {SituacaoFiltro::Todos, 0, 0, 0, "", {"1502", "1503"}},
        {SituacaoFiltro::Bloqueado, 0, 0, 0, "", {"1502"}},
        {SituacaoFiltro::AtivoOuBloqueado, 0, 0, 0, "", {"1502"}},
        {SituacaoFiltro::Ativo, 0, 0, 0, "", {}},
        {SituacaoFiltro::Todos, 7, 0, 0, "", {"1503"}},
        {SituacaoFiltro::Todos, 0, 6, 0, "", {"1502"}},
        {SituacaoFiltro::Todos, 0, 0, 1, "", {"1503"}},
        {SituacaoFiltro::Todos, 0, 0, 0, "3", {"1504"}},
    };
    for (const auto &c : casos) {
        FiltroSemMensalidade f{c.situacao, c.cobrador, c.vendedor, c.cidade, QString::fromLatin1(c.empresas)};
        QStringList contratos = coluna(AssociadosSemMensalidade(dm(), f), "PES_CONTRATO");
        // Sorted as text before comparing, so this test says nothing about the order of the
        // listing.
        contratos.sort();
        EXPECT_EQ(contratos, c.contratos) << int(c.situacao) << " " << c.cobrador << " " << c.empresas;
    }
    const QString t = texto(RelatorioSemMensalidade(AssociadosSemMensalidade(dm(), {}),
                                                    {QString(), QString(), QString(), QStringLiteral("TODOS"), QString()})
                                ->gera());
    EXPECT_TRUE(t.contains(QStringLiteral("Total de Contratos : 0002")));
}

TEST_F(Associados, DependentesPorTitularComFiltros)
{
    executa("insert into parentesco (prt_codigo, prt_descricao) values (1, 'FILHO')");
    executa("update dependente set prt_codigo = 1 where pes_codigo = 503");
    // Counted back from the current date, so DORA LIMA is exactly 20 on the day of the run, as the
    // age case below needs.
    executa("update dependente set dep_dtnascimento = dateadd(-20 year to current_date) where pes_codigo = 501");
    dependente(501, 2, "DIOGO LIMA", "2015-05-05", 1);
    // A holder's name is stored with "´" for the apostrophe, however typed.
    dm().executa(QStringLiteral("update pessoa set pes_nome = ? where pes_codigo = 501"),
                 {TextoNome(QStringLiteral("ana d'ávila lima"))});
    // The holder's name matches on any part of it, without regard to case, accents or the kind of
    // apostrophe typed. A percent sign is taken literally, so "d%a" finds nobody instead of acting
    // as a wildcard. Situation and company are those of the holder: EDU DIAS appears under
    // cancelled because CARLA DIAS is. Either end of the period may be left unset, and the
    // remaining one still filters.
    const struct {
        FiltroDependentes f;
        QStringList nomes;
    } casos[] = {
        {{}, {"DORA LIMA", "DIOGO LIMA", "EDU DIAS"}},
        {{.titular = QStringLiteral("lim")}, {"DORA LIMA", "DIOGO LIMA"}},
        {{.titular = QStringLiteral("D'ÁVILA")}, {"DORA LIMA", "DIOGO LIMA"}},
        {{.titular = QStringLiteral("d’avila l")}, {"DORA LIMA", "DIOGO LIMA"}},
        {{.titular = QStringLiteral("d%a")}, {}},
        {{.situacao = SituacaoFiltro::Cancelado}, {"EDU DIAS"}},
        {{.situacao = SituacaoFiltro::AtivoOuBloqueado}, {"DORA LIMA", "DIOGO LIMA"}},
        {{.empresas = QStringLiteral("2")}, {"EDU DIAS"}},
        {{.parentescos = QStringLiteral("1")}, {"EDU DIAS"}},
        {{.comparacao = ComparacaoAnos::Igual, .anos = 20}, {"DORA LIMA"}},
        {{.inicial = QDate(2026, 1, 1)}, {"DORA LIMA", "DIOGO LIMA"}},
        {{.final = QDate(2025, 12, 31)}, {"EDU DIAS"}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(coluna(DependentesPorAssociado(dm(), c.f), "DEP_NOME"), c.nomes) << c.f.titular.toStdString();
}

// The years are whole years, as an age: they turn on the day itself, and a
// birthday on 29 February turns on 1 March in common years.
TEST_F(Associados, AnosContadosComoIdade)
{
    // The births lie around the anniversary borders. On 16 December 2026, someone born on 16
    // December 2001 is 25 and someone born a day later is still 24. The last one is born on the
    // first day tested, at age 0.
    const QDate nascimentos[] = {{2001, 12, 20}, {2001, 12, 16}, {2001, 12, 17}, {2002, 12, 16}, {2000, 12, 17},
                                 {2000, 2, 29},  {2001, 3, 1},   {2001, 2, 28},  {2026, 12, 16}};
    // The last three days test the leap birthday. Someone born on 29 February 2000 is 26 on 28
    // February 2027, 27 on 1 March 2027 and 28 on 29 February 2028.
    const QDate dias[] = {{2026, 12, 16}, {2027, 2, 28}, {2027, 3, 1}, {2028, 2, 29}};
    // The rows hang on a holder code of their own, so the query reads nothing but them. The name
    // holds the birth date, which makes the result comparable as dates, and the dependant code
    // follows the array so that both lists come in the same order.
    for (int i = 0; i < int(std::size(nascimentos)); ++i)
        executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_dtnascimento) "
                               "values (900, ?, ?, ?)"),
                {i + 1, nascimentos[i].toString(Qt::ISODate), nascimentos[i]});
    const ComparacaoAnos comparacoes[] = {ComparacaoAnos::Igual, ComparacaoAnos::Maior, ComparacaoAnos::MaiorIgual,
                                          ComparacaoAnos::Menor, ComparacaoAnos::MenorIgual};
    for (const QDate &hoje : dias)
        for (int anos : {1, 24, 25, 26})
            for (ComparacaoAnos c : comparacoes) {
                // The condition is appended straight after an existing where clause, and its
                // values are bound separately in the same order as its placeholders.
                const FiltroSql f = FiltroAnos(QStringLiteral("dep_dtnascimento"), c, anos, hoje);
                QStringList listados;
                QSqlQuery q = dm().executa(QStringLiteral("select dep_nome from dependente where pes_codigo = 900") +
                                               f.condicao + QStringLiteral(" order by dep_codigo"),
                                           f.valores);
                while (q.next()) listados << q.value(0).toString();
                QStringList esperados;
                for (const QDate &n : nascimentos) {
                    const int idade = CalculaIdade(n, hoje);
                    // Indexed by the integer value of the comparison, so these five must stay in
                    // the order of the enum. A change in that order would compare the query with
                    // the wrong rule.
                    const bool entra[] = {idade == anos, idade > anos, idade >= anos, idade < anos, idade <= anos};
                    // A birth later than the day tested is expected in no result, not even under
                    // "less than", where a negative age would otherwise pass.
                    if (n <= hoje && entra[int(c)]) esperados << n.toString(Qt::ISODate);
                }
                EXPECT_EQ(listados, esperados) << hoje.toString(Qt::ISODate).toStdString() << " "
                                               << TextosComparacaoAnos().value(int(c)).toStdString() << " " << anos;
            }
}

TEST_F(Associados, DependentesAgrupadosComTotais)
{
    // The heading texts are passed ready made and are not derived from the filter, so the blank
    // period mask stands for no period. The age text is built even for the neutral setting of
    // equal to 0.
    const QString t = texto(RelatorioDependentes(DependentesPorAssociado(dm(), {}),
                                                 {QStringLiteral("  /  /     até   /  /    "), QStringLiteral("TODOS"),
                                                  QString(), QString(), TextoIdade(ComparacaoAnos::Igual, 0)})
                                ->gera());
    EXPECT_TRUE(t.contains(QStringLiteral("Titular 1501 - ANA LIMA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Titular 1503 - CARLA DIAS")));
    // Each of the two holders has one dependant, so the group total appears twice with 1 and the
    // grand total is 2.
    EXPECT_EQ(t.count(QStringLiteral("Total de dependente : 1")), 2);
    EXPECT_TRUE(t.contains(QStringLiteral("Total de pessoas listadas : 2")));
    EXPECT_TRUE(t.contains(QStringLiteral("Idade IGUAL a 0 ano(s)")));
}

}  // namespace
}  // namespace velkor::teste
