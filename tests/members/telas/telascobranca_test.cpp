// The collection and task screens offscreen: search, marking and notes from
// the work list, today's schedules, the territory transfer, the task monitor,
// and the screens reached by name.

#include "cliqueusuario.h"
#include "fixtureparcelas.h"
#include "servidorhttp.h"

#include "core/base/mensagem.h"
#include "core/components/data.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/forms/campoconsulta.h"
#include "core/report/destino.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/velkor.h"
#include "members/telas/frmcobranca.h"
#include "members/telas/frmtarefa.h"
#include "members/tarefas.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Drives the collection and task screens through their own handlers and checks the grids, the
// messages gathered in mensagens and the rows left in the database. SetUp answers questions with
// yes and gives title 10 two instalments, due on 5 January and 5 February 2027, which the tests
// then search, annotate or reschedule. A handler that opens a modal dialog doesn't return until
// the dialog closes, so naJanela has to be called before that handler. It sets its flag only if
// the dialog appeared, which is why the tests check the flag afterwards.
class TelasCobranca : public FixtureParcelas {
protected:
    void SetUp() override
    {
        FixtureParcelas::SetUp();
        respostaPergunta = BotaoSim;
        sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1");
        titulo(10, 1, 1, 1, QDate(2027, 1, 5));
        titulo(10, 2, 1, 1, QDate(2027, 2, 5));
    }
    // Runs `acao` on the modal dialog of type T once it is up (the screens
    // may let events run before they show it, so it is looked for until then).
    template <class T>
    void naJanela(std::function<void(T *)> acao, bool *viu)
    {
        // The timer belongs to the application because naJanela returns at once, while the dialog
        // opens later, inside the caller's next handler. For the same reason viu must point to a
        // variable that outlives that handler.
        auto *timer = new QTimer(qApp);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, acao, viu, tentativas = 0]() mutable {
            auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
            // Another modal window fails the cast and counts as a miss. With a 10 ms interval, the
            // 500th miss, after about 5 seconds, falls through to stop the timer and leaves viu
            // false.
            if (!d && ++tentativas < 500) return;
            timer->deleteLater();
            // Stopped before the action runs: the action may process events itself, and
            // deleteLater alone would let the timer fire again meanwhile.
            timer->stop();
            if (!d) return;
            *viu = true;
            acao(d);
            // Closing here ends the dialog's modal loop even if the action left it open. An ASSERT
            // that fails inside the action returns only from that lambda, so this line is still
            // reached and the test doesn't hang.
            d->close();
        });
        timer->start();
    }
    QStringList textos() const
    {
        QStringList r;
        // Keeps only the text of each message; the kind, such as MsgAlerta, stays in second and is
        // checked separately.
        for (const auto &m : mensagens) r << m.first;
        return r;
    }
};

