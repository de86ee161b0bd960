#pragma once
// Two revenue accounts and the clinic's registries: the ground of the clinic's tests.

#include "bancoteste.h"

#include "admin/colaborador.h"
#include "clinic/procedimentos.h"
#include "core/database/dm.h"

#include <initializer_list>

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

    // A doctor saved through the staff record's rule with his specialities
    // (registered here under the name "ESP" and the code); his code.
    int medico(const QString &nome, std::initializer_list<int> especialidades)
    {
        dm().executa(QStringLiteral("update or insert into cidade (cid_codigo, cid_descricao, cid_uf) "
                                    "values (1, 'ASSIS', 'SP') matching (cid_codigo)"));
        dm().executa(QStringLiteral("update or insert into nivelpermissao (nvp_codigo, nvp_descricao, nvp_acesso) "
                                    "values (1, 'CLINICA', '') matching (nvp_codigo)"));
        ListasColaborador listas;
        listas.gravaEspecialidades = true;
        for (int esp : especialidades) {
            dm().executa(QStringLiteral("update or insert into especialidade (esp_codigo, esp_descricao) "
                                        "values (?, ?) matching (esp_codigo)"),
                         {esp, QStringLiteral("ESP %1").arg(esp)});
            listas.especialidades.inclui(esp, QStringLiteral("ESP %1").arg(esp));
        }
        DadosColaborador d = NovoColaborador(QDate(2026, 12, 14));
        d.nome = nome;
        d.cidade = 1;
        d.nivel = 1;
        d.empVisualiza = {1};
        d.parametro.agenda = true;
        d.hrInicial = d.hrSabInicial = QStringLiteral("07:00");
        d.hrFinal = d.hrSabFinal = QStringLiteral("19:00");
        const Desfecho r = GravaColaborador(dm(), ModoCadastro::Inclusao, d, listas, QStringLiteral("Cadastro de colaborador"));
        EXPECT_TRUE(r.ok()) << r.texto.toStdString();
        return d.codigo;
    }

    // The editor's texts of a procedure named `nome`, prices blank.
    static ValoresRegistro procedimento(const QString &nome)
    {
        return {{QStringLiteral("pto_descricao"), nome}};
    }
};

}  // namespace velkor::teste
