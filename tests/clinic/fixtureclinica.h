#pragma once
// Two revenue accounts and the clinic's registries: the ground of the clinic's tests.

#include "bancoteste.h"

#include "clinic/procedimentos.h"
#include "core/database/dm.h"

namespace velkor::teste {

class FixtureClinica : public ComBanco {
protected:
    static constexpr qint64 ContaConsultas = 70, ContaExames = 71;

    void SetUp() override
    {
        ComBanco::SetUp();
        RegistraRegistro(DescricaoProcedimento());
        dm().executa(QStringLiteral("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
                                    "values (?, '3.01.01.0070', 'CONSULTAS', 'C')"),
                     {ContaConsultas});
        dm().executa(QStringLiteral("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
                                    "values (?, '3.01.01.0071', 'EXAMES', 'C')"),
                     {ContaExames});
    }

    // The editor's texts of a procedure named `nome`, prices blank.
    static ValoresRegistro procedimento(const QString &nome)
    {
        return {{QStringLiteral("pto_descricao"), nome}};
    }
};

}  // namespace velkor::teste
