// A doctor's weekly set-up per speciality: the stored hours byte for byte,
// one row per doctor and speciality, a failed save that keeps the old row,
// which times are accepted, what the day grid reads of a weekday, and the
// set-up leaving with the speciality on the staff record's save.

#include "fixtureclinica.h"
#include "gravacaoemcurso.h"

#include "admin/colaborador.h"
#include "clinic/agendasemanal.h"
#include "core/base/textos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace velkor::teste {
namespace {

using Linhas6 = std::array<const char *, AgendaSemanal::Dias>;

// Saves weekly hours for a doctor and speciality, then reads them back both as text and as the
// hours a day grid uses. Weeks are typed as six lines of four times and go through
// GravaConfiguracaoAgenda, which validates them, checks that the doctor still has the speciality,
// and replaces the row by a delete and an insert. Tests read the table directly as well, so a
// fault shared by saving and loading would still show. Later tests disturb the save with a failing
// insert, a second connection and a staff record's save. Conversion of stored text to hours is
// also tested without a database.
class AgendaSemanalNoBanco : public FixtureClinica {
protected:
    // Codes of the two specialities the doctors below are linked to; a save without that link is
    // refused.
    static constexpr int Clinico = 4, Cardio = 5;

    void SetUp() override
    {
        FixtureClinica::SetUp();
        // One doctor has both specialities and the other shares one of them, so a save that
        // reaches beyond its own doctor or its own speciality can be detected.
        doutor = medico(QStringLiteral("ANA MEDICA"), {Clinico, Cardio});
        outro = medico(QStringLiteral("BRUNO MEDICO"), {Clinico});
    }

    // A week typed line by line ("HH:MM|HH:MM|HH:MM|HH:MM").
    static AgendaSemanal semana(const Linhas6 &linhas, int intervalo = 30, bool especialista = false)
    {
        AgendaSemanal a;
        a.intervalo = intervalo;
        a.especialista = especialista;
        for (int dia = 1; dia <= AgendaSemanal::Dias; ++dia) {
            // Weekdays count from 1 for Monday while the array counts from 0, so Saturday, day 6,
            // is read from index 5. Every line needs four parts, blank or not, because the loop
            // below reads them by position.
            const QStringList horas = QString::fromLatin1(linhas.at(std::size_t(dia - 1))).split(u'|');
            // Times are handed over as text, not as QTime, so an impossible one such as "25:99"
            // reaches the validation unchanged.
            for (int m = 0; m < AgendaSemanal::Marcos; ++m) a.defineHora(dia, MarcoDia(m), horas.at(m));
        }
        return a;
    }

    QByteArray horarioGuardado(int col, int esp)
    {
        // Read as raw bytes, so blanks, bars and line ends take part in the comparison.
        return umValor(QStringLiteral("select cag_horario from colaboradoragenda where col_codigo = ? and esp_codigo = ?"),
                       {col, esp})
            .toByteArray();
    }

    int linhas(int col, int esp)
    {
        // Counting tells a missing row from a duplicate, which reading a single value would not.
        return umValor(QStringLiteral("select count(*) from colaboradoragenda where col_codigo = ? and esp_codigo = ?"),
                       {col, esp})
            .toInt();
    }

