// The clinic's screens offscreen: reachable from the menu and the lookups,
// the procedure editor laid out by how bookings are priced, and the doctors'
// blocked periods listed, typed and deleted, and each doctor's weekly agenda
// set up from the staff record.

#include "cliqueusuario.h"
#include "colavalor.h"
#include "digitacao.h"
#include "fixtureclinica.h"

#include "admin/colaborador.h"
#include "admin/telas/frmcadcolaborador.h"
#include "admin/telas/gradescolaborador.h"
#include "clinic/agendasemanal.h"
#include "clinic/telas/frmcfgagmedicaesp.h"
#include "clinic/telas/frmcompromisso.h"
#include "clinic/telas/frmprocedimento.h"
#include "clinic/telas/telasclinica.h"
#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/components/znedit.h"
#include "core/components/znhora.h"
#include "core/components/znstg.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultaf2.h"
#include "core/forms/frmregistros.h"
#include "core/forms/ganchosformularios.h"
#include "core/forms/vinculos.h"
#include "core/shell/acoesmenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Gives the tests the clinic's database and its registered screens, and puts back the session
// settings and form hooks they change. The tests fill in the fields, fire the save or the menu
// action, and then compare the messages collected in mensagens with what the database holds.
class TelasClinica : public FixtureClinica {
protected:
    void SetUp() override
    {
        FixtureClinica::SetUp();
        RegistraTelasClinica();
    }
    void TearDown() override
    {
        // The session outlives the test, so a pricing type left here would change the layout of
        // the procedure editor in the next one.
        sessao().InfoCfg.Cfg_TpAgendamento = 0;
        // A hook may hold references to a test's local variables, as the re-authentication counter
        // in the deletion test does. It must be gone before another test could call it.
        ganchosFormularios() = GanchosFormularios{};
        FixtureClinica::TearDown();
    }

    // Matches part of the text but the exact type, so a sentence can be sought without its ending
    // while a question holding the same words does not count.
    bool houveMensagem(const QString &texto, int tipo) const
    {
        for (const auto &[t, k] : mensagens)
            if (k == tipo && t.contains(texto)) return true;
        return false;
    }
    // Questions go into the same list as other messages and are told apart by their type.
    bool houvePergunta() const
    {
        for (const auto &m : mensagens)
            if (m.second == MsgPergunta) return true;
        return false;
    }
};

TEST_F(TelasClinica, MenuELookupAlcancamAsTelas)
{
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmProcedimento")));
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmCompromisso")));
    EXPECT_TRUE(ConsultaF2Registrada(ConsultaProcedimento));
}

TEST_F(TelasClinica, EditorDeProcedimentoConformeOPrecoDosAgendamentos)
{
    // One row per pricing type: which parts of the editor are shown, and whether saving without an
    // account must fail.
    struct Caso {
        int tipo;
        bool grupos, contaGeral, contaObrigatoria;
    };
    // Type 0 shows the price groups and type 1 the general account alone, while type 2 shows both.
    // With just a description typed, types 0 and 2 save and type 1 is refused.
    for (const Caso c : {Caso{0, true, false, false}, Caso{1, false, true, true}, Caso{2, true, true, false}}) {
        SCOPED_TRACE(c.tipo);
        // Set before the editor is built, since its layout depends on it.
        sessao().InfoCfg.Cfg_TpAgendamento = c.tipo;
        TFrmCadProcedimento tela(nullptr);
        tela.DefineModo(ModoCadastro::Inclusao, 0);
        tela.show();
        EXPECT_EQ(tela.gbPlano->isVisible(), c.grupos);
        EXPECT_EQ(tela.gbParticular->isVisible(), c.grupos);
        EXPECT_EQ(tela.edPlanoContas->isVisible(), c.contaGeral);
        tela.edDescricao->setText(QStringLiteral("ECG"));
        tela.btGravarClick();
        EXPECT_EQ(tela.bConfirmou, !c.contaObrigatoria) << "P.Contas is mandatory only when it alone is shown";
    }
}

