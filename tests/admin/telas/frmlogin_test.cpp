/*
 * Runs the login, password change, re-authentication, forced logout and logoff windows with
 * simulated input, and checks the session, the captured messages and the collaborator row
 * afterwards. Several of these calls block in a modal window, so the test first queues a zero
 * timer that finds the active window and operates it from inside its event loop. A flag or the
 * final session state shows that the timer really did its work. col_logado links the tests: a
 * login sets it, while a logoff or a forced logout clears it.
 */
#include "fixturelogin.h"

#include "admin/autenticacao.h"
#include "admin/telas/frmautenticacaousuario.h"
#include "admin/telas/frmcolaborador.h"
#include "admin/telas/frmdeslogarusuario.h"
#include "admin/telas/frmlogin.h"
#include "admin/telas/frmtrocasenha.h"
#include "admin/telas/ganchosadmin.h"
#include "admin/trocasenha.h"
#include "core/components/znedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace velkor;
using velkor::teste::Colaborador;
using velkor::teste::ComLogin;

class JanelaLogin : public ComLogin {
protected:
    void SetUp() override
    {
        ComLogin::SetUp();
        // The default collaborator is the one the tests rely on: code 1, user ANA, full name NOME
        // ANA, password segredo.
        insere(Colaborador{});
    }

    // Types into the real window the way a user would.
    static void digita(QLineEdit *edit, const QString &texto)
    {
        // No editingFinished is emitted here, so a test that needs a field's exit handling moves
        // the focus or calls the handler itself.
        edit->clear();
        QTest::keyClicks(edit, texto);
    }
};

TEST_F(JanelaLogin, EnterNaSenhaEntra)
{
    TFrmLogin janela(nullptr, dm());
    janela.show();
    // Only the two ends of the text are compared, so the version between them can change freely.
    EXPECT_EQ(janela.lbVersao->text().left(8), QStringLiteral("Versão: "));
    EXPECT_TRUE(janela.lbVersao->text().endsWith(QStringLiteral(" - 9")));
    EXPECT_TRUE(janela.imBolas->isVisibleTo(&janela)) << "dezembro no relógio da fixture";
    digita(janela.EdUsuario, QStringLiteral("ana"));
    EXPECT_EQ(janela.EdUsuario->text(), QStringLiteral("ANA")) << "o campo força maiúsculas";
    janela.EdSenha->setFocus();
    digita(janela.EdSenha, QStringLiteral("errada"));
    QTest::keyClick(janela.EdSenha, Qt::Key_Return);
    // Comparing the whole list proves that one failed attempt gives exactly one message.
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Usuário ou senha incorreto, por favor verifique")});
    EXPECT_TRUE(janela.isVisible()) << "a janela fica com o que foi digitado";
    EXPECT_EQ(janela.EdUsuario->text(), QStringLiteral("ANA"));

    janela.EdSenha->setFocus();
    // The password is typed in lower case here and as SEGREDO in the forced change test; both get
    // in, so letter case must not matter.
    digita(janela.EdSenha, QStringLiteral("segredo"));
    QTest::keyClick(janela.EdSenha, Qt::Key_Return);
    // Still one message, the one from the failed attempt: a successful login says nothing.
    EXPECT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(janela.resultado(), ResultadoLogin::Concluido);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(sessao().InfoUsuario.Usr_Nome, QStringLiteral("ANA"));
    EXPECT_EQ(campo(QStringLiteral("col_logado"), 1).toInt(), 1);

    // The next window remembers the name and starts on the password.
    TFrmLogin outra(nullptr, dm());
    outra.show();
    EXPECT_EQ(outra.EdUsuario->text(), QStringLiteral("ANA"));
    // focusWidget() of a window names the child that would get the focus, so it works even if the
    // window is not active.
    EXPECT_EQ(outra.focusWidget(), outra.EdSenha);
}

TEST_F(JanelaLogin, EnterSemUsuarioSoAvancaEEscEncerra)
{
    TFrmLogin janela(nullptr, dm());
    janela.show();
    janela.EdUsuario->setFocus();
    // With the user name empty, Enter must only move on to the password and must not count as an
    // attempt.
    QTest::keyClick(janela.EdUsuario, Qt::Key_Return);
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(janela.focusWidget(), janela.EdSenha);
    // A plain close is ignored, while Escape below asks for the program to end; encerrou counts
    // those requests.
    janela.close();
    EXPECT_TRUE(janela.isVisible()) << "só um login aceito fecha a janela";
    QTest::keyClick(janela.EdSenha, Qt::Key_Escape);
    EXPECT_EQ(encerrou, 1);
    EXPECT_EQ(campo(QStringLiteral("col_logado"), 1).toInt(), 0) << "nada gravado";
}

