// The agenda's booking actions offscreen: a double-click books an empty slot
// in the form the installation prices with, a slot another desk took
// meanwhile gives its message and the rebuilt day, a fit-in opens the form
// the installation prices with at the time typed, a charged booking opens
// for its phone and note only, the agreement form shows the price it will
// charge, a change in the agreement form stores the agreement shown, and the
// patient search cancels under the agenda's rule.

#include "digitacao.h"
#include "fixturemarcacao.h"

#include "clinic/agendasemanal.h"
#include "clinic/diaagenda.h"
#include "clinic/pesquisapaciente.h"
#include "clinic/telas/acoesmarcacao.h"
#include "clinic/telas/frmagendamedica.h"
#include "clinic/telas/frmagpesqpaciente.h"
#include "clinic/telas/frmcadagmedica.h"
#include "clinic/telas/modeloagenda.h"
#include "clinic/telas/telasclinica.h"
#include "core/base/sessao.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/acoesmenu.h"
#include "members/telas/frmavisoassociado.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Tests reach a booking form in two ways: through the agenda, where a callback receives the form
// it opens and drives it, or built directly from pedido() or abreParaAlterar(). With the agenda
// the callback has run by the time duploClique() or ExecutaAcao() returns, so results are checked
// right after. Session user, pricing setting and callbacks are shared by the program, so TearDown
// resets them.
class TelaMarcacao : public FixtureMarcacao {
protected:
    void SetUp() override
    {
        FixtureMarcacao::SetUp();
        RegistraTelasClinica();
        QString horario;
        // One line per day of the week, with the two periods of that day; the tests count on
        // whole-hour rows such as 08:00 and 09:00, so a change here moves what they click.
        for (int i = 0; i < AgendaSemanal::Dias; ++i) horario += QStringLiteral("08:00|12:00|13:00|18:00\r\n");
        // A fatal failure in SetUp keeps the test's body from running against a day without slots.
        ASSERT_TRUE(GravaConfiguracaoAgenda(dm(), doutor, Clinica, AgendaSemanal::DoHorario(horario, 60)).ok());
        dm().executa(QStringLiteral("update colaborador set col_paramentro = '00000101' where col_codigo = ?"), {doutor});
        sessao().InfoUsuario.Usr_Codigo = doutor;
        // 0 prices by the matrix and 1 by the agreement. A test that wants the other one sets it
        // before it opens the agenda.
        sessao().InfoCfg.Cfg_TpAgendamento = 0;
        // Next week's Monday: never a past day.
        const QDate hoje = QDate::currentDate();
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday: a Monday adds 7 days, a Wednesday 5
        // and a Sunday 1, so the result is never today either.
        dia = hoje.addDays(8 - hoje.dayOfWeek());
    }
    void TearDown() override
    {
        // The callbacks capture the test's local variables by reference and must not outlive them.
        DefineExibicaoFormAgendamento({});
        DefineExibicaoPesquisaPaciente({});
        DefineExibicaoAviso({});
        sessao().InfoUsuario.Usr_Codigo = 0;
        sessao().InfoCfg.Cfg_TpAgendamento = 0;
        FixtureMarcacao::TearDown();
    }

    std::unique_ptr<TFrmAgendaMedica> abreAgenda()
    {
        auto t = std::make_unique<TFrmAgendaMedica>(nullptr);
        // Vetor holds the codes as text in the order of the combo's items. A code that is not
        // there gives -1, which leaves the combo without a choice.
        t->cbEspecialidade->setCurrentIndex(int(t->cbEspecialidade->Vetor.indexOf(QString::number(Clinica))));
        t->cbMedico->setCurrentIndex(int(t->cbMedico->Vetor.indexOf(QString::number(doutor))));
        t->dtpData->setSelectedDate(dia);
        return t;
    }
    // Finds the row by its time and emits the view's signal itself, so no mouse position or
    // visible window is needed.
    static void duploClique(TFrmAgendaMedica &t, const QString &hora)
    {
        for (int i = 0; i < t.modeloAgenda->linhas().size(); ++i)
            if (t.modeloAgenda->linhas().at(i)[CaHora] == hora) {
                const QModelIndex indice = t.modeloAgenda->index(i, 0);
                t.StAgenda->setCurrentIndex(indice);
                emit t.StAgenda->doubleClicked(indice);
                // Leaves at once, because the double-click may have rebuilt the rows this loop
                // goes over.
                return;
            }
        ADD_FAILURE() << "no row " << hora.toStdString();
    }
    // Taken rows as "08:00 VISITANTE", in the model's order; free rows are left out. Works for the
    // slots and for the fit-ins, which have a model of their own.
    static QStringList pacientes(const ModeloAgenda *m)
    {
        QStringList r;
        for (const auto &l : m->linhas())
            if (!l[CaPaciente].isEmpty()) r << l[CaHora] + u' ' + l[CaPaciente];
        return r;
    }
    // A new booking at 08:00 of the day in the form of `forma`.
    PedidoFormAgendamento pedido(PrecoAgendamento forma) const
    {
        // Code and operation keep their defaults, which makes it a new booking; abreParaAlterar()
        // fills them for a change.
        PedidoFormAgendamento p;
        p.forma = forma;
        p.hora = QStringLiteral("08:00");
        p.dia = dia;
        p.especialidade = Clinica;
        p.medico = doutor;
        return p;
    }
    // A patient booked by name for the procedure, then saved.
    void preencheEGrava(TFrmCadAgMedica &f, const QString &nome)
    {
        f.show();
        f.edPacienteDesc->setText(nome);
        f.edPro->edCodigo->setText(QString::number(procedimento));
        // setText() does not count as an edit finished by the user, so the lookup has to be asked
        // for.
        f.edPro->busca();
        f.btGravar->click();
        // Lets queued events run before the caller looks at the result.
        QApplication::processEvents();
    }