TEST_F(TelasClinica, ProcedimentoDigitadoERelido)
{
    TFrmCadProcedimento tela(nullptr);
    tela.DefineModo(ModoCadastro::Inclusao, 0);
    tela.show();
    tela.edDescricao->setText(QStringLiteral("consulta"));
    MostraTexto(tela.edVlrPartEsp, QStringLiteral("1.234,56"));
    tela.edPlcParEsp->edCodigo->setText(QString::number(ContaConsultas));
    tela.btGravarClick();
    ASSERT_TRUE(tela.bConfirmou);
    // Money counts in hundredths here: "1.234,56" is 123456 units.
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select pto_vlrpartesp from procedimento where pto_codigo = ?"),
                                         {tela.codigo()})),
              Money::fromUnits(123456));

    TFrmCadProcedimento alt(nullptr);
    alt.DefineModo(ModoCadastro::Alteracao, tela.codigo());
    alt.show();
    EXPECT_EQ(alt.edDescricao->text(), QStringLiteral("CONSULTA"));
    // Read back in the same format it was typed in, thousands point and decimal comma included.
    EXPECT_EQ(LeTexto(alt.edVlrPartEsp), QStringLiteral("1.234,56"));
    EXPECT_EQ(alt.edPlcParEsp->codigo(), ContaConsultas);
    // An account that was left blank reads back as code 0.
    EXPECT_EQ(alt.edPlcPlaCli->codigo(), 0);
}

// The procedure's prices take Ctrl+V as the context menu's paste: a
// readable amount is saved, a negative one or an emptied price is refused
// naming the field, and nothing is written.
TEST_F(TelasClinica, PrecoDoProcedimentoColadoComCtrlV)
{
    // The refused cases come first on purpose: they expect no procedure named CONSULTA in the
    // table, and the case that saves leaves one there. A new refusal has to go above it.
    const struct {
        const char *colado;
        QString recusa;  // empty: saved
    } casos[] = {
        {"-300,00", RecusaDeSinal(QStringLiteral("-300,00"), QStringLiteral("Clínico"))},
        {"", RecusaDeVazio(QStringLiteral("Clínico"))},
        {"1.234,56", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.colado);
        mensagens.clear();
        TFrmCadProcedimento tela(nullptr);
        tela.DefineModo(ModoCadastro::Inclusao, 0);
        tela.show();
        tela.activateWindow();
        // The paste and F5 are real key events, so the window must be active before they are sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
        tela.edDescricao->setText(QStringLiteral("consulta"));
        auto *preco = qobject_cast<QLineEdit *>(tela.edVlrPlanoClinico);
        ColaComCtrlV(preco, QString::fromLatin1(c.colado));
        // The paste itself changes nothing in the text: "-300,00" lands in the field as it is, and
        // the refusal comes on saving.
        ASSERT_EQ(preco->text(), QString::fromLatin1(c.colado));
        // F5 is pressed inside the price field, so the amount is saved without the focus ever
        // having left it.
        QTest::keyClick(preco, Qt::Key_F5);
        EXPECT_EQ(tela.bConfirmou, c.recusa.isEmpty());
        if (!c.recusa.isEmpty()) {
            ASSERT_EQ(mensagens.size(), 1u);
            EXPECT_EQ(mensagens[0].first, c.recusa);
            // The refusal leaves the user on the price that has to be corrected.
            EXPECT_EQ(QApplication::focusWidget(), preco);
            // Sought in capitals because the editor stores the description that way; "consulta"
            // would find nothing even if the row had been written.
            EXPECT_EQ(umValor(QStringLiteral("select count(*) from procedimento where pto_descricao = ?"),
                              {QStringLiteral("CONSULTA")})
                          .toInt(),
                      0);
            continue;
        }
        EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select pto_vlrplanocli from procedimento where pto_codigo = ?"),
                                             {tela.codigo()})),
                  Money::fromUnits(123456));
    }
}

// Adds a doctor with two specialities and turns the agenda module on for the session. The set-up
// is stored per doctor and speciality, so two specialities let a test show that saving one leaves
// the other alone.
class AgendaDoMedico : public TelasClinica {
protected:
    static constexpr int Clinico = 4, Cardio = 5;

    void SetUp() override
    {
        TelasClinica::SetUp();
        sessao().InfoCfg.Cfg_ModAgenda = 1;
        doutor = medico(QStringLiteral("ANA MEDICA"), {Clinico, Cardio});
    }
    void TearDown() override
    {
        // Turned off again before the base class finishes, for the same reason as the pricing
        // type: the session is shared with the tests that follow.
        sessao().InfoCfg.Cfg_ModAgenda = 0;
        TelasClinica::TearDown();
    }

