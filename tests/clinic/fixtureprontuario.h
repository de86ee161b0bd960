#pragma once
// Maria das Dores (born 12/05/1984, with address, district, city and
// profession) and her son Pedro (no birth date), with attendances of both:
// the ground of the medical record's header and attendance list.

#include "fixtureagendamento.h"

#include "clinic/agendamento.h"

namespace velkor::teste {

class FixtureProntuario : public FixtureAgendamento {
protected:
    static constexpr int Filho = 1;

    void SetUp() override
    {
        FixtureAgendamento::SetUp();
        dm().executa(QStringLiteral("update or insert into cidade (cid_codigo, cid_descricao, cid_uf) "
                                    "values (1, 'ASSIS', 'SP') matching (cid_codigo)"));
        dm().executa(QStringLiteral("update or insert into bairro (bai_codigo, bai_descricao) values (3, 'CENTRO') "
                                    "matching (bai_codigo)"));
        dm().executa(QStringLiteral("update pessoa set pes_endereco = 'RUA DAS FLORES', pes_numero = '120', "
                                    "bai_codigo = 3, cid_codigo = 1, pes_profissao = 'PROFESSORA', "
                                    "pes_dtnascimento = ? where pes_codigo = ?"),
                     {QDate(1984, 5, 12), Associado});
        dm().executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_endereco, dep_numero, "
                                    "bai_codigo, cid_codigo, dep_profissao, dep_excluido) "
                                    "values (?, ?, 'PEDRO DAS DORES', 'RUA DAS FLORES', '120', 3, 1, 'ESTUDANTE', 0)"),
                     {Associado, Filho});
    }

    // A booking of `medico` on `dia` at `hora` for the patient, in `status`.
    qint64 atendimento(const QDate &dia, const QString &hora, int dependente, int medico,
                       int status = situacaoagenda::Finalizado)
    {
        Reserva r;
        r.status = status;
        r.hora = hora;
        const qint64 codigo = agenda(r);
        dm().executa(QStringLiteral("update agmedica set agm_data = ?, agm_hora = ?, dep_codigo = ?, col_medico = ? "
                                    "where agm_codigo = ?"),
                     {dia, hora, dependente, medico, codigo});
        return codigo;
    }
};

}  // namespace velkor::teste
