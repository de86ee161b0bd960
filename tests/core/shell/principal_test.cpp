// The main window with a database: session start, cash-desk gate, loads and close.

#include "bancoteste.h"
#include "gravacaoemcurso.h"
#include "core/database/listagem.h"
#include "core/base/mensagem.h"

#include "core/shell/acoesmenu.h"
#include "core/shell/aguarde.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/linhas.h"
#include "core/base/locale.h"
#include "core/base/programa.h"
#include "core/base/sessao.h"
#include "core/shell/velkor.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QSqlQuery>
#include <QTimer>

using namespace velkor;

// Drives the main window TFrmVelkor against a test database: how a session starts with and without
// logins, when the cash desk gate lets an action run, what loading the settings and the company
// shows or hides, and what closing writes. Tests insert rows through the fixture, act on the
// window and then look at the messages, the session or the tables. Hooks, registered actions and
// the request to end the program outlive a single window, so SetUp and TearDown reset them around
// each test.
class JanelaPrincipal : public velkor::teste::ComBanco {
protected:
    void SetUp() override
    {
        // The base comes first because the helpers below work on its database; TearDown goes the
        // other way and calls the base last.
        ComBanco::SetUp();
        LimpaEncerramento();
        ganchosPrincipal() = GanchosPrincipal();
    }
    void TearDown() override
    {
        // Hooks set by the tests hold references to their local variables, so they must not
        // outlive the test that set them.
        ganchosPrincipal() = GanchosPrincipal();
        // The registered handlers capture this fixture, so they leave the registry before the
        // object is destroyed.
        for (const QString &a : alvos) RemoveAcao(a);
        LimpaEncerramento();
        ComBanco::TearDown();
    }
    // The row is inserted with col_logado at 1, so a 0 read later can only come from the close
    // under test. A null usuario gives a staff member without a login.
    void colaborador(int codigo, const QVariant &usuario)
    {
        dm().executa(QStringLiteral("insert into colaborador (col_codigo, col_nome, col_usuario, emp_codigo, col_logado) "
                                    "values (?, ?, ?, 1, 1)"),
                     {codigo, QStringLiteral("COLABORADOR %1").arg(codigo), usuario});
    }
    // status 0 is an open desk and 1 a closed one: the gate test takes the same row from 1 to 0
    // and only then gets through.
    void caixa(int codigo, int colCodigo, const QDate &data, int status)
    {
        dm().executa(QStringLiteral("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_status) values (?, ?, ?, ?)"),
                     {codigo, colCodigo, data, status});
    }
    // Registers an action that opens no window and only notes its target in abertas, so a test can
    // tell a run from a refusal.
    void registra(const QString &alvo)
    {
        alvos << alvo;
        RegistraAcao(alvo, [this, alvo](QWidget *, const QVariant &) { abertas << alvo; });
    }
    // alvos is what TearDown has to unregister; abertas gets one entry for each run, so its size
    // stays the same when an action is refused.
    QStringList alvos, abertas;
};

// Two staff rows exist, yet neither has a usable login, so FormShow has to skip the login hook and
// open the support session by itself.
TEST_F(JanelaPrincipal, SemNenhumLoginAbreSessaoDeSuporte)
{
    colaborador(1, QVariant(QMetaType::fromType<QString>()));  // staff without a login name
    colaborador(2, QStringLiteral("  "));                       // a blank name is no login
    bool login = false;
    ganchosPrincipal().login = [&](TFrmVelkor &) { login = true; };
    TFrmVelkor j;
    j.FormShow();
    EXPECT_FALSE(login);
    EXPECT_TRUE(sessao().SessaoSuporte);
    EXPECT_EQ(j.lbUsuario->text(), QStringLiteral("SUPORTE"));
    EXPECT_EQ(sessao().InfoUsuario.Usr_Codigo, 0);
    EXPECT_EQ(sessao().InfoUsuario.Usr_Nome, QStringLiteral("SUPORTE"));
    EXPECT_EQ(sessao().InfoUsuario.Usr_EmpVisualiza, QStringLiteral("1,2,3,4,5,6"));
    // The session skips every permission: it is written down, who and how.
    const QVariantMap log = umaLinha(QStringLiteral("select log_acao, log_usuario, log_sql from logsql"));
    EXPECT_EQ(log.value(QStringLiteral("LOG_ACAO")).toString(), QStringLiteral("S"));
    // Code and name of the session joined: 0 and SUPORTE give "0 - SUPORTE".
    EXPECT_EQ(log.value(QStringLiteral("LOG_USUARIO")).toString(), QStringLiteral("0 - SUPORTE"));
    EXPECT_EQ(log.value(QStringLiteral("LOG_SQL")).toString(), QStringLiteral("SESSÃO DE SUPORTE: nenhum colaborador com login"));
    // Every company, read into plain rows.
    EXPECT_EQ(dm().empresas().tamanho(),
              LeLinhas(dm(), QStringLiteral("select count(*) from empresa")).valores[0][0].toInt());
    EXPECT_GE(dm().empresas().coluna(QStringLiteral("EMP_FANTASIA")), 0);
}

