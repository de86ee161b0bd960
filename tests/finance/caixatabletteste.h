#pragma once
// The tablet closings' fixture: BIA (company 2) and three closings of the
// tablet (501 settled, 502 with an error, 503 pending); 501 holds 900/1,
// found in the system, and 999/1, gone, and two deposits. The closing
// e-mail's fixture: ANA's desk (900/1 received) and BIA's closed today, BIA
// with an address the sink refuses, CAIO with none.

#include "caixateste.h"

#include "core/network/email.h"
#include "finance/caixatablet.h"
#include "finance/liquidacao.h"

#include <vector>

namespace velkor::teste {

class ComCaixaTablet : public ComCaixa {
protected:
    void SetUp() override
    {
        ComCaixa::SetUp();
        exec("insert into colaborador (col_codigo, col_nome, col_usuario, emp_codigo) values (4, 'BIA', 'BIA', 2)");
        exec("insert into tfechamentocaixa (cai_codigo, col_codigo, tfc_data, tfc_hora, tfc_credito, tfc_situacao) "
             "values (501, 3, '2026-03-02', '18:00', 179.80, 1)");
        exec("insert into tfechamentocaixa (cai_codigo, col_codigo, tfc_data, tfc_hora, tfc_credito, tfc_situacao) "
             "values (502, 4, '2026-03-03', '17:30', 50.00, 4)");
        exec("insert into tfechamentocaixa (cai_codigo, col_codigo, tfc_data, tfc_hora, tfc_credito, tfc_situacao) "
             "values (503, 3, '2026-03-03', '19:00', 10.00, 0)");
        // 900/1 exists in the system; 999/1 was deleted there after the tablet synchronised.
        exec("insert into tmensalidade (rpg_codigo, rpg_parcela, cai_codigo, col_codigo, pes_codigo, pes_nome, "
             "rpg_valorbaixado, rpg_dthrinclusao) values (900, 1, 501, 3, 5010, 'MARIA', 89.90, '2026-03-02 10:00')");
        exec("insert into tmensalidade (rpg_codigo, rpg_parcela, cai_codigo, col_codigo, pes_codigo, pes_nome, "
             "rpg_valorbaixado, rpg_dthrinclusao) values (999, 1, 501, 3, 5010, 'MARIA', 89.90, '2026-03-02 11:00')");
        exec("insert into tconta (tca_codigo, cai_codigo, cta_codigo, tca_valor, tca_nautenticacao) values "
             "(1, 501, 1, 100.00, 'AUT1')");
        exec("insert into tconta (tca_codigo, cai_codigo, cta_codigo, tca_valor, tca_nautenticacao) values "
             "(2, 501, 1, 79.80, 'AUT2')");
    }
    std::vector<int> caixas(const financeiro::FiltroTablet &f)
    {
        std::vector<int> r;
        for (const auto &t : financeiro::FechamentosTablet(dm(), f)) r.push_back(t.caixa);
        return r;
    }
};

class ComEmailCaixa : public ComCaixa {
protected:
    void SetUp() override
    {
        ComCaixa::SetUp();
        exec("update colaborador set col_email = 'Ana@Exemplo.com' where col_codigo = 3");
        exec("insert into colaborador (col_codigo, col_nome, col_usuario, col_email) values (4, 'BIA', 'BIA', "
             "'recusado@exemplo.com')");
        exec("insert into colaborador (col_codigo, col_nome, col_usuario, col_email) values (5, 'CAIO', 'CAIO', '')");
        for (int c : {4, 5})
            dm().executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) "
                                        "values (?, ?, ?, '08:00')"),
                         {c - 2, c, Hoje});
        financeiro::Liquidacao l = recebimento({{900, 1}});
        l.meios = {dinheiro(mt("89,90"))};
        EXPECT_TRUE(GravaLiquidacao(dm(), l).ok());
        // Closed as the closing does it: the balances stored with the closing.
        exec("update caixa set cai_status = 1, cai_dtfechamento = cai_dtabertura, "
             "cai_saldofechamento = cai_saldoatual, cai_transfchequefechamento = cai_transfchequeatual");
    }
    ContaEmail conta(int porta)
    {
        ContaEmail c;
        c.host = QStringLiteral("127.0.0.1");
        c.porta = porta;
        c.remetente = QStringLiteral("empresa@exemplo.com");
        return c;
    }
};

}  // namespace velkor::teste
