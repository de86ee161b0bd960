// The agenda screen offscreen: the speciality, doctor and day choices
// rebuild the grids, a user who sees only his own agenda, the buttons of
// actions nobody registered, and the day's printout.

#include "fixtureclinica.h"

#include "clinic/agendasemanal.h"
#include "clinic/diaagenda.h"
#include "clinic/impressoagenda.h"
#include "clinic/medicosagenda.h"
#include "clinic/telas/frmagendamedica.h"
#include "clinic/telas/modeloagenda.h"
#include "clinic/telas/telasclinica.h"
#include "core/base/sessao.h"
#include "core/components/zncombo.h"
#include "core/components/znstg.h"
#include "core/report/destino.h"
#include "core/shell/acoesmenu.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Runs the agenda window offscreen over a small set of data: SetUp writes two doctors, their
// weekly hours and three bookings, and the tests act through the widgets and read back the grid
// model, the labels and the messages. The session's user and the registered actions live outside
// the window, so a test sets them before it builds the one that should obey them. They and the
// print diversion outlast a window and have to be put back. The dates hang on this Monday: the
// next day has a booking of its own, the day before is a Sunday.
const QDate Segunda(2026, 12, 14);

class TelaAgendaMedica : public FixtureClinica {
protected:
    // The two speciality codes must have rows by the time SetUp renames them, since an update
    // without a match changes nothing; the procedure's row is inserted there.
    static constexpr int Clinico = 4, Cardio = 5, Consulta = 31;

    void SetUp() override
    {
        FixtureClinica::SetUp();
        // Registration comes before the removals below; the other way round it would put the seven
        // actions back.
        RegistraTelasClinica();
        // The screen's own tests put stand-ins in place of the registered actions.
        for (const QString &a : {AcoesAgendaMedica::Desmarcar, AcoesAgendaMedica::Chegada, AcoesAgendaMedica::Sms,
                                 AcoesAgendaMedica::Receber, AcoesAgendaMedica::Caixa, AcoesAgendaMedica::Finalizar,
                                 AcoesAgendaMedica::EmitiuNfse})
            RemoveAcao(a);
        // Ana works in both specialities and Bruno in one, yet only clinic hours are saved for
        // either: cardiology can be chosen but has no week behind it.
        ana = medico(QStringLiteral("ANA MEDICA"), {Clinico, Cardio});
        bruno = medico(QStringLiteral("BRUNO MEDICO"), {Clinico});
        // By description cardiology comes first although its code is the higher one, so index 0 in
        // the combo is code 5 and index 1 is code 4.
        dm().executa(QStringLiteral("update especialidade set esp_descricao = 'CARDIOLOGIA' where esp_codigo = ?"), {Cardio});
        dm().executa(QStringLiteral("update especialidade set esp_descricao = 'CLINICO GERAL' where esp_codigo = ?"), {Clinico});
        dm().executa(QStringLiteral("insert into procedimento (pto_codigo, pto_descricao) values (?, 'CONSULTA')"), {Consulta});
        for (int col : {ana, bruno}) {
            QString horario;
            // One line for each day, with two spans of work. At 60 minutes a slot, 08:00 to 12:00
            // gives four rows and 13:00 to 18:00 gives five, the nine rows the first test counts.
            for (int i = 0; i < AgendaSemanal::Dias; ++i) horario += QStringLiteral("08:00|12:00|13:00|18:00\r\n");
            // A fatal failure here leaves SetUp at once; gtest then skips the test's body but
            // still runs TearDown.
            ASSERT_TRUE(GravaConfiguracaoAgenda(dm(), col, Clinico, AgendaSemanal::DoHorario(horario, 60)).ok());
        }
        // Two doctors share the Monday and Ana also has the Tuesday, so a grid built for the wrong
        // doctor or the wrong day shows a different patient.
        agenda(ana, Segunda, "09:00", "PACIENTE DA ANA");
        agenda(bruno, Segunda, "10:00", "PACIENTE DO BRUNO");
        agenda(ana, Segunda.addDays(1), "11:00", "ANA NA TERCA");
        // Ana may open every doctor's agenda.
        dm().executa(QStringLiteral("update colaborador set col_paramentro = '00000101' where col_codigo = ?"), {ana});
        // The window offers doctors by this user's staff row. Tests about other users overwrite it
        // before they build the window.
        sessao().InfoUsuario.Usr_Codigo = ana;
    }
    void TearDown() override
    {
        sessao().InfoUsuario.Usr_Codigo = 0;
        // The diversions set by the tests hold references to vectors local to them, so none may
        // stay in place once the test's body has ended.
        relatorio::DefineDesvioImpressao({});
        FixtureClinica::TearDown();
    }