    // The texts of a weekday's four edits joined by "|".
    static QString dia(const TFrmCfgAgMedicaEsp &f, int d)
    {
        QStringList t;
        // The displayed text keeps the mask, so a blank time reads "  :  " and not an empty
        // string. Four blanks give "  :  |  :  |  :  |  :  ".
        for (int m = 0; m < AgendaSemanal::Marcos; ++m) t << f.edHora(d, MarcoDia(m))->displayText();
        return t.join(u'|');
    }
    // Sets the texts directly, without keys or focus. The string must hold four parts, as in
    // "08:00|12:00|13:00|18:00", because each field takes its part by position.
    static void digita(TFrmCfgAgMedicaEsp &f, int d, const QString &horas)
    {
        const QStringList h = horas.split(u'|');
        for (int m = 0; m < AgendaSemanal::Marcos; ++m) f.edHora(d, MarcoDia(m))->setText(h.at(m));
    }
    // Returns the stored bytes as they are, so a test can check the exact format. With no row for
    // the speciality the result is null, which is how the tests see that nothing was saved.
    QByteArray guardado(int esp)
    {
        return umValor(QStringLiteral("select cag_horario from colaboradoragenda where col_codigo = ? and esp_codigo = ?"),
                       {doutor, esp})
            .toByteArray();
    }

    int doutor = 0;
};

