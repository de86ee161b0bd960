#pragma once
// A doctor with two specialities, a procedure priced in every cell of its
// matrix with a revenue account for each, and two agreements, one of which
// prices it: the ground of the booking tests.

#include "fixtureclinica.h"

#include "clinic/agendamento.h"
#include "clinic/marcacao.h"

namespace velkor::teste {

class FixtureMarcacao : public FixtureClinica {
protected:
    static constexpr int Clinica = 5, Pediatria = 6;
    static constexpr int ConvenioMetalurgica = 1, ConvenioSemPreco = 2, ConvenioGratis = 3;
    static constexpr qint64 ContaPlanoCli = 70, ContaPlanoEsp = 71, ContaPartCli = 72, ContaPartEsp = 73;
    // The day every booking of these tests is for.
    static QDate diaConsulta() { return QDate(2026, 12, 21); }

    void SetUp() override
    {
        FixtureClinica::SetUp();
        doutor = medico(QStringLiteral("DR. MARCOS"), {Clinica, Pediatria});
        for (qint64 conta : {ContaPartCli, ContaPartEsp})
            dm().executa(QStringLiteral("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
                                        "values (?, ?, 'CONSULTA', 'C')"),
                         {conta, QStringLiteral("3.01.01.00%1").arg(conta)});
        procedimento = static_cast<int>(dm().GeraCodigo(QStringLiteral("gen_procedimento")));
        dm().executa(QStringLiteral(
                         "insert into procedimento (pto_codigo, pto_descricao, pto_vlrplanocli, pto_vlrrepplacli, "
                         "pto_vlrplanoesp, pto_vlrrepplaesp, pto_vlrpartcli, pto_vlrrepparcli, pto_vlrpartesp, "
                         "pto_vlrrepparesp, plc_planocli, plc_planoesp, plc_partcli, plc_partesp) values "
                         "(?, 'CONSULTA', 1234.56, 100, 200, 80, 150, null, 300, 30, ?, ?, ?, ?)"),
                     {procedimento, ContaPlanoCli, ContaPlanoEsp, ContaPartCli, ContaPartEsp});
        for (int c : {ConvenioMetalurgica, ConvenioSemPreco, ConvenioGratis})
            dm().executa(QStringLiteral("insert into convenio (cvo_codigo, cvo_nome) values (?, ?)"),
                         {c, QStringLiteral("CONVENIO %1").arg(c)});
        dm().executa(QStringLiteral("insert into convenioprocedimento (cvo_codigo, ctp_codigo, pto_codigo, ctp_valor) "
                                    "values (?, 1, ?, 80)"),
                     {ConvenioMetalurgica, procedimento});
        dm().executa(QStringLiteral("insert into convenioprocedimento (cvo_codigo, ctp_codigo, pto_codigo, ctp_valor) "
                                    "values (?, 1, ?, 0)"),
                     {ConvenioGratis, procedimento});
    }

    // A member's booking at `hora` in the clinic, as the desk fills it in.
    Agendamento marcacao(const QString &hora, int especialidade = Clinica) const
    {
        Agendamento a;
        a.data = diaConsulta();
        a.hora = hora;
        a.medico = doutor;
        a.especialidade = especialidade;
        a.associado = 500;
        a.dependente = 0;
        a.paciente = QStringLiteral("Maria da Silva");
        a.fone = QStringLiteral("(18) 99999-0000");
        a.procedimento = procedimento;
        a.convenio = ConvenioMetalurgica;
        return a;
    }

    // The doctor's set-up in the clinic, with his specialist flag.
    void especialista(int flag)
    {
        dm().executa(QStringLiteral("insert into colaboradoragenda (col_codigo, esp_codigo, cag_intervalo, "
                                    "cag_especialista) values (?, ?, 30, ?)"),
                     {doutor, Clinica, flag});
    }

    Desfecho grava(PrecoAgendamento forma, Agendamento &a, ModoCadastro modo = ModoCadastro::Inclusao)
    {
        return GravaAgendamento(dm(), forma, modo, a, QStringLiteral("Inclusão de horário"));
    }

    int doutor = 0;
    int procedimento = 0;
};

}  // namespace velkor::teste
