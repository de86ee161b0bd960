/*
 * Supplies a filled removal record and the readings a test compares before and after saving it:
 * titles, cost centre shares and the series generator. The record repeats by hand what SetUp
 * stores for the member, such as collector 9 and the due day 05/07/2026, so a change to one side
 * is made on the other too.
 */
#pragma once
// A removal of the holder over the services ground: the removal chart of
// accounts, the member's district, address, collector and due day.

#include "fixtureservicos.h"

#include "services/remocoes.h"

namespace velkor::teste {

class FixtureRemocao : public FixtureServicos {
protected:
    void SetUp() override
    {
        FixtureServicos::SetUp();
        sessao().InfoCfg.Cfg_PclRemocao = 41;
        sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1");
        executa("insert into planoconta (plc_codigo, plc_descricao, plc_natureza) values (41, 'REMOCOES', 'C')");
        executa("insert into bairro (bai_codigo, bai_descricao) values (1, 'ZONA 7')");
        executa("insert into colaborador (col_codigo, col_nome, col_paramentro) values (9, 'COBRADOR NOVE', '0010000000')");
        executa("insert into centrocusto (ctc_codigo, ctc_descricao) values (6, 'REMOCOES')");
        // The cost centre is inserted first, so company 1 points to a row that exists.
        executa("update empresa set ctc_codigo = 6 where emp_codigo = 1");
        executa("update pessoa set bai_codigo = 1, pes_endereco = 'RUA A', pes_numero = '10', col_codcobrador = 9, "
                "pes_dtvencimento = '2026-07-05' where pes_codigo = 500");
    }

    DadosRemocao remocao()
    {
        DadosRemocao r;
        r.membro = Membro;
        r.dependente = 0;
        r.removido = QStringLiteral("JOSE DA SILVA");
        r.cobrador = 9;
        r.empresaMembro = 1;
        r.data = QDate(2026, 6, 10);
        r.hora = QStringLiteral("14:30");
        // The member's address as stored, but in lower case, so a test can tell text that came
        // from this record from text read from the member's row.
        r.endereco = QStringLiteral("rua a, 10 - zona 7");
        r.destino = QStringLiteral("hospital central");
        r.vencimento = QDate(2026, 7, 5);
        r.valor = br("150,00");
        r.obs = QStringLiteral("Levar cadeira de rodas");
        r.fone = QStringLiteral("(44) 3222-0000");
        r.celular = QStringLiteral("(44) 99999-1111");
        return r;
    }
    int titulos() { return conta(QStringLiteral("select count(*) from recpag")); }
    int rateios() { return conta(QStringLiteral("select count(*) from rpgctcusto")); }
    // An increment of 0 reads the generator without advancing it. Firebird does not roll
    // generators back, so a higher second reading reveals a series drawn even by a save that was
    // undone.
    qint64 gerador() { return campo(QStringLiteral("select gen_id(gen_recpag, 0) from rdb$database")).toLongLong(); }
};

}  // namespace velkor::teste