    // Member 600 (contract 4321) on `convenio`, with his daughter ANA.
    void titularComFilha(int convenio)
    {
        // 600 is the key other tables refer to, 4321 the contract number the desk types.
        dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_situacao, "
                                    "cvo_codigo) values (600, 1, 4321, 'JOSE TITULAR', 1, ?)"),
                     {convenio});
        dm().executa(
            QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome) values (600, 1, 'ANA FILHA')"));
    }
    // The daughter's booking at `hora`, saved in the form of `forma`.
    Agendamento marcacaoDaFilha(PrecoAgendamento forma, const QString &hora)
    {
        // Starts from the fixture's booking and changes just the patient, so the agreement stays
        // the fixture's and not the member's.
        Agendamento a = marcacao(hora);
        a.associado = 600;
        a.dependente = 1;
        a.paciente = QStringLiteral("ANA FILHA");
        // EXPECT and not ASSERT: a fatal assert needs a function that returns void. grava() fills
        // in a.codigo, which the callers use to find the row.
        EXPECT_TRUE(grava(forma, a).ok());
        return a;
    }
    // The booking's form opened for a change, in the active window.
    std::unique_ptr<TFrmCadAgMedica> abreParaAlterar(PrecoAgendamento forma, const Agendamento &a)
    {
        PedidoFormAgendamento p = pedido(forma);
        p.hora = a.hora;
        p.codigo = a.codigo;
        // 2 with a booking's code opens that booking for a change.
        p.operacao = 2;
        auto f = CriaFormAgendamento(nullptr, p);
        f->show();
        // Keyboard focus needs an active window, and offscreen no window manager makes one active.
        QApplication::setActiveWindow(f.get());
        return f;
    }

    // The day abreAgenda() selects and pedido() asks for, set anew in SetUp().
    QDate dia;
};

// The second half turns on a stale view: the row for 09:00 still looks free, the form opens and is
// filled, and the refusal comes at the saving.
TEST_F(TelaMarcacao, DuploCliqueMarcaHorarioVazioELivreDeOutraMesa)
{
    const auto t = abreAgenda();
    QStringList formas;
    DefineExibicaoFormAgendamento([&](TFrmCadAgMedica &f) {
        // Class and title together tell which form opened; the size of the list tells how often.
        formas << f.metaObject()->className() + QStringLiteral(" ") + f.windowTitle();
        // A slot's time comes from its row, so it cannot be typed; a fit-in's can.
        EXPECT_TRUE(f.edHora->isReadOnly());
        preencheEGrava(f, QStringLiteral("visitante"));
    });
    duploClique(*t, QStringLiteral("08:00"));
    EXPECT_TRUE(pacientes(t->modeloAgenda).contains(QStringLiteral("08:00 VISITANTE")));
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from agmedica where agm_hora = '08:00'")).toInt(), 1);

    // Another desk books 09:00 after this one's day was built.
    Agendamento outra = marcacao(QStringLiteral("09:00"));
    outra.paciente = QStringLiteral("DA OUTRA MESA");
    ASSERT_TRUE(grava(PrecoAgendamento::Matriz, outra).ok());
    // Checks that the view is still stale; were the booking already in it, the click might not
    // reach the refusal at saving.
    EXPECT_FALSE(pacientes(t->modeloAgenda).contains(QStringLiteral("09:00 DA OUTRA MESA")));
    mensagens.clear();
    duploClique(*t, QStringLiteral("09:00"));
    // Both clicks opened a form, the refused one as well.
    ASSERT_EQ(formas.size(), 2);
    EXPECT_TRUE(formas.at(0).startsWith(QStringLiteral("velkor::TFrmCadAgMedica2 Inclusão de horário  - Consulta")))
        << formas.at(0).toStdString();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.front().first, HorarioOcupado);
    EXPECT_TRUE(pacientes(t->modeloAgenda).contains(QStringLiteral("09:00 DA OUTRA MESA"))) << "the day rebuilt";
    // Just the other desk's row: the refused booking left none.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from agmedica where agm_hora = '09:00'")).toInt(), 1);
}