TEST_F(JanelaPrincipal, ComUmLoginChamaOLoginENaoOSuporte)
{
    colaborador(1, QStringLiteral("MARIA"));
    int logins = 0;
    // The hook does the work of the login screen. It sets the label itself, so finding MARIA
    // afterwards also shows that FormShow does not overwrite what the login left.
    ganchosPrincipal().login = [&](TFrmVelkor &j) {
        ++logins;
        sessao().InfoUsuario.Usr_Codigo = 1;
        sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1");
        j.lbUsuario->setText(QStringLiteral("MARIA"));
    };
    TFrmVelkor j;
    j.FormShow();
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(j.lbUsuario->text(), QStringLiteral("MARIA"));
    EXPECT_NE(sessao().InfoUsuario.Usr_Nome, QStringLiteral("SUPORTE"));
}

TEST_F(JanelaPrincipal, LoginsExcluidosNaoAbremSessaoDeSuporte)
{
    colaborador(1, QStringLiteral("MARIA"));
    // The row keeps its login name and only changes state. That is enough to rule out the support
    // session, which would otherwise open to whoever managed to exclude the last login.
    dm().executa(QStringLiteral("update colaborador set col_excluido = 1, col_situacao = 0"));
    int logins = 0;
    ganchosPrincipal().login = [&](TFrmVelkor &) { ++logins; };
    TFrmVelkor j;
    j.FormShow();
    EXPECT_EQ(logins, 1) << "só um banco sem nenhum login dispensa a tela de login";
    EXPECT_FALSE(sessao().SessaoSuporte);
}

TEST_F(JanelaPrincipal, ComLoginsMasSemTelaDeLoginNaoDeixaNinguemEntrar)
{
    errosEsperados = true;
    colaborador(1, QStringLiteral("MARIA"));
    // SetUp left the login hook empty, so there is a login in the database and no screen to ask
    // for it. FormShow has to request the end of the program instead of falling back to the
    // support session.
    TFrmVelkor j;
    j.FormShow();
    EXPECT_TRUE(EncerramentoPedido());
    EXPECT_EQ(j.lbUsuario->text(), TFrmVelkor::UsuarioNaoLogado);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].second, 3);
}

// Code 1 says that the desk was closed, 2 that it was not opened yet, and 0 gives an empty text
// because nothing stands in the way. Day and month differ in the sample date, so a swapped order
// would show.
TEST(PortaoCaixa, MensagensDoCaixaDoDia)
{
    const QDate dia(2026, 3, 9);
    EXPECT_EQ(MensagemPortaoCaixa(1, dia), QStringLiteral("O Caixa do dia 09/03/2026 já foi fechado."));
    EXPECT_EQ(MensagemPortaoCaixa(2, dia), QStringLiteral("O Caixa do dia 09/03/2026 ainda não foi aberto."));
    EXPECT_TRUE(MensagemPortaoCaixa(0, dia).isEmpty());
}