    // Books in the clinic speciality with status 0 and a bare patient name, without a member's
    // code. A test that needs a member links one afterwards, finding the row by that name, so
    // names must stay unique.
    void agenda(int medico, const QDate &dia, const char *hora, const char *paciente)
    {
        dm().executa(QStringLiteral("insert into agmedica (agm_codigo, agm_data, agm_hora, col_medico, esp_codigo, "
                                    "agm_status, agm_pessoa, pto_codigo) "
                                    "values (gen_id(gen_agmedica, 1), ?, ?, ?, ?, 0, ?, ?)"),
                     {dia, QString::fromLatin1(hora), medico, Clinico, QString::fromLatin1(paciente), Consulta});
    }

    // Free slots are left out, so an empty result means either a day without rows or a day with
    // every slot free; tests that care which also look at linhas().
    static QStringList pacientes(const TFrmAgendaMedica &t)
    {
        QStringList r;
        for (const auto &l : t.modeloAgenda->linhas())
            if (!l[CaPaciente].isEmpty()) r << l[CaHora] + u' ' + l[CaPaciente];
        return r;
    }
    // Keeps the combo's order, so comparing with a list checks the sorting as well as the
    // contents.
    static QStringList itens(const TZNCombo *c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }

    int ana = 0, bruno = 0;
};

TEST_F(TelaAgendaMedica, EscolhasDeEspecialidadeMedicoEDiaRemontamODia)
{
    TFrmAgendaMedica t(nullptr);
    EXPECT_EQ(itens(t.cbEspecialidade), (QStringList{QStringLiteral("CARDIOLOGIA"), QStringLiteral("CLINICO GERAL")}));
    // Nobody has a week in cardiology: the agenda opens on the clinic, where there is one.
    EXPECT_EQ(t.cbEspecialidade->currentIndex(), 1);
    EXPECT_TRUE(mensagens.empty());
    // Ana has no week in cardiology: the message, and nothing on the grid.
    t.cbEspecialidade->setCurrentIndex(0);
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back().first, HorariosNaoConfigurados);
    EXPECT_TRUE(pacientes(t).isEmpty());
    // Starts a clean count: the check after the Sunday then covers every choice made from here on.
    mensagens.clear();

    t.cbEspecialidade->setCurrentIndex(1);
    EXPECT_EQ(itens(t.cbMedico), (QStringList{QStringLiteral("ANA MEDICA"), QStringLiteral("BRUNO MEDICO")}));
    EXPECT_EQ(t.medico(), ana);
    // The day is fixed by hand so that the result does not depend on the date the test runs.
    t.dtpData->setSelectedDate(Segunda);
    EXPECT_EQ(pacientes(t), QStringList{QStringLiteral("09:00 PACIENTE DA ANA")});
    EXPECT_EQ(t.modeloAgenda->linhas().size(), 9);  // 08:00 to 11:00 and 13:00 to 17:00
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Agenda de horários ANA MEDICA"));
    // After the rebuilds the grids keep their design: hidden codes, the Part's widths.
    for (const TZNDBGrid *g : {t.StAgenda, t.stEncaixe}) {
        for (int c : {CaCodigo, CaSituacao, CaRecebido, CaAssociado, CaDependente, CaSms})
            EXPECT_TRUE(g->isColumnHidden(c)) << c;
        EXPECT_FALSE(g->isColumnHidden(CaNfse));
        // Only a lower bound: a column given extra room passes, one that fell back to a narrower
        // width after the rebuild fails.
        EXPECT_GE(g->columnWidth(CaPaciente), 311);
        EXPECT_EQ(g->model()->headerData(CaCadastro, Qt::Horizontal).toString(), QStringLiteral("Cad."));
    }

    t.cbMedico->setCurrentIndex(1);
    EXPECT_EQ(pacientes(t), QStringList{QStringLiteral("10:00 PACIENTE DO BRUNO")});
    // Back to Ana first, since the Tuesday booking the next click should reveal is hers.
    t.cbMedico->setCurrentIndex(0);
    t.btDiaSeguinte->click();
    EXPECT_EQ(t.dia(), Segunda.addDays(1));
    EXPECT_EQ(pacientes(t), QStringList{QStringLiteral("11:00 ANA NA TERCA")});
    // Sunday: empty, no message.
    t.dtpData->setSelectedDate(Segunda.addDays(-1));
    // Here linhas() and rowCount() part ways: the model still reports a row when it has no lines,
    // so the number of real slots comes from linhas().
    EXPECT_TRUE(t.modeloAgenda->linhas().isEmpty());
    EXPECT_EQ(t.modeloAgenda->rowCount(), 1);  // the one empty row
    EXPECT_TRUE(mensagens.empty());

    // The day's list goes to the preview with the doctor and the speciality.
    std::vector<relatorio::Documento> emitidos;
    relatorio::DefineDesvioImpressao(
        [&](const relatorio::Documento &d, const relatorio::DestinoImpressao &) { emitidos.push_back(d); });
    // Sunday is still chosen, so there is nothing to print and the click must end in the message.
    t.btImprimir->click();
    EXPECT_TRUE(emitidos.empty());
    EXPECT_EQ(mensagens.back().first, EscolhaAgendaImpressao);
    t.dtpData->setSelectedDate(Segunda);
    t.btImprimir->click();
    ASSERT_EQ(emitidos.size(), 1u);
    EXPECT_TRUE(emitidos.front().paginas.front().contem(QStringLiteral("ANA MEDICA CLINICO GERAL")));
    EXPECT_TRUE(emitidos.front().paginas.front().contem(QStringLiteral("PACIENTE DA ANA")));

    // A day of one row is refused as well.
    QString umHorario;
    // A single hour in the morning and a zero afternoon make one slot of 60 minutes, hence a day
    // of exactly one row.
    for (int i = 0; i < AgendaSemanal::Dias; ++i) umHorario += QStringLiteral("08:00|09:00|00:00|00:00\r\n");
    // Saved before Bruno is chosen below, so that the choice reads the new hours in place of those
    // from SetUp.
    ASSERT_TRUE(GravaConfiguracaoAgenda(dm(), bruno, Clinico, AgendaSemanal::DoHorario(umHorario, 60)).ok());
    t.dtpData->setSelectedDate(Segunda.addDays(1));
    t.cbMedico->setCurrentIndex(1);
    ASSERT_EQ(t.modeloAgenda->linhas().size(), 1);
    mensagens.clear();
    t.btImprimir->click();
    // Still the one document from the Monday: the refused click emitted nothing.
    EXPECT_EQ(emitidos.size(), 1u);
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back().first, EscolhaAgendaImpressao);
}