// What the desk types that the database refuses is named by the field's
// caption on the form (keys, Tab, the button), the focus goes to that field,
// and no booking is written.
TEST_F(TelaMarcacao, TextoRecusadoNomeiaOCampoDoFormulario)
{
    errosEsperados = true;
    const struct {
        const char *campo;
        QString paciente, fone, obs;
        // Compared as a part of the message, so text before or after it does not matter.
        QString esperado;
        // objectName of the field that has the focus after the refusal.
        const char *focado;
    } casos[] = {
        {"Paciente", QStringLiteral("josé ≥ 1"), {}, {},
         QStringLiteral("Não é possível gravar \"JOSÉ ≥ 1\" no campo \"Paciente\": o caractere \"≥\" (U+2265)"),
         "edPacienteDesc"},
        {"Obs longa", QStringLiteral("visitante"), {}, QString(5001, u'x'),
         QStringLiteral("O campo \"Obs\" aceita no máximo 5000 caracteres; o texto digitado tem 5001."), "edObs"},
        {"Obs", QStringLiteral("visitante"), {}, QStringLiteral("pagar em €"),
         QStringLiteral("Não é possível gravar \"PAGAR EM €\" no campo \"Obs\": o caractere \"€\" (U+20AC)"), "edObs"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        const auto t = abreAgenda();
        // Starts as true so that a callback that did not run fails the check below.
        bool confirmou = true;
        QString focado;
        mensagens.clear();
        DefineExibicaoFormAgendamento([&](TFrmCadAgMedica &f) {
            f.show();
            QApplication::setActiveWindow(&f);
            // Types as the desk does and leaves the field with Tab, since leaving is what runs the
            // lookup of a code field.
            const auto digita = [](QWidget *w, const QString &texto) {
                w->setFocus();
                DigitaTexto(w, texto);
                QTest::keyClick(w, Qt::Key_Tab);
            };
            digita(f.edPacienteDesc, c.paciente);
            digita(f.edPro->edCodigo, QString::number(procedimento));
            if (!c.fone.isEmpty()) digita(f.edFone, c.fone);
            if (!c.obs.isEmpty()) {
                // The note is left with no Tab, so the focus is still in it at the saving; click()
                // does not move it. In the patient's case the focus had gone on to other fields,
                // and the refusal has to bring it back.
                f.edObs->setFocus();
                DigitaTexto(f.edObs, c.obs);
            }
            f.btGravar->click();
            QApplication::processEvents();
            confirmou = f.bConfirmou;
            // Read here because the form belongs to the caller and may be gone after the callback.
            focado = f.focusWidget() ? f.focusWidget()->objectName() : QString();
        });
        duploClique(*t, QStringLiteral("08:00"));
        EXPECT_FALSE(confirmou);
        EXPECT_EQ(focado, QString::fromLatin1(c.focado));
        ASSERT_FALSE(mensagens.empty());
        // The typed "josé ≥ 1" is expected as "JOSÉ ≥ 1": the message quotes the text in capitals.
        EXPECT_TRUE(mensagens.back().first.contains(c.esperado)) << mensagens.back().first.toStdString();
        // agm_ begins the table's column names, which the desk must not be shown.
        EXPECT_FALSE(mensagens.back().first.contains(QStringLiteral("agm_"))) << mensagens.back().first.toStdString();
        EXPECT_EQ(umValor(QStringLiteral("select count(*) from agmedica")).toInt(), 0);
    }
}

TEST_F(TelaMarcacao, EncaixeNoFormularioDaInstalacaoComAHoraDigitada)
{
    const struct {
        const char *caso;
        int configuracao;
        bool matriz;       // the form that opens
        qint64 valor;  // cents
        // The matrix form stores 0 in agm_convenio, the agreement form leaves it null.
        int convenio;  // agm_convenio; -1 null
    } casos[] = {
        {"preço pela matriz", 0, true, 123456, 0},
        // An office priced by the agreements has no matrix to price the fit-in from.
        {"preço pelo convênio", 1, false, 8000, -1},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        sessao().InfoCfg.Cfg_TpAgendamento = c.configuracao;
        const auto t = abreAgenda();
        bool segundo = false;
        // Gives 14:01 and then 14:02: off the whole-hour rows, and different per case, so the
        // query by time finds this case's booking alone.
        const QString hora = QStringLiteral("14:0%1").arg(++n);
        DefineExibicaoFormAgendamento([&](TFrmCadAgMedica &f) {
            // TFrmCadAgMedica2 is the matrix form and derives from the other, so the cast tells
            // them apart.
            segundo = qobject_cast<TFrmCadAgMedica2 *>(&f) != nullptr;
            EXPECT_FALSE(f.edHora->isReadOnly());
            EXPECT_TRUE(f.windowTitle().contains(QStringLiteral(" - Encaixe ")));
            f.edHora->setText(hora);
            // The matrix form has no agreement field and leaves the pointer null.
            if (f.edConvenio) f.edConvenio->defineCodigo(ConvenioMetalurgica);
            preencheEGrava(f, QStringLiteral("encaixado"));
        });
        ExecutaAcao(AcoesAgendaMedica::Encaixe, t.get());
        EXPECT_EQ(segundo, c.matriz);
        EXPECT_TRUE(pacientes(t->modeloEncaixe).contains(hora + QStringLiteral(" ENCAIXADO")));
        const QVariantMap l =
            umaLinha(QStringLiteral("select agm_encaixe, agm_convenio, agm_valor from agmedica where agm_hora = ?"), {hora});
        EXPECT_EQ(l.value(QStringLiteral("AGM_ENCAIXE")).toInt(), 1);
        const QVariant convenio = l.value(QStringLiteral("AGM_CONVENIO"));
        EXPECT_EQ(convenio.isNull() ? -1 : convenio.toInt(), c.convenio);
        // Compared as money in cents: 123456 is 1.234,56 and 8000 is 80,00.
        EXPECT_EQ(Money::fromVariant(l.value(QStringLiteral("AGM_VALOR"))), Money::fromUnits(c.valor));
    }
}

// A charged booking opens for its phone and note only: patient, procedure
// and payer are locked, their lookups too, and "Valor" shows its title's
// price. A booking only viewed (the patient arrived) lets no lookup change a
// code either.
TEST_F(TelaMarcacao, ConsultaRecebidaCorrigeSoFoneEObservacao)
{
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_situacao) "
                                "values (500, 1, 1500, 'MARIA DA SILVA', 1)"));
    Agendamento a = marcacao(QStringLiteral("10:00"));
    ASSERT_TRUE(grava(PrecoAgendamento::Matriz, a).ok());
    // Marks it as charged straight in the table; the saving under test is the later one.
    dm().executa(QStringLiteral("update agmedica set agm_recebido = 1, rpg_codigo = 4711 where agm_codigo = ?"),
                 {a.codigo});
    Agendamento chegou = marcacao(QStringLiteral("11:00"));
    ASSERT_TRUE(grava(PrecoAgendamento::Matriz, chegou).ok());
    dm().executa(QStringLiteral("update agmedica set agm_status = 1 where agm_codigo = ?"), {chegou.codigo});
    const auto t = abreAgenda();
    // Starts as a mode neither case expects, so a callback that did not run is noticed.
    ModoCadastro modo = ModoCadastro::Nenhum;
    DefineExibicaoFormAgendamento([&](TFrmCadAgMedica &f) {
        modo = f.modo();
        f.show();
        EXPECT_TRUE(f.lbRecebida->isVisible());
        EXPECT_EQ(f.edValor->text(), QStringLiteral("1.234,56"));
        // Each lookup has two ways in, the code field and its button, and both must be shut.
        for (TCampoConsulta *c : {f.edPaciente, f.edPro}) {
            EXPECT_TRUE(c->edCodigo->isReadOnly()) << c->edCodigo->objectName().toStdString();
            EXPECT_FALSE(c->btConsulta->isEnabled()) << c->edCodigo->objectName().toStdString();
        }
        EXPECT_FALSE(f.cbPaciente->isEnabled());
        EXPECT_FALSE(f.cbTipo->isEnabled());
        EXPECT_FALSE(f.edFone->isReadOnly());
        f.edFone->setText(QStringLiteral("(18) 98888-1111"));
        // Set in small letters and expected in capitals in the row.
        f.edObs->setPlainText(QStringLiteral("trazer exames"));
        f.btGravar->click();
        QApplication::processEvents();
        EXPECT_TRUE(f.bConfirmou) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
    });
    duploClique(*t, QStringLiteral("10:00"));
    EXPECT_EQ(modo, ModoCadastro::Alteracao);
    const QVariantMap l = umaLinha(QStringLiteral("select * from agmedica where agm_codigo = ?"), {a.codigo});
    EXPECT_EQ(l.value(QStringLiteral("AGM_FONE")).toString(), QStringLiteral("(18) 98888-1111"));
    EXPECT_EQ(l.value(QStringLiteral("AGM_OBS")).toString(), QStringLiteral("TRAZER EXAMES"));
    EXPECT_EQ(l.value(QStringLiteral("AGM_RECEBIDO")).toInt(), 1);
    // The charge and its price came through the change untouched.
    EXPECT_EQ(Money::fromVariant(l.value(QStringLiteral("AGM_VALOR"))), Money::fromUnits(123456));

    // Replaces the first callback. This one looks at the form without saving, and status 1 makes
    // the agenda open it for reading.
    DefineExibicaoFormAgendamento([&](TFrmCadAgMedica &f) {
        modo = f.modo();
        f.show();
        EXPECT_FALSE(f.lbRecebida->isVisible());
        for (TCampoConsulta *c : {f.edPaciente, f.edPro})
            EXPECT_FALSE(c->btConsulta->isEnabled()) << c->edCodigo->objectName().toStdString();
    });
    duploClique(*t, QStringLiteral("11:00"));
    EXPECT_EQ(modo, ModoCadastro::Leitura);
}

