// The clinic's screens offscreen: reachable from the menu and the lookups,
// and the procedure editor laid out by how bookings are priced.

#include "fixtureclinica.h"

#include "admin/colaborador.h"
#include "admin/telas/frmcadcolaborador.h"
#include "admin/telas/gradescolaborador.h"
#include "clinic/agendasemanal.h"
#include "clinic/telas/frmcfgagmedicaesp.h"
#include "clinic/telas/frmprocedimento.h"
#include "clinic/telas/telasclinica.h"
#include "core/base/sessao.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/consultaf2.h"
#include "core/forms/vinculos.h"
#include "core/shell/acoesmenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

class TelasClinica : public FixtureClinica {
protected:
    void SetUp() override
    {
        FixtureClinica::SetUp();
        RegistraTelasClinica();
    }
    void TearDown() override
    {
        sessao().InfoCfg.Cfg_TpAgendamento = 0;
        FixtureClinica::TearDown();
    }
};

TEST_F(TelasClinica, MenuELookupAlcancamAsTelas)
{
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmProcedimento")));
    EXPECT_TRUE(ConsultaF2Registrada(ConsultaProcedimento));
}

TEST_F(TelasClinica, EditorDeProcedimentoConformeOPrecoDosAgendamentos)
{
    struct Caso {
        int tipo;
        bool grupos, contaGeral, contaObrigatoria;
    };
    for (const Caso c : {Caso{0, true, false, false}, Caso{1, false, true, true}, Caso{2, true, true, false}}) {
        SCOPED_TRACE(c.tipo);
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
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select pto_vlrpartesp from procedimento where pto_codigo = ?"),
                                         {tela.codigo()})),
              Money::fromUnits(123456));

    TFrmCadProcedimento alt(nullptr);
    alt.DefineModo(ModoCadastro::Alteracao, tela.codigo());
    alt.show();
    EXPECT_EQ(alt.edDescricao->text(), QStringLiteral("CONSULTA"));
    EXPECT_EQ(LeTexto(alt.edVlrPartEsp), QStringLiteral("1.234,56"));
    EXPECT_EQ(alt.edPlcParEsp->codigo(), ContaConsultas);
    EXPECT_EQ(alt.edPlcPlaCli->codigo(), 0);
}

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
        sessao().InfoCfg.Cfg_ModAgenda = 0;
        TelasClinica::TearDown();
    }

    // The texts of a weekday's four edits joined by "|".
    static QString dia(const TFrmCfgAgMedicaEsp &f, int d)
    {
        QStringList t;
        for (int m = 0; m < AgendaSemanal::Marcos; ++m) t << f.edHora(d, MarcoDia(m))->displayText();
        return t.join(u'|');
    }
    static void digita(TFrmCfgAgMedicaEsp &f, int d, const QString &horas)
    {
        const QStringList h = horas.split(u'|');
        for (int m = 0; m < AgendaSemanal::Marcos; ++m) f.edHora(d, MarcoDia(m))->setText(h.at(m));
    }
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
    for (int d = 1; d <= AgendaSemanal::Dias; ++d) {
        EXPECT_EQ(f.gbDias.at(std::size_t(d - 1))->title(), QString::fromUtf8(nomes[d - 1][0]));
        for (int m = 0; m < AgendaSemanal::Marcos; ++m) {
            auto *e = f.findChild<QLineEdit *>(QString::fromLatin1(nomes[d - 1][m + 1]));
            ASSERT_TRUE(e) << nomes[d - 1][m + 1];
            EXPECT_EQ(e, f.edHora(d, MarcoDia(m)));
            EXPECT_EQ(e->parentWidget(), f.gbDias.at(std::size_t(d - 1)));
            EXPECT_EQ(e->displayText(), AgendaSemanal::HoraEmBranco);
        }
    }

    // Entering an empty time starts it at 00:00; a typed one stays.
    f.edHora(2, MarcoDia::Inicio)->setFocus();
    EXPECT_EQ(f.edHora(2, MarcoDia::Inicio)->displayText(), QStringLiteral("00:00"));
    f.edHora(2, MarcoDia::InicioIntervalo)->setFocus();
    EXPECT_EQ(f.edHora(2, MarcoDia::InicioIntervalo)->displayText(), QStringLiteral("00:00"));
    digita(f, 1, QStringLiteral("08:00|12:00|13:00|18:00"));
    f.edHora(1, MarcoDia::Fim)->setFocus();
    EXPECT_EQ(f.edHora(1, MarcoDia::Fim)->displayText(), QStringLiteral("18:00"));
    f.edHora(3, MarcoDia::Fim)->setFocus();  // Wednesday: a single field entered
    EXPECT_EQ(dia(f, 3), QStringLiteral("  :  |  :  |  :  |00:00"));

    // Tuesday's and Wednesday's half-entered days are refused by name; the dialog stays.
    f.edIntervalo->setText(QStringLiteral("20"));
    f.pmt7->setChecked(true);
    f.btGravarClick();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Terça: preencha os quatro horários ou deixe todos em branco."));
    EXPECT_TRUE(guardado(Cardio).isNull());
    digita(f, 2, QStringLiteral("00:00|00:00|00:00|00:00"));
    digita(f, 3, AgendaSemanal::HoraEmBranco + QStringLiteral("|  :  |  :  |  :  "));
    f.btGravarClick();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(guardado(Cardio), QByteArrayLiteral("08:00|12:00|13:00|18:00\r\n00:00|00:00|00:00|00:00\r\n"
                                                  "  :  |  :  |  :  |  :  \r\n  :  |  :  |  :  |  :  \r\n"
                                                  "  :  |  :  |  :  |  :  \r\n  :  |  :  |  :  |  :  \r\n"));

    TFrmCfgAgMedicaEsp g(nullptr, Cardio, doutor);
    EXPECT_EQ(g.edIntervalo->text(), QStringLiteral("20"));
    EXPECT_TRUE(g.pmt7->isChecked());
    EXPECT_EQ(dia(g, 1), QStringLiteral("08:00|12:00|13:00|18:00"));
    EXPECT_EQ(dia(g, 2), QStringLiteral("00:00|00:00|00:00|00:00"));
    EXPECT_EQ(dia(g, 6), QStringLiteral("  :  |  :  |  :  |  :  "));
    TFrmCfgAgMedicaEsp outra(nullptr, Clinico, doutor);
    EXPECT_EQ(outra.edIntervalo->text(), QStringLiteral("0")) << "each speciality has its own set-up";
    EXPECT_EQ(dia(outra, 1), QStringLiteral("  :  |  :  |  :  |  :  "));

    // Hours without a slot length: the interval is asked for, with the focus on it.
    outra.show();
    QApplication::setActiveWindow(&outra);
    digita(outra, 6, QStringLiteral("08:00|12:00|00:00|00:00"));
    outra.edIntervalo->clear();
    mensagens.clear();
    outra.btGravarClick();
    EXPECT_TRUE(outra.isVisible());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Informe os minutos de intervalo entre as consultas."));
    EXPECT_EQ(QApplication::focusWidget(), outra.edIntervalo);
    EXPECT_TRUE(guardado(Clinico).isNull());
}