TEST_F(TelaAgendaMedica, UsuarioQueSoVeASuaAgenda)
{
    // Differs from Ana's setting in the last position only, and that is enough to keep Bruno to
    // himself. The specialities shrink with the doctors: cardiology goes because he does not work
    // in it.
    dm().executa(QStringLiteral("update colaborador set col_paramentro = '00000100' where col_codigo = ?"), {bruno});
    sessao().InfoUsuario.Usr_Codigo = bruno;
    TFrmAgendaMedica t(nullptr);
    EXPECT_EQ(itens(t.cbEspecialidade), QStringList{QStringLiteral("CLINICO GERAL")});
    EXPECT_EQ(itens(t.cbMedico), QStringList{QStringLiteral("BRUNO MEDICO")});
    t.dtpData->setSelectedDate(Segunda);
    EXPECT_EQ(pacientes(t), QStringList{QStringLiteral("10:00 PACIENTE DO BRUNO")});

    // A user without an active staff row gets no doctor.
    sessao().InfoUsuario.Usr_Codigo = 9999;
    TFrmAgendaMedica semColaborador(nullptr);
    EXPECT_EQ(semColaborador.cbMedico->count(), 0);
}

// A desk clerk kept to his own agenda has none: the screen says so and names
// the staff record's box that opens the doctors' agendas; with it ticked he
// sees them all.
TEST_F(TelaAgendaMedica, RecepcionistaSemAgendaPropriaSabeQualCaixaAbreAsOutras)
{
    // The first window lives in its own block, so it is gone before the second log-in changes the
    // user.
    entraRecepcionista(QStringLiteral("00000000"));
    {
        TFrmAgendaMedica t(nullptr);
        EXPECT_EQ(t.cbEspecialidade->count(), 0);
        EXPECT_EQ(t.cbMedico->count(), 0);
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens.front().first, SemAgendaPropria);
        EXPECT_TRUE(SemAgendaPropria.contains(QStringLiteral("\"Permitir acesso a todas as agendas\"")));
    }
    mensagens.clear();
    entraRecepcionista(QStringLiteral("00000001"));
    TFrmAgendaMedica t(nullptr);
    EXPECT_EQ(itens(t.cbEspecialidade), (QStringList{QStringLiteral("CARDIOLOGIA"), QStringLiteral("CLINICO GERAL")}));
    EXPECT_EQ(t.cbEspecialidade->currentText(), QStringLiteral("CLINICO GERAL"));
    EXPECT_EQ(itens(t.cbMedico), (QStringList{QStringLiteral("ANA MEDICA"), QStringLiteral("BRUNO MEDICO")}));
    // Checks for this one message instead of an empty list, so other notices at opening do not
    // fail the test.
    for (const auto &[texto, tipo] : mensagens) EXPECT_NE(texto, SemAgendaPropria);
}

