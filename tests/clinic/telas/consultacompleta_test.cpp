// One whole consultation offscreen, through the screens the desk and the
// doctor use: booked on the agenda, the patient arrives, the consultation is
// charged and received at the fee receipt, the pre-consultation is answered,
// the doctor opens the queue and the record, writes, prescribes, requests
// exams, issues a certificate and a referral and finishes.

#include "fixtureexames.h"
#include "telas/aoabrir.h"

#include "clinic/agendamento.h"
#include "clinic/agendasemanal.h"
#include "clinic/diaagenda.h"
#include "clinic/telas/abadocumentos.h"
#include "clinic/telas/frmagendamedica.h"
#include "clinic/telas/acoesmarcacao.h"
#include "clinic/telas/frmatendimentoclinica.h"
#include "clinic/telas/frmcadagmedica.h"
#include "clinic/telas/frmcadmedprescricao2.h"
#include "clinic/telas/frmencaminhamento.h"
#include "clinic/telas/frmfinalizacaoatendimentoag.h"
#include "clinic/telas/frmfinprescmedica.h"
#include "clinic/telas/frmfinsolexame.h"
#include "clinic/telas/frmimpatestado.h"
#include "clinic/telas/frmpreconsulta.h"
#include "clinic/telas/frmprescricaomed.h"
#include "clinic/telas/frmprontuario.h"
#include "clinic/telas/frmrecconsulta.h"
#include "clinic/telas/frmsolicitacaoexame.h"
#include "clinic/telas/modeloagenda.h"
#include "clinic/telas/telasclinica.h"
#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znstg.h"
#include "core/forms/campoconsulta.h"
#include "core/report/destino.h"
#include "finance/telas/frmrecmensalidade.h"
#include "members/telas/frmavisoassociado.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace velkor::teste {
namespace {

// Takes one booking from an empty agenda slot to a finished attendance, working the real screens
// against the test database and then reading the stored rows back. SetUp makes a doctor with her
// agenda, fee and cash box and makes her the session user. The test then follows one key,
// `marcado`, which the booking step fills and `doAgendamento` reads for the later checks. Dialogs
// are driven by handlers set before the click that opens them. These handlers are static or
// program-wide, so TearDown has to put the defaults back.
class ConsultaCompleta : public FixtureExames {
protected:
    // Key of the cash box row SetUp inserts for the doctor, opened on the current date.
    static constexpr int CaixaDoDia = 1;

