// Consultation requisitions: issued for the holder or a dependant, refused
// when incomplete, with a bad time or with a clinic or speciality that is not
// the doctor's; listed by every filter; finished once.

#include "fixturerequisicao.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Issues, searches and finishes requisitions, checking both the returned Desfecho and the stored
// row. Tests usually start from dados(), a complete requisition for the holder with doctor ana,
// and change only what they examine. The refusal tests then count the table to see that nothing
// was written. Finishing takes two calls, one that returns the question and one that carries the
// confirmation, and the stored situation is checked again on the second. The session's user is
// shared state: it goes into the stamps, so some tests switch it to expose a stamp that was
// overwritten.
class Requisicoes : public FixtureRequisicao {
protected:
    // Counts the whole table whatever the situation, so a test can compare it directly with the
    // number of requisitions it issued.
    int requisicoes() { return conta(QStringLiteral("select count(*) from requisicaomedica")); }

    // Keeps only the patients' names, in the order the search returns them, so comparing the lists
    // checks the sorting as well as the matches.
    QStringList pacientes(const FiltroRequisicoes &f)
    {
        QStringList r;
        for (const LinhaRequisicao &l : PesquisaRequisicoes(dm(), f)) r << l.paciente;
        return r;
    }
};

// Both requisitions belong to the same holder: PES_CODIGO is his in each row, and DEP_CODIGO tells
// them apart, with 0 for the holder himself.
TEST_F(Requisicoes, EmitidaParaOTitularEParaUmDependente)
{
    const qint64 doTitular = requisicao(dados());
    DadosRequisicao d = dados(QDate(2026, 12, 21), QStringLiteral("14:05"));
    d.dependente = Filha;
    d.paciente = QStringLiteral("MARIA FILHA");
    // Doctor, clinic and speciality change together, because a clinic or speciality that is not
    // the doctor's is refused.
    d.medico = beto;
    d.clinica = ClinicaNorte;
    d.especialidade = Dermatologia;
    d.procedimento = 2;
    d.situacao = RequisicaoPendente;
    d.valor = Money{};
    const qint64 daFilha = requisicao(d);
    ASSERT_GT(doTitular, 0);
    ASSERT_GT(daFilha, doTitular);

    // The raw row is read instead of going through the search, so the checks cover the stored
    // columns themselves.
    const QVariantMap t = umaLinha(QStringLiteral("select * from requisicaomedica where rme_codigo = ?"), {doTitular});
    EXPECT_EQ(t.value(QStringLiteral("PES_CODIGO")).toLongLong(), Titular);
    EXPECT_EQ(t.value(QStringLiteral("DEP_CODIGO")).toInt(), 0);
    EXPECT_EQ(t.value(QStringLiteral("RME_PACIENTE")).toString(), QStringLiteral("JOAO TITULAR"));
    EXPECT_EQ(t.value(QStringLiteral("RME_DATA")).toDate(), QDate(2026, 12, 20));
    EXPECT_EQ(t.value(QStringLiteral("RME_HORA")).toString(), QStringLiteral("09:30"));
    EXPECT_EQ(t.value(QStringLiteral("MED_CODIGO")).toLongLong(), ana);
    EXPECT_EQ(t.value(QStringLiteral("CLI_CODIGO")).toLongLong(), ClinicaCentro);
    EXPECT_EQ(t.value(QStringLiteral("ESP_CODIGO")).toLongLong(), Cardiologia);
    EXPECT_EQ(t.value(QStringLiteral("RME_PROCEDIMENTO")).toInt(), 0);
    EXPECT_EQ(t.value(QStringLiteral("RME_SITUACAO")).toInt(), 1);
    EXPECT_EQ(Money::fromVariant(t.value(QStringLiteral("RME_VALOR"))).toBr(), QStringLiteral("80,00"));
    // The issuing stamp pads the user's code to three digits, while the finishing stamp tested
    // further down has plain "7 - MARTA".
    EXPECT_EQ(t.value(QStringLiteral("RME_MICROLOG")).toString(), QStringLiteral("007 - MARTA"));
    // A requisition issued with situation 1 has no finishing time; that column is filled by
    // FinalizaRequisicao.
    EXPECT_TRUE(t.value(QStringLiteral("RME_DTHRFINALIZACAO")).isNull());

    const QVariantMap f = umaLinha(QStringLiteral("select * from requisicaomedica where rme_codigo = ?"), {daFilha});
    EXPECT_EQ(f.value(QStringLiteral("PES_CODIGO")).toLongLong(), Titular);
    EXPECT_EQ(f.value(QStringLiteral("DEP_CODIGO")).toInt(), Filha);
    EXPECT_EQ(f.value(QStringLiteral("RME_PACIENTE")).toString(), QStringLiteral("MARIA FILHA"));
    EXPECT_EQ(f.value(QStringLiteral("RME_PROCEDIMENTO")).toInt(), 2);
    EXPECT_EQ(f.value(QStringLiteral("RME_SITUACAO")).toInt(), 0);
    EXPECT_TRUE(Money::fromVariant(f.value(QStringLiteral("RME_VALOR"))).isZero());
}

