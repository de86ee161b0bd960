// The double-click on the agenda's grids: which rows open the booking form in
// which mode, and the message of each row that does not.

#include "clinic/aberturaagendamento.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

// Decides nothing itself but feeds hand-made agenda rows to the two functions that say what a
// double-click opens, one per grid. The helper fills a row from literals, leaving code empty and
// received at "0" unless a case says otherwise. Each test walks its table, compares mode and
// message first, and goes on to the time and booking code when a form is to open. Today's date and
// the permission are plain arguments for the timetable grid; the fit-in grid takes the row alone.
LinhaAgenda linha(const char *hora, const char *paciente, const char *situacao, const char *codigo = "",
                  const char *recebido = "0")
{
    LinhaAgenda l;
    l[CaRecebido] = QString::fromLatin1(recebido);
    l[CaHora] = QString::fromLatin1(hora);
    l[CaPaciente] = QString::fromUtf8(paciente);
    l[CaSituacao] = QString::fromLatin1(situacao);
    l[CaCodigo] = QString::fromLatin1(codigo);
    return l;
}

TEST(AberturaAgendamento, GradeDosHorarios)
{
    // Today is a fixed date handed to the function, so the cases give the same answer whatever day
    // the tests run.
    const QDate hoje(2026, 12, 15), ontem = hoje.addDays(-1), amanha = hoje.addDays(1);
    struct Caso {
        const char *nome;
        LinhaAgenda linha;
        QDate dia;
        bool permitido;
        ModoCadastro modo;
        const char *mensagem;
    };
    // The refusals come first, each with its own text. A pending booking with code 7 opens for
    // change today, yet the same row shown for yesterday is refused, so the date outranks the
    // status there.
    const Caso casos[] = {
        {"sem permissão", linha("08:00", "", ""), hoje, false, ModoCadastro::Nenhum,
         "Usuário não autorizado a incluir agendamento"},
        {"linha sem hora", linha("", "", ""), hoje, true, ModoCadastro::Nenhum,
         "Selecione a agenda antes de incluir um horário."},
        {"hora 00:00", linha("00:00", "", ""), hoje, true, ModoCadastro::Nenhum,
         "Selecione a agenda antes de incluir um horário."},
        {"vazio de ontem", linha("08:00", "", ""), ontem, true, ModoCadastro::Nenhum,
         "Não é permitido marcar agendamentos retroativos."},
        {"marcado de ontem", linha("08:00", "MARIA", "0", "7"), ontem, true, ModoCadastro::Nenhum,
         "Não é permitido alterar retroativos."},
        {"bloqueado com marcação", linha("08:00", "CONGRESSO", "-1", "7"), hoje, true, ModoCadastro::Nenhum,
         "Horário não disponível para agendamento."},
        {"vazio de hoje", linha("08:00", "", ""), hoje, true, ModoCadastro::Inclusao, ""},
        {"vazio de amanhã", linha("08:30", "", ""), amanha, true, ModoCadastro::Inclusao, ""},
        {"pendente de hoje", linha("08:00", "MARIA", "0", "7"), hoje, true, ModoCadastro::Alteracao, ""},
        // The form keeps a charged booking's price, patient and procedure; its phone and note stay correctable.
        {"pendente já recebida", linha("08:00", "MARIA", "0", "7", "1"), hoje, true, ModoCadastro::Alteracao, ""},
        {"chegou", linha("08:00", "MARIA", "1", "7"), hoje, true, ModoCadastro::Leitura, ""},
        {"finalizado", linha("08:00", "MARIA", "4", "7"), amanha, true, ModoCadastro::Leitura, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const AberturaAgendamento a = AbreAgendamentoHorario(c.linha, c.dia, hoje, c.permitido);
        EXPECT_EQ(a.modo, c.modo);
        EXPECT_EQ(a.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(a.encaixe);
        // A refused row opens no form, so its time and code are left unchecked.
        if (c.modo == ModoCadastro::Nenhum) continue;
        EXPECT_EQ(a.hora, c.linha[CaHora]);
        // An empty slot has no code text and must give 0, which marks a new booking; the text "7"
        // must arrive as the number 7.
        EXPECT_EQ(a.codigo, c.modo == ModoCadastro::Inclusao ? 0 : 7);
    }
}

TEST(AberturaAgendamento, GradeDosEncaixes)
{
    struct Caso {
        const char *nome;
        LinhaAgenda linha;
        ModoCadastro modo;
        const char *mensagem;
    };
    // A pending row without a time opens nothing and gives no message, unlike an empty or arrived
    // row, which is refused with a text.
    const Caso casos[] = {
        {"linha vazia", linha("", "", ""), ModoCadastro::Nenhum, "Só é possivel alterar um agendamento pendente."},
        {"chegou", linha("14:05", "JOSE", "1", "9"), ModoCadastro::Nenhum,
         "Só é possivel alterar um agendamento pendente."},
        {"pendente sem hora", linha("", "JOSE", "0", "9"), ModoCadastro::Nenhum, ""},
        {"pendente", linha("14:05", "JOSE", "0", "9"), ModoCadastro::Alteracao, ""},
        {"pendente já recebido", linha("14:05", "JOSE", "0", "9", "1"), ModoCadastro::Alteracao, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const AberturaAgendamento a = AbreAgendamentoEncaixe(c.linha);
        EXPECT_EQ(a.modo, c.modo);
        EXPECT_EQ(a.mensagem, QString::fromUtf8(c.mensagem));
        if (c.modo == ModoCadastro::Nenhum) continue;
        // The flag tells this grid's bookings from those of the timetable, where the test above
        // expects it false.
        EXPECT_TRUE(a.encaixe);
        EXPECT_EQ(a.hora, QStringLiteral("14:05"));
        EXPECT_EQ(a.codigo, 9);
    }
}

}  // namespace
}  // namespace velkor
