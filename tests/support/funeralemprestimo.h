#pragma once
// A funeral and a loan's instalments as the services' writers take them for
// a member's holder "JOSE DA SILVA": his own funeral with an urn and a wake,
// and the titles of a loan his dependant "MARIA DA SILVA" took.

#include "core/database/dm.h"
#include "services/financeiroemprestimo.h"
#include "services/funerais.h"

#include <QDate>

namespace velkor::teste {

// The funeral's two products: 1 "URNA" (a good of 700,00) and 2 "VELORIO"
// (a service of 300,00).
inline void CadastraUrnaEVelorio(TDm &dm)
{
    dm.executa(QStringLiteral("insert into produto (pro_codigo, pro_descricao, pro_valor, pro_natureza) "
                              "values (1, 'URNA', 700, 0)"));
    dm.executa(QStringLiteral("insert into produto (pro_codigo, pro_descricao, pro_valor, pro_natureza) "
                              "values (2, 'VELORIO', 300, 1)"));
}

// The funeral of the holder of member `membro` at `funeraria`, entered on
// `lancamento` in `parcelas` instalments and paid by "ANA PAGADORA": the urn
// and the wake, 1.000,00, with no instalments drawn yet.
inline DadosFuneral FuneralDoTitularComUrnaEVelorio(qint64 membro, qint64 funeraria, const QDate &lancamento,
                                                    int parcelas)
{
    DadosFuneral f;
    f.membro = membro;
    f.dependente = 0;
    f.falecido = QStringLiteral("JOSE DA SILVA");
    f.funeraria = funeraria;
    f.dtLancamento = lancamento;
    f.parcelas = parcelas;
    f.pagadorNome = QStringLiteral("ANA PAGADORA");
    f.pagadorCpf = QStringLiteral("529.982.247-25");
    f.pagadorRg = QStringLiteral("998877");
    f.pagadorFone = QStringLiteral("(44) 99999-0000");
    f.itens = {{1, QStringLiteral("URNA"), Quantidade::fromInt(1), PrecoUnitario::fromInt(700), Money::fromInt(700)},
               {2, QStringLiteral("VELORIO"), Quantidade::fromInt(1), PrecoUnitario::fromInt(300), Money::fromInt(300)}};
    const TotaisFuneral t = CalculaTotaisFuneral(f.itens, Money(), Money());
    f.subtotal = t.subtotal;
    f.total = t.total;
    return f;
}

// The titles of loan `emprestimo` of member `membro`, taken by his dependant
// "MARIA DA SILVA": `valor`, with no instalment lines yet.
inline FinanceiroEmprestimo FinanceiroDoEmprestimoDaMaria(qint64 emprestimo, qint64 membro, const Money &valor)
{
    FinanceiroEmprestimo f;
    f.emprestimo = emprestimo;
    f.membro = membro;
    f.nome = QStringLiteral("MARIA DA SILVA");
    f.valor = valor;
    return f;
}

}  // namespace velkor::teste