    // The base fixture comes first, since `dm()` and the session are used from here on. The doctor
    // must exist before her columns, agenda and cash box, which all carry her code.
    void SetUp() override
    {
        FixtureExames::SetUp();
        RegistraTelasClinica();
        medica = medico(QStringLiteral("ANA MEDICA"), {Especialidade});
        // Makes the doctor's own columns for posology and for her frequent AMB and CID marks.
        // EXPECT records a failure and lets SetUp go on, while the agenda's ASSERT below ends it.
        EXPECT_TRUE(
            CriaColunasMedico(dm(), ColunasPosologia() + QList{ColunaFrequenteAmb(), ColunaFrequenteCid()}, medica).ok());
        QString horario;
        // Every day of the week gets the same line, so the 10:00 the test books falls inside the
        // 08:00 to 12:00 period whichever weekday `dia` is.
        for (int i = 0; i < AgendaSemanal::Dias; ++i) horario += QStringLiteral("08:00|12:00|13:00|18:00\r\n");
        ASSERT_TRUE(GravaConfiguracaoAgenda(dm(), medica, Especialidade, AgendaSemanal::DoHorario(horario, 30)).ok());
        // She books, charges and attends on her own agenda.
        dm().executa(QStringLiteral("update colaborador set col_paramentro = '00000101' where col_codigo = ?"), {medica});
        // All four price columns get 150, so the charge does not depend on which one the screen
        // reads. The test pays "150,00" and expects 15000 money units, the same sum in hundredths.
        dm().executa(QStringLiteral("update procedimento set pto_vlrplanocli = 150, pto_vlrplanoesp = 150, "
                                    "pto_vlrpartcli = 150, pto_vlrpartesp = 150 where pto_codigo = ?"),
                     {Consulta});
        dm().executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (1, 'CAIXA CLINICA', 0)"));
        dm().executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura, cai_status) "
                                    "values (?, ?, current_date, '08:00', 0)"),
                     {CaixaDoDia, medica});
        // The session user is the doctor who owns the agenda and the cash box, so the desk's steps
        // and the doctor's run under one user.
        auto &u = sessao().InfoUsuario;
        u.Usr_Codigo = medica;
        u.Usr_nomeCompleto = QStringLiteral("ANA MEDICA");
        u.Usr_crm = QStringLiteral("4321");
        u.Usr_TpCaixa = 1;
        u.Usr_CC = QStringLiteral("1");
        sessao().InfoCfg.Cfg_TpAgendamento = 0;
        // Each line is one question. The two lines give the pre-consultation grid rows 0 and 1,
        // which the test answers by position.
        sessao().InfoCfg.Cfg_PreConsulta = QStringLiteral("PESO\r\nPRESSAO");
        sessao().InfoEmp.Emp_CidadeUF = QStringLiteral("GOIÂNIA - GO");
        // Questions are answered yes from here on, such as the one that confirms the arrival. Any
        // other answer would leave the booking short of the waiting state.
        respostaPergunta = BotaoSim;
        // Printing is replaced by a count. The function captures `this`, so it must be removed
        // before the fixture is destroyed.
        relatorio::DefineDesvioImpressao([this](const relatorio::Documento &, const relatorio::DestinoImpressao &) {
            ++impressos;
        });
        // Notices to the member are swallowed, so no dialog waits for a user who is not there.
        DefineExibicaoAviso([](QDialog &) {});
        // Next week's Monday: never a past day.
        const QDate hoje = QDate::currentDate();
        // Qt counts Monday as 1 and Sunday as 7: on a Monday this adds 7 days, on a Sunday 1. The
        // result is therefore a Monday at least one day ahead.
        dia = hoje.addDays(8 - hoje.dayOfWeek());
    }
    // Handlers and session data outlive the test object, so each one set by SetUp or the test is
    // put back here. The base fixture goes last because it took part in everything above it.
    void TearDown() override
    {
        relatorio::DefineDesvioImpressao({});
        DefineExibicaoFormAgendamento({});
        DefineExibicaoAviso({});
        TFrmRecConsulta::ExibeRecebimento = [](QDialog &d) { d.exec(); };
        TFrmSolicitacaoExame::ExibeFinalizacao = [](TFrmFinSolExame &d) { d.exec(); };
        TFrmPrescricaoMed::ExibeLinha = [](TFrmCadMedPrescricao2 &d) { return d.exec() == QDialog::Accepted; };
        TFrmPrescricaoMed::ExibeFinalizacao = [](TFrmFinPrescMedica &d) { d.exec(); };
        TData::DefineHoje({});
        sessao().InfoUsuario = TInfoUsuario{};
        sessao().InfoCfg.Cfg_PreConsulta.clear();
        sessao().InfoEmp.Emp_CidadeUF.clear();
        FixtureExames::TearDown();
    }

    // The agenda of her speciality on the day.
    std::unique_ptr<TFrmAgendaMedica> abreAgenda()
    {
        auto t = std::make_unique<TFrmAgendaMedica>(nullptr);
        // `Vetor` holds the codes in the order of the combo's items, so a code's position is the
        // index to select. A code that is not there gives -1, which leaves the combo with nothing
        // selected and the agenda without its filter.
        t->cbEspecialidade->setCurrentIndex(int(t->cbEspecialidade->Vetor.indexOf(QString::number(Especialidade))));
        t->cbMedico->setCurrentIndex(int(t->cbMedico->Vetor.indexOf(QString::number(medica))));
        t->dtpData->setSelectedDate(dia);
        return t;
    }
    // The slots grid's row at `hora` made current; its index.
    static QModelIndex naHora(TFrmAgendaMedica &t, const QString &hora)
    {
        t.sUltGrid = t.StAgenda;
        for (int i = 0; i < t.modeloAgenda->linhas().size(); ++i)
            if (t.modeloAgenda->linhas().at(i)[CaHora] == hora) {
                // The model's rows follow `linhas()`, so the position found in the list is also
                // the row to select.
                const QModelIndex indice = t.modeloAgenda->index(i, 0);
                t.StAgenda->setCurrentIndex(indice);
                return indice;
            }
        // ADD_FAILURE marks the test as failed without returning, which a function with a result
        // needs. The caller then gets an invalid index.
        ADD_FAILURE() << "no row " << hora.toStdString();
        return {};
    }
    // A column name cannot be a bound parameter, so it is put into the text, while the key is
    // bound. It is meaningful only after the booking has filled `marcado`.
    QVariant doAgendamento(const char *coluna)
    {
        return umValor(QStringLiteral("select %1 from agmedica where agm_codigo = ?").arg(QLatin1String(coluna)),
                       {marcado});
    }

    int medica = 0;
    QDate dia;
    // Stays 0 until the booked row is found, and the test stops if it is still 0 then.
    qint64 marcado = 0;
    int impressos = 0;
};