TEST_F(TelaAgendaMedica, EnvelopeEFichaDoPacienteDaLinha)
{
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome) "
                                "values (700, 1, 4321, 'JOSE TITULAR')"));
    // Turns Ana's Monday booking into one of member 700 himself, with no dependant; the sheet
    // needs this link.
    dm().executa(QStringLiteral("update agmedica set pes_codigo = 700, dep_codigo = null where agm_pessoa = 'PACIENTE DA ANA'"));
    TFrmAgendaMedica t(nullptr);
    t.cbEspecialidade->setCurrentIndex(1);
    t.dtpData->setSelectedDate(Segunda);
    mensagens.clear();
    std::vector<relatorio::Documento> emitidos;
    relatorio::DefineDesvioImpressao(
        [&](const relatorio::Documento &d, const relatorio::DestinoImpressao &) { emitidos.push_back(d); });
    // Finds a row by its hour, so the test need not know the layout: on this Monday 08:00 is row 0
    // and 09:00 is row 1. An hour not in the grid gives -1.
    const auto linhaDe = [&](const QString &hora) {
        for (int i = 0; i < t.modeloAgenda->linhas().size(); ++i)
            if (t.modeloAgenda->linhas().at(i)[CaHora] == hora) return i;
        return -1;
    };
    // The menu entries are taken by position, envelope first and sheet second; reordering the menu
    // means changing these two lines.
    QAction *envelope = t.pmImprimir->actions().at(0);
    QAction *ficha = t.pmImprimir->actions().at(1);
    // Stands for the user's click on the grid, as the menu works on the row of the grid last used.
    t.sUltGrid = t.StAgenda;

    t.StAgenda->setCurrentIndex(t.modeloAgenda->index(linhaDe(QStringLiteral("08:00")), 0));
    envelope->trigger();  // an empty slot: nothing
    EXPECT_TRUE(emitidos.empty());
    EXPECT_TRUE(mensagens.empty());

    t.StAgenda->setCurrentIndex(t.modeloAgenda->index(linhaDe(QStringLiteral("09:00")), 0));
    envelope->trigger();
    ficha->trigger();
    ASSERT_EQ(emitidos.size(), 2u);
    EXPECT_EQ(emitidos.at(0).paginas.front().tamanho, QSizeF(230, 115));
    EXPECT_TRUE(emitidos.at(0).paginas.front().contem(QStringLiteral("JOSE TITULAR")));
    EXPECT_TRUE(emitidos.at(1).paginas.front().contem(QStringLiteral("4321")));

    // A patient who is not a member has no sheet.
    dm().executa(QStringLiteral("update agmedica set pes_codigo = null where pes_codigo = 700"));
    // The update went past the window, whose model still holds the old row until it is read again;
    // the row is then selected anew.
    t.btAtualiza->click();
    t.StAgenda->setCurrentIndex(t.modeloAgenda->index(linhaDe(QStringLiteral("09:00")), 0));
    ficha->trigger();
    EXPECT_EQ(emitidos.size(), 2u);
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Esse paciente não possui cadastro."));
}

TEST_F(TelaAgendaMedica, MesAnoEDiasMovemOCalendario)
{
    TFrmAgendaMedica t(nullptr);
    t.cbEspecialidade->setCurrentIndex(1);
    t.dtpData->setSelectedDate(Segunda);
    // Changing the year keeps day and month, and changing the month below keeps day and year, as
    // long as that date exists.
    t.edAno->setValue(2027);
    EXPECT_EQ(t.dia(), QDate(2027, 12, 14));
    t.cbMes->setCurrentIndex(0);
    EXPECT_EQ(t.dia(), QDate(2027, 1, 14));
    EXPECT_EQ(t.lbDiaSemana->text(), QStringLiteral("QUINTA-FEIRA"));
    // No 31st in February: the month choice moves one day on instead.
    t.dtpData->setSelectedDate(QDate(2027, 1, 31));
    t.cbMes->setCurrentIndex(1);
    EXPECT_EQ(t.dia(), QDate(2027, 2, 1));
    EXPECT_EQ(t.cbMes->currentIndex(), 1);
    // Stepping back from 1 February crosses the month's edge, so the month combo has to follow the
    // calendar too.
    t.btDiaAnterior->click();
    EXPECT_EQ(t.dia(), QDate(2027, 1, 31));
    EXPECT_EQ(t.cbMes->currentText(), QStringLiteral("JANEIRO"));
    EXPECT_EQ(t.DataAgenda(), QStringLiteral("31/01/2027"));
    EXPECT_EQ(t.lbData->text(), QStringLiteral("31 janeiro 2027   "));
    t.btHoje->click();
    EXPECT_EQ(t.dia(), QDate::currentDate());
}