// A charged dependant's booking opened to correct its phone: the desk's Tab
// and Shift+Tab pass the locked "Contrato" without looking it up again, so
// the dependant and the agreement stay, and the new phone is saved.
TEST_F(TelaMarcacao, CobradaDeDependenteGravaFoneDepoisDeCruzarOContrato)
{
    // The member's own agreement differs from the one on the booking, so a repeated lookup would
    // show itself by replacing it.
    titularComFilha(ConvenioSemPreco);
    for (PrecoAgendamento forma : {PrecoAgendamento::Convenio, PrecoAgendamento::Matriz}) {
        SCOPED_TRACE(forma == PrecoAgendamento::Convenio ? "convênio" : "matriz");
        mensagens.clear();
        // Both bookings stay in the table, so each needs its own time.
        const Agendamento a = marcacaoDaFilha(
            forma, forma == PrecoAgendamento::Convenio ? QStringLiteral("10:00") : QStringLiteral("11:00"));
        dm().executa(QStringLiteral("update agmedica set agm_recebido = 1, rpg_codigo = 4711 where agm_codigo = ?"),
                     {a.codigo});
        const auto f = abreParaAlterar(forma, a);
        // With patient and payer locked the focus starts on the phone; the key walk below counts
        // on it.
        ASSERT_EQ(QApplication::focusWidget(), f->edFone);
        QStringList cruzados;
        for (Qt::Key tecla : {Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Tab, Qt::Key_Tab}) {
            QTest::keyClick(QApplication::focusWidget(), tecla);
            // Notes where each key landed, two steps back and then two forward.
            cruzados << QApplication::focusWidget()->objectName();
        }
        EXPECT_FALSE(cruzados.contains(QStringLiteral("edPaciente"))) << cruzados.join(u' ').toStdString();
        EXPECT_EQ(f->cbPaciente->currentText(), QStringLiteral("ANA FILHA"));
        if (f->edConvenio) {
            EXPECT_EQ(f->edConvenio->codigo(), ConvenioMetalurgica);
        }
        f->edFone->setFocus();
        f->edFone->selectAll();
        // The digits alone are typed and the field's mask adds the rest: "(18) 98888-1111".
        QTest::keyClicks(f->edFone, QStringLiteral("18988881111"));
        f->btGravar->click();
        QApplication::processEvents();
        EXPECT_TRUE(f->bConfirmou);
        EXPECT_TRUE(mensagens.empty()) << mensagens.front().first.toStdString();
        const QVariantMap l = umaLinha(
            QStringLiteral("select agm_fone, dep_codigo, agm_pessoa, cvo_codigo, agm_recebido from agmedica "
                           "where agm_codigo = ?"),
            {a.codigo});
        EXPECT_EQ(l.value(QStringLiteral("AGM_FONE")).toString(), QStringLiteral("(18) 98888-1111"));
        EXPECT_EQ(l.value(QStringLiteral("DEP_CODIGO")).toInt(), 1);
        EXPECT_EQ(l.value(QStringLiteral("AGM_PESSOA")).toString(), QStringLiteral("ANA FILHA"));
        EXPECT_EQ(l.value(QStringLiteral("AGM_RECEBIDO")).toInt(), 1);
        if (forma == PrecoAgendamento::Convenio) {
            EXPECT_EQ(l.value(QStringLiteral("CVO_CODIGO")).toInt(), ConvenioMetalurgica);
        }
    }
}