TEST_F(AgendaDoMedico, DialogoMostraGravaEReabreComOsHorarios)
{
    TFrmCfgAgMedicaEsp f(nullptr, Cardio, doutor);
    f.show();
    QApplication::setActiveWindow(&f);
    // A speciality without a stored set-up opens with interval 0, the box unticked and blank
    // times.
    EXPECT_EQ(f.edIntervalo->text(), QStringLiteral("0"));
    EXPECT_FALSE(f.pmt7->isChecked());
    EXPECT_EQ(f.pmt7->text(), QStringLiteral("Especialista"));
    // The edits by name, weekday by weekday, under their group's caption.
    const char *const nomes[6][5] = {
        {"Segunda", "edSegHinicial", "edSegIInicial", "edSegIFinal", "edSegHFinal"},
        {"Terça", "edTerHInicial", "edTerIInicial", "edTerIFinal", "edTerHFinal"},
        {"Quarta", "edQuaHrInicial", "edQuaIIncial", "edQuaIFinal", "edQuaHrFinal"},
        {"Quinta", "edQuiHrInicial", "edQuiInicial", "edQuiIFinal", "edQuiHrFinal"},
        {"Sexta", "edSexHrInicial", "edSexIInicial", "edSexIFinal", "edSexHrFinal"},
        {"Sábado", "edSabHrInicial", "edSabIInicial", "edSabIFinal", "edSabHrFinal"},
    };
    // Weekdays count from 1 while the group boxes and the names count from 0, hence d - 1. Column
    // 0 of the names is the caption, so the edit for mark m is in column m + 1.
    for (int d = 1; d <= AgendaSemanal::Dias; ++d) {
        EXPECT_EQ(f.gbDias.at(std::size_t(d - 1))->title(), QString::fromUtf8(nomes[d - 1][0]));
        for (int m = 0; m < AgendaSemanal::Marcos; ++m) {
            auto *e = f.findChild<QLineEdit *>(QString::fromLatin1(nomes[d - 1][m + 1]));
            ASSERT_TRUE(e) << nomes[d - 1][m + 1];
            // The edit found by its name must be the very one edHora gives, which ties the field
            // names to the weekday and the mark.
            EXPECT_EQ(e, f.edHora(d, MarcoDia(m)));
            EXPECT_EQ(e->parentWidget(), f.gbDias.at(std::size_t(d - 1)));
            EXPECT_EQ(e->displayText(), AgendaSemanal::HoraEmBranco);
        }
    }

    // Entering an empty time fills nothing (a Saturday tabbed through stays
    // blank, and blank it is saved); a typed one stays.
    for (const int d : {2, 6})
        for (int m = 0; m < AgendaSemanal::Marcos; ++m) {
            f.edHora(d, MarcoDia(m))->setFocus();
            EXPECT_EQ(f.edHora(d, MarcoDia(m))->displayText(), AgendaSemanal::HoraEmBranco);
        }
    digita(f, 1, QStringLiteral("08:00|12:00|13:00|18:00"));
    // Entering a time that is already filled must not change it either.
    f.edHora(1, MarcoDia::Fim)->setFocus();
    EXPECT_EQ(f.edHora(1, MarcoDia::Fim)->displayText(), QStringLiteral("18:00"));
    f.edIntervalo->setFocus();
    EXPECT_EQ(dia(f, 6), QStringLiteral("  :  |  :  |  :  |  :  "));
    EXPECT_TRUE(mensagens.empty());

    // Tuesday's half-typed day is refused by name; the dialog stays.
    digita(f, 2, QStringLiteral("08:00|  :  |  :  |  :  "));
    f.edIntervalo->setText(QStringLiteral("20"));
    f.pmt7->setChecked(true);
    // Tuesday has a morning start with no end to that half, so the whole week is refused, the
    // complete Monday included.
    f.btGravarClick();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.back().first,
              QStringLiteral("Terça, manhã: preencha o início e o início do intervalo ou deixe os dois em branco."));
    EXPECT_TRUE(guardado(Cardio).isNull());
    // An hour its field refuses is named with its weekday and place, before the week is judged.
    mensagens.clear();
    digita(f, 2, QStringLiteral("25:70|00:00|00:00|00:00"));
    // Now 25:70 is no hour at all. The message is about that field and not about an incomplete
    // half, since the fields are checked before the week's rules.
    f.btGravarClick();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Hora inválida em \"Terça - início\": 25:70."));
    // The focus lands on the refused time, Tuesday's first field.
    EXPECT_EQ(QApplication::focusWidget(), f.edHora(2, MarcoDia::Inicio));
    // Midnight in the four fields is accepted, and it is not the same as leaving them blank: both
    // forms are told apart in the stored text.
    digita(f, 2, QStringLiteral("00:00|00:00|00:00|00:00"));
    f.btGravarClick();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The stored format is one line per weekday from Monday to Saturday, the four times joined by
    // "|", with a line break after the last line too. Blank times keep their spaces, so blank
    // lines are as long as filled ones.
    EXPECT_EQ(guardado(Cardio), QByteArrayLiteral("08:00|12:00|13:00|18:00\r\n00:00|00:00|00:00|00:00\r\n"
                                                  "  :  |  :  |  :  |  :  \r\n  :  |  :  |  :  |  :  \r\n"
                                                  "  :  |  :  |  :  |  :  \r\n  :  |  :  |  :  |  :  \r\n"));

    // A new window for the same doctor and speciality shows that the values come from the database
    // and not from the first window.
    TFrmCfgAgMedicaEsp g(nullptr, Cardio, doutor);
    EXPECT_EQ(g.edIntervalo->text(), QStringLiteral("20"));
    EXPECT_TRUE(g.pmt7->isChecked());
    EXPECT_EQ(dia(g, 1), QStringLiteral("08:00|12:00|13:00|18:00"));
    EXPECT_EQ(dia(g, 2), QStringLiteral("00:00|00:00|00:00|00:00"));
    EXPECT_EQ(dia(g, 6), QStringLiteral("  :  |  :  |  :  |  :  "));
    // Same doctor, other speciality: still the blank set-up, although the first one has just been
    // saved.
    TFrmCfgAgMedicaEsp outra(nullptr, Clinico, doutor);
    EXPECT_EQ(outra.edIntervalo->text(), QStringLiteral("0")) << "each speciality has its own set-up";
    EXPECT_EQ(dia(outra, 1), QStringLiteral("  :  |  :  |  :  |  :  "));

    // Hours without a slot length: the interval is asked for, with the focus on it.
    outra.show();
    QApplication::setActiveWindow(&outra);
    digita(outra, 6, QStringLiteral("08:00|12:00|00:00|00:00"));
    // The field is emptied, not set to 0, so this checks the missing interval once Saturday has
    // hours.
    outra.edIntervalo->clear();
    mensagens.clear();
    outra.btGravarClick();
    EXPECT_TRUE(outra.isVisible());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Informe os minutos de intervalo entre as consultas."));
    EXPECT_EQ(QApplication::focusWidget(), outra.edIntervalo);
    EXPECT_TRUE(guardado(Clinico).isNull());
}

