// The doctor's day: the slots a weekday's hours give, the bookings placed on
// them, booked times off the grid, other specialities, blocked periods,
// fit-ins, Sunday, and how failures are told apart.

#include "fixtureclinica.h"

#include "clinic/diaagenda.h"
#include "clinic/medicosagenda.h"
#include "core/base/erros.h"

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Builds a doctor's day with MontaDiaAgenda from a weekly set-up and from bookings and blocked
// periods inserted straight into the tables, then compares the lines that come back. A line is a
// list of texts indexed by the Ca constants; fit-ins come in a list of their own. The fixture
// creates one doctor with two specialities, and the last two tests add others to check who sees
// which agenda and where it opens. The date is a fixed Monday because the weekday chooses the
// hours and Sunday is handled apart.
const QDate Segunda(2026, 12, 14);

// Reduces the day to its times, in the order returned, so one comparison covers missing, extra and
// misplaced lines.
QStringList horas(const QList<LinhaAgenda> &linhas)
{
    QStringList r;
    for (const auto &l : linhas) r << l[CaHora];
    return r;
}

// Empty parts are skipped so that "" gives an empty list; without that it would give a list with
// one empty text, and a day off would not compare equal.
QStringList lista(const char *texto) { return QString::fromLatin1(texto).split(u' ', Qt::SkipEmptyParts); }

// Adds a doctor, a procedure and direct inserts to the clinic's fixture. Going straight to the
// tables lets a test set up data that the screens would not produce, such as a booking on a
// Sunday.
class DiaAgendaNoBanco : public FixtureClinica {
protected:
    static constexpr int Clinico = 4, Cardio = 5, Consulta = 31;

    void SetUp() override
    {
        // Must come first, as the inserts below need the open database.
        FixtureClinica::SetUp();
        doutor = medico(QStringLiteral("ANA MEDICA"), {Clinico, Cardio});
        // The bookings refer to this procedure, so it has to exist before any of them is inserted.
        dm().executa(QStringLiteral("insert into procedimento (pto_codigo, pto_descricao) values (?, 'CONSULTA')"),
                     {Consulta});
    }

    // Monday to Saturday with the same hours.
    static AgendaSemanal semana(const char *dia, int intervalo)
    {
        QString texto;
        // The set-up text has one line for a weekday, with the four times start|end|start|end
        // separated by bars.
        for (int i = 0; i < AgendaSemanal::Dias; ++i) texto += QString::fromLatin1(dia) + QStringLiteral("\r\n");
        return AgendaSemanal::DoHorario(texto, intervalo);
    }

    // Called with the date alone it uses 08:00 to 12:00 and 13:00 to 18:00 every 30 minutes, which
    // gives 18 slots. Passing nullopt stands for a doctor without a set-up.
    ResultadoDiaAgenda monta(const QDate &dia, std::optional<AgendaSemanal> cfg = semana("08:00|12:00|13:00|18:00", 30),
                             int esp = Clinico)
    {
        return MontaDiaAgenda(dm(), {doutor, esp, dia, std::move(cfg)});
    }

