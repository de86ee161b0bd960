#pragma once
// The medical guide's ground with two doctors (ANA: cardiology and paediatrics
// in the centre clinic; BETO: dermatology in the north clinic), a holder
// (contract 700) with two dependants (one of them excluded) and the logged
// user 7 "MARTA". `requisicao` issues one through the rule.

#include "fixtureguia.h"

#include "core/base/sessao.h"
#include "partners/requisicoes.h"

namespace velkor::teste {

class FixtureRequisicao : public FixtureGuia {
protected:
    static constexpr qint64 Titular = 500, Contrato = 700;
    static constexpr int Filha = 1, Excluido = 2;
    qint64 ana = 0, beto = 0;

    void SetUp() override
    {
        FixtureGuia::SetUp();
        ana = medico(QStringLiteral("ANA"), {Cardiologia, Pediatria}, {ClinicaCentro});
        beto = medico(QStringLiteral("BETO"), {Dermatologia}, {ClinicaNorte});
        executa("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome) "
                "values (500, 1, 700, 'JOAO TITULAR')");
        executa("insert into dependente (pes_codigo, dep_codigo, dep_nome) values (500, 1, 'MARIA FILHA')");
        executa("insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_excluido) "
                "values (500, 2, 'PEDRO SAIU', 1)");
        sessao().InfoUsuario.Usr_Codigo = 7;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("MARTA");
    }

    // A requisition for the holder with ANA in cardiology at the centre clinic.
    DadosRequisicao dados(const QDate &data = QDate(2026, 12, 20), const QString &hora = QStringLiteral("09:30"))
    {
        DadosRequisicao r;
        r.data = data;
        r.hora = hora;
        r.pesCodigo = Titular;
        r.paciente = QStringLiteral("JOAO TITULAR");
        r.medico = ana;
        r.clinica = ClinicaCentro;
        r.especialidade = Cardiologia;
        r.valor = Money::fromBr(QStringLiteral("80,00")).value_or(Money{});
        return r;
    }

    qint64 requisicao(DadosRequisicao r)
    {
        const Desfecho d = GravaRequisicao(dm(), r);
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        return r.codigo;
    }
};

}  // namespace velkor::teste