TEST_F(TelaAgendaMedica, TeclasSoComOBotaoHabilitadoELetrasSoNaGrade)
{
    int chegadas = 0, desmarcados = 0;
    RegistraAcao(AcoesAgendaMedica::Chegada, [&](QWidget *, const QVariant &) { ++chegadas; });
    const auto tecla = [](QWidget *w, int k) {
        // The event goes straight to the widget, whatever has the focus, and is handled before
        // sendEvent returns, so the counters can be read at once. Its text is a blank for every
        // key: only the key code tells them apart.
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(w, &e);
    };
    {
        TFrmAgendaMedica t(nullptr);
        t.sUltGrid = t.StAgenda;
        tecla(t.StAgenda, Qt::Key_C);
        EXPECT_EQ(chegadas, 1);
        tecla(t.cbMedico, Qt::Key_C);  // not in the grid
        tecla(t.stEncaixe, Qt::Key_C);  // not the grid last clicked
        EXPECT_EQ(chegadas, 1);
        tecla(t.StAgenda, Qt::Key_Delete);  // nobody registered the cancel: its button is off
        tecla(t.StAgenda, Qt::Key_D);
        EXPECT_EQ(desmarcados, 0);
    }
    RegistraAcao(AcoesAgendaMedica::Desmarcar, [&](QWidget *, const QVariant &) { ++desmarcados; });
    {
        TFrmAgendaMedica t(nullptr);
        // The second grid now counts as the last used, so both Delete and D must reach the action
        // from there: two calls.
        t.sUltGrid = t.stEncaixe;
        tecla(t.stEncaixe, Qt::Key_Delete);
        tecla(t.stEncaixe, Qt::Key_D);
        EXPECT_EQ(desmarcados, 2);
    }
    // The registered lambdas refer to this test's counters and must go before those do.
    RemoveAcao(AcoesAgendaMedica::Chegada);
    RemoveAcao(AcoesAgendaMedica::Desmarcar);
}

TEST_F(TelaAgendaMedica, BotoesDeAcoesSoComAcaoRegistradaEPermitida)
{
    sessao().InfoUsuario.Usr_TpCaixa = 0;
    {
        TFrmAgendaMedica t(nullptr);
        for (QPushButton *b : {t.btDesmarcar, t.btChegada, t.btReceber, t.btCaixa, t.btSms})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        // Registered with the clinic's screens.
        EXPECT_TRUE(t.btEncaixe->isEnabled());
        EXPECT_TRUE(t.btPaciente->isEnabled());
        EXPECT_TRUE(t.btAtualiza->isEnabled());
        EXPECT_TRUE(t.btImprimir->isEnabled());
    }
    int chegadas = 0;
    // The action receives the agenda window itself, which the cast confirms.
    RegistraAcao(AcoesAgendaMedica::Chegada, [&](QWidget *janela, const QVariant &) {
        EXPECT_NE(qobject_cast<TFrmAgendaMedica *>(janela), nullptr);
        ++chegadas;
    });
    RegistraAcao(AcoesAgendaMedica::Receber, [](QWidget *, const QVariant &) {});
    {
        TFrmAgendaMedica t(nullptr);
        EXPECT_TRUE(t.btChegada->isEnabled());
        EXPECT_FALSE(t.btReceber->isEnabled());  // cash-desk mode 0
        t.btChegada->click();
        EXPECT_EQ(chegadas, 1);
    }
    sessao().InfoUsuario.Usr_TpCaixa = 1;
    // Needs a new window under the new mode; the temporary lives just long enough to be asked.
    EXPECT_TRUE(TFrmAgendaMedica(nullptr).btReceber->isEnabled());
    // TearDown resets only the user's code, so the cash-desk mode is put back here.
    sessao().InfoUsuario.Usr_TpCaixa = 0;
    RemoveAcao(AcoesAgendaMedica::Chegada);
    RemoveAcao(AcoesAgendaMedica::Receber);
}

}  // namespace
}  // namespace velkor::teste