TEST_F(JanelaPrincipal, PortaoDoCaixaAbreSoComCaixaDoDiaAberto)
{
    colaborador(7, QStringLiteral("CAIXA"));
    registra(QStringLiteral("TFrmMovCaixa"));
    TFrmVelkor j;
    sessao().InfoUsuario.Usr_Codigo = 7;  // the window starts with nobody logged in
    // Called once the target is registered and the user code is set, so that the menu is worked
    // out with both in place. The tests below keep the same order.
    AtualizaDisponibilidade(&j);
    QAction *mov = AcaoDoItem(&j, QStringLiteral("Movimentaodecaixa1"));
    ASSERT_TRUE(mov && mov->isEnabled());
    const QString hoje = formataData(QDate::currentDate());

    mov->trigger();  // no desk today
    EXPECT_TRUE(abertas.isEmpty());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("O Caixa do dia %1 ainda não foi aberto.").arg(hoje));
    EXPECT_EQ(mensagens.back().second, 1);

    // Today's desk exists but with status 1, so the refusal stays and only its reason changes.
    caixa(1, 7, QDate::currentDate(), 1);
    mov->trigger();
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(mensagens.back().first, QStringLiteral("O Caixa do dia %1 já foi fechado.").arg(hoje));

    dm().executa(QStringLiteral("update caixa set cai_status = 0 where cai_codigo = 1"));
    // Emptied so that the last check speaks only of the trigger that follows.
    mensagens.clear();
    mov->trigger();
    EXPECT_EQ(abertas, QStringList{QStringLiteral("TFrmMovCaixa")});
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(JanelaPrincipal, PagamentoSoPassaPeloPortaoNoModoUm)
{
    registra(QStringLiteral("TFrmPgto"));
    TFrmVelkor j;
    sessao().InfoUsuario.Usr_Codigo = 7;
    AtualizaDisponibilidade(&j);
    // User 7 has no desk at all in this test, so a pass through the gate is bound to be refused.
    // Mode 2 runs the payment without asking; mode 1 asks, so abertas stays at 1 and the single
    // message appears.
    sessao().InfoUsuario.Usr_TpCaixa = 2;
    j.ExecutaItem(QStringLiteral("Pagamento1"));
    EXPECT_EQ(abertas.size(), 1);
    sessao().InfoUsuario.Usr_TpCaixa = 1;
    j.ExecutaItem(QStringLiteral("Pagamento1"));
    EXPECT_EQ(abertas.size(), 1);
    EXPECT_EQ(mensagens.size(), 1u);
}

TEST_F(JanelaPrincipal, AberturaRecusaComCaixaDeDiaAnteriorAberto)
{
    registra(QStringLiteral("TFrmAberturaCaixa"));
    // An open desk with a fixed past date, so it belongs to an earlier day whenever the test runs.
    // The message writes it day first, as 05/01/2026.
    caixa(1, 7, QDate(2026, 1, 5), 0);
    TFrmVelkor j;
    sessao().InfoUsuario.Usr_Codigo = 7;
    AtualizaDisponibilidade(&j);
    j.ExecutaItem(QStringLiteral("Aberturadecaixa1"));
    EXPECT_TRUE(abertas.isEmpty());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Você possui caixa(s) aberto(s) com a(s) seguinte(s) data(s) :\n"
                                                 "Data = 05/01/2026\nFeche esse(s) caixa(s) antes de abrir um novo caixa."));
    // Closing the old desk is the only change between the two calls, so it alone explains why the
    // second one runs.
    dm().executa(QStringLiteral("update caixa set cai_status = 1"));
    j.ExecutaItem(QStringLiteral("Aberturadecaixa1"));
    EXPECT_EQ(abertas, QStringList{QStringLiteral("TFrmAberturaCaixa")});
}