TEST_F(AgendaDoMedico, GravacaoQueFalhaDeixaODialogoAbertoComOQueFoiDigitado)
{
    TFrmCfgAgMedicaEsp f(nullptr, Clinico, doutor);
    f.show();
    digita(f, 1, QStringLiteral("08:00|12:00|13:00|18:00"));
    f.edIntervalo->setText(QStringLiteral("30"));
    f.btGravarClick();
    ASSERT_EQ(f.result(), QDialog::Accepted);
    const QByteArray antes = guardado(Clinico);

    dm().executa(QStringLiteral("create exception e_agenda_tela 'agenda recusada pelo banco'"));
    dm().executa(QStringLiteral("create trigger tg_agenda_tela for colaboradoragenda before insert as begin "
                                "exception e_agenda_tela; end"));
    errosEsperados = true;
    TFrmCfgAgMedicaEsp g(nullptr, Clinico, doutor);
    g.show();
    digita(g, 5, QStringLiteral("07:00|11:00|12:00|16:00"));
    g.edIntervalo->setText(QStringLiteral("15"));
    g.btGravarClick();
    EXPECT_TRUE(g.isVisible());
    EXPECT_NE(g.result(), QDialog::Accepted);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens.back().first.startsWith(ErroAoConcluir)) << mensagens.back().first.toStdString();
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("agenda recusada pelo banco")));
    EXPECT_EQ(dia(g, 5), QStringLiteral("07:00|11:00|12:00|16:00"));
    EXPECT_EQ(dia(g, 1), QStringLiteral("08:00|12:00|13:00|18:00"));
    EXPECT_EQ(g.edIntervalo->text(), QStringLiteral("15"));
    EXPECT_EQ(guardado(Clinico), antes);

    // Once the database takes it, the same dialog saves what it kept.
    dm().executa(QStringLiteral("drop trigger tg_agenda_tela"));
    g.btGravarClick();
    EXPECT_EQ(g.result(), QDialog::Accepted);
    EXPECT_EQ(LeConfiguracaoAgenda(dm(), doutor, Clinico)->hora(5, MarcoDia::Fim), QStringLiteral("16:00"));
}

