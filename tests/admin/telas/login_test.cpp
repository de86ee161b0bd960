// The password-change menu items of the login's menu, on their windows.

#include "fixturelogin.h"

#include "admin/telas/frmlogin.h"
#include "admin/telas/frmtrocasenha.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <QApplication>
#include <QTimer>

using namespace velkor;
using velkor::teste::Colaborador;
using velkor::teste::ComLogin;

namespace {

class TrocaDeSenha : public ComLogin {};

// The refusal depends on the session flag together with its user name in the message, and the
// second half keeps the same name with the flag off and expects no message at all.
TEST_F(TrocaDeSenha, SoASessaoDeSuporteNaoTrocaSenha)
{
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("SUPORTE");
    sessao().SessaoSuporte = true;
    rocarsenha1Click(nullptr);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("O usuário SUPORTE não permite troca de senha.")});

    // A staff member named SUPORTE changes his password like anybody else.
    Colaborador c;
    c.usuario = QStringLiteral("SUPORTE");
    insere(c);
    mensagens.clear();
    sessao().SessaoSuporte = false;
    sessao().InfoUsuario.Usr_Codigo = 1;
    // Queued before the click because the dialog runs its own modal loop and the call returns only
    // once it closes. The zero timer fires inside that loop and rejects the dialog, and without it
    // the test would wait for a user.
    QTimer::singleShot(0, [] {
        if (auto *dlg = qobject_cast<TFrmTrocaSenha *>(QApplication::activeModalWidget())) dlg->reject();
    });
    rocarsenha1Click(nullptr);
    EXPECT_TRUE(mensagens.empty());
}

class MarcaDeLogado : public ComLogin {};

TEST_F(MarcaDeLogado, ExigenciaDeTrocaDeSenhaDeTodos)
{
    insereTresUsuarios();
    respostaPergunta = 0x00010000;  // No
    Exigirtrocadesenhadetodosusurios1Click();
    EXPECT_EQ(textos().last(), QStringLiteral("Deseja exigir que todos usuários troquem a senha ao acessar o sistema ?"));
    // Answering No leaves the stored digits as they were. After Yes only the first digit changes,
    // 01011000 to 11011000, so the other flags kept in the same text must survive the update.
    EXPECT_EQ(campo(QStringLiteral("col_paramentro"), 2).toString(), QStringLiteral("01011000"));
    respostaPergunta = 0x00004000;  // Yes
    Exigirtrocadesenhadetodosusurios1Click();
    EXPECT_EQ(campo(QStringLiteral("col_paramentro"), 2).toString(), QStringLiteral("11011000"));
    EXPECT_EQ(campo(QStringLiteral("col_paramentro"), 3).toString(), QStringLiteral("1"));
    EXPECT_EQ(textos().last(), QStringLiteral("Solicitação feita com sucesso."));
}

}  // namespace