TEST_F(TelasCobranca, BuscaMarcaEAnotaPelaListaDeTrabalho)
{
    TFrmCobranca f(nullptr, 0);
    f.edPessoa->edCodigo->setText(QStringLiteral("1500"));
    f.edPessoa->busca();
    EXPECT_EQ(f.edPessoa->edDescricao->text(), QStringLiteral("JOSE DA SILVA"));
    f.cbTipo->setCurrentIndex(2);
    f.buscar();
    ASSERT_EQ(f.stTitulos->rowCount(), 2);
    EXPECT_EQ(f.stTitulos->item(0, 1)->text(), QStringLiteral("1500 - JOSE DA SILVA"));

    // Nothing is marked yet, so the handler has to stop at the message without opening the note
    // dialog.
    f.btAnotarClick();
    EXPECT_EQ(mensagens.back().first,
              QStringLiteral("Para gerar a observação é necessário pelo menos uma mensalidade selecionada."));
    // Row 1 is the second instalment, due in February; the dialog must receive that one alone, and
    // the later query looks for rpg_parcela = 2.
    f.alternaMarca(1);
    bool viu = false;
    naJanela<TFrmCadObsCobranca>(
        [](TFrmCadObsCobranca *d) {
            EXPECT_EQ(d->stTitulos->rowCount(), 1);
            d->edObs->setPlainText(QStringLiteral("passar amanhã"));
            // The field turns text into capitals even when it is set by code, accents included, so
            // the note is stored and later shown that way.
            EXPECT_EQ(d->edObs->toPlainText(), QStringLiteral("PASSAR AMANHÃ"));
            d->edAgendar->setText(QStringLiteral("20/01/2027"));
            d->btGravarClick();
        },
        &viu);
    // Blocks until the action above has saved and the dialog has closed; only then can the flag
    // and the message be checked.
    f.btAnotarClick();
    EXPECT_TRUE(viu);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Observação registrada com sucesso."));
    EXPECT_EQ(campo(QStringLiteral("select rpg_dtagendamento from recpag where rpg_codigo = 10 and rpg_parcela = 2"))
                  .toDate(),
              QDate(2027, 1, 20));
    // searched again: the note shows and opens its history
    ASSERT_EQ(f.stTitulos->rowCount(), 2);
    EXPECT_EQ(f.stTitulos->item(1, 7)->text(), QStringLiteral("1"));
    // The history button goes by the current cell, not by the marks: row 0 has no note and gives a
    // message, row 1 opens the dialog.
    f.stTitulos->setCurrentCell(0, 1);
    f.btObservacaoClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Essa mensalidade não possui observações de cobrança. "));
    f.stTitulos->setCurrentCell(1, 1);
    // Still true from the note dialog, so it is reset or the next check would prove nothing.
    viu = false;
    naJanela<TFrmHistCobranca>(
        [](TFrmHistCobranca *h) {
            ASSERT_EQ(h->dbgEventos->rowCount(), 1);
            EXPECT_EQ(h->dbgEventos->item(0, 2)->text(), QStringLiteral("20/01/2027"));
            EXPECT_EQ(h->mmObs->toPlainText(), QStringLiteral("PASSAR AMANHÃ"));
        },
        &viu);
    f.btObservacaoClick();
    EXPECT_TRUE(viu);

    // nothing found: the message, and the list stays empty
    f.edPessoa->limpa();
    f.cbTipo->setCurrentIndex(1);
    // Later than both due dates, so the search comes back empty even with the person field
    // cleared.
    f.edInicial->setText(QStringLiteral("01/06/2027"));
    f.buscar();
    EXPECT_EQ(f.stTitulos->rowCount(), 0);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Não foram encontrados mensalidades para esse associado."));
    // Marking row 0 of an empty list must answer with a message instead of reaching for a row that
    // doesn't exist.
    f.alternaMarca(0);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Não existe título para selecionar."));
}

// The note's schedule date: one its field refuses is named by its caption
// once for a click on Gravar and nothing is written; one picked in the
// calendar is saved; none schedules nothing.
TEST_F(TelasCobranca, AgendamentoDaObservacaoRecusadoUmaVezEscolhidoNoCalendario)
{
    // A lambda, so that each call queries the database again and sees what the dialog has just
    // written.
    const auto agendada = [this] {
        return campo(QStringLiteral("select rpg_dtagendamento from recpag where rpg_codigo = 10 and rpg_parcela = 2"));
    };
    const auto notas = [this] { return campo(QStringLiteral("select count(*) from cobranca")).toInt(); };
    const int antes = notas();
    {
        TFrmCadObsCobranca d(nullptr);
        // The last two values, 10 and 2, are the title and instalment that the note is written to.
        d.adiciona({QStringLiteral("JOSE DA SILVA"), QDate(2027, 2, 5), Money(), 10, 2});
        // The window has to be active for the field to take real keyboard focus, which the typing
        // and the clicks below depend on.
        ASSERT_TRUE(MostraAtiva(&d));
        d.edObs->setPlainText(QStringLiteral("ligar"));
        d.edAgendar->setFocus();
        // November has 30 days, so these digits form a complete date that doesn't exist:
        // 31/11/2027.
        QTest::keyClicks(d.edAgendar, QStringLiteral("31112027"));
        // Cleared so that comparing the whole list below also proves the refusal is reported once,
        // not once on leaving the field and again on saving.
        mensagens.clear();
        CliqueDoUsuario(d.btGravar);
        EXPECT_EQ(textos(), QStringList{QStringLiteral("Data inválida em \"Agendar para\": 31/11/2027.")});
        EXPECT_FALSE(d.bConfirmou);
        EXPECT_EQ(notas(), antes);
        d.btCalendario->click();
        auto *calendario = d.findChild<QCalendarWidget *>(QStringLiteral("mcCalendario"));
        ASSERT_TRUE(calendario && calendario->isVisible());
        // Emitting the signal stands in for the user's choice in the calendar; the chosen date
        // replaces the refused text in the field.
        emit calendario->activated(QDate(2027, 3, 15));
        EXPECT_EQ(d.edAgendar->text(), QStringLiteral("15/03/2027"));
        mensagens.clear();
        // The same dialog is used again, which shows that a refused date doesn't prevent a later
        // save.
        CliqueDoUsuario(d.btGravar);
        EXPECT_TRUE(d.bConfirmou) << textos().join(u'|').toStdString();
    }
    EXPECT_EQ(agendada().toDate(), QDate(2027, 3, 15));
    // A second dialog, for instalment 1, leaves the schedule date empty: the note must be saved
    // and the column must remain null.
    TFrmCadObsCobranca d(nullptr);
    d.adiciona({QStringLiteral("JOSE DA SILVA"), QDate(2027, 1, 5), Money(), 10, 1});
    d.edObs->setPlainText(QStringLiteral("sem data"));
    d.btGravarClick();
    EXPECT_TRUE(d.bConfirmou) << textos().join(u'|').toStdString();
    EXPECT_TRUE(campo(QStringLiteral("select rpg_dtagendamento from recpag where rpg_codigo = 10 and rpg_parcela = 1"))
                    .isNull());
    // Two saves, two notes: the refused click added none.
    EXPECT_EQ(notas(), antes + 2);
}

