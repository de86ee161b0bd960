// The search of bookings by patient: the name taken literally and in any
// case, the status filter; and its cancel, which follows the agenda's rule.

#include "fixturemarcacao.h"

#include "clinic/pesquisapaciente.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

using PesquisaPaciente = FixtureMarcacao;

// Bookings are saved through the normal path and then forced into the wanted status by SQL, so the
// search meets rows as the program stores them. The name lists are compared as ordered lists, so
// the order of the result counts too.
TEST_F(PesquisaPaciente, NomeLiteralEFiltroDeStatus)
{
    const struct {
        const char *nome, *hora;
        int status;
        bool encaixe;
    } marcacoes[] = {{"ANA 50% OFF", "08:00", 0, false}, {"ANA_B", "08:30", 0, false},
                     {"ANAB SILVA", "09:00", 4, false},  {"MARIANA", "09:00", 0, true},
                     {"ANA DESMARCADA", "10:00", -1, false}, {"joa\u0303o d'a\u0301vila", "11:00", 0, false}};
    for (const auto &m : marcacoes) {
        Agendamento a = marcacao(QString::fromLatin1(m.hora));
        a.paciente = QString::fromUtf8(m.nome);
        a.encaixe = m.encaixe;
        ASSERT_TRUE(grava(PrecoAgendamento::Matriz, a).ok());
        // A negative status also sets agm_desmarcado to 1, so the cancelled row is consistent in
        // both columns, as the cancel tested below leaves it.
        dm().executa(QStringLiteral("update agmedica set agm_status = ?, agm_desmarcado = ? where agm_codigo = ?"),
                     {m.status, m.status < 0 ? 1 : 0, a.codigo});
    }
    struct Caso {
        const char *texto;
        FiltroStatusPaciente filtro;
        QStringList achados;
    };
    // As wildcards, "%" and "_" would bring back all the bookings that are not cancelled; taken
    // literally, each finds the one name that contains it. "ana" also finds MARIANA, so the text
    // may sit anywhere in the name. The quote in "' or 1=1 --" is plain text and matches nothing.
    const Caso casos[] = {
        {"%", FiltroStatusPaciente::Todos, {QStringLiteral("ANA 50% OFF")}},
        {"_", FiltroStatusPaciente::Todos, {QStringLiteral("ANA_B")}},
        {"a_b", FiltroStatusPaciente::Todos, {QStringLiteral("ANA_B")}},
        {"ana", FiltroStatusPaciente::Todos,
         {QStringLiteral("ANA 50% OFF"), QStringLiteral("ANA_B"), QStringLiteral("ANAB SILVA"), QStringLiteral("MARIANA")}},
        {"ana", FiltroStatusPaciente::Pendente,
         {QStringLiteral("ANA 50% OFF"), QStringLiteral("ANA_B"), QStringLiteral("MARIANA")}},
        {"ana", FiltroStatusPaciente::Finalizado, {QStringLiteral("ANAB SILVA")}},
        {"' or 1=1 --", FiltroStatusPaciente::Todos, {}},
        // Stored composed, in capitals, with "´": found as typed, accents and all.
        {"D'ÁVILA", FiltroStatusPaciente::Todos, {QStringLiteral("JOÃO D´ÁVILA")}},
        {"joão d’avila", FiltroStatusPaciente::Todos, {QStringLiteral("JOÃO D´ÁVILA")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        // The text must be decoded as UTF-8, or the accented cases would reach the search garbled.
        const Linhas l = BuscaAgendamentosPaciente(dm(), QString::fromUtf8(c.texto), c.filtro);
        QStringList nomes;
        for (int i = 0; i < l.tamanho(); ++i) nomes << l.valor(i, QStringLiteral("AGM_PESSOA")).toString();
        EXPECT_EQ(nomes, c.achados);
    }
    // The same search also returns the kind of booking and the names of doctor and procedure;
    // MARIANA is the one fit-in, hence ENCAIXE.
    const Linhas todos = BuscaAgendamentosPaciente(dm(), QStringLiteral("mariana"), FiltroStatusPaciente::Todos);
    ASSERT_EQ(todos.tamanho(), 1);
    EXPECT_EQ(todos.valor(0, QStringLiteral("TIPO")).toString(), QStringLiteral("ENCAIXE"));
    EXPECT_EQ(todos.valor(0, QStringLiteral("COL_NOME")).toString(), QStringLiteral("DR. MARCOS"));
    EXPECT_EQ(todos.valor(0, QStringLiteral("PTO_DESCRICAO")).toString(), QStringLiteral("CONSULTA"));
}

TEST_F(PesquisaPaciente, DesmarcaSoPendenteNaoRecebida)
{
    struct Caso {
        const char *nome;
        int status, recebido, desmarcado;
        const char *recusa;  // empty: cancelled
    };
    // The paid and finished case expects the status message, not the one about payment: the status
    // is judged before agm_recebido.
    const Caso casos[] = {
        {"pendente", 0, 0, 0, ""},
        {"pendente recebida", 0, 1, 0, "A consulta já foi recebida, por isso não é permitido desmarcar."},
        {"aguardando", 1, 0, 0, "Só é possível desmarcar uma consulta pendente."},
        {"finalizada e paga", 4, 1, 0, "Só é possível desmarcar uma consulta pendente."},
        {"já desmarcada", -1, 0, 1, "Só é possível desmarcar uma consulta pendente."},
    };
    int minuto = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case takes its own minute, 16:00 to 16:04, so no save is refused because an earlier
        // case holds the slot.
        Agendamento a = marcacao(QStringLiteral("16:%1").arg(minuto++, 2, 10, QChar(u'0')));
        ASSERT_TRUE(grava(PrecoAgendamento::Matriz, a).ok());
        dm().executa(QStringLiteral("update agmedica set agm_status = ?, agm_recebido = ?, agm_desmarcado = ? "
                                    "where agm_codigo = ?"),
                     {c.status, c.recebido, c.desmarcado, a.codigo});
        const Desfecho d = DesmarcaAgendamentoPaciente(dm(), a.codigo);
        const QVariantMap l = umaLinha(QStringLiteral("select agm_status, agm_desmarcado from agmedica where agm_codigo = ?"),
                                       {a.codigo});
        // The event count matters most for the case already cancelled: its status is -1 before and
        // after, so only the absence of a new event shows that the refusal wrote nothing.
        const int eventos = umValor(QStringLiteral("select count(*) from agmedicaevento where agm_codigo = ? and "
                                                   "age_evento = 'AGENDAMENTO DESMARCADO'"),
                                    {a.codigo})
                                .toInt();
        // An empty refusal text starts with the terminating zero, which marks the case that must
        // succeed.
        if (*c.recusa == 0) {
            EXPECT_TRUE(d.ok()) << d.texto.toStdString();
            EXPECT_EQ(l.value(QStringLiteral("AGM_STATUS")).toInt(), -1);
            EXPECT_EQ(l.value(QStringLiteral("AGM_DESMARCADO")).toInt(), 1);
            EXPECT_EQ(eventos, 1);
        } else {
            EXPECT_TRUE(d.recusou());
            EXPECT_EQ(d.texto, QString::fromUtf8(c.recusa));
            EXPECT_EQ(l.value(QStringLiteral("AGM_STATUS")).toInt(), c.status);
            EXPECT_EQ(eventos, 0);
        }
    }
}

}  // namespace
}  // namespace velkor::teste
