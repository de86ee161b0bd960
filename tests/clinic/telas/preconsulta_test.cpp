// The agenda's "Pré consulta" offscreen: the checks on the booking's row,
// the questions' grid walked with Enter, and the answers reaching the end of
// the patient's record as a bold dated block.

#include "fixtureclinica.h"

#include "clinic/agendasemanal.h"
#include "clinic/diaagenda.h"
#include "clinic/preconsulta.h"
#include "clinic/telas/frmagendamedica.h"
#include "clinic/telas/frmpreconsulta.h"
#include "clinic/telas/modeloagenda.h"
#include "clinic/telas/telasclinica.h"
#include "core/base/sessao.h"
#include "core/components/zncombo.h"
#include "core/components/znstg.h"
#include "core/report/textorico.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// 14 December 2026 is a Monday. The booking inserted in SetUp and the calendar set in
// abreNoAgendamento both take this date, so the 09:00 row is found only while they agree.
const QDate SegundaDaPreConsulta(2026, 12, 14);

// Each test starts from one doctor with a weekly agenda, one registered patient and one open
// booking that links them. The tests then press the agenda's button and look at the dialog, the
// messages and the prontuario table.
class PreConsultaDaAgenda : public FixtureClinica {
protected:
    static constexpr int Clinico = 4, Consulta = 31, Maria = 700;

    void SetUp() override
    {
        FixtureClinica::SetUp();
        RegistraTelasClinica();
        doutora = medico(QStringLiteral("ANA MEDICA"), {Clinico});
        dm().executa(QStringLiteral("insert into procedimento (pto_codigo, pto_descricao) values (?, 'CONSULTA')"), {Consulta});
        QString horario;
        // The same hours are given for each day of the week, one CRLF-ended line per day, so the
        // 09:00 booking falls inside the 08:00 to 12:00 range.
        for (int i = 0; i < AgendaSemanal::Dias; ++i) horario += QStringLiteral("08:00|12:00|13:00|18:00\r\n");
        ASSERT_TRUE(GravaConfiguracaoAgenda(dm(), doutora, Clinico, AgendaSemanal::DoHorario(horario, 60)).ok());
        dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome) "
                                    "values (?, 1, 4321, 'MARIA TITULAR')"),
                     {Maria});
        dm().executa(QStringLiteral("insert into agmedica (agm_codigo, agm_data, agm_hora, col_medico, esp_codigo, "
                                    "agm_status, agm_pessoa, pto_codigo, pes_codigo, dep_codigo) "
                                    "values (gen_id(gen_agmedica, 1), ?, '09:00', ?, ?, 0, 'MARIA TITULAR', ?, ?, 0)"),
                     {SegundaDaPreConsulta, doutora, Clinico, Consulta, Maria});
        // She may open every doctor's agenda.
        dm().executa(QStringLiteral("update colaborador set col_paramentro = '00000101' where col_codigo = ?"), {doutora});
        sessao().InfoUsuario.Usr_Codigo = doutora;
        // Questions are separated by line breaks: this text gives the grid two rows, PESO and
        // PRESSAO.
        sessao().InfoCfg.Cfg_PreConsulta = QStringLiteral("PESO\r\nPRESSAO");
    }
    void TearDown() override
    {
        // The session is reached through a global accessor, so the user and the questions are
        // cleared here to keep them from leaking into the next test.
        sessao().InfoUsuario.Usr_Codigo = 0;
        sessao().InfoCfg.Cfg_PreConsulta.clear();
        FixtureClinica::TearDown();
    }

    // The agenda on Monday with the 09:00 booking chosen.
    void abreNoAgendamento(TFrmAgendaMedica &t)
    {
        // The order matters: the doctors are loaded for the chosen specialty, and the day is built
        // only once the date is set. No mouse click takes place, so sUltGrid is pointed at the
        // grid by hand.
        t.cbEspecialidade->setCurrentIndex(0);
        t.CarregaMedicos();
        t.dtpData->setSelectedDate(SegundaDaPreConsulta);
        t.MontaAgendaDia(true);
        t.sUltGrid = t.StAgenda;
        // The row is looked up by its time text instead of a fixed index, so the test does not
        // depend on how many slots come before 09:00.
        for (int i = 0; i < t.modeloAgenda->linhas().size(); ++i)
            if (t.modeloAgenda->linhas().at(i)[CaHora] == QStringLiteral("09:00"))
                t.StAgenda->setCurrentIndex(t.modeloAgenda->index(i, 0));
    }

    // Loads the stored rich text into a document and returns one string per text block, so the
    // tests compare plain paragraphs without the formatting.
    QStringList paragrafosDaFicha()
    {
        QTextDocument doc;
        relatorio::LeTextoRico(
            umValor(QStringLiteral("select pro_ficha from prontuario where pes_codigo = ?"), {Maria}).toByteArray(), doc);
        QStringList r;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) r << b.text();
        return r;
    }

    int doutora = 0;
};