TEST_F(TelasCobranca, TelasPeloNomeEAgendamentosDeHoje)
{
    RegistraTelasCobranca();
    RegistraTelaTarefa();
    const QStringList nomes = {QStringLiteral("TFrmCobranca"),        QStringLiteral("TFrmHistCobranca"),
                               QStringLiteral("TFrmPclReagendadas"),  QStringLiteral("TFrmTransfQuadrante"),
                               QStringLiteral("TFrmTarefa"),          QStringLiteral("AgendamentosCobrancaHoje")};
    // The destructor unregisters the names on every way out of the test, so later tests don't find
    // these actions. It holds a reference to nomes, which is declared earlier and therefore
    // outlives it.
    struct Remove {
        const QStringList &nomes;
        ~Remove()
        {
            for (const QString &n : nomes) RemoveAcao(n);
        }
    } remove{nomes};
    for (const QString &n : nomes) EXPECT_TRUE(AcaoDisponivel(n)) << n.toStdString();

    // Only instalment 2 is scheduled for today, so a list of one row shows that the screen opened
    // already filtered by schedule.
    dm().executa(QStringLiteral("update recpag set rpg_dtagendamento = ? where rpg_parcela = 2"),
                 {TData::Hoje()});
    bool viu = false;
    naJanela<TFrmCobranca>(
        [](TFrmCobranca *c) {
            EXPECT_EQ(c->cbTipo->currentText(), QStringLiteral("AGENDAMENTOS"));
            ASSERT_EQ(c->titulos().size(), 1);
            EXPECT_EQ(c->titulos()[0].parcela, 2);
        },
        &viu);
    // Opens the screen modally, so the checks queued above run during this call.
    EXPECT_TRUE(ExecutaAcao(QStringLiteral("AgendamentosCobrancaHoje"), nullptr));
    EXPECT_TRUE(viu);
}

TEST_F(TelasCobranca, ContagemDoInicioIgualALista)
{
    sessao().InfoUsuario.Usr_Codigo = 20;  // the members' collector
    // Both instalments get the same note flag and collection date; the next update gives
    // instalment 2 alone a group number. One row is then expected, not two.
    dm().executa(QStringLiteral("update recpag set rpg_cobobs = 1, rpg_dtcobranca = current_date"));
    dm().executa(QStringLiteral("update recpag set rpg_agrupamento = 7 where rpg_parcela = 2"));
    // The count and the list come from separate functions and must apply the same conditions, or
    // the number announced would differ from the rows shown.
    EXPECT_EQ(cobranca::ContaParcelasReagendadas(dm(), 20), 1);
    EXPECT_EQ(cobranca::CarregaParcelasReagendadas(dm(), 20).tamanho(), 1);
    // No search is called: the constructor itself fills the grid for the collector in the session.
    TFrmPclReagendadas p(nullptr);
    ASSERT_EQ(p.dbgDados->rowCount(), 1);
    EXPECT_EQ(p.dbgDados->item(0, 2)->text(), QStringLiteral("JOSE DA SILVA"));
}

