#pragma once
// Two revenue accounts, two doctors and staff who are no doctors, and the
// clinic's registries: the ground of the clinic's tests.

#include "bancoteste.h"

#include "admin/colaborador.h"
#include "clinic/compromissos.h"
#include "clinic/procedimentos.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"

#include <initializer_list>

namespace velkor::teste {

class FixtureClinica : public ComBanco {
protected:
    static constexpr qint64 ContaConsultas = 70, ContaExames = 71;
    // Staff: two doctors, a collector, and a doctor whose row was deleted.
    static constexpr qint64 DraHelena = 21, DrPaulo = 22, Cobrador = 23, MedicoExcluido = 24;

    void SetUp() override
    {
        ComBanco::SetUp();
        RegistraRegistro(DescricaoProcedimento());
        RegistraRegistro(DescricaoCompromisso());
        const struct {
            qint64 codigo;
            const char *nome, *parametros;
            int excluido;
        } equipe[] = {{DraHelena, "DRA. HELENA", "00000100", 0},
                      {DrPaulo, "DR. PAULO", "00000111", 0},
                      {Cobrador, "JOSE COBRADOR", "00100000", 0},
                      {MedicoExcluido, "DR. ANTIGO", "00000100", 1}};
        for (const auto &c : equipe)
            dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_paramentro, col_excluido) "
                                        "values (?, ?, ?, ?)"),
                         {c.codigo, QString::fromLatin1(c.nome), QString::fromLatin1(c.parametros), c.excluido});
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

    // A desk clerk with no agenda of her own and the flag string given
    // ("00000000" keeps her to her own agenda), logged in.
    void entraRecepcionista(const QString &parametro)
    {
        dm().executa(QStringLiteral("update or insert into colaborador (col_codigo, col_nome, col_paramentro, col_situacao) "
                                    "values (?, 'CARLA RECEPCAO', ?, 1) matching (col_codigo)"),
                     {Recepcionista, parametro});
        sessao().InfoUsuario.Usr_Codigo = Recepcionista;
    }
    static constexpr int Recepcionista = 40;

    // A period of Dra. Helena from 10/03 to 12/03/2026, 08:00 to 12:00.
    static Compromisso compromisso(const QString &descricao = QStringLiteral("congresso"))
    {
        return {QString::number(DraHelena), QStringLiteral("10/03/2026"), QStringLiteral("12/03/2026"),
                QStringLiteral("08:00"),    QStringLiteral("12:00"),      descricao};
    }

    // The editor's texts of a procedure named `nome`, prices blank.
    static ValoresRegistro procedimento(const QString &nome)
    {
        return {{QStringLiteral("pto_descricao"), nome}};
    }
};

}  // namespace velkor::teste