    // Puts a booking in for the fixture's doctor and returns its code. The hour may be off the
    // grid, and a cancelled booking also gets status -1.
    int agenda(const QDate &dia, const char *hora, const char *paciente, int esp = Clinico, int encaixe = 0,
               int desmarcado = 0)
    {
        const int codigo = int(dm().GeraCodigo(QStringLiteral("gen_agmedica")));
        dm().executa(QStringLiteral("insert into agmedica (agm_codigo, agm_data, agm_hora, col_medico, esp_codigo, "
                                    "agm_encaixe, agm_desmarcado, agm_status, agm_pessoa, pto_codigo) "
                                    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {codigo, dia, QString::fromLatin1(hora), doutor, esp, encaixe, desmarcado, desmarcado ? -1 : 0,
                      QString::fromLatin1(paciente), Consulta});
        return codigo;
    }

    // Both dates and both hours are the ends of the period and belong to it.
    void bloqueio(const QDate &de, const QDate &ate, const char *hi, const char *hf, const char *descricao)
    {
        dm().executa(QStringLiteral("insert into colaboradorcompromisso (cco_codigo, col_codigo, cco_dtinicial, "
                                    "cco_dtfinal, cco_hrinicial, cco_hrfinal, cco_descricao) "
                                    "values (gen_id(gen_colaboradorcompromisso, 1), ?, ?, ?, ?, ?, ?)"),
                     {doutor, de, ate, QString::fromLatin1(hi), QString::fromLatin1(hf), QString::fromLatin1(descricao)});
    }

    int doutor = 0;
};

TEST_F(DiaAgendaNoBanco, HorariosDoExpedienteEConfiguracoesRecusadas)
{
    // The first test recognises this case by comparing pointers, so its rows must use this
    // variable; a literal "!" written in a row need not have the same address.
    const char *naoConfigurado = "!";
    // The number of passes is added up for the whole day, and the morning goes on until its end
    // time. With 45 minutes there are 5 + 7 = 12 passes, but 11:45 is still before 12:00 and takes
    // a sixth, so the afternoon is left with six and ends at 16:45. With 60 minutes 2 + 2 = 4
    // passes go to 08:00, 09:00, 10:00 and 13:00. With 30 minutes 8 + 10 fit exactly, and the end
    // times 12:00 and 18:00 are not slots.
    const struct {
        const char *dia;
        int intervalo;
        const char *esperado;  // the slot times, or "!" for the set-up message
        bool semConfiguracao = false;
    } casos[] = {
        {"08:00|12:00|13:00|18:00", 30,
         "08:00 08:30 09:00 09:30 10:00 10:30 11:00 11:30 13:00 13:30 14:00 14:30 15:00 15:30 16:00 16:30 17:00 17:30"},
        // 240/45 rounds to 5 and 300/45 to 7: twelve passes, no 17:30
        {"08:00|12:00|13:00|18:00", 45, "08:00 08:45 09:30 10:15 11:00 11:45 13:00 13:45 14:30 15:15 16:00 16:45"},
        {"00:00|00:00|13:00|18:00", 30, "13:00 13:30 14:00 14:30 15:00 15:30 16:00 16:30 17:00 17:30"},
        {"00:00|00:00|00:00|00:00", 30, ""},
        // a day saved blank (tabbed through in the set-up) is a day off, not a missing set-up
        {"  :  |  :  |  :  |  :  ", 30, ""},
        // 150/60 is 2.5, rounded to the even 2: the pass that would give 14:00 never runs
        {"08:00|10:30|13:00|15:00", 60, "08:00 09:00 10:00 13:00"},
        {"08:00|12:00|13:00|18:00", 0, naoConfigurado},
        {"  :  |12:00|13:00|18:00", 30, naoConfigurado},
        {"08:00|12:00|13:00|18:00", 30, naoConfigurado, true},
    };
    for (const auto &c : casos) {
        const auto r = monta(Segunda, c.semConfiguracao ? std::nullopt : std::optional(semana(c.dia, c.intervalo)));
        if (c.esperado == naoConfigurado) {
            EXPECT_TRUE(r.desfecho.recusou()) << c.dia << " " << c.intervalo;
            EXPECT_EQ(r.desfecho.texto, HorariosNaoConfigurados);
            EXPECT_TRUE(r.dia.agenda.isEmpty());
        } else {
            // A day without hours succeeds with an empty list, which keeps a day off apart from a
            // doctor whose hours were not set up.
            EXPECT_TRUE(r.desfecho.ok()) << c.dia << " " << c.intervalo;
            EXPECT_EQ(horas(r.dia.agenda), lista(c.esperado)) << c.dia << " " << c.intervalo;
        }
    }
    // No doctor chosen: the same message.
    const auto semMedico = MontaDiaAgenda(dm(), {0, Clinico, Segunda, semana("08:00|12:00|13:00|18:00", 30)});
    EXPECT_EQ(semMedico.desfecho.texto, HorariosNaoConfigurados);
}

// A half of the day left blank in the set-up (a doctor of mornings only, or
// afternoons only) has no slots and the other half has its own; a half with
// one time missing is no set-up.
TEST_F(DiaAgendaNoBanco, MetadeDoDiaEmBrancoNaoTemHorarios)
{
    const struct {
        const char *dia;
        const char *esperado;  // the slot times, or "!" for the set-up message
    } casos[] = {
        {"08:00|12:00|  :  |  :  ", "08:00 08:30 09:00 09:30 10:00 10:30 11:00 11:30"},
        {"  :  |  :  |13:00|18:00", "13:00 13:30 14:00 14:30 15:00 15:30 16:00 16:30 17:00 17:30"},
        {"08:00|12:00|13:00|  :  ", "!"},
        {"  :  |12:00|13:00|18:00", "!"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dia);
        const auto r = monta(Segunda, semana(c.dia, 30));
        // Compares the characters and not the pointers, since the rows here hold their own
        // literals.
        if (QLatin1String(c.esperado) == QLatin1String("!")) {
            EXPECT_EQ(r.desfecho.texto, HorariosNaoConfigurados);
            EXPECT_TRUE(r.dia.agenda.isEmpty());
            continue;
        }
        EXPECT_TRUE(r.desfecho.ok()) << r.desfecho.texto.toStdString();
        EXPECT_EQ(horas(r.dia.agenda), lista(c.esperado));
    }
    // A booking on the blank half's time is still shown, off the grid.
    agenda(Segunda, "14:00", "PACIENTE DA TARDE");
    const auto r = monta(Segunda, semana("08:00|12:00|  :  |  :  ", 30));
    EXPECT_TRUE(horas(r.dia.agenda).contains(QStringLiteral("14:00")));
}

TEST_F(DiaAgendaNoBanco, AgendamentosNasLinhasDoDia)
{
    // The name is needed because a slot taken by the other speciality shows it in place of the
    // patient.
    dm().executa(QStringLiteral("update especialidade set esp_descricao = 'CARDIOLOGIA' where esp_codigo = ?"), {Cardio});
    const int cheio = agenda(Segunda, "09:00", "MARIA");
    // Fills the columns that the plain insert leaves out, two of them with null, so the full line
    // compared below shows how both filled and null values come out.
    dm().executa(QStringLiteral("update agmedica set agm_fone = '(18) 99999-0000', agm_status = 4, agm_recebido = 1, "
                                "pes_codigo = 500, dep_codigo = null, agm_sms = null, agm_obs = 'RETORNO', "
                                "agm_emitiunfs = 1 where agm_codigo = ?"),
                 {cheio});
    // Inserted before the 10:00 booking, so the order expected below can come from the time and
    // not from the order of insertion.
    agenda(Segunda, "10:10", "FORA DA GRADE");
    agenda(Segunda, "10:00", "PRIMEIRO");
    agenda(Segunda, "11:00", "DE OUTRA ESPECIALIDADE", Cardio);
    // A cancelled booking frees its time: 08:30 must appear as an empty slot.
    agenda(Segunda, "08:30", "DESMARCADO", Clinico, 0, 1);
    agenda(Segunda, "14:05", "ENCAIXADO", Clinico, 1);
    agenda(Segunda, "14:10", "ENCAIXE DESMARCADO", Clinico, 1, 1);
    agenda(Segunda, "15:00", "ENCAIXE DE OUTRA", Cardio, 1);
    agenda(Segunda.addDays(1), "09:30", "OUTRO DIA");

    const auto r = monta(Segunda);
    ASSERT_TRUE(r.desfecho.ok()) << r.desfecho.texto.toStdString();
    // The 18 slots of the grid plus 10:10. The fit-in at 14:05 does not appear here, though it too
    // is off the grid.
    EXPECT_EQ(horas(r.dia.agenda), lista("08:00 08:30 09:00 09:30 10:00 10:10 10:30 11:00 11:30 13:00 13:30 "
                                         "14:00 14:30 15:00 15:30 16:00 16:30 17:00 17:30"));
    QStringList pacientes;
    for (const auto &l : r.dia.agenda) pacientes << l[CaPaciente];
    // The first ten lines run from 08:00 to 13:00; the ones that are filled are 09:00, 10:00,
    // 10:10 and 11:00.
    EXPECT_EQ(pacientes.mid(0, 10), (QStringList{{}, {}, QStringLiteral("MARIA"), {}, QStringLiteral("PRIMEIRO"),
                                                 QStringLiteral("FORA DA GRADE"), {},
                                                 QStringLiteral("XXX CARDIOLOGIA XXX"), {}, {}}));
    EXPECT_EQ(r.dia.agenda.at(7)[CaSituacao], QStringLiteral("-1"));
    EXPECT_TRUE(r.dia.agenda.at(7)[CaCodigo].isEmpty());  // the other speciality's patient is not shown

    const LinhaAgenda esperada{QStringLiteral("09:00"), QStringLiteral("MARIA"),    QStringLiteral("(18) 99999-0000"),
                               QStringLiteral("CONSULTA"), QStringLiteral("FINALIZADO"), QString::number(cheio),
                               QStringLiteral("4"),     QStringLiteral("1"),     QStringLiteral("S"),
                               QStringLiteral("500"),   QStringLiteral("0"),     QStringLiteral("S"),
                               QStringLiteral("0"),     QStringLiteral("RETORNO"), QStringLiteral("S")};
    // The whole line is compared, so a column moved or added in the middle shows at once. Status 4
    // appears twice, as the word FINALIZADO and as the number.
    EXPECT_EQ(r.dia.agenda.at(2), esperada);
    // The 10:00 booking was left as inserted, with status 0, and shows what the flags look like
    // when nothing was filled in.
    const LinhaAgenda &pendente = r.dia.agenda.at(4);
    EXPECT_EQ(pendente[CaStatus], QStringLiteral("PENDENTE"));
    EXPECT_EQ(pendente[CaPago] + pendente[CaCadastro] + pendente[CaNfse], QStringLiteral("NNN"));
    EXPECT_TRUE(pendente[CaAssociado].isEmpty());

    // Three fit-ins were inserted: the cancelled one and the other speciality's are left out.
    ASSERT_EQ(r.dia.encaixes.size(), 1);
    EXPECT_EQ(r.dia.encaixes.at(0)[CaHora], QStringLiteral("14:05"));
    EXPECT_EQ(r.dia.encaixes.at(0)[CaPaciente], QStringLiteral("ENCAIXADO"));
}

TEST_F(DiaAgendaNoBanco, StatusMostrados)
{
    // The numbers 3 and 7 have no text and must give an empty one instead of another status.
    const std::pair<int, const char *> casos[] = {
        {0, "PENDENTE"}, {1, "AGUARDANDO"}, {2, "EM ATENDIMENTO"}, {3, ""}, {4, "FINALIZADO"}, {7, ""}};
    for (const auto &[s, t] : casos) EXPECT_EQ(TextoStatusAgenda(s), QString::fromUtf8(t)) << s;
}

TEST_F(DiaAgendaNoBanco, PeriodoBloqueadoEmCadaDiaDoIntervalo)
{
    const QDate quarta = Segunda.addDays(2);
    // Covers Monday to Wednesday. The slots hit are 13:00, 13:30 and 14:00: the end hour is
    // blocked too, while 12:00 and 12:30 are not in the grid.
    bloqueio(Segunda, quarta, "12:00", "14:00", "CONGRESSO");
    // Equal hours block that one slot, and equal dates that one day, so 17:00 is expected on
    // Monday and not on the other two.
    bloqueio(Segunda, Segunda, "17:00", "17:00", "REUNIAO");
    // Made at a blocked time on the last day, to see what happens to a booking that the block
    // covers.
    agenda(quarta, "13:30", "MARCADO ANTES");

    // The first, a middle and the last day of the period, which catches an end date left out by
    // mistake.
    for (const QDate &dia : {Segunda, Segunda.addDays(1), quarta}) {
        const auto r = monta(dia);
        ASSERT_TRUE(r.desfecho.ok());
        QStringList bloqueadas;
        for (const auto &l : r.dia.agenda)
            if (LinhaBloqueada(l)) bloqueadas << l[CaHora] + u'=' + l[CaPaciente];
        QStringList esperadas{QStringLiteral("13:00=XXX CONGRESSO XXX"), QStringLiteral("13:30=XXX CONGRESSO XXX"),
                              QStringLiteral("14:00=XXX CONGRESSO XXX")};
        if (dia == Segunda) esperadas << QStringLiteral("17:00=XXX REUNIAO XXX");
        EXPECT_EQ(bloqueadas, esperadas) << dia.toString(Qt::ISODate).toStdString();
    }
    // The booking under the block keeps its other columns.
    const auto r = monta(quarta);
    // Looked up by its hour rather than by a fixed position. The patient's name has given way to
    // the block's text, and the checks below show that the rest of the booking is still there.
    const LinhaAgenda &l = r.dia.agenda.at(horas(r.dia.agenda).indexOf(QStringLiteral("13:30")));
    EXPECT_EQ(l[CaProcedimento], QStringLiteral("CONSULTA"));
    EXPECT_EQ(l[CaStatus], QStringLiteral("PENDENTE"));
    // Outside the period's dates nothing is blocked.
    for (const auto &linha : monta(quarta.addDays(1)).dia.agenda) EXPECT_FALSE(LinhaBloqueada(linha));
}

TEST_F(DiaAgendaNoBanco, PeriodoComHoraFinalAntesDaInicialNaoBloqueiaNada)
{
    // The registry refuses such a period now; a database from before may still hold one.
    dm().executa(QStringLiteral("alter table colaboradorcompromisso drop constraint ck_colaboradorcompromisso_horas"));
    // No time is both at or after 14:00 and at or before 12:00. Swapping the ends would block
    // 13:00 instead, which the loop below would catch.
    bloqueio(Segunda, Segunda, "14:00", "12:00", "INVERTIDO");
    const auto r = monta(Segunda);
    ASSERT_TRUE(r.desfecho.ok());
    // Makes sure there are slots to look at; with an empty day the loop would pass without
    // checking anything.
    ASSERT_EQ(r.dia.agenda.size(), 18);
    for (const auto &l : r.dia.agenda) EXPECT_FALSE(LinhaBloqueada(l)) << l[CaHora].toStdString();
}

TEST_F(DiaAgendaNoBanco, DomingoVazioSemMensagem)
{
    const QDate domingo = Segunda.addDays(-1);
    agenda(domingo, "09:00", "NO DOMINGO");
    agenda(domingo, "10:00", "ENCAIXE NO DOMINGO", Clinico, 1);
    // With and without a weekly set-up. On a weekday the second would give the message about
    // missing hours, so Sunday has to be decided before the set-up is looked at.
    for (auto cfg : {std::optional(semana("08:00|12:00|13:00|18:00", 30)), std::optional<AgendaSemanal>()}) {
        const auto r = monta(domingo, cfg);
        EXPECT_TRUE(r.desfecho.ok());
        EXPECT_TRUE(r.desfecho.texto.isEmpty());
        // The bookings inserted above are on this very date, and neither they nor the fit-in are
        // shown.
        EXPECT_TRUE(r.dia.agenda.isEmpty());
        EXPECT_TRUE(r.dia.encaixes.isEmpty());
    }
}

TEST_F(DiaAgendaNoBanco, ProcedimentoAgendadoNaoPodeSerApagado)
{
    agenda(Segunda, "09:00", "MARIA");
    // The database itself refuses the delete while a booking refers to the procedure, so a booking
    // cannot lose its description.
    EXPECT_THROW(dm().executa(QStringLiteral("delete from procedimento where pto_codigo = ?"), {Consulta}), ErroBanco);
    // Marked as deleted, its bookings still show it.
    dm().executa(QStringLiteral("update procedimento set pto_excluido = 1 where pto_codigo = ?"), {Consulta});
    EXPECT_EQ(monta(Segunda).dia.agenda.at(2)[CaProcedimento], QStringLiteral("CONSULTA"));
}

TEST_F(DiaAgendaNoBanco, FalhaDoBancoRegistradaEMostradaComoErro)
{
    // Takes away the table of blocked periods, so building the day fails on a query and not on the
    // set-up.
    dm().executa(QStringLiteral("drop table colaboradorcompromisso"));
    errosEsperados = true;
    const auto r = monta(Segunda);
    // A failure and not a refusal: the screen can tell a broken query from hours that were never
    // set up.
    EXPECT_TRUE(r.desfecho.falhou());
    // The user gets a general text, while the table's name and the technical detail go to the
    // error log checked below.
    EXPECT_EQ(r.desfecho.texto, ErroCarregarAgenda);
    EXPECT_TRUE(logErro().contains(QStringLiteral("colaboradorcompromisso"))) << logErro().toStdString();
    EXPECT_TRUE(logErro().contains(QStringLiteral("TFrmAgendaMedica")));
}

TEST_F(DiaAgendaNoBanco, MedicosQueOUsuarioVe)
{
    const int outro = medico(QStringLiteral("BRUNO MEDICO"), {Clinico});
    const int terceiro = medico(QStringLiteral("CARLA MEDICA"), {7});
    // Makes the doctor inactive. Her speciality 7 must then disappear from the lists, and as a
    // user she gets no agenda.
    dm().executa(QStringLiteral("update colaborador set col_situacao = 0 where col_codigo = ?"), {terceiro});
    dm().executa(QStringLiteral("update especialidade set esp_descricao = 'CARDIOLOGIA' where esp_codigo = ?"), {Cardio});
    // The two parameter texts differ in the last digit alone: 0 keeps the doctor to his own agenda
    // and 1 opens them all.
    dm().executa(QStringLiteral("update colaborador set col_paramentro = '00000100' where col_codigo = ?"), {doutor});
    dm().executa(QStringLiteral("update colaborador set col_paramentro = '00000101' where col_codigo = ?"), {outro});

    const ItemAgenda ana{doutor, QStringLiteral("ANA MEDICA")}, bruno{outro, QStringLiteral("BRUNO MEDICO")};
    // The second name is the one the fixture gives; by name CARDIOLOGIA comes before it, the order
    // expected in the cases.
    const ItemAgenda cardio{Cardio, QStringLiteral("CARDIOLOGIA")}, clinico{Clinico, QStringLiteral("ESP 4")};
    // The reach limits the doctors more than the specialities: a user with Nenhuma still gets both
    // specialities but no doctor. An unknown user, 9999, is treated like an inactive one.
    const struct {
        int usuario;
        AlcanceAgenda alcance;
        QList<ItemAgenda> especialidades, medicosClinico;
    } casos[] = {
        {outro, AlcanceAgenda::Todas, {cardio, clinico}, {ana, bruno}},
        {doutor, AlcanceAgenda::Propria, {cardio, clinico}, {ana}},
        {terceiro, AlcanceAgenda::Nenhuma, {cardio, clinico}, {}},  // inactive
        {9999, AlcanceAgenda::Nenhuma, {cardio, clinico}, {}},
    };
    for (const auto &c : casos) {
        const AlcanceAgenda a = AlcanceAgendaUsuario(dm(), c.usuario);
        EXPECT_EQ(a, c.alcance) << c.usuario;
        EXPECT_EQ(EspecialidadesAgenda(dm(), a, c.usuario), c.especialidades) << c.usuario;
        EXPECT_EQ(MedicosAgenda(dm(), Clinico, a, c.usuario), c.medicosClinico) << c.usuario;
    }
    dm().executa(QStringLiteral("update colaborador set col_paramentro = '00000100' where col_codigo = ?"), {outro});
    // BRUNO has just the clinic speciality, so with his own reach cardiology is gone; ANA kept
    // both above because she has both.
    EXPECT_EQ(EspecialidadesAgenda(dm(), AlcanceAgenda::Propria, outro), QList<ItemAgenda>{clinico});
}

// The agenda opens on a speciality and a doctor whose week is set up: ANA's
// cardiology comes first by name but only BRUNO's clinic week is set up.
TEST_F(DiaAgendaNoBanco, AbreOndeHaSemanaConfigurada)
{
    const int outro = medico(QStringLiteral("BRUNO MEDICO"), {Clinico});
    dm().executa(QStringLiteral("update especialidade set esp_descricao = 'CARDIOLOGIA' where esp_codigo = ?"), {Cardio});
    // Writes a weekly set-up straight into the table. The interval is a parameter because 0 stands
    // for hours that were saved but cannot be used.
    const auto configura = [&](int col, int esp, int intervalo) {
        dm().executa(QStringLiteral("insert into colaboradoragenda (col_codigo, esp_codigo, cag_intervalo, cag_horario) "
                                    "values (?, ?, ?, '08:00|12:00|13:00|18:00')"),
                     {col, esp, intervalo});
    };
    const QList<ItemAgenda> especialidades = EspecialidadesAgenda(dm(), AlcanceAgenda::Todas, outro);
    // These two checks fix the starting order, cardiology before the clinic and ANA before BRUNO.
    // The indexes expected below mean nothing without it.
    ASSERT_EQ(especialidades.value(0).codigo, Cardio);
    const QList<ItemAgenda> clinicos = MedicosAgenda(dm(), Clinico, AlcanceAgenda::Todas, outro);
    ASSERT_EQ(clinicos.value(0).codigo, doutor);
    // nothing set up: the first of each list
    EXPECT_EQ(EspecialidadeInicialAgenda(dm(), especialidades, AlcanceAgenda::Todas, outro), 0);
    // The result is a position in the list passed in, not a code, so 0 here is the first doctor.
    EXPECT_EQ(MedicoInicialAgenda(dm(), Clinico, clinicos), 0);
    // An empty list has no position to open on and gives -1, which the caller must not use as an
    // index.
    EXPECT_EQ(EspecialidadeInicialAgenda(dm(), {}, AlcanceAgenda::Todas, outro), -1);
    configura(doutor, Cardio, 0);  // an interval of 0 is no week
    // From here the clinic has one usable week, BRUNO's. It moves the opening for a user who sees
    // everyone, but not for ANA under her own reach, who stays on position 0.
    configura(outro, Clinico, 30);
    EXPECT_EQ(EspecialidadeInicialAgenda(dm(), especialidades, AlcanceAgenda::Todas, outro), 1);
    // ANA comes first in the clinic's list without a week there, so the opening skips her and
    // lands on BRUNO at position 1.
    EXPECT_EQ(MedicoInicialAgenda(dm(), Clinico, clinicos), 1);
    // a doctor kept to his own agenda opens where his own week is
    EXPECT_EQ(EspecialidadeInicialAgenda(dm(), especialidades, AlcanceAgenda::Propria, doutor), 0);
}

}  // namespace
}  // namespace velkor::teste