TEST_F(TelasCobranca, TransferenciaDeQuadrantePelaTela)
{
    executa("update colaborador set col_paramentro = '0010' where col_codigo in (20, 21)");
    TFrmTransfQuadrante t(nullptr);
    // Both fields are empty here, and the message has to name the source field, [De].
    t.btIniciarClick();
    EXPECT_TRUE(mensagens.back().first.contains(QStringLiteral("[De]")));
    t.edDe->edCodigo->setText(QStringLiteral("20"));
    t.edDe->busca();
    t.edPara->edCodigo->setText(QStringLiteral("21"));
    t.edPara->busca();
    // Checks that both codes were resolved to names before starting, since the messages below are
    // built from those names.
    ASSERT_EQ(t.edPara->edDescricao->text(), QStringLiteral("TAREFAS"));
    mensagens.clear();
    t.btIniciarClick();
    // The whole sequence is compared, so order matters: confirmation, number of members affected,
    // result. The yes set in SetUp carries the run past the confirmation.
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirmar troca do quadrante de COBRADOR para TAREFAS"),
                                     QStringLiteral("serão transferido(s) 1 associado(s)"),
                                     QStringLiteral("Quadrante transferido com sucesso de COBRADOR para TAREFAS")}));
    EXPECT_EQ(campo(QStringLiteral("select col_codcobrador from pessoa where pes_codigo = 500")).toInt(), 21);
    // After a transfer the screen goes back to its starting state, so a second click can't repeat
    // it with the old codes.
    EXPECT_TRUE(t.edDe->edCodigo->text().isEmpty());
    EXPECT_EQ(t.lbAndamento->text(), QStringLiteral("Andamento do Processo"));
}

TEST_F(TelasCobranca, MonitorDeTarefas)
{
    // With the welcome SMS turned off, the SMS tab must be hidden, as checked below.
    sessao().InfoCfg.Cfg_SmsBoasVindas = 0;
    // Type 1 is listed among the booklets and type 3, inserted next, among the reschedulings. The
    // label still reads one pending task, not two.
    dm().executa(QStringLiteral("insert into tarefa (tar_codigo, tar_tipo, col_codigo, pes_codigo, rpg_codigo, "
                                "tar_descricao, tar_dtcriacao, tar_hrcriacao) values (1, 1, 3, 500, 10, "
                                "'CARNÊ JOSE', '2027-01-01', '08:00')"));
    dm().executa(QStringLiteral("insert into tarefa (tar_codigo, tar_tipo, col_codigo, pes_codigo, tar_dtcriacao) "
                                "values (2, 3, 3, 500, '2027-01-01')"));
    TFrmTarefa t(nullptr);
    EXPECT_EQ(t.lbQtdeTarefas->text(), QStringLiteral("1 tarefa(s) pendente(s)."));
    EXPECT_FALSE(t.pcGeral->isTabVisible(t.pcGeral->indexOf(t.tbsSms)));
    ASSERT_EQ(t.stCarnes->rowCount(), 1);

    // printing with nothing marked prints and finishes nothing
    t.btImpCarneClick();
    EXPECT_EQ(t.stCarnes->rowCount(), 1);

    t.pcGeral->setCurrentWidget(t.tbsReagendamento);
    EXPECT_FALSE(t.btImpCarne->isVisible() && t.btImpCarne->isVisibleTo(&t));
    ASSERT_EQ(t.stReagendamento->rowCount(), 1);
    EXPECT_EQ(t.stReagendamento->item(0, 3)->text(), QStringLiteral("JOSE DA SILVA"));
    t.stReagendamento->setCurrentCell(0, 1);
    // The signal is emitted by hand in place of a real double click on the row, before the task is
    // finished.
    emit t.stReagendamento->cellDoubleClicked(0, 1);
    t.btFinalizarClick();
    // Finishing takes the row off the list and also fills in the finishing time, so the task isn't
    // merely hidden.
    EXPECT_EQ(t.stReagendamento->rowCount(), 0);
    EXPECT_FALSE(campo(QStringLiteral("select tar_hrfinalizacao from tarefa where tar_codigo = 2")).isNull());

    t.pcGeral->setCurrentWidget(t.tbsCarnePendente);
    std::vector<relatorio::DestinoImpressao> emitidos;
    int paginas = 0;
    // Catches the report instead of printing it. The lambda refers to local variables, so it must
    // be removed before the test ends; that is done before the first ASSERT that could return
    // early.
    relatorio::DefineDesvioImpressao([&](const relatorio::Documento &d, const relatorio::DestinoImpressao &de) {
        emitidos.push_back(de);
        paginas = d.quantidadePaginas();
    });
    t.btImprimirClick();
    relatorio::DefineDesvioImpressao({});
    ASSERT_EQ(emitidos.size(), 1u);
    // The list goes to the preview, not straight to a printer.
    EXPECT_TRUE(emitidos[0].visualizar);
    EXPECT_EQ(paginas, 1);
}