// A dependant's booking not yet charged, opened to correct its phone: the
// desk goes into "Contrato" and out of it (Tab) without changing it, so no
// lookup runs, and the dependant, the agreement and the price stay although
// the member's agreement is another now (one that would make it free).
TEST_F(TelaMarcacao, ContratoCruzadoSemMudarNaoRefazOPaciente)
{
    sessao().InfoCfg.Cfg_TpAgendamento = 1;
    // The member starts on the booking's agreement and is moved to the free one after the saving,
    // so a lookup would turn 80,00 into 0,00 and be seen.
    titularComFilha(ConvenioMetalurgica);
    const Agendamento a = marcacaoDaFilha(PrecoAgendamento::Convenio, QStringLiteral("10:00"));
    dm().executa(QStringLiteral("update pessoa set cvo_codigo = ? where pes_codigo = 600"), {ConvenioGratis});
    const auto f = abreParaAlterar(PrecoAgendamento::Convenio, a);
    // Not charged yet, so the field can be entered, unlike in the charged booking's test.
    ASSERT_TRUE(f->edPaciente->edCodigo->isEnabled());
    EXPECT_EQ(f->cbPaciente->currentText(), QStringLiteral("ANA FILHA"));
    ASSERT_TRUE(f->edConvenio);
    EXPECT_EQ(f->edConvenio->codigo(), ConvenioMetalurgica);
    const QString preco = f->edValor->text();
    EXPECT_EQ(preco, QStringLiteral("80,00"));
    // Clicked into and left by Tab, as the desk does.
    f->edPaciente->edCodigo->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), f->edPaciente->edCodigo);
    QTest::keyClick(f->edPaciente->edCodigo, Qt::Key_Tab);
    // The Tab has to have left the field, or the checks after it would prove nothing about
    // leaving.
    EXPECT_NE(QApplication::focusWidget(), f->edPaciente->edCodigo);
    EXPECT_EQ(f->cbPaciente->currentText(), QStringLiteral("ANA FILHA"));
    EXPECT_EQ(f->edConvenio->codigo(), ConvenioMetalurgica);
    EXPECT_EQ(f->edValor->text(), preco);
    f->edFone->setFocus();
    f->edFone->selectAll();
    QTest::keyClicks(f->edFone, QStringLiteral("18988881111"));
    f->btGravar->click();
    QApplication::processEvents();
    EXPECT_TRUE(f->bConfirmou) << (mensagens.empty() ? "" : mensagens.front().first.toStdString());
    const QVariantMap l = umaLinha(QStringLiteral("select agm_fone, pes_codigo, dep_codigo, agm_pessoa, cvo_codigo, "
                                                  "agm_valor from agmedica where agm_codigo = ?"),
                                   {a.codigo});
    EXPECT_EQ(l.value(QStringLiteral("AGM_FONE")).toString(), QStringLiteral("(18) 98888-1111"));
    EXPECT_EQ(l.value(QStringLiteral("PES_CODIGO")).toInt(), 600);
    EXPECT_EQ(l.value(QStringLiteral("DEP_CODIGO")).toInt(), 1);
    EXPECT_EQ(l.value(QStringLiteral("AGM_PESSOA")).toString(), QStringLiteral("ANA FILHA"));
    EXPECT_EQ(l.value(QStringLiteral("CVO_CODIGO")).toInt(), ConvenioMetalurgica);
    EXPECT_EQ(Money::fromVariant(l.value(QStringLiteral("AGM_VALOR"))), Money::fromUnits(8000));

    // A contract the desk does change is looked up: the holder of the other one.
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_situacao, "
                                "cvo_codigo) values (601, 1, 4322, 'PEDRO TITULAR', 1, ?)"),
                 {ConvenioMetalurgica});
    // Same booking, new form: the counterpart that shows the lookup does run when the text
    // changed.
    const auto g = abreParaAlterar(PrecoAgendamento::Convenio, a);
    g->edPaciente->edCodigo->setFocus(Qt::MouseFocusReason);
    // Selected first, so that typing replaces 4321 instead of adding to it.
    g->edPaciente->edCodigo->selectAll();
    QTest::keyClicks(g->edPaciente->edCodigo, QStringLiteral("4322"));
    QTest::keyClick(g->edPaciente->edCodigo, Qt::Key_Tab);
    EXPECT_EQ(g->cbPaciente->currentText(), QStringLiteral("PEDRO TITULAR"));
}

