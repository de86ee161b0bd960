/*
 * Fills the tables with a small, fixed set of loans and runs the report's query over them, so a
 * test can state exactly which loans a filter must return. SetUp writes the people and products
 * first and then the loans through the same helper a test can use for more. Titles are not part of
 * that ground: a test adds the ones it needs, dated from the fixed day. The results come back as
 * full lines, as loan codes in order or as a set of codes.
 */
#pragma once
// Four loans of three members, two companies and two collectors, read by the
// equipment loans report as of a fixed day.

#include "fixtureservicos.h"

#include "services/consultaemprestimos.h"

#include <initializer_list>
#include <set>
#include <vector>

namespace velkor::teste {

// Replaces the clock, so the expected results do not age. On this day loans 1 and 3 are past due,
// loan 2 is back and loan 4 still has five days to run.
inline const QDate HojeEmprestimos(2026, 6, 15);

// Products 10 "CADEIRA DE RODAS", 11 "CAMA HOSPITALAR", 12 "MULETA"; the
// member 500 of company 1 with collector 9, 501 of company 1 without one,
// 502 of company 2 with collector 8. Loans:
//   1  member 500, 10/01/2026 due 10/04, the three products, not returned
//   2  member 500, 01/02/2026 due 01/05, the wheelchair, returned 01/03
//   3  member 501, 15/01/2026 due 15/04, the wheelchair
//   4  member 502, 20/03/2026 due 20/06, the bed
class FixtureRelEmprestimos : public FixtureServicos {
protected:
    void SetUp() override
    {
        FixtureServicos::SetUp();
        // Both companies are listed for the user, since member 502 belongs to company 2.
        sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2");
        executa("insert into empresa (emp_codigo, emp_fantasia, emp_razao) values (2, 'FILIAL', 'FILIAL LTDA')");
        executa("insert into colaborador (col_codigo, col_nome, col_paramentro) values (9, 'COBRADOR NOVE', '0010000000')");
        executa("insert into colaborador (col_codigo, col_nome, col_paramentro) values (8, 'COBRADOR OITO', '0010000000')");
        executa("insert into produto (pro_codigo, pro_descricao, pro_valor, pro_natureza, pro_emprestimo) "
                "values (10, 'CADEIRA DE RODAS', 50, 0, 1)");
        executa("insert into produto (pro_codigo, pro_descricao, pro_valor, pro_natureza, pro_emprestimo) "
                "values (11, 'CAMA HOSPITALAR', 80, 0, 1)");
        executa("insert into produto (pro_codigo, pro_descricao, pro_valor, pro_natureza, pro_emprestimo) "
                "values (12, 'MULETA', 10, 0, 1)");
        executa("update pessoa set col_codcobrador = 9, pes_fone = '(44) 3030-1010', pes_celular = '(44) 99100-2020' "
                "where pes_codigo = 500");
        // The collector column is left out and stays without a value, the case a report that joins
        // collectors has to cope with.
        executa("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, emp_codigo, pes_situacao) "
                "values (501, 1, 1501, 'ANA SEM COBRADOR', 1, 1)");
        executa("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, emp_codigo, pes_situacao, "
                "col_codcobrador) values (502, 1, 1502, 'BRUNO DA FILIAL', 2, 1, 8)");
        emprestimo(1, 500, "JOSE DA SILVA", {2026, 1, 10}, {2026, 4, 10}, {}, {10, 11, 12});
        // The borrower's name differs from member 500's own, JOSE DA SILVA, so a search by one can
        // be told from a search by the other.
        emprestimo(2, 500, "MARIA DA SILVA", {2026, 2, 1}, {2026, 5, 1}, {2026, 3, 1}, {10});
        emprestimo(3, 501, "ANA SEM COBRADOR", {2026, 1, 15}, {2026, 4, 15}, {}, {10});
        emprestimo(4, 502, "BRUNO DA FILIAL", {2026, 3, 20}, {2026, 6, 20}, {}, {11});
    }

    // An invalid devolucao, the {} of loan 1, is stored as a null date with ept_finalizado 0; a
    // valid one, such as loan 2's 01/03, is stored with 1. The two columns therefore agree in each
    // loan written here.
    void emprestimo(int codigo, int membro, const char *associado, QDate data, QDate vencimento, QDate devolucao,
                    std::initializer_list<int> produtos)
    {
        // The loan's own company is fixed at 1, even for member 502; company 2 enters only through
        // the member's row.
        dm().executa(QStringLiteral("insert into emprestimo (ept_codigo, emp_codigo, pes_codigo, dep_codigo, "
                                    "ept_dtemprestimo, ept_dtvencimento, ept_microlemprestimo, ept_associado, "
                                    "ept_dtdevolucao, ept_finalizado) values (?, 1, ?, 0, ?, ?, '3 - ATENDENTE', ?, ?, ?)"),
                     {codigo, membro, data, vencimento, QString::fromUtf8(associado),
                      devolucao.isValid() ? QVariant(devolucao) : QVariant(QMetaType(QMetaType::QDate)),
                      devolucao.isValid() ? 1 : 0});
        int linha = 0;
        for (int p : produtos)
            dm().executa(QStringLiteral("insert into emprestimoproduto (ept_codigo, epr_codigo, pro_codigo, epr_qtde, "
                                        "epr_subtotal, epr_total) values (?, ?, ?, 1, 10, 10)"),
                         {codigo, ++linha, p});
    }

    // A title of 100,00 with `pago` already paid, due `dias` after today.
    void titulo(int serie, int tipo, int natureza, int membro, int emprestimo, int dias, int pago = 0)
    {
        // The amount paid goes straight into rpg_vlrpago, with no row in baixa. A negative dias
        // makes the title overdue: -5 gives 10/06/2026. The instalment is fixed at 1, so each
        // title needs its own serie.
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, rpg_origem, "
                                    "emp_codigo, pes_codigo, ept_codigo, rpg_dtemissao, rpg_dtvencimento, rpg_valor, "
                                    "rpg_vlrpago) values (?, 1, ?, ?, 20, 1, ?, ?, ?, ?, 100, ?)"),
                     {serie, tipo, natureza, membro, emprestimo, HojeEmprestimos.addMonths(-6), HojeEmprestimos.addDays(dias), pago});
    }

    FiltroEmprestimos filtro(ModeloEmprestimos modelo = ModeloEmprestimos::Sintetico) const
    {
        FiltroEmprestimos f;
        f.modelo = modelo;
        // Without this the filter would not be tied to the day the loans and titles are laid out
        // around.
        f.hoje = HojeEmprestimos;
        return f;
    }
    QList<LinhaEmprestimo> le(const FiltroEmprestimos &f) { return EmprestimosDoFiltro(dm(), f); }
    // The loan of each line, in order.
    std::vector<qint64> emprestimos(const FiltroEmprestimos &f)
    {
        // Keeps the order and any repetition, so a loan that takes several lines appears once for
        // each.
        std::vector<qint64> r;
        for (const auto &l : le(f)) r.push_back(l.emprestimo);
        return r;
    }
    std::set<qint64> conjunto(const FiltroEmprestimos &f)
    {
        // Held in a variable because both iterators must come from the same vector; two calls
        // would give two. The set then drops order and repetition.
        const auto v = emprestimos(f);
        return {v.begin(), v.end()};
    }
};

}  // namespace velkor::teste