TEST_F(TelasCobranca, SmsDeBoasVindasPelaTela)
{
    sessao().InfoCfg.Cfg_SmsBoasVindas = 1;
    // A cleared flag and a mobile number make the member show up as pending on the SMS tab.
    executa("update pessoa set pes_smsboasvindas = 0, pes_celular = '44999990000' where pes_codigo = 500");
    ServidorHttp gateway;
    // A 503 reply makes the gateway fail first; the member must be named in the message and stay
    // on the list for another try.
    gateway.defineResposta(503, "fora do ar");
    sessao().InfoCfg.Cfg_wsSms = gateway.base() + QStringLiteral("/sms.php");
    TFrmTarefa t(nullptr);
    ASSERT_TRUE(t.pcGeral->isTabVisible(t.pcGeral->indexOf(t.tbsSms)));
    t.pcGeral->setCurrentWidget(t.tbsSms);
    ASSERT_EQ(t.stSms->rowCount(), 1);
    EXPECT_EQ(t.stSms->item(0, 2)->text(), QStringLiteral("TIT"));
    // The test marks no row beforehand: the button works on the list as it stands.
    t.btEnviarSmsClick();
    EXPECT_TRUE(mensagens.back().first.startsWith(
        QStringLiteral("0 mensagem(ns) enviada(s). Não foi possível enviar o SMS para:\nJOSE DA SILVA")));
    EXPECT_EQ(t.stSms->rowCount(), 1);  // still pending

    // Same screen, now with a good reply: the retry sends the message and empties the list, so the
    // third click finds nothing to send.
    gateway.defineResposta(200, "OK");
    t.btEnviarSmsClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Mensagens enviadas com sucesso."));
    EXPECT_EQ(t.stSms->rowCount(), 0);
    t.btEnviarSmsClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Não existe sms para ser enviado."));
}

TEST_F(TelasCobranca, SmsEnviadoSemMarcaApareceComoEnviado)
{
    sessao().InfoCfg.Cfg_SmsBoasVindas = 1;
    executa("update pessoa set pes_smsboasvindas = 0, pes_celular = '44999990000' where pes_codigo = 500");
    // The exception has to exist before the trigger that raises it. The trigger refuses only
    // updates that set the flag to 1, so the SMS goes out but recording it fails.
    executa("create exception ex_teste_sms 'MARCA DO SMS RECUSADA'");
    executa("create trigger tg_teste_sms for pessoa before update as begin "
            "if (new.pes_smsboasvindas = 1) then exception ex_teste_sms; end");
    ServidorHttp gateway;
    sessao().InfoCfg.Cfg_wsSms = gateway.base() + QStringLiteral("/sms.php");
    TFrmTarefa t(nullptr);
    t.pcGeral->setCurrentWidget(t.tbsSms);
    ASSERT_EQ(t.stSms->rowCount(), 1);
    t.btEnviarSmsClick();
    // Exactly one request: failing to record the message must not cause it to be sent again.
    EXPECT_EQ(gateway.pedidos().size(), 1u);
    EXPECT_EQ(mensagens.back().first,
              QStringLiteral("Mensagens enviadas com sucesso.\nO envio foi feito, mas não pôde ser registrado, para:\n"
                             "JOSE DA SILVA\nEsses podem receber o SMS novamente no próximo envio."));
    // Although the sending succeeded, the message is an alert, because the member is still
    // unrecorded and could get the SMS twice.
    EXPECT_EQ(mensagens.back().second, MsgAlerta);
    // The database's own text goes to the error log; the user's message only names the member.
    EXPECT_TRUE(logErro().contains(QStringLiteral("MARCA DO SMS RECUSADA")));
}