TEST_F(JanelaLogin, TrocaObrigatoriaPelaJanelaDeTroca)
{
    // The leading 1 forces a password change at the next login. The test ends with 00011000, so
    // only that character is cleared. No where clause is needed with a single collaborator.
    dm().executa(QStringLiteral("update colaborador set col_paramentro = '10011000'"));
    TFrmLogin janela(nullptr, dm());
    janela.show();
    bool viuJanela = false;
    // This has to be queued before the login, because the Enter key below does not return until
    // the change window has closed.
    QTimer::singleShot(0, [&] {
        auto *troca = qobject_cast<TFrmTrocaSenha *>(QApplication::activeModalWidget());
        // Returning without setting viuJanela makes the test fail later, in place of a crash on a
        // null pointer.
        if (!troca) return;
        viuJanela = true;
        EXPECT_EQ(troca->lbTitulo->text(), QStringLiteral("Olá, ANA por favor troque sua senha"));
        EXPECT_FALSE(troca->btTroca->isEnabled());
        QTest::keyClicks(troca->edSenha, QStringLiteral("segredo"));
        QTest::keyClicks(troca->edNovaSenha, QStringLiteral("nova1"));
        QTest::keyClicks(troca->edCNovaSenha, QStringLiteral("nova1"));
        // nova1 has five characters, and the label counts them while the user types. The button,
        // disabled at first, is enabled once the old password and two equal new ones are in.
        EXPECT_EQ(troca->lbDNova->text(), QStringLiteral("5 caractere(s)"));
        EXPECT_TRUE(troca->btTroca->isEnabled());
        QTest::mouseClick(troca->btTroca, Qt::LeftButton);
    });
    digita(janela.EdUsuario, QStringLiteral("ANA"));
    janela.EdSenha->setFocus();
    digita(janela.EdSenha, QStringLiteral("SEGREDO"));
    QTest::keyClick(janela.EdSenha, Qt::Key_Return);
    EXPECT_TRUE(viuJanela);
    EXPECT_EQ(janela.resultado(), ResultadoLogin::Concluido);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Senha alterada com sucesso.")});
    EXPECT_EQ(campo(QStringLiteral("col_paramentro"), 1).toString(), QStringLiteral("00011000"));
    // The new password was typed as nova1 but is hashed as NOVA1, which fits the login ignoring
    // case.
    EXPECT_EQ(campo(QStringLiteral("col_senha"), 1).toString(), HashSenha(QStringLiteral("NOVA1")));
}

TEST_F(JanelaLogin, ReautenticacaoPelaJanela)
{
    // The session user is set by hand since no login runs here; the window takes its fixed user
    // name from it.
    sessao().InfoUsuario.Usr_Codigo = 1;
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
    bool viu = false;
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<TFrmAutenticacaoUsuario *>(QApplication::activeModalWidget());
        if (!dlg) return;
        viu = true;
        EXPECT_FALSE(dlg->EdUsuario->isEnabled()) << "usuário da sessão fixo";
        EXPECT_EQ(dlg->EdUsuario->text(), QStringLiteral("ANA"));
        dlg->EdSenha->setFocus();
        QTest::keyClicks(dlg->EdSenha, QStringLiteral("segredo"));
        QTest::keyClick(dlg->EdSenha, Qt::Key_Return);
    });
    // The call returns only after the queued lambda has sent Enter, and success leaves the
    // authoriser's name and code in the session.
    EXPECT_TRUE(AutenticaUsuario(nullptr, true, false));
    EXPECT_TRUE(viu);
    EXPECT_EQ(sessao().NomeAutorizador, QStringLiteral("NOME ANA"));
    EXPECT_EQ(sessao().CodigoAutorizador, QStringLiteral("1"));

    QTimer::singleShot(0, [&] {
        if (auto *dlg = qobject_cast<TFrmAutenticacaoUsuario *>(QApplication::activeModalWidget()))
            QTest::keyClick(dlg->EdSenha, Qt::Key_Escape);
    });
    // Escape must also wipe the authoriser kept from the first call, back to an empty name and
    // code 0, or the old approval would seem to cover the cancelled one.
    EXPECT_FALSE(AutenticaUsuario(nullptr, true, false));
    EXPECT_EQ(sessao().NomeAutorizador, QString());
    EXPECT_EQ(sessao().CodigoAutorizador, QStringLiteral("0"));
}

