// The agenda's actions as the desk uses them: cancel and arrival on the row
// clicked, a row another workstation changed since the day was built, and
// charging a consultation through the dialog into the fee receipt limited to
// its title.

#include "fixtureagendamento.h"

#include "admin/senhas.h"
#include "admin/telas/frmautenticacaousuario.h"
#include "clinic/acoesagenda.h"
#include "clinic/agendamento.h"
#include "clinic/agendasemanal.h"
#include "clinic/recebimentoconsulta.h"
#include "clinic/telas/frmagendamedica.h"
#include "clinic/telas/frmrecconsulta.h"
#include "clinic/telas/modeloagenda.h"
#include "clinic/telas/telasclinica.h"
#include "core/base/sessao.h"
#include "core/components/znstg.h"
#include "finance/telas/frmrecmensalidade.h"
#include "servidorhttp.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Drives the agenda window against a test database through its own buttons and menu, then checks
// three things: the messages raised, the row as the window shows it afterwards, and what was
// written to the tables. SetUp gives a doctor a weekly schedule and makes that doctor the
// session's user; each test then books through agenda(), opens the day with abre() and clicks.
// Actions work on the current row and a successful one rebuilds the day, so a test calls
// seleciona() again before the next click on a booking. Questions are answered from
// respostaPergunta, and modal dialogs by a timer queued before the click that opens them.
class AcoesTelaAgenda : public FixtureAgendamento {
protected:
    void SetUp() override
    {
        FixtureAgendamento::SetUp();
        RegistraTelasClinica();
        doutor = medico(QStringLiteral("ANA MEDICA"), {Especialidade});
        QString horario;
        // The same hours are repeated for each of the Dias days, so the schedule holds whatever
        // weekday Dia falls on.
        for (int i = 0; i < AgendaSemanal::Dias; ++i) horario += QStringLiteral("08:00|12:00|13:00|18:00\r\n");
        ASSERT_TRUE(GravaConfiguracaoAgenda(dm(), int(doutor), Especialidade, AgendaSemanal::DoHorario(horario, 30)).ok());
        // The doctor is also the session's user, which is why abreCaixa() opens the cash desk
        // under the same code.
        sessao().InfoUsuario.Usr_Codigo = int(doutor);
        sessao().InfoUsuario.Usr_TpCaixa = 1;
        // Yes is the default answer, so a click goes through its confirmation; a test about
        // refusing sets BotaoNao just before clicking.
        respostaPergunta = BotaoSim;
    }
    void TearDown() override
    {
        // The session outlives the test, so the user set in SetUp is taken out again.
        sessao().InfoUsuario.Usr_Codigo = 0;
        sessao().InfoUsuario.Usr_TpCaixa = 0;
        // ExibeRecebimento is static and some tests replace it with a lambda that captures their
        // locals by reference. Left in place, it would be called by a later test after those
        // locals are gone.
        TFrmRecConsulta::ExibeRecebimento = [](QDialog &d) { d.exec(); };
        FixtureAgendamento::TearDown();
    }

    // The agenda on the booking's day with the booking's row current in the slots grid.
    std::unique_ptr<TFrmAgendaMedica> abre(qint64 codigo)
    {
        auto t = std::make_unique<TFrmAgendaMedica>(nullptr);
        // The date comes first: the rows seleciona() searches are those of the selected day.
        t->dtpData->setSelectedDate(Dia);
        seleciona(*t, codigo);
        return t;
    }
    static void seleciona(TFrmAgendaMedica &t, qint64 codigo)
    {
        // Sets the last used grid by hand along with the row, since no real mouse click reaches
        // the grid here.
        t.sUltGrid = t.StAgenda;
        const auto &linhas = t.modeloAgenda->linhas();
        // Rows are found by booking code, not by position. If the code is not in the day, the
        // current row stays as it was.
        for (int i = 0; i < linhas.size(); ++i)
            if (linhas.at(i)[CaCodigo] == QString::number(codigo)) t.StAgenda->setCurrentIndex(t.modeloAgenda->index(i, 0));
    }
    static LinhaAgenda mostrada(const TFrmAgendaMedica &t, qint64 codigo)
    {
        for (const LinhaAgenda &l : t.modeloAgenda->linhas())
            if (l[CaCodigo] == QString::number(codigo)) return l;
        // A booking that is not in the day gives a blank row, so an empty CaCodigo means it is no
        // longer shown.
        return {};
    }
    // Opens today's cash desk for the session's user. The row takes current_date, from the
    // database's clock, and not Dia, the day of the bookings.
    void abreCaixa()
    {
        dm().executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura, cai_status) "
                                    "values (gen_id(gen_caixa, 1), ?, current_date, '08:00', 0)"),
                     {doutor});
    }
};