// The week of a doctor who works Saturday mornings and Monday afternoons only,
// typed as the clinic's desk does: each time keyed in, Tab through the half
// left blank, then the button. A half with one time missing is refused
// naming the weekday and the half, and nothing is stored.
TEST_F(AgendaDoMedico, MeioPeriodoDigitadoComAOutraMetadeEmBranco)
{
    TFrmCfgAgMedicaEsp f(nullptr, Cardio, doutor);
    // Keys go to whichever widget has the focus, so the window must be shown and active first.
    ASSERT_TRUE(MostraAtiva(&f));
    // Keys into a weekday's fields from its first one: each text ("" leaves
    // the field blank), then Tab.
    const auto teclas = [&f](int d, const QStringList &horas) {
        f.edHora(d, MarcoDia::Inicio)->setFocus();
        for (int m = 0; m < AgendaSemanal::Marcos; ++m) {
            // Checked before typing so that a wrong Tab order fails here, with weekday and mark,
            // and not later as times stored in the wrong place.
            EXPECT_EQ(QApplication::focusWidget(), f.edHora(d, MarcoDia(m))) << d << " " << m;
            // Typed without the colon, which comes from the field's mask: "0800" becomes 08:00.
            DigitaNoFoco(horas.at(m));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    };
    f.edIntervalo->setFocus();
    // The field starts with "0"; selecting it makes the typed 30 replace that digit and not join
    // it.
    f.edIntervalo->selectAll();
    DigitaNoFoco(QStringLiteral("30"));
    QTest::keyClick(f.edIntervalo, Qt::Key_Tab);
    // Tuesday's morning is complete, but the afternoon has its start at 14:00 and no end, so that
    // half is the one named in the refusal.
    teclas(2, {QStringLiteral("0800"), QStringLiteral("1200"), QStringLiteral("1400"), QString()});
    CliqueDoUsuario(f.btGravar);
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.back().first,
              QStringLiteral("Terça, tarde: preencha o fim do intervalo e o fim ou deixe os dois em branco."));
    EXPECT_TRUE(guardado(Cardio).isNull());

    // The afternoon's start erased: Tuesday mornings only.
    mensagens.clear();
    f.edHora(2, MarcoDia::FimIntervalo)->setFocus();
    // One Delete blanks the whole 14:00, as the check of the row below shows, and the field
    // accepts being left empty.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(dia(f, 2), QStringLiteral("08:00|12:00|  :  |  :  "));
    // Saturday is typed before Monday to show that the stored lines follow the weekday and not the
    // order of typing.
    teclas(6, {QStringLiteral("0800"), QStringLiteral("1200"), QString(), QString()});
    teclas(1, {QString(), QString(), QStringLiteral("1300"), QStringLiteral("1800")});
    CliqueDoUsuario(f.btGravar);
    // Calling front() here is harmless when the list is empty: gtest evaluates the streamed text
    // just when the check fails, and then there is a message.
    EXPECT_TRUE(mensagens.empty()) << mensagens.front().first.toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Halves left blank are stored as blanks beside the filled ones: Monday has no morning, and
    // Tuesday and Saturday have no afternoon.
    EXPECT_EQ(guardado(Cardio), QByteArrayLiteral("  :  |  :  |13:00|18:00\r\n08:00|12:00|  :  |  :  \r\n"
                                                  "  :  |  :  |  :  |  :  \r\n  :  |  :  |  :  |  :  \r\n"
                                                  "  :  |  :  |  :  |  :  \r\n08:00|12:00|  :  |  :  \r\n"));
    // Reads the set-up back by the agenda's own function, so the half days are also checked as
    // times and not just as stored text.
    const auto lida = LeConfiguracaoAgenda(dm(), doutor, Cardio);
    ASSERT_TRUE(lida);
    ASSERT_TRUE(lida->Expediente(Qt::Saturday));
    // On a morning-only day the interval's start is where the work ends, here 12:00. On Monday, an
    // afternoon-only day, the interval's end is where it begins, 13:00.
    EXPECT_EQ(lida->Expediente(Qt::Saturday)->inicioIntervalo, QTime(12, 0));
    ASSERT_TRUE(lida->Expediente(Qt::Monday));
    EXPECT_EQ(lida->Expediente(Qt::Monday)->fimIntervalo, QTime(13, 0));
}