// All the faults come back in one refusal, not just the first. The list is compared in order, so
// the order in which the fields are checked matters too.
TEST_F(Requisicoes, IncompletaNaoGravaENomeiaOsCampos)
{
    DadosRequisicao vazia;
    // Procedure 3 and situation 2 are set on purpose: both are outside the accepted values, so
    // these fields are named although they are not empty.
    vazia.procedimento = 3;
    vazia.situacao = 2;
    const Desfecho d = GravaRequisicao(dm(), vazia);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.campos, (QStringList{QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Situação"),
                                     QStringLiteral("Associado"), QStringLiteral("Médico"),
                                     QStringLiteral("Especialidade"), QStringLiteral("Clínica"),
                                     QStringLiteral("Procedimento")}));
    // A contract without a member leaves no patient to issue for.
    DadosRequisicao semPaciente = dados();
    semPaciente.pesCodigo = 0;
    semPaciente.paciente.clear();
    // Everything else in dados() is complete, so "Associado" stands alone, and it appears once
    // although both the code and the name are missing.
    EXPECT_EQ(GravaRequisicao(dm(), semPaciente).campos, QStringList{QStringLiteral("Associado")});
    EXPECT_EQ(requisicoes(), 0);
}

// The accepted range runs from 00:00 to 23:59, both included; 24:00 and 12:60 are each one step
// past a limit. "9:30" is refused because the hour needs two digits.
TEST_F(Requisicoes, HoraForaDoRelogioRecusada)
{
    const struct {
        const char *hora;
        bool aceita;
    } casos[] = {{"25:70", false}, {"24:00", false}, {"12:60", false}, {"9:30", false},
                 {"ab:cd", false}, {"00:00", true},  {"23:59", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.hora);
        DadosRequisicao r = dados(QDate(2026, 12, 20), QString::fromLatin1(c.hora));
        const Desfecho d = GravaRequisicao(dm(), r);
        EXPECT_EQ(d.ok(), c.aceita) << d.texto.toStdString();
        if (!c.aceita) {
            // The whole message is compared, since it must repeat the time exactly as typed.
            EXPECT_EQ(d.texto, QStringLiteral("Hora inválida em \"Hora\": %1.").arg(QString::fromLatin1(c.hora)));
            EXPECT_EQ(d.campos, QStringList{QStringLiteral("Hora")});
        }
    }
    // Two of the seven times are valid, so two rows are expected. They share doctor and date,
    // which is no obstacle to issuing.
    EXPECT_EQ(requisicoes(), 2);
}

