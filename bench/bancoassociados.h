#pragma once
// The report benchmarks' database: 100,000 members registered over twelve
// months, of three companies, two cities, four plans, ten collectors and
// twenty sellers in four sales teams (one seller in none), a membership fee
// for one member in three. Built once per process.

#include "bancobench.h"


namespace velkor::bench {

struct BancoAssociados : BancoBench {
    static constexpr int Associados = 100000;

    BancoAssociados() : BancoBench(false)
    {
        Transacao t(dm);
        const auto executa = [this](const char *sql) { dm.executa(QString::fromUtf8(sql)); };
        executa("insert into empresa (emp_codigo, emp_fantasia, emp_razao) values (1, 'MATRIZ', 'ASSISTENCIA LTDA')");
        executa("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'MARINGA', 'PR')");
        executa("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (2, 'SARANDI', 'PR')");
        executa("execute block as declare i integer = 1; begin "
                "while (i <= 4) do begin "
                "insert into equipe (equ_codigo, equ_descricao) values (:i, 'EQUIPE ' || :i); "
                "insert into plano (pla_codigo, pla_descricao, pla_valor) values (:i, 'PLANO ' || :i, 40 + :i * 10.25); "
                "i = i + 1; end "
                "i = 1; while (i <= 30) do begin "
                "insert into colaborador (col_codigo, col_nome, col_paramentro, emp_codigo, equ_codigo) values "
                "(:i, iif(:i <= 10, 'COBRADOR ', 'VENDEDOR ') || :i, iif(:i <= 10, '0010000000', '0001000000'), 1, "
                "iif(:i > 10 and :i < 30, mod(:i, 4) + 1, null)); "
                "i = i + 1; end end");
        dm.executa(QStringLiteral(
            "execute block as declare i integer = 1; begin "
            "while (i <= %1) do begin "
            "insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_endereco, pes_numero, "
            "pes_fone, pes_situacao, pes_excluido, emp_codigo, cid_codigo, pla_codigo, col_codcobrador, "
            "col_codvendedor, pes_dtcadastro) values (:i, 1, :i, "
            "decode(mod(:i, 5), 0, 'MARIA ', 1, 'JOSE ', 2, 'ANA ', 3, 'PAULO ', 'LUCIA ') || "
            "decode(mod(:i / 5, 4), 0, 'SILVA ', 1, 'SOUZA ', 2, 'LIMA ', 'COSTA ') || :i, "
            "'RUA ' || mod(:i, 300), mod(:i, 1000), '4499999' || mod(:i, 10000), 1, 0, 1, mod(:i, 2) + 1, "
            "mod(:i, 4) + 1, mod(:i, 10) + 1, mod(:i, 20) + 11, dateadd(mod(:i, 365) day to date '2025-01-01')); "
            "if (mod(:i, 3) = 0) then "
            "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, pes_natureza, emp_codigo, "
            "rpg_dtvencimento, rpg_valor) values (:i, 1, 1, 3, :i, 1, 1, date '2025-06-01', 35); "
            "i = i + 1; end end")
                       .arg(Associados));
        t.confirma();
    }
};

inline BancoAssociados &bancoAssociados()
{
    static BancoAssociados b;
    return b;
}

}  // namespace velkor::bench