// The agreement form shows the price the booking will be charged as the
// procedure and the agreement are typed, and why there is none.
TEST_F(TelaMarcacao, FormularioDoConvenioMostraOPreco)
{
    dm().executa(QStringLiteral("insert into convenio (cvo_codigo, cvo_nome) values (4, 'CONVENIO 4')"));
    // The row leaves ctp_valor out: agreement 4 has the procedure but no price for it, and must
    // read as no price, not as 0,00.
    dm().executa(QStringLiteral("insert into convenioprocedimento (cvo_codigo, ctp_codigo, pto_codigo) values (4, 1, ?)"),
                 {procedimento});
    const auto f = CriaFormAgendamento(nullptr, pedido(PrecoAgendamento::Convenio));
    f->show();
    EXPECT_TRUE(f->edValor->text().isEmpty());
    f->edPro->edCodigo->setText(QString::number(procedimento));
    EXPECT_TRUE(f->edValor->text().isEmpty()) << "no agreement yet";
    const struct {
        int convenio;
        const char *valor;
    } casos[] = {
        {ConvenioMetalurgica, "80,00"},
        {ConvenioGratis, "0,00 (retorno sem cobrança)"},
        {ConvenioSemPreco, "Sem preço nesse convênio"},
        {4, "Sem preço nesse convênio"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.convenio);
        // The same form takes every agreement in turn, so the text must be replaced each time,
        // from a price to a free return to none.
        f->edConvenio->defineCodigo(c.convenio);
        EXPECT_EQ(f->edValor->text(), QString::fromUtf8(c.valor));
    }
    EXPECT_TRUE(f->edValor->isReadOnly());
}