TEST_F(AcoesTelaAgenda, DesmarcarEChegadaPelaLinhaClicada)
{
    const qint64 desmarcar = agenda();
    Reserva r;
    r.hora = QStringLiteral("10:00");
    const qint64 chegar = agenda(r);
    auto t = abre(desmarcar);
    ASSERT_TRUE(t->btDesmarcar->isEnabled());
    t->btDesmarcar->click();
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.front().first, QStringLiteral("Deseja desmarcar a consulta de MARIA DAS DORES ?"));
    EXPECT_TRUE(mostrada(*t, desmarcar)[CaCodigo].isEmpty());  // rebuilt: cancelled bookings are not shown
    EXPECT_EQ(eventos(desmarcar), QStringList{QStringLiteral("AGENDAMENTO DESMARCADO")});
    EXPECT_TRUE(t->btDesmarcar->isEnabled());

    mensagens.clear();
    // The cancellation rebuilt the day, so the row for the next click has to be chosen again.
    seleciona(*t, chegar);
    t->btChegada->click();
    EXPECT_EQ(mensagens.front().first, QStringLiteral("Confirma a chegada de MARIA DAS DORES ?"));
    EXPECT_EQ(mostrada(*t, chegar)[CaSituacao], QStringLiteral("1"));

    // Answering no leaves it as it is.
    mensagens.clear();
    respostaPergunta = BotaoNao;
    seleciona(*t, chegar);
    t->btChegada->click();
    // The same button asks the opposite question now: the row's CaSituacao is already 1, so a
    // click offers to undo the arrival.
    EXPECT_EQ(mensagens.front().first, QStringLiteral("Confirma o cancelamento da chegada de MARIA DAS DORES ?"));
    EXPECT_EQ(mostrada(*t, chegar)[CaSituacao], QStringLiteral("1"));
}

// "Estornar recebimento" in the grid's menu: offered to whoever may reverse
// at the cash desk; it undoes the receipt of a free follow-up.
TEST_F(AcoesTelaAgenda, EstornoDoRecebimentoSemTituloPeloMenu)
{
    const qint64 codigo = agenda({.recebido = 1, .valor = QStringLiteral("0")});
    const auto acaoEstorno = [](const TFrmAgendaMedica &t) {
        return t.pmImprimir->findChild<QAction *>(QStringLiteral("acEstornaRecebimento"));
    };
    // Entry 17 is a string of 30 flags, here all '0'. The first one decides whether the menu item
    // is enabled.
    sessao().TabelaPermissao[17] = QStringLiteral("0").leftJustified(30, u'0');  // no "Movimentação de caixa"
    {
        // The inner block closes this window before the permission changes, so the next check
        // reads a window opened with the new one.
        auto t = abre(codigo);
        ASSERT_NE(acaoEstorno(*t), nullptr);
        EXPECT_FALSE(acaoEstorno(*t)->isEnabled());
    }
    sessao().TabelaPermissao[17] = QStringLiteral("1").leftJustified(30, u'0');
    auto t = abre(codigo);
    ASSERT_TRUE(acaoEstorno(*t)->isEnabled());
    acaoEstorno(*t)->trigger();
    // Two messages: the question, then the result. With only the first flag set, no manager's
    // password comes between them.
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens.front().first, QStringLiteral("Confirma o estorno do recebimento da consulta de MARIA DAS DORES ?"));
    EXPECT_EQ(mensagens.back().first, RecebimentoEstornado);
    EXPECT_EQ(mostrada(*t, codigo)[CaRecebido], QStringLiteral("0")) << "the day rebuilt";
    EXPECT_EQ(eventos(codigo), QStringList{eventoagenda::EstornoRecebimento});
    sessao().TabelaPermissao[17].clear();
}