// Each of the first two attempts changes one field of a valid requisition, so the refusal can come
// only from that field.
TEST_F(Requisicoes, ClinicaOuEspecialidadeQueNaoSaoDoMedicoRecusadas)
{
    DadosRequisicao clinica = dados();
    clinica.clinica = ClinicaNorte;
    Desfecho d = GravaRequisicao(dm(), clinica);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, ClinicaNaoEDoMedico);
    EXPECT_EQ(d.campos, QStringList{QStringLiteral("Clínica")});

    DadosRequisicao especialidade = dados();
    especialidade.especialidade = Dermatologia;
    d = GravaRequisicao(dm(), especialidade);
    EXPECT_EQ(d.texto, EspecialidadeNaoEDoMedico);
    EXPECT_EQ(d.campos, QStringList{QStringLiteral("Especialidade")});

    // The screen filled its lists, then another workstation moved the doctor to the north clinic.
    auto outra = banco().outraConexao();
    DadosMedico m = *CarregaMedico(*outra, ana);
    // The list is replaced as a whole, so this takes the doctor out of the centre clinic besides
    // adding the north one.
    m.clinicas = {ClinicaNorte};
    ASSERT_TRUE(GravaMedico(*outra, ModoCadastro::Alteracao, m).ok());
    DadosRequisicao antes = dados();
    // These are the unchanged data of dados(), which name the centre clinic. The refusal shows
    // that the save checks the doctor's links as stored now, not as they were when the screen
    // loaded them.
    EXPECT_EQ(GravaRequisicao(dm(), antes).texto, ClinicaNaoEDoMedico);
    EXPECT_EQ(requisicoes(), 0);
}

TEST_F(Requisicoes, CadaFiltroSozinhoEJuntos)
{
    // Sets the fields the filters look at; the time and the value stay as dados() gives them.
    const auto emite = [this](const char *paciente, qint64 med, qint64 cli, qint64 esp, const QDate &data,
                              int situacao) {
        DadosRequisicao r = dados(data);
        r.paciente = QString::fromUtf8(paciente);
        r.medico = med;
        r.clinica = cli;
        r.especialidade = esp;
        r.situacao = situacao;
        requisicao(r);
    };
    // The rows are not issued in date order: the last one, SEM SITUACAO, is dated the 2nd and must
    // be listed second. The expected order can thus come only from the query's own sorting.
    emite("JOAO TITULAR", ana, ClinicaCentro, Cardiologia, QDate(2026, 12, 1), 1);
    emite("MARIA FILHA", beto, ClinicaNorte, Dermatologia, QDate(2026, 12, 10), 1);
    emite("MARIA 100% FILHA", ana, ClinicaCentro, Pediatria, QDate(2026, 12, 20), 1);
    emite("MARIA_FILHA", ana, ClinicaCentro, Pediatria, QDate(2026, 12, 21), 1);
    emite("JOAO\\PAI", beto, ClinicaNorte, Dermatologia, QDate(2026, 12, 22), 1);
    emite("JOSE PENDENTE", ana, ClinicaCentro, Cardiologia, QDate(2026, 12, 5), 0);
    // Stored without a situation: listed among the finished.
    emite("SEM SITUACAO", beto, ClinicaNorte, Dermatologia, QDate(2026, 12, 2), 1);
    executa("update requisicaomedica set rme_situacao = null where rme_paciente = 'SEM SITUACAO'");

    // Empty text, code 0 and a null date each leave their criterion out. The situation has no such
    // neutral value here, because 0 already means pending.
    const auto filtro = [](const char *paciente, qint64 med, qint64 cli, const QDate &de, const QDate &ate,
                           int situacao) {
        FiltroRequisicoes f;
        f.paciente = QString::fromUtf8(paciente);
        f.medico = med;
        f.clinica = cli;
        f.de = de;
        f.ate = ate;
        f.situacao = situacao;
        return f;
    };
    const QDate nenhuma;
    // Typed wildcards count as plain characters: "%" finds only "MARIA 100% FILHA", where a
    // wildcard would find all six finished rows. Both dates are inclusive: from the 20th keeps the
    // row of the 20th, and up to the 2nd keeps the row of the 2nd.
    const struct {
        const char *nome;
        FiltroRequisicoes filtro;
        QStringList esperados;  // by date
    } casos[] = {
        {"sem filtro", filtro("", 0, 0, nenhuma, nenhuma, 1),
         {"JOAO TITULAR", "SEM SITUACAO", "MARIA FILHA", "MARIA 100% FILHA", "MARIA_FILHA", "JOAO\\PAI"}},
        {"paciente, sem caixa", filtro("maria", 0, 0, nenhuma, nenhuma, 1),
         {"MARIA FILHA", "MARIA 100% FILHA", "MARIA_FILHA"}},
        {"%", filtro("%", 0, 0, nenhuma, nenhuma, 1), {"MARIA 100% FILHA"}},
        {"_", filtro("_", 0, 0, nenhuma, nenhuma, 1), {"MARIA_FILHA"}},
        {"barra", filtro("\\", 0, 0, nenhuma, nenhuma, 1), {"JOAO\\PAI"}},
        {"injeção", filtro("' or 1=1 --", 0, 0, nenhuma, nenhuma, 1), {}},
        {"médico", filtro("", ana, 0, nenhuma, nenhuma, 1), {"JOAO TITULAR", "MARIA 100% FILHA", "MARIA_FILHA"}},
        {"clínica", filtro("", 0, ClinicaNorte, nenhuma, nenhuma, 1), {"SEM SITUACAO", "MARIA FILHA", "JOAO\\PAI"}},
        {"data", filtro("", 0, 0, QDate(2026, 12, 20), nenhuma, 1), {"MARIA 100% FILHA", "MARIA_FILHA", "JOAO\\PAI"}},
        {"até", filtro("", 0, 0, nenhuma, QDate(2026, 12, 2), 1), {"JOAO TITULAR", "SEM SITUACAO"}},
        {"pendentes", filtro("", 0, 0, nenhuma, nenhuma, 0), {"JOSE PENDENTE"}},
        {"juntos", filtro("filha", ana, ClinicaCentro, QDate(2026, 12, 11), QDate(2026, 12, 20), 1),
         {"MARIA 100% FILHA"}},
    };
    // In the combined case "filha" with ana and the centre clinic leaves the rows of the 20th and
    // the 21st, and the end date of the 20th removes the second.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(pacientes(c.filtro), c.esperados);
    }
    // Every typed value is bound: the statement's text never holds it.
    const FiltroSql c = CondicaoRequisicoes(filtro("' or 1=1 --", ana, ClinicaCentro, QDate(2026, 12, 1),
                                                   QDate(2026, 12, 31), 0));
    EXPECT_FALSE(c.condicao.contains(QStringLiteral("1=1")));
    EXPECT_EQ(c.condicao.count(u'?'), 8);  // the patient's name, with both apostrophes it is compared by
    // The six rows listed as finished plus the pending one: the searches changed nothing.
    EXPECT_EQ(requisicoes(), 7);
}

