#pragma once
// Two members (one inactive), a supplier sharing a code, and a dependant
// holding the first member's CPF: the ground of the member lookups.

#include "bancoteste.h"

namespace velkor::teste {

class BuscasAssociado : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        const QStringList comandos = {
            "insert into cidade (cid_codigo, cid_descricao, cid_uf) values (12, 'MARINGA', 'PR')",
            "insert into bairro (bai_codigo, bai_descricao) values (4, 'CENTRO')",
            "insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_cpfcnpj, pes_situacao, ctc_codigo, "
            "bai_codigo, cid_codigo) values (30, 1, 500, 'JOANA SOUZA', '11122233344', 1, 0, 4, 12)",
            "insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_situacao) values (31, 1, 501, 'ANA LIMA', 0)",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome, ctc_codigo) values (30, 2, 'FORNECEDOR X', 11)",
            "insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_cpf) values (31, 1, 'PEDRO LIMA', '11122233344')",
        };
        for (const QString &c : comandos) dm().executa(c);
    }
};

}  // namespace velkor::teste