// "Receber" on a priced booking and the fee receipt left without paying:
// the same menu item, after the deletion manager's password its line asks
// for, cancels the unpaid title with the charge; the event names the manager.
TEST_F(AcoesTelaAgenda, CobrancaPorEnganoDesfeitaComOTituloPeloMenu)
{
    const qint64 codigo = agenda({.valor = QStringLiteral("100")});
    abreCaixa();
    // The password is stored as a hash, while the dialog below is given the plain text it was made
    // from.
    dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_usuario, col_senha, col_situacao, "
                                "col_gerenteexclusao) values (77, 'JOAO GERENTE', 'JOAO', ?, 1, 1)"),
                 {HashSenha(QStringLiteral("G1"))});
    // The first flag enables the item, as in the test above; the second makes it ask for the
    // manager's password.
    sessao().TabelaPermissao[17] = QStringLiteral("11").leftJustified(30, u'0');  // the desk asks the manager
    auto t = abre(codigo);
    TFrmRecConsulta::ExibeRecebimento = [](QDialog &) {};  // the cashier leaves without receiving
    // Queued before the click because btReceber blocks in the dialog's own event loop; the timer
    // fires inside that loop and presses the button there.
    QTimer::singleShot(0, [] {
        if (auto *dlg = qobject_cast<TFrmRecConsulta *>(QApplication::activeModalWidget())) dlg->btGravar->click();
    });
    t->btReceber->click();
    const qint64 titulo = umValor(QStringLiteral("select rpg_codigo from agmedica where agm_codigo = ?"), {codigo}).toLongLong();
    ASSERT_GT(titulo, 0);
    // The row reads as paid once the title exists, although nothing was received for it.
    ASSERT_EQ(mostrada(*t, codigo)[CaPago], QStringLiteral("S"));
    mensagens.clear();

    // The timer returns quietly if another dialog, or none, is active, so this flag is what proves
    // the password was asked for.
    bool pediuSenha = false;
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<TFrmAutenticacaoUsuario *>(QApplication::activeModalWidget());
        if (!dlg) return;
        pediuSenha = true;
        dlg->EdUsuario->setText(QStringLiteral("JOAO"));
        dlg->EdSenha->setText(QStringLiteral("G1"));
        QTest::keyClick(dlg->EdSenha, Qt::Key_Return);
    });
    seleciona(*t, codigo);
    t->pmImprimir->findChild<QAction *>(QStringLiteral("acEstornaRecebimento"))->trigger();
    EXPECT_TRUE(pediuSenha);
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens.front().first, QStringLiteral("Confirma o estorno do recebimento da consulta de MARIA DAS DORES ?\n"
                                                      "O título %1, que ainda não foi pago, será cancelado.")
                                           .arg(titulo));
    EXPECT_EQ(mensagens.back().first, RecebimentoEstornado + u'\n' + TituloCancelado(titulo));
    EXPECT_EQ(mostrada(*t, codigo)[CaPago], QStringLiteral("N")) << "the day rebuilt";
    // The cancelled title is deleted from recpag, not kept with another status.
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from recpag where rpg_codigo = ?"), {titulo}).toInt(), 0);
    EXPECT_TRUE(umValor(QStringLiteral("select age_texto from agmedicaevento where agm_codigo = ?"), {codigo})
                    .toString()
                    .contains(QStringLiteral("Autorizado por JOAO GERENTE")));
    sessao().TabelaPermissao[17].clear();
}

TEST_F(AcoesTelaAgenda, LinhaMudadaEmOutraEstacaoAvisaERemontaODia)
{
    const qint64 codigo = agenda();
    auto t = abre(codigo);
    // Another desk charges it after this one built its day.
    auto outra = banco().outraConexao();
    // Written through a second connection, so the open window still holds the row as not received.
    outra->executa(QStringLiteral("update agmedica set agm_recebido = 1 where agm_codigo = ?"), {codigo});
    t->btDesmarcar->click();
    // The question is still asked, because the row on screen looks unchanged. The refusal comes
    // after the yes, when the stored booking no longer matches that row.
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens.back().first, AgendamentoMudou);
    // The refusal also rebuilds the day, so the other desk's change is now visible, while the
    // status and the events stay untouched.
    EXPECT_EQ(mostrada(*t, codigo)[CaRecebido], QStringLiteral("1"));
    EXPECT_EQ(umValor(QStringLiteral("select agm_status from agmedica where agm_codigo = ?"), {codigo}).toInt(), 0);
    EXPECT_TRUE(eventos(codigo).isEmpty());
}