// An empty filter is enough to find this requisition, which dados() issues as finished, so the
// default situation of FiltroRequisicoes must let finished ones through.
TEST_F(Requisicoes, ALinhaTrazOQueAGradeMostra)
{
    const qint64 codigo = requisicao(dados());
    const QList<LinhaRequisicao> l = PesquisaRequisicoes(dm(), {});
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].codigo, codigo);
    EXPECT_EQ(l[0].pesCodigo, Titular);
    EXPECT_EQ(l[0].data, QDate(2026, 12, 20));
    EXPECT_EQ(l[0].hora, QStringLiteral("09:30"));
    // The search delivers names where the requisition stores codes, so the grid needs no further
    // lookup for doctor, speciality and clinic.
    EXPECT_EQ(l[0].medico, QStringLiteral("ANA"));
    EXPECT_EQ(l[0].especialidade, QStringLiteral("CARDIOLOGIA"));
    EXPECT_EQ(l[0].clinica, QStringLiteral("CLINICA CENTRO"));
    EXPECT_EQ(l[0].colaborador, QStringLiteral("007 - MARTA"));
    EXPECT_EQ(l[0].valor.toBr(), QStringLiteral("80,00"));
}

TEST_F(Requisicoes, FinalizadaUmaVezSo)
{
    DadosRequisicao r = dados();
    // dados() comes with situation 1, which would be refused as already finished.
    r.situacao = RequisicaoPendente;
    const qint64 codigo = requisicao(r);

    // Without confirmation the call returns only the question. The confirmed call below succeeds,
    // so the question itself has not finished anything.
    Desfecho d = FinalizaRequisicao(dm(), codigo, false);
    ASSERT_TRUE(d.pedeConfirmacao());
    EXPECT_EQ(d.texto, QStringLiteral("Deseja finalizar essa requisição ?"));
    d = FinalizaRequisicao(dm(), codigo, true);
    EXPECT_TRUE(d.ok());
    EXPECT_EQ(d.texto, RequisicaoFinalizadaComSucesso);
    // Kept until the end of the test as the reference for the finishing time.
    const QVariantMap f = umaLinha(QStringLiteral("select * from requisicaomedica where rme_codigo = ?"), {codigo});
    EXPECT_EQ(f.value(QStringLiteral("RME_SITUACAO")).toInt(), 1);
    EXPECT_FALSE(f.value(QStringLiteral("RME_DTHRFINALIZACAO")).isNull());
    EXPECT_EQ(f.value(QStringLiteral("RME_MICROLOGFINALIZACAO")).toString(), QStringLiteral("7 - MARTA"));

    // Asked again, and confirmed as if the question had been on screen meanwhile.
    sessao().InfoUsuario.Usr_Codigo = 8;
    // The session now belongs to user 8, so a second finish that went through would replace "7 -
    // MARTA" in the stamp.
    d = FinalizaRequisicao(dm(), codigo, false);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, RequisicaoJaFinalizada);
    // A confirmation does not skip the check: the stored situation decides in both calls, so a
    // late yes is refused too.
    d = FinalizaRequisicao(dm(), codigo, true);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, RequisicaoJaFinalizada);
    const QVariantMap depois = umaLinha(QStringLiteral("select * from requisicaomedica where rme_codigo = ?"), {codigo});
    EXPECT_EQ(depois.value(QStringLiteral("RME_MICROLOGFINALIZACAO")).toString(), QStringLiteral("7 - MARTA"));
    EXPECT_EQ(depois.value(QStringLiteral("RME_DTHRFINALIZACAO")), f.value(QStringLiteral("RME_DTHRFINALIZACAO")));
}

