/*
 * Starts from a loan row written directly in SQL, turns its value into titles through the loan
 * finance service and reads recpag back to see what was stored. A test takes the finance structure
 * with its own lines or with generated ones; building it stores nothing, and titles appear once it
 * is launched.
 */
#pragma once
// Loan 7 of the holder's dependant (100,00), the loans' chart of accounts, the
// member's collector and a company of cost centre 6: the ground of a loan's
// instalments and its return.

#include "fixtureservicos.h"

#include "services/financeiroemprestimo.h"

#include <QSqlQuery>

namespace velkor::teste {

class FixtureLancamentoEmprestimo : public FixtureServicos {
protected:
    // The insert in SetUp and the query in vencimentos spell this 7 out, so the three change
    // together.
    static constexpr qint64 Emprestimo = 7;

    void SetUp() override
    {
        FixtureServicos::SetUp();
        sessao().InfoCfg.Cfg_PlcEmprestimo = 42;
        executa("insert into planoconta (plc_codigo, plc_descricao, plc_natureza) values (42, 'EMPRESTIMOS', 'C')");
        executa("insert into colaborador (col_codigo, col_nome, col_paramentro) values (9, 'COBRADOR NOVE', '0010000000')");
        executa("insert into centrocusto (ctc_codigo, ctc_descricao) values (6, 'FILIAL')");
        executa("insert into empresa (emp_codigo, emp_fantasia, emp_razao, ctc_codigo) values (2, 'FILIAL', 'FILIAL LTDA', 6)");
        // The member moves to company 2 while the loan stays in company 1, so a test can tell
        // which of the two a title followed. The collector and the company are inserted before the
        // member points to them.
        executa("update pessoa set col_codcobrador = 9, emp_codigo = 2 where pes_codigo = 500");
        executa("insert into emprestimo (ept_codigo, emp_codigo, pes_codigo, dep_codigo, ept_dtemprestimo, "
                "ept_dtvencimento, ept_vlrtotal, ept_associado) values (7, 1, 500, 1, '2026-04-20', '2026-07-20', 100, "
                "'MARIA DA SILVA')");
    }

    FinanceiroEmprestimo financeiro(QList<LinhaParcela> linhas, const char *valor = "100,00")
    {
        FinanceiroEmprestimo f = FinanceiroDoEmprestimoDaMaria(Emprestimo, Membro, br(valor));
        f.linhas = std::move(linhas);
        return f;
    }
    FinanceiroEmprestimo dividido(int n, const QDate &primeiro)
    {
        // Begins without lines; the generator fills them from f.valor, the default 100,00 that
        // SetUp also stores as the loan's total.
        FinanceiroEmprestimo f = financeiro({});
        EXPECT_TRUE(GeraParcelasEmprestimo(f.valor, n, primeiro, f.linhas).ok());
        return f;
    }
    int titulos() { return conta(QStringLiteral("select count(*) from recpag")); }
    int rateios() { return conta(QStringLiteral("select count(*) from rpgctcusto")); }
    // The loan's titles still there, by due date.
    QList<QDate> vencimentos()
    {
        QList<QDate> r;
        // A title with another rpg_tipo is left out, so this list can be shorter than the count
        // from titulos(), which has no filter.
        QSqlQuery q = dm().executa(QStringLiteral("select rpg_dtvencimento from recpag where ept_codigo = 7 and rpg_tipo = 1 and "
                                                  "rpg_natureza = 20 order by rpg_dtvencimento"));
        while (q.next()) r << q.value(0).toDate();
        return r;
    }
    // Titles due 10/05, 10/06 and 10/07; the last one paid.
    qint64 tresParcelasUltimaPaga()
    {
        qint64 serie = 0;
        // The lines add up to the loan's value: 30,00 + 30,00 + 40,00 = 100,00.
        const auto f = financeiro({{{2026, 5, 10}, br("30,00")}, {{2026, 6, 10}, br("30,00")}, {{2026, 7, 10}, br("40,00")}});
        EXPECT_TRUE(LancaFinanceiroEmprestimo(dm(), f, &serie).ok());
        // Only possible after the launch, which gives the series and stores the title whose value
        // paga copies.
        paga(serie, 3);
        return serie;
    }
};

}  // namespace velkor::teste