TEST_F(AgendaDoMedico, BotaoDoCadastroAbreAAgendaDaEspecialidadeSelecionada)
{
    ASSERT_TRUE(GravaConfiguracaoAgenda(dm(), doutor, Cardio, [] {
                    AgendaSemanal a;
                    a.intervalo = 40;
                    return a;
                }()).ok());
    TFrmCadColaborador f(nullptr);
    f.DefineModo(ModoCadastro::Alteracao, doutor);
    f.show();
    TZNStg *grade = f.stEspcialidade.grade;
    int linhaCardio = -1;
    for (int r = 0; r < grade->rowCount(); ++r)
        if (grade->item(r, 0) && grade->item(r, 0)->text().toInt() == Cardio) linhaCardio = r;
    ASSERT_GE(linhaCardio, 0);
    grade->setCurrentCell(linhaCardio, 1);
    ASSERT_TRUE(f.btCfgAg->isEnabled());

    int esp = 0, col = 0;
    QString intervalo;
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<TFrmCfgAgMedicaEsp *>(QApplication::activeModalWidget());
        if (!dlg) {  // not the expected window: it must not hold the test
            if (auto *outra = qobject_cast<QDialog *>(QApplication::activeModalWidget())) outra->reject();
            return;
        }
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
    ASSERT_TRUE(f.stEspcialidade.lista->inclui(6, QStringLiteral("PEDIATRIA")));
    for (int r = 0; r < grade->rowCount(); ++r)
        if (grade->item(r, 0) && grade->item(r, 0)->text().toInt() == 6) grade->setCurrentCell(r, 1);
    EXPECT_FALSE(f.btCfgAg->isEnabled());
    grade->setCurrentCell(linhaCardio, 1);
    EXPECT_TRUE(f.btCfgAg->isEnabled());
}

TEST_F(AgendaDoMedico, BotaoDesligadoSemRegistroSalvoOuSemAConfiguracaoDaClinica)
{
    TFrmCadColaborador novo(nullptr);
    novo.DefineModo(ModoCadastro::Inclusao, 0);
    novo.show();
    EXPECT_FALSE(novo.btCfgAg->isEnabled()) << "a staff member not saved yet";

    RemoveAcao(QStringLiteral("TFrmCfgAgMedicaEsp"));
    TFrmCadColaborador f(nullptr);
    f.DefineModo(ModoCadastro::Alteracao, doutor);
    f.show();
    f.stEspcialidade.grade->setCurrentCell(0, 1);
    EXPECT_FALSE(f.btCfgAg->isEnabled()) << "no set-up dialog registered";
}

}  // namespace
}  // namespace velkor::teste