TEST_F(JanelaPrincipal, FecharDesmarcaLogadoELembraCaixaAberto)
{
    colaborador(7, QStringLiteral("CAIXA"));
    caixa(1, 7, QDate::currentDate(), 0);
    {
        TFrmVelkor j;
        // FormShow is not called here, so the user is set by hand; code 7 ties the session to both
        // the staff row and the desk inserted above.
        sessao().InfoUsuario.Usr_Codigo = 7;
        j.close();
    }
    QSqlQuery q = dm().executa(QStringLiteral("select col_logado from colaborador where col_codigo = 7"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Existe 1 caixa aberto, não se esqueça de fecha-lo"));

    mensagens.clear();
    // The desk from the first part is still open, so the silence here comes from the hidden icon
    // and not from a lack of desks.
    TFrmVelkor j;
    sessao().InfoUsuario.Usr_Codigo = 7;
    j.imCaixa->hide();  // cash icon hidden by the user's cash mode: no reminder
    j.close();
    EXPECT_TRUE(mensagens.empty());
}

// Closing while the staff editor saves the same staff member: the mark waits
// for the save and is cleared, the saved name stays.
TEST_F(JanelaPrincipal, FecharEsperaASalvaDoColaboradorEDesmarcaLogado)
{
    colaborador(7, QStringLiteral("CAIXA"));
    TFrmVelkor j;
    sessao().InfoUsuario.Usr_Codigo = 7;
    j.imCaixa->hide();
    // The order matters: segura has the editor lock row 7 and change its name, close is called
    // while that save is pending, and libera tells whether the two met. Without that meeting the
    // final values would prove nothing about waiting.
    teste::GravacaoEmCurso editor(
        banco(), dm(),
        [](TDm &b) {
            b.executa(QStringLiteral("select col_codigo from colaborador where col_codigo = 7 with lock"));
            b.executa(QStringLiteral("update colaborador set col_nome = 'NOVO NOME' where col_codigo = 7"));
        },
        QStringLiteral("set col_logado = 0"));
    ASSERT_TRUE(editor.segura()) << editor.erro().toStdString();
    j.close();
    EXPECT_TRUE(editor.libera()) << "the close did not meet the save: " << editor.erro().toStdString();
    QSqlQuery q = dm().executa(QStringLiteral("select col_logado, col_nome from colaborador where col_codigo = 7"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    // The new name survives beside the cleared mark, so the close did not write old values back
    // over the row.
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("NOVO NOME"));
}

TEST_F(JanelaPrincipal, CarregaConfLigaModulosECarregaEmpMostraGraficos)
{
    // Sets row 1 whether or not the database already has one; columns not listed keep what they
    // had.
    dm().executa(QStringLiteral("update or insert into config (cfg_codigo, cfg_modagenda, cfg_modfuntalivex, "
                                "cfg_modvenda, cfg_qtdepclaut, cfg_codcliente) values (1, 0, 1, 0, 3, 'C77') matching (cfg_codigo)"));
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (5, 'SANTOS', 'SP')"));
    // The only 1 in emp_parametro is its 11th character, and with it the charts menu shows. The
    // null emp_vlrremocao is there to be read as zero.
    dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_fantasia, emp_razao, cid_codigo, emp_parametro, "
                                "emp_vlrremocao) values (2, 'FILIAL', 'FILIAL LTDA', 5, '00000000001000000', null)"));
    // CarregaEmp takes the company from the session, so the code is set before the loads.
    sessao().InfoUsuario.Usr_EmpCodigo = 2;
    TFrmVelkor j;
    j.CarregaConf();
    EXPECT_EQ(sessao().InfoCfg.Cfg_QtdePclAut, 3);
    EXPECT_FALSE(AcaoDoItem(&j, QStringLiteral("APP1"))->isVisible());
    EXPECT_FALSE(AcaoDoItem(&j, QStringLiteral("Clnica1"))->isVisible());
    EXPECT_FALSE(AcaoDoItem(&j, QStringLiteral("mmAgendamento"))->isVisible());
    EXPECT_TRUE(AcaoDoItem(&j, QStringLiteral("Funeral1"))->isVisible());
    EXPECT_FALSE(AcaoDoItem(&j, QStringLiteral("MdVenda1"))->isVisible());
    // isHidden looks at the widget's own state. The window is never shown in this test, so
    // isVisible would be false for the icon in either case.
    EXPECT_TRUE(j.imAtendimento->isHidden());
    // the client app's menu only with its flag
    dm().executa(QStringLiteral("update config set cfg_appcliente = ? where cfg_codigo = 1"), {1});
    // Loaded again into the same window: a menu hidden by the first load has to come back, so the
    // load must set both states and not just hide.
    j.CarregaConf();
    EXPECT_TRUE(AcaoDoItem(&j, QStringLiteral("APP1"))->isVisible());

    j.CarregaEmp();
    EXPECT_EQ(j.lbEmpresa->text(), QStringLiteral("FILIAL"));
    EXPECT_EQ(sessao().InfoEmp.Emp_CidadeUF, QStringLiteral("SANTOS - SP"));
    EXPECT_TRUE(sessao().InfoEmp.Emp_VlrRemocao.isZero());
    EXPECT_TRUE(AcaoDoItem(&j, QStringLiteral("DashBoard1"))->isVisible());
    // Ten zeros end before the 11th character, so a text too short for the flag has to count as
    // off.
    dm().executa(QStringLiteral("update empresa set emp_parametro = '0000000000' where emp_codigo = 2"));
    j.CarregaEmp();
    EXPECT_FALSE(AcaoDoItem(&j, QStringLiteral("Grficos1"))->isVisible());
}

TEST_F(JanelaPrincipal, DezembroMostraEnfeitesDeNatal)
{
    TFrmVelkor j;
    // The date is an argument, so the month in which the test runs does not matter. 1 December and
    // 30 November are the two sides of the limit, and using one window for both shows that the
    // decorations are also taken down.
    j.AplicaEnfeites(QDate(2026, 12, 1));
    EXPECT_FALSE(j.imLogoNatal->isHidden());
    EXPECT_FALSE(j.imBolas->isHidden());
    EXPECT_TRUE(j.imLogo->isHidden());
    j.AplicaEnfeites(QDate(2026, 11, 30));
    EXPECT_TRUE(j.imLogoNatal->isHidden());
    EXPECT_FALSE(j.imLogo->isHidden());
}

TEST_F(JanelaPrincipal, EscPerguntaAntesDeSair)
{
    TFrmVelkor j;
    j.show();
    // The reply that the question box will get. With No the window has to stay open, and Escape
    // must be able to ask again.
    respostaPergunta = QMessageBox::No;
    QTest::keyClick(&j, Qt::Key_Escape);
    EXPECT_TRUE(j.isVisible());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Deseja sair do sistema ?"));
    respostaPergunta = BotaoSim;
    QTest::keyClick(&j, Qt::Key_Escape);
    EXPECT_FALSE(j.isVisible());
}

TEST_F(JanelaPrincipal, SemAgendamentosDeCobrancaHojeSoAvisa)
{
    TFrmVelkor j;
    j.imCobrancaClick();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Não existem agendamentos para hoje."));
}

TEST_F(JanelaPrincipal, RelogioQueVenceDuranteUmaGravacaoEsperaEAGravacaoFicaInteira)
{
    // The working-hours watch may end the session (the program with it): were
    // it delivered by the wait window inside a save, it would end the save's
    // transaction half way.
    int rodadas = 0;
    // Ending the connection is the harm a badly timed tick would do: run between the two inserts
    // below, it would take the open transaction with it.
    ganchosPrincipal().relogio = [&](TFrmVelkor &) {
        ++rodadas;
        Dm().Desconecta();
    };
    TFrmVelkor j;
    j.tmPrincipal->start(0);  // due at once
    const QString cidade =
        QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, 'DURANTE', 'SP')");
    const Desfecho d = ExecutaGravacao(dm(), QStringLiteral("Teste"), [&] {
        dm().executa(cidade, {9101});
        // Showing the wait window and letting it paint between the inserts is the moment when a
        // pending timer could slip in.
        MostraAguarde(1);
        DeixaPintar();
        dm().executa(cidade, {9102});
        return Desfecho::feito();
    });
    FechaAguarde();
    EXPECT_TRUE(d.ok()) << d.texto.toStdString();
    // Checked before another event loop turns: the tick has been held back, not lost, and the wait
    // below still has to see it arrive.
    EXPECT_EQ(rodadas, 0);
    ASSERT_TRUE(dm().conectado());
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from cidade where cid_descricao = 'DURANTE'")).toInt(), 2);

    // Outside the transaction the next tick runs as always.
    QTRY_COMPARE(rodadas, 1);
    // The timer is due again at once, and its handler disconnects, so it is stopped as soon as the
    // one expected tick was seen.
    j.tmPrincipal->stop();
}
