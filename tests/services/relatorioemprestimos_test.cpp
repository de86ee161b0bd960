// The equipment loans report: a loan of three items on three lines in every
// model, the return status, members without a collector out of the grouped
// models only, the product, period and company filters (values bound), the
// overdue instalments of a loan and the order by them.

#include "fixturerelemprestimos.h"

#include "services/consultaemprestimos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

namespace velkor::teste {
namespace {

// Reads the loans report under different filters and compares the rows with the loans that the
// fixture stores. Each test starts from filtro(m) and changes only what it is about; le() gives
// the full rows, emprestimos() the loan numbers in row order and conjunto() the distinct loans.
// Loan 1 has three items, so its number comes back three times, while loan 3 shows up only in
// Sintetico, the one model that isn't grouped.
class RelEmprestimos : public FixtureRelEmprestimos {};

constexpr ModeloEmprestimos ModelosEmprestimo[] = {ModeloEmprestimos::Sintetico, ModeloEmprestimos::PorCobrador,
                                         ModeloEmprestimos::PorEquipamento};

TEST_F(RelEmprestimos, UmaLinhaPorItemEmTodosOsModelos)
{
    for (const auto m : ModelosEmprestimo) {
        const auto v = emprestimos(filtro(m));
        // Counts how often loan 1 appears: one row for each of its three items, in the flat model
        // and the grouped ones alike.
        EXPECT_EQ(std::count(v.begin(), v.end(), 1), 3) << int(m);
    }
    const auto linhas = le(filtro(ModeloEmprestimos::PorCobrador));
    // Searches by loan and product instead of taking a fixed position, so the check does not
    // depend on the row order.
    const auto it = std::find_if(linhas.begin(), linhas.end(), [](const auto &l) { return l.emprestimo == 1 && l.produto == 11; });
    ASSERT_NE(it, linhas.end());
    EXPECT_EQ(it->associado, QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(it->data, QDate(2026, 1, 10));
    EXPECT_EQ(it->vencimento, QDate(2026, 4, 10));
    EXPECT_EQ(it->responsavel, QStringLiteral("3 - ATENDENTE"));
    EXPECT_EQ(it->fone, QStringLiteral("(44) 3030-1010"));
    EXPECT_EQ(it->contrato, Contrato);
    EXPECT_EQ(it->cobradorNome, QStringLiteral("COBRADOR NOVE"));
    EXPECT_EQ(it->produtoDescricao, QStringLiteral("CAMA HOSPITALAR"));
    // The group keys are joined codes: collector 9 and product 11 give 9-11, and the loan number
    // is added to tell loans apart within that group.
    EXPECT_EQ(it->grupo, QStringLiteral("9-11"));
    EXPECT_EQ(it->grupoEmprestimo, QStringLiteral("9-11-1"));
}

TEST_F(RelEmprestimos, FiltrosPorModelo)
{
    using S = std::set<qint64>;
    struct Caso {
        const char *nome;
        // Usually edits the filter, but two cases change the list of companies in the user's
        // session instead.
        std::function<void(FiltroEmprestimos &)> ajusta;
        S plano, agrupado;  // the loans listed
    };
    // Date limits are inclusive: loan 1, due on 10 April, is still listed with that day as the
    // final due date. The company restriction fails closed: text that is not a list of codes, or a
    // user without companies, gives no loans instead of all of them.
    const std::vector<Caso> casos = {
        {"todos", [](auto &) {}, {1, 2, 3, 4}, {1, 2, 4}},
        {"pendente", [](auto &f) { f.situacao = SituacaoEmprestimo::Pendente; }, {1, 3, 4}, {1, 4}},
        {"devolvido", [](auto &f) { f.situacao = SituacaoEmprestimo::Devolvido; }, {2}, {2}},
        {"cobrador", [](auto &f) { f.cobrador = 8; }, {4}, {4}},
        {"emissao", [](auto &f) { f.emissaoInicial = {2026, 1, 12}; f.emissaoFinal = {2026, 2, 1}; }, {2, 3}, {2}},
        {"vencimento", [](auto &f) { f.vencimentoInicial = {2026, 4, 15}; }, {2, 3, 4}, {2, 4}},
        {"vencimento ate", [](auto &f) { f.vencimentoFinal = {2026, 4, 10}; }, {1}, {1}},
        {"empresa marcada", [](auto &f) { f.empresas = QStringLiteral("2"); }, {4}, {4}},
        {"duas marcadas", [](auto &f) { f.empresas = QStringLiteral("1,2"); }, {1, 2, 3, 4}, {1, 2, 4}},
        {"lista do usuario", [](auto &) { sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1"); }, {1, 2, 3}, {1, 2}},
        {"lista que nao e de codigos", [](auto &f) { f.empresas = QStringLiteral("1) or (1=1"); }, {}, {}},
        {"usuario sem empresas", [](auto &) { sessao().InfoUsuario.Usr_EmpVisualiza.clear(); }, {}, {}},
    };
    for (const Caso &c : casos)
        for (const auto m : ModelosEmprestimo) {
            // Restores the user's companies before every run, because the cases that change the
            // session would otherwise narrow the results of those that follow.
            sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2");
            FiltroEmprestimos f = filtro(m);
            c.ajusta(f);
            // The expected set depends only on whether the model groups, so both grouped models
            // share one column of the table.
            EXPECT_EQ(conjunto(f), m == ModeloEmprestimos::Sintetico ? c.plano : c.agrupado) << c.nome << " " << int(m);
        }
}

TEST_F(RelEmprestimos, ProdutoEstreitaAsLinhasDeTodosOsModelos)
{
    for (const auto m : ModelosEmprestimo) {
        FiltroEmprestimos f = filtro(m);
        // The product filter works on items, not whole loans: loan 1 keeps only its line for
        // product 11 and loses the other two.
        f.produto = 11;
        const auto linhas = le(f);
        EXPECT_EQ(linhas.size(), 2) << int(m);  // the bed of loans 1 and 4
        for (const auto &l : linhas) EXPECT_EQ(l.produto, 11) << int(m);
    }
}

TEST_F(RelEmprestimos, ParcelasVencidasDoEmprestimo)
{
    struct Caso {
        const char *nome;
        // The days are counted from today, so -1 fell due yesterday and 0 is due today and not yet
        // overdue. A payment of 40 leaves the title open and 100 settles it.
        int tipo, natureza, membro, emprestimo, dias, pago, vencidas;
    };
    const Caso casos[] = {
        {"a receber vencida ontem", 1, 20, 500, 1, -1, 0, 1},
        {"parcialmente paga", 1, 20, 500, 1, -30, 40, 1},
        {"vence hoje", 1, 20, 500, 1, 0, 0, 0},
        {"vence amanha", 1, 20, 500, 1, 1, 0, 0},
        {"paga", 1, 20, 500, 1, -30, 100, 0},
        {"a pagar", 0, 20, 500, 1, -30, 0, 0},
        {"absorvida por renegociacao", 3, 20, 500, 1, -30, 0, 0},
        {"mensalidade", 1, 1, 500, 1, -30, 0, 0},
        {"de outro emprestimo", 1, 20, 500, 2, -30, 0, 0},
        {"de outro associado", 1, 20, 501, 1, -30, 0, 0},
    };
    for (const Caso &c : casos) {
        // Leaves the title of the current case as the only one, so the count can only come from
        // it.
        executa("delete from recpag");
        titulo(700, c.tipo, c.natureza, c.membro, c.emprestimo, c.dias, c.pago);
        // The overdue count is checked in the two grouped models only, on each of the rows of loan
        // 1.
        for (const auto m : {ModeloEmprestimos::PorCobrador, ModeloEmprestimos::PorEquipamento})
            for (const auto &l : le(filtro(m)))
                if (l.emprestimo == 1) {
                    EXPECT_EQ(l.vencidas, c.vencidas) << c.nome;
                }
    }
}

TEST_F(RelEmprestimos, OrdemPorParcelasVencidasPoeOsMaisAtrasadosPrimeiro)
{
    // Gives loan 1 one overdue instalment and loans 2 and 4 two each, so the order by overdue
    // count differs from the default one.
    titulo(701, 1, 20, 500, 1, -40);
    titulo(702, 1, 20, 500, 2, -40);
    titulo(703, 1, 20, 500, 2, -10);
    titulo(704, 1, 20, 502, 4, -10);
    titulo(705, 1, 20, 502, 4, -20);
    FiltroEmprestimos f = filtro(ModeloEmprestimos::PorCobrador);
    f.cobrador = 9;
    EXPECT_EQ(emprestimos(f), (std::vector<qint64>{1, 2, 1, 1})) << "by product, then date";
    // Zero lifts the collector filter, which brings in loan 4 and makes five rows: three of loan 1
    // and one each of loans 2 and 4.
    f.cobrador = 0;
    f.ordem = OrdemEmprestimos::Vencidas;
    const auto linhas = le(f);
    ASSERT_EQ(linhas.size(), 5);
    std::vector<int> vencidas;
    for (const auto &l : linhas) vencidas.push_back(l.vencidas);
    // Going through the list backwards in ascending order means that it descends from front to
    // back; rows with equal counts may come in either order.
    EXPECT_TRUE(std::is_sorted(vencidas.rbegin(), vencidas.rend()));
    EXPECT_EQ(vencidas.front(), 2);
    EXPECT_EQ(vencidas.back(), 1);
    f.cobrador = 9;
    // With collector 9 alone, loan 2 and its two overdue instalments move ahead of the three rows
    // of loan 1, which has one.
    EXPECT_EQ(emprestimos(f), (std::vector<qint64>{2, 1, 1, 1}));
}

TEST(TextoPeriodoEmprestimo, DatasUnidasPorAte)
{
    EXPECT_EQ(TextoPeriodoEmprestimo({2026, 1, 1}, {2026, 1, 31}), QStringLiteral("01/01/2026 ATÉ 31/01/2026"));
    // An open end keeps the joining word and its trailing space; only when both dates are missing
    // is the text empty.
    EXPECT_EQ(TextoPeriodoEmprestimo({2026, 1, 1}, {}), QStringLiteral("01/01/2026 ATÉ "));
    EXPECT_EQ(TextoPeriodoEmprestimo({}, {}), QString());
}

}  // namespace
}  // namespace velkor::teste