TEST_F(AgendaDoMedico, GravacaoQueFalhaDeixaODialogoAbertoComOQueFoiDigitado)
{
    TFrmCfgAgMedicaEsp f(nullptr, Clinico, doutor);
    f.show();
    digita(f, 1, QStringLiteral("08:00|12:00|13:00|18:00"));
    f.edIntervalo->setText(QStringLiteral("30"));
    f.btGravarClick();
    ASSERT_EQ(f.result(), QDialog::Accepted);
    // Kept to prove that the failed save further down leaves the stored week byte for byte as it
    // was.
    const QByteArray antes = guardado(Clinico);

    dm().executa(QStringLiteral("create exception e_agenda_tela 'agenda recusada pelo banco'"));
    // The trigger fires on insert, and the speciality already has its row. That this stops the
    // save means saving inserts a row even when one exists, so the old one has to survive the
    // failure.
    dm().executa(QStringLiteral("create trigger tg_agenda_tela for colaboradoragenda before insert as begin "
                                "exception e_agenda_tela; end"));
    errosEsperados = true;
    // The second window loads the saved Monday and gets a Friday on top, so both loaded and typed
    // values are at stake when the save fails.
    TFrmCfgAgMedicaEsp g(nullptr, Clinico, doutor);
    g.show();
    digita(g, 5, QStringLiteral("07:00|11:00|12:00|16:00"));
    g.edIntervalo->setText(QStringLiteral("15"));
    g.btGravarClick();
    EXPECT_TRUE(g.isVisible());
    EXPECT_NE(g.result(), QDialog::Accepted);
    ASSERT_EQ(mensagens.size(), 1u);
    // The message opens with the general error text and also carries the database's own words, so
    // the user sees why it failed.
    EXPECT_TRUE(mensagens.back().first.startsWith(ErroAoConcluir)) << mensagens.back().first.toStdString();
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("agenda recusada pelo banco")));
    // The failed save must not reload or clear the window: the typed Friday, the loaded Monday and
    // the new interval are still there.
    EXPECT_EQ(dia(g, 5), QStringLiteral("07:00|11:00|12:00|16:00"));
    EXPECT_EQ(dia(g, 1), QStringLiteral("08:00|12:00|13:00|18:00"));
    EXPECT_EQ(g.edIntervalo->text(), QStringLiteral("15"));
    EXPECT_EQ(guardado(Clinico), antes);

    // Once the database takes it, the same dialog saves what it kept.
    dm().executa(QStringLiteral("drop trigger tg_agenda_tela"));
    // No field is typed again, so a success here proves that the window held the complete set-up
    // after the failure.
    g.btGravarClick();
    EXPECT_EQ(g.result(), QDialog::Accepted);
    EXPECT_EQ(LeConfiguracaoAgenda(dm(), doutor, Clinico)->hora(5, MarcoDia::Fim), QStringLiteral("16:00"));
}

TEST_F(AgendaDoMedico, BotaoDoCadastroAbreAAgendaDaEspecialidadeSelecionada)
{
    // Stores an agenda with an interval of 40 and no hours. The unusual interval serves as a mark:
    // finding it in the dialog proves that the right speciality was loaded.
    ASSERT_TRUE(GravaConfiguracaoAgenda(dm(), doutor, Cardio, [] {
                    AgendaSemanal a;
                    a.intervalo = 40;
                    return a;
                }()).ok());
    TFrmCadColaborador f(nullptr);
    f.DefineModo(ModoCadastro::Alteracao, doutor);
    f.show();
    TZNStg *grade = f.stEspcialidade.grade;
    // Stays at -1 if the speciality is not in the grid, which the check after the loop turns into
    // a failure before any row is selected.
    int linhaCardio = -1;
    for (int r = 0; r < grade->rowCount(); ++r)
        if (grade->item(r, 0) && grade->item(r, 0)->text().toInt() == Cardio) linhaCardio = r;
    ASSERT_GE(linhaCardio, 0);
    // The button acts on the selected row, so the row is chosen before the button is looked at.
    grade->setCurrentCell(linhaCardio, 1);
    ASSERT_TRUE(f.btCfgAg->isEnabled());

    // These start with values the checks below reject, so the test fails if the dialog never
    // opens.
    int esp = 0, col = 0;
    QString intervalo;
    // The click opens a modal dialog and does not return until it closes. The timer is therefore
    // set beforehand: it fires inside the dialog's own event loop, reads the fields and closes it.
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<TFrmCfgAgMedicaEsp *>(QApplication::activeModalWidget());
        if (!dlg) {  // not the expected window: it must not hold the test
            if (auto *outra = qobject_cast<QDialog *>(QApplication::activeModalWidget())) outra->reject();
            return;
        }
        // Copied out while the dialog is open, because the checks run after it has been dismissed.
        esp = dlg->iEspCodigo;
        col = dlg->iColCodigo;
        intervalo = dlg->edIntervalo->text();
        dlg->reject();
    });
    f.btCfgAg->click();
    EXPECT_EQ(esp, Cardio);
    EXPECT_EQ(col, doutor);
    EXPECT_EQ(intervalo, QStringLiteral("40"));

    // A speciality only added to the grid is not linked yet: no set-up for it.
    dm().executa(QStringLiteral("insert into especialidade (esp_codigo, esp_descricao) values (6, 'PEDIATRIA')"));
    // Added to the grid but not saved with the staff record. The selection then moves to it, and
    // the button must go off.
    ASSERT_TRUE(f.stEspcialidade.lista->inclui(6, QStringLiteral("PEDIATRIA")));
    for (int r = 0; r < grade->rowCount(); ++r)
        if (grade->item(r, 0) && grade->item(r, 0)->text().toInt() == 6) grade->setCurrentCell(r, 1);
    EXPECT_FALSE(f.btCfgAg->isEnabled());
    // Back on the saved speciality the button returns, so its state follows the selection and is
    // not lost after one refusal.
    grade->setCurrentCell(linhaCardio, 1);
    EXPECT_TRUE(f.btCfgAg->isEnabled());
}

