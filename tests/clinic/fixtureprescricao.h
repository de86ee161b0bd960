/*
 * Fills the agenda fixture's database with what a prescription needs, then lets a test build lines
 * and save them in one call. SetUp runs the base set-up, inserts the rows and keeps the codes of
 * one booking and one medical record in members. prescricao() reads that booking code, so a
 * derived class that overrides SetUp has to call this one first; linha() touches no database.
 */
#pragma once
// Medicines with two dosage forms, both doctors' preset columns, and a
// booking of Dra. Helena for the holder: the ground of the prescription's tests.

#include "fixtureagendamento.h"

#include "clinic/colunasmedico.h"
#include "clinic/medicamentos.h"
#include "clinic/prescricoes.h"
#include "clinic/prontuario.h"

namespace velkor::teste {

class FixturePrescricao : public FixtureAgendamento {
protected:
    static constexpr qint64 Dipirona = 901, Amoxicilina = 902, Omeprazol = 903;
    static constexpr int FormaXarope = 2, FormaComprimido = 3;  // "XAROPE" sorts after "COMPRIMIDO"

    void SetUp() override
    {
        FixtureAgendamento::SetUp();
        dm().executa(QStringLiteral("insert into medicamentoforma (mfo_codigo, mfo_descricao, mfo_jeito) "
                                    "values (?, 'XAROPE', 'TOMAR')"),
                     {FormaXarope});
        dm().executa(QStringLiteral("insert into medicamentoforma (mfo_codigo, mfo_descricao, mfo_jeito) "
                                    "values (?, 'COMPRIMIDO', 'INGERIR')"),
                     {FormaComprimido});
        const struct {
            qint64 codigo;
            const char *nome;
            int uso;
        } medicamentos[] = {{Dipirona, "DIPIRONA 500MG", 12}, {Amoxicilina, "AMOXICILINA 500MG", 12},
                            {Omeprazol, "OMEPRAZOL 20MG", 0}};
        // The three medicines share FormaXarope, so FormaComprimido has no medicine until a test
        // assigns one.
        for (const auto &m : medicamentos)
            dm().executa(QStringLiteral("insert into medicamento (mto_codigo, mto_nome, mto_uso, mfo_codigo) "
                                        "values (?, ?, ?, ?)"),
                         {m.codigo, QString::fromUtf8(m.nome), m.uso, FormaXarope});
        // An expectation, not an assertion: a failure is reported and the set-up goes on.
        for (int medico : {int(DraHelena), int(DrPaulo)})
            EXPECT_TRUE(CriaColunasMedico(dm(), ColunasPosologia(), medico).ok());
        agendamento = agenda();
        prontuario = clinica::BuscaProntuario(dm(), Associado, 0, QStringLiteral("MARIA DAS DORES"));
    }

    static LinhaPrescricao linha(qint64 medicamento, const QString &nome, const QString &apresentacao = {},
                                 bool separada = false)
    {
        LinhaPrescricao l;
        l.medicamento = medicamento;
        l.nome = nome;
        l.apresentacao = apresentacao;
        l.separada = separada;
        return l;
    }

    // A saved prescription of the booking with those lines; its code.
    qint64 prescricao(const QList<LinhaPrescricao> &linhas)
    {
        // Stays 0 unless GravaPrescricao changes it. A refused save fails the test with its text,
        // yet the code is still returned.
        qint64 codigo = 0;
        const Desfecho d = GravaPrescricao(dm(), agendamento, linhas, codigo, QDateTime(Dia, QTime(9, 40)));
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        return codigo;
    }

    // Both are 0 until SetUp has filled them.
    qint64 agendamento = 0;
    qint64 prontuario = 0;
};

}  // namespace velkor::teste
