#pragma once
// The audit fixture: the desk's three instalments carry barcodes and were
// received in desk 1; member 11 "JOAO" (contract 5011) had 910/1 received in
// BIA's desk 2; both desks closed today.

#include "caixateste.h"

#include "finance/liquidacao.h"

namespace velkor::teste {

class ComConferenciaCaixa : public ComCaixa {
protected:
    void SetUp() override
    {
        ComCaixa::SetUp();
        exec("update recpag set rpg_barras = '8160000' || rpg_codigo || rpg_parcela");
        // A second member settled in another user's desk.
        exec("insert into colaborador (col_codigo, col_nome, col_usuario) values (4, 'BIA', 'BIA')");
        exec("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) values (2, 4, "
             "current_date, '08:00')");
        exec("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato, emp_codigo) values (11, 1, "
             "'JOAO', 5011, 1)");
        exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
             "rpg_valor, rpg_barras) values (910, 1, 1, 1, 11, '2026-01-10', 50.00, '8160000009101')");
        financeiro::Liquidacao l = recebimento({{900, 1}, {900, 2}, {901, 1}});
        l.meios = {dinheiro(mt("269,70"))};
        EXPECT_TRUE(GravaLiquidacao(dm(), l).ok());
        financeiro::Liquidacao o = recebimento({{910, 1}});
        o.caixa = 2;
        o.meios = {dinheiro(mt("50,00"))};
        EXPECT_TRUE(GravaLiquidacao(dm(), o).ok());
        // Closed as the closing does it: the balances stored with the closing.
        exec("update caixa set cai_status = 1, cai_dtfechamento = cai_dtabertura, "
             "cai_saldofechamento = cai_saldoatual, cai_transfchequefechamento = cai_transfchequeatual");
    }
    int conferido(int caixa) { return valor("select coalesce(cai_conferido,0) from caixa where cai_codigo = ?", {caixa}).toInt(); }
};

}  // namespace velkor::teste