// The fit-in's time is typed as the other time fields are: "1115" is 11:15,
// and a time that does not exist says so instead of calling it missing.
TEST_F(TelaMarcacao, HoraDoEncaixeComMascaraEMensagemPropria)
{
    const struct {
        const char *teclas;
        const char *gravada;  // null: nothing saved
        QString mensagem;
    } casos[] = {
        {"1115", "11:15", {}},
        {"0905", "09:05", {}},
        {"2599", nullptr, QStringLiteral("Hora inválida em \"Hora\": 25:99.")},
    };
    sessao().InfoCfg.Cfg_TpAgendamento = 0;  // the matrix price: the fit-in asks no agreement
    const auto t = abreAgenda();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.teclas);
        // Leaves the table empty, so max() below sees this case's booking or gives null when none
        // was saved.
        dm().executa(QStringLiteral("delete from agmedica"));
        mensagens.clear();
        DefineExibicaoFormAgendamento([&](TFrmCadAgMedica &f) {
            f.show();
            QApplication::setActiveWindow(&f);
            f.edHora->setFocus();
            // Keys one by one, so the mask puts in the colon: "0905" becomes 09:05. It lets "2599"
            // through as 25:99, which the saving then refuses.
            QTest::keyClicks(f.edHora, QString::fromLatin1(c.teclas));
            preencheEGrava(f, QStringLiteral("encaixado"));
        });
        ExecutaAcao(AcoesAgendaMedica::Encaixe, t.get());
        const QVariant hora = umValor(QStringLiteral("select max(agm_hora) from agmedica"));
        if (c.gravada) {
            EXPECT_EQ(hora.toString(), QString::fromLatin1(c.gravada));
            EXPECT_TRUE(mensagens.empty()) << mensagens.front().first.toStdString();
        } else {
            EXPECT_TRUE(hora.isNull());
            ASSERT_FALSE(mensagens.empty());
            EXPECT_EQ(mensagens.front().first, c.mensagem);
        }
    }
}

TEST_F(TelaMarcacao, AlteracaoPeloConvenioGravaOConvenioMostrado)
{
    sessao().InfoCfg.Cfg_TpAgendamento = 1;
    Agendamento a = marcacao(QStringLiteral("10:00"));
    // Without a member the booking holds just a name, and the agreement cannot be taken from a
    // member's record.
    a.associado.reset();
    a.dependente.reset();
    ASSERT_TRUE(grava(PrecoAgendamento::Convenio, a).ok());
    // Gives the agreement a price for this procedure, 95.5, that is 9550 cents in the last check.
    dm().executa(QStringLiteral("insert into convenioprocedimento (cvo_codigo, ctp_codigo, pto_codigo, ctp_valor) "
                                "values (?, 1, ?, 95.5)"),
                 {ConvenioSemPreco, procedimento});
    const auto t = abreAgenda();
    QString titulo;
    DefineExibicaoFormAgendamento([&](TFrmCadAgMedica &f) {
        titulo = f.metaObject()->className() + QStringLiteral(" ") + f.windowTitle();
        f.show();
        EXPECT_EQ(f.edPacienteDesc->text(), QStringLiteral("MARIA DA SILVA"));
        EXPECT_EQ(f.edConvenio->codigo(), ConvenioMetalurgica);
        // Set without a lookup and saved at once: what is stored must be the agreement in the
        // field, not the one loaded.
        f.edConvenio->edCodigo->setText(QString::number(ConvenioSemPreco));
        f.btGravar->click();
        QApplication::processEvents();
    });
    duploClique(*t, QStringLiteral("10:00"));
    // The space after the class name matters: it rules out TFrmCadAgMedica2.
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("velkor::TFrmCadAgMedica Alteração de horário"))) << titulo.toStdString();
    const QVariantMap l = umaLinha(QStringLiteral("select cvo_codigo, agm_valor from agmedica where agm_codigo = ?"),
                                   {a.codigo});
    EXPECT_EQ(l.value(QStringLiteral("CVO_CODIGO")).toInt(), ConvenioSemPreco);
    EXPECT_EQ(Money::fromVariant(l.value(QStringLiteral("AGM_VALOR"))), Money::fromUnits(9550));
}