// The question is answered on one desk after the other desk has already finished the requisition.
// The late confirmation must be refused and the first stamp kept.
TEST_F(Requisicoes, OutraEstacaoFinalizouEntreAPerguntaEASim)
{
    DadosRequisicao r = dados();
    r.situacao = RequisicaoPendente;
    const qint64 codigo = requisicao(r);
    ASSERT_TRUE(FinalizaRequisicao(dm(), codigo, false).pedeConfirmacao());

    auto outra = banco().outraConexao();
    // Confirmed straight away, with no question asked on this connection: the confirmation is just
    // an argument, and the call does not depend on an earlier one.
    ASSERT_TRUE(FinalizaRequisicao(*outra, codigo, true).ok());
    const QVariant carimbo =
        umValor(QStringLiteral("select rme_dthrfinalizacao from requisicaomedica where rme_codigo = ?"), {codigo});

    sessao().InfoUsuario.Usr_Codigo = 8;
    // Compared with the values read before, both the user and the time must be untouched; the
    // switch to user 8 makes an overwritten stamp visible.
    const Desfecho d = FinalizaRequisicao(dm(), codigo, true);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, RequisicaoJaFinalizada);
    EXPECT_EQ(umValor(QStringLiteral("select rme_micrologfinalizacao from requisicaomedica where rme_codigo = ?"),
                      {codigo})
                  .toString(),
              QStringLiteral("7 - MARTA"));
    EXPECT_EQ(umValor(QStringLiteral("select rme_dthrfinalizacao from requisicaomedica where rme_codigo = ?"),
                      {codigo}),
              carimbo);
}

// A missing situation is read in two ways: the search lists it among the finished, yet finishing
// treats it as pending and sets it to 1. A change to one reading must not carry over to the other.
TEST_F(Requisicoes, SemSituacaoContaComoPendenteAoFinalizar)
{
    const qint64 codigo = requisicao(dados());
    // No where clause is needed, as the table holds just the requisition issued above.
    executa("update requisicaomedica set rme_situacao = null");
    ASSERT_TRUE(FinalizaRequisicao(dm(), codigo, false).pedeConfirmacao());
    EXPECT_TRUE(FinalizaRequisicao(dm(), codigo, true).ok());
    EXPECT_EQ(umValor(QStringLiteral("select rme_situacao from requisicaomedica where rme_codigo = ?"), {codigo}).toInt(),
              1);
}

}  // namespace
}  // namespace velkor::teste
