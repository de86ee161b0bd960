/*
 * Builds a loan in memory, saves it through GravaEmprestimo and, when a test asks, writes titles
 * for it straight into recpag. The code returned by grava is what ties a title to its loan, so the
 * loan is saved before titulo is called.
 */
#pragma once
// Two loanable products and a loan of the holder over the services ground.

#include "fixtureservicos.h"

#include "services/emprestimos.h"

#include <gtest/gtest.h>

namespace velkor::teste {

class FixtureEmprestimo : public FixtureServicos {
protected:
    void SetUp() override
    {
        FixtureServicos::SetUp();
        executa("insert into produto (pro_codigo, pro_descricao, pro_valor, pro_natureza, pro_emprestimo) "
                "values (10, 'CADEIRA DE RODAS', 150, 0, 1)");
        // The prices are repeated as text in emprestimo(), 35.5 here and "35,50" there, because
        // item() does not read this table.
        executa("insert into produto (pro_codigo, pro_descricao, pro_valor, pro_natureza, pro_emprestimo) "
                "values (11, 'MULETA', 35.5, 0, 1)");
    }

    static ItemEmprestimo item(qint64 produto, const char *descricao, int qtde, const char *unitario)
    {
        const auto q = Quantidade::fromInt(qtde);
        const Money u = br(unitario);
        return {produto, QString::fromUtf8(descricao), q, u, TotalItem(q, u)};
    }

    // A loan to the holder: a wheelchair and two crutches (221,00).
    DadosEmprestimo emprestimo()
    {
        DadosEmprestimo e;
        e.membro = Membro;
        e.dependente = 0;
        e.associado = QStringLiteral("JOSE DA SILVA");
        e.data = QDate(2026, 11, 30);
        e.vencimento = VencimentoEmprestimo(e.data);
        e.itens = {item(10, "CADEIRA DE RODAS", 1, "150,00"), item(11, "MULETA", 2, "35,50")};
        return e;
    }

    qint64 grava(DadosEmprestimo e)
    {
        const Desfecho d = GravaEmprestimo(dm(), ModoCadastro::Inclusao, e);
        // EXPECT rather than ASSERT, since gtest's fatal assertions need a function returning
        // void; after a failure the test goes on with whatever code e holds.
        EXPECT_TRUE(d.ok()) << d.texto.toStdString() << logErro().toStdString();
        return e.codigo;
    }

    // A title of the loan, nature 20, optionally paid.
    void titulo(qint64 emprestimo, int parcela, bool pago)
    {
        dm().executa(QStringLiteral("insert into recpag (rpg_origem, rpg_codigo, rpg_parcela, pes_codigo, rpg_dtemissao, "
                                    "rpg_dtvencimento, rpg_valor, rpg_tipo, rpg_natureza, ept_codigo, emp_codigo, "
                                    "pes_natureza) values (20, 900, ?, 500, current_date, current_date, 50, 1, 20, ?, 1, 1)"),
                     {parcela, emprestimo});
        // Settled after the insert because paga copies the value from the stored title. It looks
        // the title up by series 900 and parcela alone, so parcela has to differ even between
        // loans.
        if (pago) paga(900, parcela);
    }
};

}  // namespace velkor::teste