TEST_F(AgendaDoMedico, BotaoDesligadoSemRegistroSalvoOuSemAConfiguracaoDaClinica)
{
    TFrmCadColaborador novo(nullptr);
    novo.DefineModo(ModoCadastro::Inclusao, 0);
    novo.show();
    EXPECT_FALSE(novo.btCfgAg->isEnabled()) << "a staff member not saved yet";

    // With the action removed from the registry there is no dialog to open, and the button must
    // show that by staying off.
    RemoveAcao(QStringLiteral("TFrmCfgAgMedicaEsp"));
    TFrmCadColaborador f(nullptr);
    f.DefineModo(ModoCadastro::Alteracao, doutor);
    f.show();
    // A saved doctor with a speciality selected: the conditions of the previous test are met,
    // which leaves the missing action as the reason for the disabled button.
    f.stEspcialidade.grade->setCurrentCell(0, 1);
    EXPECT_FALSE(f.btCfgAg->isEnabled()) << "no set-up dialog registered";
}

// The menu item opens the list of periods, each with its doctor's name.
TEST_F(TelasClinica, MenuAbreAListaDeCompromissos)
{
    qint64 codigo = 0;
    ASSERT_TRUE(GravaCompromisso(dm(), ModoCadastro::Inclusao, codigo, compromisso()).ok());
    QStringList titulos;
    QString titulo, medico, hora;
    // Starts at -1 so that a list that never opened is not mistaken for an empty one.
    int linhas = -1;
    // The menu action blocks while the list is open, so what happens inside it is queued first, as
    // with the agenda dialog above.
    QTimer::singleShot(0, [&] {
        auto *lista = qobject_cast<TFrmListaRegistro *>(QApplication::activeModalWidget());
        if (!lista) return;
        titulo = lista->Label16->text();
        // The rows are read after this search, which fills the list.
        lista->Pesquisa();
        linhas = lista->linhas();
        medico = lista->valor(0, QStringLiteral("COL_NOME"));
        hora = lista->valor(0, QStringLiteral("CCO_HRFINAL"));
        // Hidden columns are skipped, so the titles are those the user sees. The sorted column
        // carries an arrow after its title, which is cut off: "Código ▲" becomes "Código".
        const QAbstractItemModel *modelo = lista->dbResultado->model();
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (!lista->dbResultado->isColumnHidden(c))
                titulos << modelo->headerData(c, Qt::Horizontal).toString().remove(QRegularExpression(QStringLiteral(" [▲▼]$")));
        // Closes the list, which lets ExecutaAcao return and the checks run.
        lista->TbSair->click();
    });
    ASSERT_TRUE(ExecutaAcao(QStringLiteral("TFrmCompromisso"), nullptr));
    EXPECT_EQ(titulo, QStringLiteral("Compromisso"));
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(medico, QStringLiteral("DRA. HELENA"));
    EXPECT_EQ(hora, QStringLiteral("12:00"));
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Compromisso"),
                                    QStringLiteral("Colaborador"), QStringLiteral("Dt.Inicial"),
                                    QStringLiteral("Hr.Inicial"), QStringLiteral("Dt.Final"),
                                    QStringLiteral("Hr.Final")}));
}