TEST_F(AcoesTelaAgenda, ReceberGeraOTituloEAbreORecebimentoSoDele)
{
    Reserva r;
    r.valor = QStringLiteral("1234.56");
    const qint64 codigo = agenda(r);
    auto t = abre(codigo);

    // Without today's cash desk neither the charge nor the desk opens.
    t->btReceber->click();
    t->btCaixa->click();
    ASSERT_EQ(mensagens.size(), 2u);
    for (const auto &m : mensagens) EXPECT_TRUE(m.first.endsWith(QStringLiteral("ainda não foi aberto.")));
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from recpag")).toInt(), 0);
    mensagens.clear();

    // The window was opened before this, so the cash desk is looked up at each click and not once
    // on opening.
    abreCaixa();
    std::vector<financeiro::ParcelaListada> listadas;
    QString associado;
    // Takes the place of exec(): the receipt is built and filled but not run, and its contents are
    // copied out while it exists.
    TFrmRecConsulta::ExibeRecebimento = [&](QDialog &d) {
        auto &rec = static_cast<TFrmRecMensalidade &>(d);
        listadas = rec.parcelas();
        associado = rec.edAssociado->text();
    };
    QString valorMostrado, vencimento;
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<TFrmRecConsulta *>(QApplication::activeModalWidget());
        // In a lambda a failed ASSERT leaves only the lambda; the test itself goes on after it.
        ASSERT_NE(dlg, nullptr);
        valorMostrado = dlg->edValor->text();
        vencimento = dlg->edVencimento->text();
        dlg->btGravar->click();
    });
    seleciona(*t, codigo);
    t->btReceber->click();
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(mensagens.empty()) << mensagens.front().first.toStdString();
    EXPECT_EQ(valorMostrado, QStringLiteral("1.234,56"));
    EXPECT_FALSE(vencimento.isEmpty());
    const qint64 titulo = umValor(QStringLiteral("select rpg_codigo from agmedica where agm_codigo = ?"), {codigo}).toLongLong();
    ASSERT_GT(titulo, 0);
    // One listed instalment, carrying the new title's code, shows that the receipt was limited to
    // it.
    ASSERT_EQ(listadas.size(), 1u);
    EXPECT_EQ(listadas.front().codigo, titulo);
    EXPECT_EQ(associado, QStringLiteral("9001"));
    EXPECT_EQ(mostrada(*t, codigo)[CaPago], QStringLiteral("S"));

    // Charged already: refused from the row.
    seleciona(*t, codigo);
    t->btReceber->click();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.front().first, ConsultaJaRecebida);
}

TEST_F(AcoesTelaAgenda, SmsMarcaALinhaESegundoEnvioPergunta)
{
    ServidorHttp gateway;
    // Points the SMS address at the local test server, which keeps each request for the checks
    // below.
    sessao().InfoCfg.Cfg_wsSms = gateway.base() + QStringLiteral("/sms.php");
    const qint64 codigo = agenda();
    auto t = abre(codigo);
    ASSERT_TRUE(t->btSms->isEnabled());
    t->btSms->click();
    ASSERT_EQ(mensagens.size(), 1u);  // sent at once, no question
    EXPECT_EQ(mensagens.front().first, SmsEnviado);
    EXPECT_EQ(mostrada(*t, codigo)[CaSms], QStringLiteral("1"));
    ASSERT_EQ(gateway.pedidos().size(), 1);
    // The text travels in the address: spaces become underscores, and the date and time are
    // percent-encoded, so 14/12/2026 is 14%2F12%2F2026 and 09:30 is 09%3A30.
    EXPECT_TRUE(gateway.pedidos().front().alvo.contains("ANA_MEDICA_esta_agendada_para_o_dia_14%2F12%2F2026_as_09%3A30"))
        << gateway.pedidos().front().alvo.constData();

    // The row shows the mark: sending again asks, and a no sends nothing.
    mensagens.clear();
    respostaPergunta = BotaoNao;
    t->btSms->click();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.front().first, QStringLiteral("Enviar SMS ?"));
    // Still the one request from the first click.
    EXPECT_EQ(gateway.pedidos().size(), 1);
}

}  // namespace
}  // namespace velkor::teste