TEST_F(ConsultaCompleta, DaMarcacaoAoFimDoAtendimento)
{
    const QString hora = QStringLiteral("10:00");
    auto agenda = abreAgenda();

    // The desk books the holder by her contract in the empty slot.
    DefineExibicaoFormAgendamento([](TFrmCadAgMedica &f) {
        // This runs in place of showing the form modally, so the booking is complete when the
        // handler returns. `setText` alone does not search, hence the explicit `busca()` after
        // each code, and the person can be chosen only once the contract has been found.
        f.show();
        f.edPaciente->edCodigo->setText(QStringLiteral("9001"));
        f.edPaciente->busca();
        f.cbPaciente->setCurrentIndex(0);
        f.edPro->edCodigo->setText(QString::number(Consulta));
        f.edPro->busca();
        f.btGravar->click();
        QApplication::processEvents();
    });
    // The argument is evaluated before the signal goes out, so the slot's row is already current
    // when the screen reacts. The booking is made inside this emit.
    emit agenda->StAgenda->doubleClicked(naHora(*agenda, hora));
    // The new key is looked up by day and hour. A missing row converts to 0, and the assertion
    // then shows the last message the screen gave as the reason.
    marcado = umValor(QStringLiteral("select agm_codigo from agmedica where agm_data = ? and agm_hora = ?"), {dia, hora})
                  .toLongLong();
    ASSERT_GT(marcado, 0) << (mensagens.empty() ? std::string() : mensagens.back().first.toStdString());
    EXPECT_EQ(doAgendamento("pes_codigo").toLongLong(), Associado);

    // She arrives.
    naHora(*agenda, hora);
    // The row is selected again before each button, so a step does not rely on the selection
    // outliving the previous one.
    agenda->btChegada->click();
    EXPECT_EQ(doAgendamento("agm_status").toInt(), situacaoagenda::Aguardando);

    // The consultation is charged and its title received in cash.
    TFrmRecConsulta::ExibeRecebimento = [](QDialog &d) {
        // The hook passes a plain QDialog and the cast is unchecked, so it holds only while the
        // charge opens the monthly fee receipt screen. The payment has to be included before the
        // receipt is confirmed.
        auto &r = static_cast<TFrmRecMensalidade &>(d);
        r.cbFpgto->setCurrentText(QStringLiteral("DINHEIRO"));
        r.edVlrPago->setText(QStringLiteral("150,00"));
        r.btIncluirClick();
        r.btReceberClick();
    };
    // Registered ahead of the click on `btReceber`, which opens the fee receipt. Saving there
    // leads on to the receiving dialog handled above.
    aoAbrir<TFrmRecConsulta>([](TFrmRecConsulta &r) { r.btGravar->click(); });
    naHora(*agenda, hora);
    agenda->btReceber->click();
    // A booking without a title reads as null and converts to 0, which the assertion refuses. The
    // key is kept to check the payment at the end.
    const qint64 titulo = doAgendamento("rpg_codigo").toLongLong();
    ASSERT_GT(titulo, 0);

    // The pre-consultation's answers.
    aoAbrir<TFrmPreConsulta>([](TFrmPreConsulta &p) {
        p.stPreConsulta->item(0, 1)->setText(QStringLiteral("70"));
        p.stPreConsulta->item(1, 1)->setText(QStringLiteral("12X8"));
        p.btGravar->click();
    });
    naHora(*agenda, hora);
    agenda->btPreConsulta->click();
    agenda.reset();

    // The doctor's queue on that day opens the record; the whole
    // attendance happens inside it.
    TData::DefineHoje(dia);
    // Keeps the contract of the default handler: true only when the line was accepted, as a
    // cancelled line must not enter the prescription.
    TFrmPrescricaoMed::ExibeLinha = [](TFrmCadMedPrescricao2 &e) {
        e.btQuantidades[1]->click();
        e.btGravarClick();
        return e.result() == QDialog::Accepted;
    };
    TFrmPrescricaoMed::ExibeFinalizacao = [](TFrmFinPrescMedica &f) { f.btCancelarClick(); };
    TFrmSolicitacaoExame::ExibeFinalizacao = [](TFrmFinSolExame &f) { f.btCancelarClick(); };
    // Starting at -1 tells a record that was never opened from one whose tabs are empty, which
    // would give 0.
    int examesNaAba = -1, encaminhamentosNaAba = -1;
    qint64 ficha = 0;
    // The handlers are nested in the order the screens open, each registered just before the
    // action that opens its screen. The locals are captured by reference and filled while the
    // record is still alive.
    aoAbrir<TFrmProntuario>([&](TFrmProntuario &t) {
        ficha = t.codigoProntuario();
        QTest::keyClicks(t.edProntuario, QStringLiteral("queixa de cansaco"));
        aoAbrir<TFrmFinalizacaoAtendimentoAg>([](TFrmFinalizacaoAtendimentoAg &f) {
            aoAbrir<TFrmPrescricaoMed>([](TFrmPrescricaoMed &p) {
                p.edPesquisa->setText(QStringLiteral("DIPIRONA"));
                QTest::keyClick(p.lbMedicamentos, Qt::Key_Return);
                p.btGravar->click();
            });
            f.btPrescricao->click();
            aoAbrir<TFrmSolicitacaoExame>([](TFrmSolicitacaoExame &e) {
                // The exam list opens on the doctor's frequent ones and she has marked none, so
                // the filter is taken off before searching.
                e.cbFrequente->click();
                e.edExame->setText(QStringLiteral("HEMOGRAMA"));
                e.Pesquisa();
                QTest::keyClick(e.stAmb, Qt::Key_Return);
                e.btGravar->click();
            });
            f.btExames->click();
            aoAbrir<TFrmImpAtestado>([](TFrmImpAtestado &a) {
                // Saving prints the certificate but leaves its screen open for another one, so it
                // has to be closed explicitly for the finish dialog to go on.
                a.btGravar->click();
                a.reject();
            });
            f.btAtestados->click();
            aoAbrir<TFrmEncaminhamento>([](TFrmEncaminhamento &e) {
                e.edPara->setText(QStringLiteral("ENDOCRINOLOGISTA"));
                e.btGravar->click();
            });
            f.btEncaminhar->click();
            f.btFinalizar->click();
        });
        // Escape in the text opens the finish dialog, and the handler above runs whole inside this
        // key press. The tabs are counted only after it returns.
        QTest::keyClick(t.edProntuario, Qt::Key_Escape);
        examesNaAba = t.tsExames->grExames->rowCount();
        encaminhamentosNaAba = t.tsEncaminhamentos->grEncaminhamentos->rowCount();
    });
    TFrmAtendimentoClinica fila(nullptr);
    // A click on a disabled button does nothing, so without this check an empty queue would show
    // up only as confusing failures further down.
    ASSERT_TRUE(fila.btGravar->isEnabled());
    fila.btGravar->click();

    EXPECT_EQ(doAgendamento("agm_status").toInt(), situacaoagenda::Finalizado);
    EXPECT_FALSE(doAgendamento("agm_hrfinalizacao").isNull());
    EXPECT_EQ(doAgendamento("agm_recebido").toInt(), 1);
    // Sums over the title's rows prove that it was settled whole: one instalment, nothing pending
    // and 150,00 paid, not a part payment with a remainder.
    const QVariantMap t = umaLinha(QStringLiteral("select count(*) as parcelas, sum(rpg_vlrpendente) as pendente, "
                                                  "sum(rpg_vlrpago) as pago from recpag where rpg_codigo = ?"),
                                   {titulo});
    EXPECT_EQ(t.value(QStringLiteral("PARCELAS")).toInt(), 1);
    EXPECT_EQ(Money::fromVariant(t.value(QStringLiteral("PENDENTE"))), Money());
    EXPECT_EQ(Money::fromVariant(t.value(QStringLiteral("PAGO"))), Money::fromUnits(15000));

    // The record the queue opened is the patient's one, the blocks in the
    // order they were written, the pre-consultation first.
    EXPECT_EQ(ficha, prontuario);
    const QString texto = textoProntuario();
    // `indexOf` gives -1 for a missing block, so the chained comparisons below check presence as
    // well as order: once `pre` is at least 0, a missing block cannot be greater than the one
    // before it.
    const qsizetype pre = texto.indexOf(QStringLiteral("*** PRE CONSULTA EM "));
    const qsizetype peso = texto.indexOf(QStringLiteral("PESO....: 70"));
    const qsizetype escrito = texto.indexOf(QStringLiteral("queixa de cansaco"));
    const qsizetype receita = texto.indexOf(QStringLiteral("01 - DIPIRONA 500MG"));
    const qsizetype exame = texto.indexOf(QStringLiteral("01 - HEMOGRAMA COMPLETO"));
    EXPECT_GE(pre, 0) << texto.toStdString();
    EXPECT_GT(peso, pre);
    EXPECT_GT(escrito, peso);
    EXPECT_GT(receita, escrito);
    EXPECT_GT(exame, receita);
    // One copy of the text per load: the opening, and the reload after the exams.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from prontuariobkp where pro_codigo = ?"), {prontuario}).toInt(), 2);
    // The record's tabs list the exam request and the referral.
    EXPECT_EQ(examesNaAba, 1);
    EXPECT_EQ(encaminhamentosNaAba, 1);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from exame where agm_codigo = ?"), {marcado}).toInt(), 1);
    // Printed: the certificate and the referral letter (the prescription's
    // and the exam request's finishing dialogs were cancelled).
    EXPECT_EQ(impressos, 2);
    // Nothing refused or failed on the way.
    QStringList ditas;
    // The whole list is compared, so one extra message, even a harmless one, fails the test and
    // points to the step that spoke.
    for (const auto &[m, k] : mensagens) ditas << m;
    EXPECT_EQ(ditas, (QStringList{QStringLiteral("Confirma a chegada de MARIA DAS DORES ?"),
                                  QStringLiteral("Mensalidade(s) recebida(s) com sucesso")}));
}

}  // namespace
}  // namespace velkor::teste