TEST_F(JanelaLogin, DeslogarUsuario)
{
    dm().executa(QStringLiteral("update colaborador set col_logado = 1"));
    TFrmDeslogarUsuario tela(nullptr);
    tela.show();
    // Clicking with no collaborator given must produce a message that names the field.
    tela.btGravarClick();
    EXPECT_TRUE(textos().last().contains(QStringLiteral("[Colaborador]")));

    QTest::keyClicks(tela.edColaborador, QStringLiteral("99"));
    // The exit handler is called directly, as neither typed keys nor setText make the field lose
    // focus.
    tela.edColaboradorExit();
    EXPECT_EQ(textos().last(), QStringLiteral("Usuário não encontrado."));

    tela.edColaborador->setText(QStringLiteral("1"));
    tela.edColaboradorExit();
    EXPECT_EQ(tela.edColaboradorDesc->text(), QStringLiteral("NOME ANA"));
    EXPECT_EQ(tela.lbStatus->text(), QStringLiteral("Status do usuário : Logado"));
    tela.btGravarClick();
    EXPECT_EQ(textos().last(), QStringLiteral("Usuário deslogado com sucesso."));
    EXPECT_TRUE(tela.edColaborador->text().isEmpty());
    EXPECT_EQ(campo(QStringLiteral("col_logado"), 1).toInt(), 0);

    // The form emptied itself after the logout, so the code is entered again. The same
    // collaborator now reads as Deslogado and a second logout is refused.
    tela.edColaborador->setText(QStringLiteral("1"));
    tela.edColaboradorExit();
    EXPECT_EQ(tela.lbStatus->text(), QStringLiteral("Status do usuário : Deslogado"));
    tela.btGravarClick();
    EXPECT_EQ(textos().last(), QStringLiteral("Esse usuário não está logado."));
}

TEST_F(JanelaLogin, DeslogarUsuarioConsultaColaboradorComF2)
{
    // The hooks are installed before the form is used, as the lookup behind F2 opens a window of
    // its own.
    InstalaGanchosAdmin();
    dm().executa(QStringLiteral("update colaborador set col_logado = 1"));
    TFrmDeslogarUsuario tela(nullptr);
    tela.show();
    QApplication::setActiveWindow(&tela);
    tela.edColaborador->setFocus();
    EXPECT_EQ(tela.edColaborador->btConsulta, tela.btConColaborador);
    bool abriu = false;
    // F2 blocks while the list is open, so the choice is queued first: search, go to code 1, then
    // accept it as a double click would.
    QTimer::singleShot(0, [&] {
        auto *lista = qobject_cast<TFrmColaborador *>(QApplication::activeModalWidget());
        if (!lista) return;
        abriu = true;
        lista->Pesquisa();
        if (lista->localiza(1)) lista->dbResultadoDblClick();
        if (lista->isVisible()) lista->reject();  // nothing chosen: the test fails instead of waiting
    });
    QTest::keyClick(tela.edColaborador, Qt::Key_F2);
    EXPECT_TRUE(abriu);
    EXPECT_EQ(tela.edColaborador->text(), QStringLiteral("1"));
    EXPECT_EQ(tela.edColaboradorDesc->text(), QStringLiteral("NOME ANA")) << "a saída do campo busca o nome";
    EXPECT_EQ(tela.lbStatus->text(), QStringLiteral("Status do usuário : Logado"));
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(JanelaLogin, LogoffDesmarcaEOutroUsuarioEntra)
{
    // The second user has code 2 and password B1. Only the first is marked as logged in, so both
    // flags can be followed.
    Colaborador bia{2, QStringLiteral("BIA"), QStringLiteral("B1")};
    insere(bia);
    dm().executa(QStringLiteral("update colaborador set col_logado = 1 where col_codigo = 1"));
    sessao().InfoUsuario.Usr_Codigo = 1;
    QTimer::singleShot(0, [&] {
        auto *login = qobject_cast<TFrmLogin *>(QApplication::activeModalWidget());
        if (!login) return;
        // Checked while the login window is still open, which fixes the order: the old user is
        // released first, whether or not anybody logs in next.
        EXPECT_EQ(campo(QStringLiteral("col_logado"), 1).toInt(), 0) << "desmarcado antes do novo login";
        login->EdUsuario->setText(QStringLiteral("BIA"));
        login->EdSenha->setText(QStringLiteral("B1"));
        login->imEntrarClick();
    });
    mmLogoffClick(nullptr);
    EXPECT_EQ(sessao().InfoUsuario.Usr_Codigo, 2);
    EXPECT_EQ(campo(QStringLiteral("col_logado"), 2).toInt(), 1);
}