TEST_F(TelaMarcacao, AssociadoPeloContratoBloqueadoConformeOFormulario)
{
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_situacao, "
                                "cvo_codigo) values (600, 1, 4321, 'JOSE TITULAR', 1, ?)"),
                 {ConvenioMetalurgica});
    dm().executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome) values (600, 1, 'ANA FILHA')"));
    int avisos = 0;
    // Counts the notices instead of showing them.
    DefineExibicaoAviso([&](QDialog &) { ++avisos; });
    struct Caso {
        const char *nome;
        PrecoAgendamento forma;
        int situacao;  // pes_situacao: 2 blocked
        bool lista;    // the patient list shown (else the name field)
        const char *paciente;
        qint64 contrato;  // left in the contract field
    };
    const Caso casos[] = {
        {"ativo, convênio", PrecoAgendamento::Convenio, 1, true, "JOSE TITULAR", 4321},
        {"ativo, matriz", PrecoAgendamento::Matriz, 1, true, "JOSE TITULAR", 4321},
        {"bloqueado, convênio: pelo nome como titular", PrecoAgendamento::Convenio, 2, false, "JOSE TITULAR", 4321},
        {"bloqueado, matriz: recusado", PrecoAgendamento::Matriz, 2, false, "", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        avisos = 0;
        // The kind of block is set in all cases; the active ones show that without pes_situacao 2
        // it raises no notice.
        dm().executa(QStringLiteral("update pessoa set pes_situacao = ?, pes_natbloqueio = 2 where pes_codigo = 600"),
                     {c.situacao});
        const auto f = CriaFormAgendamento(nullptr, pedido(c.forma));
        f->show();
        f->edPaciente->edCodigo->setText(QStringLiteral("4321"));
        f->edPaciente->busca();
        EXPECT_EQ(avisos, c.situacao == 2 ? 1 : 0);
        // isHidden() asks whether the field itself was hidden, whatever its parents' state.
        EXPECT_EQ(!f->cbPaciente->isHidden(), c.lista);
        EXPECT_EQ(f->edPacienteDesc->text(), QString::fromLatin1(c.paciente));
        EXPECT_EQ(f->edPaciente->codigo(), c.contrato);
        if (c.lista) {
            // The holder and his daughter.
            EXPECT_EQ(f->cbPaciente->count(), 2);
        }
        if (f->edConvenio) {
            EXPECT_EQ(f->edConvenio->codigo(), ConvenioMetalurgica) << "the member's own agreement";
        }
    }

    // The dependant chosen from the list is the one booked.
    dm().executa(QStringLiteral("update pessoa set pes_situacao = 1 where pes_codigo = 600"));
    const auto f = CriaFormAgendamento(nullptr, pedido(PrecoAgendamento::Matriz));
    f->show();
    f->edPaciente->edCodigo->setText(QStringLiteral("4321"));
    f->edPaciente->busca();
    // Item 0 is the holder and item 1 the daughter.
    f->cbPaciente->setCurrentIndex(1);
    f->edPro->edCodigo->setText(QString::number(procedimento));
    f->edPro->busca();
    f->btGravar->click();
    ASSERT_TRUE(f->bConfirmou);
    // No filter is needed: the cases above save nothing, so this is the sole row.
    const QVariantMap l = umaLinha(QStringLiteral("select pes_codigo, dep_codigo, agm_pessoa from agmedica"));
    EXPECT_EQ(l.value(QStringLiteral("PES_CODIGO")).toInt(), 600);
    EXPECT_EQ(l.value(QStringLiteral("DEP_CODIGO")).toInt(), 1);
    EXPECT_EQ(l.value(QStringLiteral("AGM_PESSOA")).toString(), QStringLiteral("ANA FILHA"));
}

TEST_F(TelaMarcacao, PesquisaDesmarcaSoPendenteNaoRecebida)
{
    // The order of the times sets the rows of the search: 08:00 is row 0, 09:00 is row 1.
    Agendamento pendente = marcacao(QStringLiteral("08:00"));
    pendente.paciente = QStringLiteral("JOANA PENDENTE");
    Agendamento paga = marcacao(QStringLiteral("09:00"));
    paga.paciente = QStringLiteral("JOANA PAGA");
    ASSERT_TRUE(grava(PrecoAgendamento::Matriz, pendente).ok());
    ASSERT_TRUE(grava(PrecoAgendamento::Matriz, paga).ok());
    // Paid but still pending, so the refusal can come from the payment alone.
    dm().executa(QStringLiteral("update agmedica set agm_recebido = 1 where agm_codigo = ?"), {paga.codigo});
    const auto t = abreAgenda();
    // The question is answered yes, so what stops the paid booking is the rule.
    respostaPergunta = BotaoSim;
    DefineExibicaoPesquisaPaciente([&](TFrmAgPesqPaciente &p) {
        p.show();
        p.edNome->setText(QStringLiteral("joana"));
        p.btBuscar->click();
        // A fatal assert inside the lambda leaves the lambda alone; the checks after the action
        // still run.
        ASSERT_EQ(p.stPacientes->rowCount(), 2);
        p.stPacientes->setCurrentCell(1, 0);  // the paid one
        mensagens.clear();
        p.btDesmarcar->click();
        ASSERT_EQ(mensagens.size(), 2u);  // the question, then the refusal
        EXPECT_EQ(mensagens.back().first, ConsultaRecebidaNaoDesmarca);
        p.stPacientes->setCurrentCell(0, 0);
        p.btDesmarcar->click();
        EXPECT_TRUE(p.bDesmarcou);
        // The cancelled row is gone and the paid one has moved up to row 0.
        EXPECT_EQ(p.stPacientes->item(0, 2)->text(), QStringLiteral("JOANA PAGA"));
    });
    ExecutaAcao(AcoesAgendaMedica::Paciente, t.get());
    // The agenda was rebuilt after the search, and the comparison is of the whole list, so nothing
    // else may be left in it.
    EXPECT_EQ(pacientes(t->modeloAgenda), QStringList{QStringLiteral("09:00 JOANA PAGA")});
    // A cancelled booking leaves the agenda but has to leave one event behind.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from agmedicaevento where age_evento = 'AGENDAMENTO DESMARCADO' "
                                     "and agm_codigo = ?"),
                      {pendente.codigo})
                  .toInt(),
              1);
}

}  // namespace
}  // namespace velkor::teste