    int doutor = 0, outro = 0;
};

// What an unfilled time mask holds: two blanks on each side of the colon. It is stored as it is
// and stays distinct from "00:00", though a day made up of either has no hours.
constexpr const char *Vazio = "  :  |  :  |  :  |  :  ";
constexpr const char *Comercial = "08:00|12:00|13:00|18:00";

TEST_F(AgendaSemanalNoBanco, HorariosGravadosComoDigitadosERelidos)
{
    // Another doctor's row of the same speciality, stored by hand.
    const QByteArray dele = QByteArrayLiteral("07:00|11:00|12:00|16:00\r\n07:00|11:00|12:00|16:00\r\n"
                                              "  :  |  :  |  :  |  :  \r\n  :  |  :  |  :  |  :  \r\n"
                                              "  :  |  :  |  :  |  :  \r\n  :  |  :  |  :  |  :  \r\n");
    // Inserted without the function under test, with an interval of 15 that none of the cases
    // below uses, so any overwriting would show.
    dm().executa(QStringLiteral("insert into colaboradoragenda (col_codigo, esp_codigo, cag_intervalo, cag_horario, "
                                "cag_especialista) values (?, ?, 15, ?, 1)"),
                 {outro, Clinico, QString::fromLatin1(dele)});

    // The expected bytes are six lines of 23 characters, each closed by a carriage return and line
    // feed, the last one included: 25 times 6, or 150 bytes.
    struct Caso {
        const char *nome;
        Linhas6 semana;
        int intervalo;
        bool especialista;
        QByteArray guardado;
    };
    // The cases run in turn on the same doctor and speciality, so the second and third also
    // replace an existing row. Saturday's "00:00|00:00" must not be turned into blanks, nor the
    // blanks into zeros.
    const Caso casos[] = {
        {"a full week, Saturday mornings only",
         {Comercial, "07:30|11:30|13:30|17:30", Comercial, Comercial, "08:00|12:00|12:00|17:00", "08:00|12:00|00:00|00:00"},
         30,
         true,
         QByteArrayLiteral("08:00|12:00|13:00|18:00\r\n07:30|11:30|13:30|17:30\r\n08:00|12:00|13:00|18:00\r\n"
                           "08:00|12:00|13:00|18:00\r\n08:00|12:00|12:00|17:00\r\n08:00|12:00|00:00|00:00\r\n")},
        {"times never filled",
         {Comercial, Vazio, Vazio, Vazio, Vazio, Vazio},
         20,
         false,
         QByteArrayLiteral("08:00|12:00|13:00|18:00\r\n  :  |  :  |  :  |  :  \r\n  :  |  :  |  :  |  :  \r\n"
                           "  :  |  :  |  :  |  :  \r\n  :  |  :  |  :  |  :  \r\n  :  |  :  |  :  |  :  \r\n")},
        {"a weekday tabbed through without typing: no hours, so no interval needed",
         {Vazio, Vazio, "00:00|00:00|00:00|00:00", Vazio, Vazio, Vazio},
         0,
         false,
         QByteArrayLiteral("  :  |  :  |  :  |  :  \r\n  :  |  :  |  :  |  :  \r\n00:00|00:00|00:00|00:00\r\n"
                           "  :  |  :  |  :  |  :  \r\n  :  |  :  |  :  |  :  \r\n  :  |  :  |  :  |  :  \r\n")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const Desfecho r = GravaConfiguracaoAgenda(dm(), doutor, Clinico, semana(c.semana, c.intervalo, c.especialista));
        ASSERT_TRUE(r.ok()) << r.texto.toStdString();
        EXPECT_EQ(horarioGuardado(doutor, Clinico), c.guardado);

        const auto lida = LeConfiguracaoAgenda(dm(), doutor, Clinico);
        // Asserted, not merely expected, because the lines below dereference the result.
        ASSERT_TRUE(lida);
        EXPECT_EQ(lida->intervalo, c.intervalo);
        EXPECT_EQ(lida->especialista, c.especialista);
        for (int dia = 1; dia <= AgendaSemanal::Dias; ++dia)
            EXPECT_EQ(QStringList({lida->hora(dia, MarcoDia::Inicio), lida->hora(dia, MarcoDia::InicioIntervalo),
                                   lida->hora(dia, MarcoDia::FimIntervalo), lida->hora(dia, MarcoDia::Fim)})
                          .join(u'|'),
                      QString::fromLatin1(c.semana.at(std::size_t(dia - 1))))
                << "weekday " << dia;
        EXPECT_EQ(linhas(doutor, Clinico), 1) << "saving again replaces the row";
    }
    // Checked after all three saves: the delete in each must be limited by doctor as well as by
    // speciality.
    EXPECT_EQ(horarioGuardado(outro, Clinico), dele);
    EXPECT_EQ(umValor(QStringLiteral("select cag_intervalo from colaboradoragenda where col_codigo = ?"), {outro}).toInt(),
              15);
    EXPECT_EQ(linhas(doutor, Cardio), 0);
    // A set-up never saved is an empty result, not a week of blank times, so the caller can tell
    // the two apart.
    EXPECT_FALSE(LeConfiguracaoAgenda(dm(), doutor, Cardio)) << "never saved";
}

// One weekday typed, the others left blank: its four times, the slot
// length, and the refusal (null: accepted).
struct CasoDia {
    // From 1 for Monday to 6 for Saturday; the tests subtract 1 to find the line of the week.
    int dia;
    const char *horas;
    int intervalo;
    const char *recusa;
};

TEST_F(AgendaSemanalNoBanco, HorariosAceitosERecusados)
{
    // Order holds across the halves: in "08:00|13:00|12:00|18:00" each half is in order alone, but
    // the afternoon starts before the morning ends. Equal times at the break pass, as in
    // "12:00|12:00". A pair of 00:00 is a half without hours, while 00:00 followed by 08:00 is a
    // real start at midnight. The last time of day accepted is 23:59, and "24:00" is refused.
    const CasoDia casos[] = {
        {1, Comercial, 30, nullptr},
        {6, "08:00|12:00|00:00|00:00", 30, nullptr},  // no afternoon
        {1, "00:00|00:00|13:00|18:00", 30, nullptr},  // no morning
        {2, "08:00|12:00|12:00|18:00", 45, nullptr},  // no break
        {3, "00:00|00:00|00:00|00:00", 0, nullptr},
        {4, Vazio, 0, nullptr},
        {5, "00:00|08:00|13:00|23:59", 10, nullptr},
        {1, "25:99|12:00|13:00|18:00", 30, "Segunda: o horário \"25:99\" não é válido."},
        {2, "08:00|8:3 |13:00|18:00", 30, "Terça: o horário \"8:3 \" não é válido."},
        {2, "08:00|12:00|8 :3 |18:00", 30, "Terça: o horário \"8 :3 \" não é válido."},
        {3, "08:00|12:00|13:00|24:00", 30, "Quarta: o horário \"24:00\" não é válido."},
        {4, "08:00|  :  |13:00|18:00", 30,
         "Quinta, manhã: preencha o início e o início do intervalo ou deixe os dois em branco."},
        {5, "12:00|08:00|13:00|18:00", 30,
         "Sexta: os horários devem seguir a ordem início, início do intervalo, fim do intervalo e fim."},
        {6, "08:00|13:00|12:00|18:00", 30,
         "Sábado: os horários devem seguir a ordem início, início do intervalo, fim do intervalo e fim."},
        {1, "08:00|12:00|13:00|11:00", 30,
         "Segunda: os horários devem seguir a ordem início, início do intervalo, fim do intervalo e fim."},
        {1, Comercial, 0, "Informe os minutos de intervalo entre as consultas."},
    };
    for (const CasoDia &c : casos) {
        SCOPED_TRACE(std::string(c.horas) + " on weekday " + std::to_string(c.dia));
        // The other five days stay blank, which is valid, so a refusal can only come from the day
        // under test or from the interval.
        Linhas6 digitada{Vazio, Vazio, Vazio, Vazio, Vazio, Vazio};
        digitada.at(std::size_t(c.dia - 1)) = c.horas;
        // Read before each save because the cases share one row. The refused ones follow the
        // accepted ones, so they are compared with the last accepted week and not with an empty
        // table.
        const QByteArray antes = horarioGuardado(doutor, Cardio);
        const Desfecho r = GravaConfiguracaoAgenda(dm(), doutor, Cardio, semana(digitada, c.intervalo));
        if (!c.recusa) {
            EXPECT_TRUE(r.ok()) << r.texto.toStdString();
            // An accepted case ends here; its stored text is covered by the test above.
            continue;
        }
        EXPECT_TRUE(r.recusou());
        EXPECT_EQ(r.texto, QString::fromUtf8(c.recusa));
        EXPECT_EQ(horarioGuardado(doutor, Cardio), antes) << "a refusal writes nothing";
    }
}

// A doctor who works only mornings (or only afternoons) leaves the other
// half blank: a half without hours, as a weekday left blank is a day without
// them. A half with one time typed and the other blank is refused, naming
// the weekday and the half; the hours of a half still go in order.
TEST_F(AgendaSemanalNoBanco, MetadeDoDiaEmBrancoEMetadeSemHorarios)
{
    // Blank and zero halves can be mixed: "  :  |  :  |00:00|00:00" has no hours and needs no
    // interval, while a morning alone already needs one. The order is checked inside a single half
    // too, so 18:00 to 13:00 is refused with the morning blank.
    const CasoDia casos[] = {
        {6, "08:00|12:00|  :  |  :  ", 30, nullptr},  // Saturday mornings only
        {1, "  :  |  :  |13:00|18:00", 30, nullptr},  // Monday afternoons only
        {2, "08:00|12:00|00:00|00:00", 30, nullptr},  // the afternoon typed as 00:00, as before
        {3, "  :  |  :  |00:00|00:00", 0, nullptr},   // no hours at all: no slot length asked
        {6, "08:00|12:00|  :  |  :  ", 0, "Informe os minutos de intervalo entre as consultas."},
        {2, "08:00|12:00|13:00|  :  ", 30,
         "Terça, tarde: preencha o fim do intervalo e o fim ou deixe os dois em branco."},
        {3, "  :  |  :  |  :  |18:00", 30,
         "Quarta, tarde: preencha o fim do intervalo e o fim ou deixe os dois em branco."},
        {4, "  :  |12:00|  :  |  :  ", 30,
         "Quinta, manhã: preencha o início e o início do intervalo ou deixe os dois em branco."},
        {5, "08:00|  :  |  :  |  :  ", 30,
         "Sexta, manhã: preencha o início e o início do intervalo ou deixe os dois em branco."},
        {6, "12:00|08:00|  :  |  :  ", 30,
         "Sábado: os horários devem seguir a ordem início, início do intervalo, fim do intervalo e fim."},
        {1, "  :  |  :  |18:00|13:00", 30,
         "Segunda: os horários devem seguir a ordem início, início do intervalo, fim do intervalo e fim."},
    };
    for (const CasoDia &c : casos) {
        SCOPED_TRACE(std::string(c.horas) + " on weekday " + std::to_string(c.dia));
        Linhas6 digitada{Vazio, Vazio, Vazio, Vazio, Vazio, Vazio};
        digitada.at(std::size_t(c.dia - 1)) = c.horas;
        // The table is emptied before each case, so a count of 0 after a refusal proves that
        // nothing was inserted, with no row of an earlier case in the way.
        dm().executa(QStringLiteral("delete from colaboradoragenda"));
        const Desfecho r = GravaConfiguracaoAgenda(dm(), doutor, Cardio, semana(digitada, c.intervalo));
        if (c.recusa) {
            EXPECT_TRUE(r.recusou());
            EXPECT_EQ(r.texto, QString::fromUtf8(c.recusa));
            EXPECT_EQ(linhas(doutor, Cardio), 0) << "a refusal writes nothing";
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.texto.toStdString();
        // Stored as typed, and read back as the day grid reads it.
        const auto lida = LeConfiguracaoAgenda(dm(), doutor, Cardio);
        ASSERT_TRUE(lida);
        // The hours are taken from the row read back, not from the typed week, so the trip through
        // the database is part of the check.
        const auto e = lida->Expediente(c.dia);
        ASSERT_TRUE(e) << "a blank half is a half without hours, not a set-up missing";
        const QStringList h = QString::fromLatin1(c.horas).split(u'|');
        // Turns a typed time into what Expediente gives: a blank one counts as midnight.
        // QTime::fromString alone would make it an invalid time, which is not equal to 00:00. So
        // "08:00|12:00|  :  |  :  " is expected as 08:00, 12:00, 00:00 and 00:00.
        const auto comoLida = [](const QString &t) { return HoraVazia(t) ? QTime(0, 0) : QTime::fromString(t, QStringLiteral("hh:mm")); };
        EXPECT_EQ(e->inicio, comoLida(h.at(0)));
        EXPECT_EQ(e->inicioIntervalo, comoLida(h.at(1)));
        EXPECT_EQ(e->fimIntervalo, comoLida(h.at(2)));
        EXPECT_EQ(e->fim, comoLida(h.at(3)));
        // The text keeps its blanks even though the hours above read them as midnight, so the
        // dialog can show the week as it was typed.
        EXPECT_EQ(QStringList({lida->hora(c.dia, MarcoDia::Inicio), lida->hora(c.dia, MarcoDia::InicioIntervalo),
                               lida->hora(c.dia, MarcoDia::FimIntervalo), lida->hora(c.dia, MarcoDia::Fim)})
                      .join(u'|'),
                  QString::fromLatin1(c.horas));
    }
}

TEST_F(AgendaSemanalNoBanco, GravacaoQueFalhaMantemALinhaAnterior)
{
    // This first save has to succeed before the trigger exists, because it provides the row that
    // must survive.
    ASSERT_TRUE(GravaConfiguracaoAgenda(dm(), doutor, Clinico,
                                        semana({Comercial, Comercial, Comercial, Comercial, Comercial, Vazio}))
                    .ok());
    const QByteArray antes = horarioGuardado(doutor, Clinico);
    dm().executa(QStringLiteral("create exception e_agenda_teste 'agenda recusada pelo banco'"));
    // The trigger stops inserts but not deletes, so the save fails halfway, with the old row
    // already deleted in its transaction.
    dm().executa(QStringLiteral("create trigger tg_agenda_teste for colaboradoragenda before insert as begin "
                                "exception e_agenda_teste; end"));
    errosEsperados = true;

    // The new week is all blank and so differs from the stored one; the bytes compared below would
    // reveal either a lost row or a new one.
    const Desfecho r = GravaConfiguracaoAgenda(dm(), doutor, Clinico, semana({Vazio, Vazio, Vazio, Vazio, Vazio, Vazio}));
    // A database error counts as a failure and not as a refusal: its text opens with the general
    // message and carries the database's own after it.
    EXPECT_TRUE(r.falhou());
    EXPECT_TRUE(r.texto.startsWith(ErroAoConcluir)) << r.texto.toStdString();
    EXPECT_TRUE(r.texto.contains(QStringLiteral("agenda recusada pelo banco"))) << r.texto.toStdString();
    EXPECT_EQ(horarioGuardado(doutor, Clinico), antes) << "the delete was undone with the insert";
    // The log must name the statement that failed, which is the insert and not the delete before
    // it.
    EXPECT_TRUE(logErro().contains(QStringLiteral("insert into colaboradoragenda"))) << logErro().toStdString();
}

TEST_F(AgendaSemanalNoBanco, EspecialidadeDesvinculadaEnquantoODialogoEstavaAberto)
{
    // The link goes away through a second connection, as from another desk, so the save must look
    // at the database and cannot rely on what was true when the dialog opened.
    auto outra = banco().outraConexao();
    outra->executa(QStringLiteral("delete from colaboradorespecialidade where col_codigo = ? and esp_codigo = ?"),
                   {doutor, Cardio});
    const Desfecho r = GravaConfiguracaoAgenda(dm(), doutor, Cardio,
                                               semana({Comercial, Vazio, Vazio, Vazio, Vazio, Vazio}));
    EXPECT_TRUE(r.recusou());
    EXPECT_EQ(r.texto, EspecialidadeDesvinculada);
    // The week itself was valid, so only the missing link can have kept the row out.
    EXPECT_EQ(linhas(doutor, Cardio), 0);
}

// The staff record's save that takes the speciality away is under way, the
// set-up's row held, when the dialog saves: it waits for that save and gives
// the refusal, not the database's conflict.
TEST_F(AgendaSemanalNoBanco, EspecialidadeDesvinculadaPelaSalvaDaMesmaHora)
{
    // A stored row is needed first: without one, the staff record's delete below would have no
    // set-up row to hold.
    ASSERT_TRUE(GravaConfiguracaoAgenda(dm(), doutor, Cardio, semana({Comercial, Vazio, Vazio, Vazio, Vazio, Vazio})).ok());
    GravacaoEmCurso cadastro(
        banco(), dm(),
        [this](TDm &b) {
            // The link is deleted before the set-up's row, all on the other connection, so both
            // changes belong to the same unfinished save.
            b.executa(QStringLiteral("delete from colaboradorespecialidade where col_codigo = ? and esp_codigo = ?"),
                      {doutor, Cardio});
            b.executa(QStringLiteral("delete from colaboradoragenda where col_codigo = ? and esp_codigo = ?"),
                      {doutor, Cardio});
        },
        QStringLiteral("delete from colaboradoragenda"));
    // Asserted before the save, since without the held row there would be nothing to wait for and
    // the test would show nothing about the conflict.
    ASSERT_TRUE(cadastro.segura()) << cadastro.erro().toStdString();
    const Desfecho r = GravaConfiguracaoAgenda(dm(), doutor, Cardio, semana({Vazio, Comercial, Vazio, Vazio, Vazio, Vazio}));
    // Shows that the two saves really met. Without this check the test could pass with one simply
    // following the other, which is the case of the test above.
    EXPECT_TRUE(cadastro.libera()) << "the save did not meet the staff record's: " << cadastro.erro().toStdString();
    EXPECT_TRUE(r.recusou()) << r.texto.toStdString();
    EXPECT_EQ(r.texto, EspecialidadeDesvinculada);
    EXPECT_EQ(linhas(doutor, Cardio), 0);
}

TEST_F(AgendaSemanalNoBanco, RemoverAEspecialidadeDoColaboradorApagaSuaAgenda)
{
    // Both specialities get a set-up, so the test can show that one goes and the other stays.
    for (int esp : {Clinico, Cardio})
        ASSERT_TRUE(
            GravaConfiguracaoAgenda(dm(), doutor, esp, semana({Comercial, Vazio, Vazio, Vazio, Vazio, Vazio})).ok());
    auto d = CarregaColaborador(dm(), doutor);
    ASSERT_TRUE(d);
    ListasColaborador l = CarregaListasColaborador(dm(), doutor, true);
    l.gravaEspecialidades = true;
    const auto &itens = l.especialidades.itens();
    // The list removes by position and not by speciality code, so the code is looked up first and
    // the iterator turned into an index below.
    const auto clinico = std::find_if(itens.begin(), itens.end(), [](const ItemVinculo &i) { return i.codigo == Clinico; });
    // If the search found nothing, the difference would be a position past the end of the list.
    ASSERT_NE(clinico, itens.end());
    l.especialidades.remove(int(clinico - itens.begin()));
    // No function of the weekly set-up is called here: the staff record's save has to delete the
    // row by itself.
    const Desfecho r = GravaColaborador(dm(), ModoCadastro::Alteracao, *d, l, QStringLiteral("Cadastro de colaborador"));
    ASSERT_TRUE(r.ok()) << r.texto.toStdString();
    EXPECT_EQ(linhas(doutor, Clinico), 0);
    // The delete must name the speciality too; one by doctor alone would take this row with it.
    EXPECT_EQ(linhas(doutor, Cardio), 1);
}

TEST(AgendaSemanal, OQueAAgendaDoDiaLeDeCadaDiaDaSemana)
{
    // As stored by hand: Monday a full day, Tuesday left blank (as the dialog
    // saves a day tabbed through), Wednesday typed 00:00, Thursday afternoons
    // only, Friday cut short, no Saturday line. A day all blank has no hours,
    // as Valida takes it; one blank in part is no set-up.
    const AgendaSemanal a = AgendaSemanal::DoHorario(
        QStringLiteral("08:00|12:00|13:00|18:00\r\n  :  |  :  |  :  |  :  \r\n00:00|00:00|00:00|00:00\r\n"
                       "00:00|00:00|13:00|18:00\r\n08:00|12:"),
        30);
    // When configurado is false the result is empty, and the times and semHorarios of that case
    // are not compared.
    struct Caso {
        int dia;
        bool configurado;
        QTime inicio, inicioIntervalo, fimIntervalo, fim;
        bool semHorarios;
    };
    // Friday was cut to "08:00|12:", a day filled only in part, so it gives no result. Saturday
    // has no line at all and reads like Tuesday's blank one: a day set up without hours, at
    // midnight throughout. Sunday, day 7, lies outside the six stored days and gives no result
    // either.
    const Caso casos[] = {
        {Qt::Monday, true, {8, 0}, {12, 0}, {13, 0}, {18, 0}, false},
        {Qt::Tuesday, true, {0, 0}, {0, 0}, {0, 0}, {0, 0}, true},
        {Qt::Wednesday, true, {0, 0}, {0, 0}, {0, 0}, {0, 0}, true},
        {Qt::Thursday, true, {0, 0}, {0, 0}, {13, 0}, {18, 0}, false},
        {Qt::Friday, false, {}, {}, {}, {}, false},
        {Qt::Saturday, true, {0, 0}, {0, 0}, {0, 0}, {0, 0}, true},
        {Qt::Sunday, false, {}, {}, {}, {}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.dia);
        // Qt numbers Monday as 1, the same as the set-up's lines, so the day of a date can be
        // passed without conversion.
        const auto e = a.Expediente(c.dia);
        ASSERT_EQ(e.has_value(), c.configurado);
        if (!e) continue;
        EXPECT_EQ(e->inicio, c.inicio);
        EXPECT_EQ(e->inicioIntervalo, c.inicioIntervalo);
        EXPECT_EQ(e->fimIntervalo, c.fimIntervalo);
        EXPECT_EQ(e->fim, c.fim);
        // The interval belongs to the whole week and comes with each day that gives a result, even
        // one without hours.
        EXPECT_EQ(e->intervalo, 30);
        EXPECT_EQ(e->semHorarios(), c.semHorarios);
    }
    EXPECT_EQ(a.hora(5, MarcoDia::InicioIntervalo), QStringLiteral("12:")) << "a cut time is kept for the user to see";
    // Friday's text ended before this time, so it reads as the blank mask and not as an empty
    // string.
    EXPECT_EQ(a.hora(5, MarcoDia::FimIntervalo), AgendaSemanal::HoraEmBranco);
    // The same holds for a day whose whole line is absent, so the dialog has four texts to show
    // for it.
    EXPECT_EQ(a.hora(6, MarcoDia::Inicio), AgendaSemanal::HoraEmBranco);
}

}  // namespace
}  // namespace velkor::teste