// The editor hands what was typed to the rule and shows its refusal; the
// lookup of the doctor refuses staff who are no doctors before that.
TEST_F(TelasClinica, EditorDeCompromissoGravaPelaRegraEMostraARecusa)
{
    struct Caso {
        qint64 colaborador;
        const char *horaFinal;
        const char *mensagem;  // empty: saved
    };
    // The second case ends two days after it starts, yet 07:30 is refused against 08:00: the hours
    // are compared whatever the dates. The saved case stays last because the count below covers
    // the whole table.
    const Caso casos[] = {
        {Cobrador, "12:00", "Médico não encontrado."},
        {DraHelena, "07:30", "\"Hora Final\" não pode ser anterior à \"Hora Inicial\"."},
        {DraHelena, "12:00", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        mensagens.clear();
        TFrmCadCompromisso tela(nullptr);
        tela.DefineModo(ModoCadastro::Inclusao, 0);
        tela.show();
        tela.edColaborador->edCodigo->setText(QString::number(c.colaborador));
        tela.edDataInicial->setText(QStringLiteral("10/03/2026"));
        tela.edDataFinal->setText(QStringLiteral("12/03/2026"));
        tela.edHoraInicial->setText(QStringLiteral("08:00"));
        tela.edHoraFinal->setText(QString::fromLatin1(c.horaFinal));
        tela.edDescricao->setText(QStringLiteral("férias"));
        tela.btGravarClick();
        // An empty text starts with its terminating zero, which marks the case that must be saved.
        const bool grava = *c.mensagem == 0;
        EXPECT_EQ(tela.bConfirmou, grava);
        EXPECT_EQ(umValor(QStringLiteral("select count(*) from colaboradorcompromisso")).toInt(), grava ? 1 : 0);
        if (!grava) {
            EXPECT_TRUE(houveMensagem(QString::fromUtf8(c.mensagem), MsgInformacao));
            continue;
        }
        // The table holds a single row here, as just counted, so the query needs no condition.
        const QVariantMap linha = umaLinha(QStringLiteral("select * from colaboradorcompromisso"));
        EXPECT_EQ(linha.value(QStringLiteral("CCO_CODIGO")).toLongLong(), tela.codigo());
        EXPECT_EQ(linha.value(QStringLiteral("CCO_DTFINAL")).toDate(), QDate(2026, 3, 12));
        EXPECT_EQ(linha.value(QStringLiteral("CCO_DESCRICAO")).toString(), QStringLiteral("FÉRIAS"));

        // Read back in alter mode, with the doctor's name beside the code.
        TFrmCadCompromisso alt(nullptr);
        alt.DefineModo(ModoCadastro::Alteracao, tela.codigo());
        alt.show();
        EXPECT_EQ(alt.edCodigo->text(), QString::number(tela.codigo()));
        EXPECT_EQ(alt.edColaborador->codigo(), DraHelena);
        EXPECT_EQ(alt.edColaborador->edDescricao->text(), QStringLiteral("DRA. HELENA"));
        EXPECT_EQ(alt.edDataInicial->texto(), QStringLiteral("10/03/2026"));
        EXPECT_EQ(alt.edHoraFinal->texto(), QStringLiteral("12:00"));
        EXPECT_EQ(alt.edDescricao->text(), QStringLiteral("FÉRIAS"));
    }
}

// The list's delete asks nothing after the re-authentication and says it is done.
TEST_F(TelasClinica, ExclusaoDeCompromissoSemPergunta)
{
    int reautenticacoes = 0;
    // Counts the calls and answers yes, since the counter is above zero from the first one on. It
    // refers to a local variable; TearDown removes the hook.
    ganchosFormularios().Reautentica = [&reautenticacoes](QWidget *) { return ++reautenticacoes > 0; };
    qint64 codigo = 0;
    ASSERT_TRUE(GravaCompromisso(dm(), ModoCadastro::Inclusao, codigo, compromisso()).ok());
    // Built directly and shown without blocking, so this test can work on the list step by step
    // and needs no timer. The pointer owns it, as it has no parent.
    std::unique_ptr<TFrmListaRegistro> lista(CriaListaRegistro(QStringLiteral("Compromisso"), nullptr));
    lista->show();
    lista->Pesquisa();
    ASSERT_EQ(lista->linhas(), 1);
    lista->tbexcluirClick();
    // Exactly one re-authentication for one deletion: the hook is neither skipped nor asked twice.
    EXPECT_EQ(reautenticacoes, 1);
    EXPECT_FALSE(houvePergunta());
    EXPECT_TRUE(houveMensagem(QStringLiteral("Exclusão efetuada com sucesso"), MsgInformacao));
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from colaboradorcompromisso")).toInt(), 0);
    // The deletion also leaves a log entry carrying the name of the screen it was made from.
    EXPECT_EQ(umValor(QStringLiteral("select log_tela from logsql")).toString(), QStringLiteral("Compromisso"));
    // The list has refreshed itself after the deletion, with no second call to Pesquisa.
    EXPECT_EQ(lista->linhas(), 0);
}

}  // namespace
}  // namespace velkor::teste