// The booklet tasks of the screen: one printed is finished; one whose member
// has nothing to print, or whose preview was closed, stays listed and the
// user is told why.
TEST_F(TelasCobranca, CarneDaTarefaSoBaixaQuandoImpresso)
{
    sessao().InfoCfg.Cfg_SmsBoasVindas = 0;
    sessao().InfoCfg.Cfg_QtdePclImpCarne = 12;
    sessao().InfoEmp.Emp_Parametro = QStringLiteral("1");
    // This member gets no instalments, so the second task has nothing to print.
    insereMembro(501, QStringLiteral("MARIA SEM PARCELAS"));
    dm().executa(QStringLiteral("insert into tarefa (tar_codigo, tar_tipo, col_codigo, pes_codigo, rpg_codigo, "
                                "tar_descricao, tar_dtcriacao, tar_hrcriacao) values (1, 1, 3, 500, 10, "
                                "'CARNÊ JOSE', '2027-01-01', '08:00')"));
    dm().executa(QStringLiteral("insert into tarefa (tar_codigo, tar_tipo, col_codigo, pes_codigo, rpg_codigo, "
                                "tar_descricao, tar_dtcriacao, tar_hrcriacao) values (2, 1, 3, 501, 11, "
                                "'CARNÊ MARIA', '2027-01-01', '09:00')"));
    // Captured by reference, so changing it later changes what the same handler reports: false for
    // a preview closed without printing, true for a printed one.
    bool imprime = false;
    relatorio::DefineSaidaTela([&](const relatorio::Documento &, const relatorio::DestinoImpressao &, QWidget *) {
        return imprime;
    });
    // Removes the handler even when an ASSERT returns early; otherwise it would be left holding a
    // reference to the dead local imprime. Declared after that variable, it is destroyed before
    // it.
    struct Restaura {
        ~Restaura() { relatorio::DefineSaidaTela({}); }
    } restaura;
    TFrmTarefa t(nullptr);
    ASSERT_EQ(t.stCarnes->rowCount(), 2);
    for (int l = 0; l < 2; ++l) emit t.stCarnes->cellDoubleClicked(l, 1);
    mensagens.clear();
    t.btImpCarneClick();  // the preview is closed without printing
    EXPECT_EQ(t.stCarnes->rowCount(), 2);
    // One message gives each task its own reason: the closed preview for JOSE, no open instalments
    // for MARIA.
    EXPECT_EQ(mensagens.back().first,
              QStringLiteral("Essas tarefas continuam pendentes:\nCARNÊ JOSE: o carnê não foi impresso nem salvo (a "
                             "visualização ou a impressão foi cancelada).\nCARNÊ MARIA: o associado não possui "
                             "mensalidades em aberto.\nPara finalizar uma tarefa sem imprimir o carnê, use \"Baixar\"."));
    EXPECT_EQ(mensagens.back().second, MsgAlerta);

    imprime = true;
    // Both rows are marked again for the retry. Only JOSE's task is finished; MARIA's stays, as a
    // confirmed print can't help a member with nothing to print.
    for (int l = 0; l < 2; ++l) emit t.stCarnes->cellDoubleClicked(l, 1);
    t.btImpCarneClick();
    ASSERT_EQ(t.stCarnes->rowCount(), 1);
    EXPECT_EQ(t.stCarnes->item(0, 3)->text(), QStringLiteral("CARNÊ MARIA"));
    EXPECT_FALSE(campo(QStringLiteral("select tar_dtfinalizacao from tarefa where tar_codigo = 1")).isNull());
}

}  // namespace
}  // namespace velkor::teste