TEST_F(PreConsultaDaAgenda, RespostasChegamAoFimDoProntuario)
{
    TFrmAgendaMedica t(nullptr);
    abreNoAgendamento(t);
    ASSERT_TRUE(t.btPreConsulta->isEnabled());
    QStringList perguntas;
    int linhaAposEnter = -1;
    bool gravarComFoco = false;
    // Queued before the click because the click does not return while the modal dialog is open;
    // the timer fires inside the dialog's own event loop. The captured locals are read only after
    // the click returns.
    QTimer::singleShot(0, [&] {
        auto *p = qobject_cast<TFrmPreConsulta *>(QApplication::activeModalWidget());
        if (!p) return;
        for (int i = 0; i < p->stPreConsulta->rowCount(); ++i) perguntas << p->stPreConsulta->item(i, 0)->text();
        p->stPreConsulta->item(0, 1)->setText(QStringLiteral("70"));
        p->stPreConsulta->item(1, 1)->setText(QStringLiteral("12X8"));
        p->stPreConsulta->setCurrentCell(0, 1);
        // The first Enter goes from row 0 to row 1; the second, on the last row, leaves the grid
        // for the "Gravar" button.
        QTest::keyClick(p->stPreConsulta, Qt::Key_Return);
        linhaAposEnter = p->stPreConsulta->currentRow();
        QTest::keyClick(p->stPreConsulta, Qt::Key_Return);
        // Asks the dialog for its own focus child, which does not need the window to be active on
        // the platform.
        gravarComFoco = p->focusWidget() == p->btGravar;
        p->btGravar->click();
    });
    t.btPreConsulta->click();
    EXPECT_EQ(perguntas, (QStringList{QStringLiteral("PESO"), QStringLiteral("PRESSAO")}));
    EXPECT_EQ(linhaAposEnter, 1);
    EXPECT_TRUE(gravarComFoco);
    const QStringList texto = paragrafosDaFicha();
    // Paragraphs 0 and 1 come before the block, 2 is the dated heading, 3 and 4 are the answers.
    // The size is asserted first because the indexes below rely on it.
    ASSERT_EQ(texto.size(), 5) << texto.join(u'|').toStdString();
    EXPECT_TRUE(texto[2].startsWith(QStringLiteral("*** PRE CONSULTA EM ")));
    // Labels are filled with dots to a common width of 8: PESO takes four dots and PRESSAO one, so
    // the colons line up.
    EXPECT_EQ(texto.mid(3), (QStringList{QStringLiteral("PESO....: 70"), QStringLiteral("PRESSAO.: 12X8")}));
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from prontuario where pes_codigo = ?"), {Maria}).toInt(), 1);
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(PreConsultaDaAgenda, RecusasDaAgendaNaoAbremATela)
{
    const struct {
        const char *nome;
        const char *perguntas;
        const char *ajuste;  // applied to the booking before the agenda opens
        QString mensagem;
    } casos[] = {
        {"sem perguntas configuradas", "", nullptr, clinica::PreConsultaNaoConfigurada},
        {"consulta finalizada", "PESO", "update agmedica set agm_status = 4", clinica::ConsultaJaFinalizada},
        {"paciente sem cadastro", "PESO", "update agmedica set agm_status = 0, pes_codigo = null",
         clinica::PacienteSemCadastro},
    };
    // The cases share one database, so each adjustment stays in force for the next. That is why
    // the third sets the status back to 0: otherwise the finished booking would be refused first,
    // for the wrong reason.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        sessao().InfoCfg.Cfg_PreConsulta = QString::fromLatin1(c.perguntas);
        if (c.ajuste) dm().executa(QString::fromLatin1(c.ajuste));
        TFrmAgendaMedica t(nullptr);
        abreNoAgendamento(t);
        bool abriu = false;
        // Should the form open after all, it is noted and rejected, so the click returns and the
        // test fails instead of hanging.
        QTimer::singleShot(0, [&] {
            if (auto *p = qobject_cast<TFrmPreConsulta *>(QApplication::activeModalWidget())) {
                abriu = true;
                p->reject();
            }
        });
        // Drops whatever was said while the agenda opened, so the single message counted below
        // comes from the click.
        mensagens.clear();
        t.btPreConsulta->click();
        EXPECT_FALSE(abriu);
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens.front().first, c.mensagem);
    }
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from prontuario")).toInt(), 0);
}

}  // namespace
}  // namespace velkor::teste
