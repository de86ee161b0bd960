#include "admin/trocasenha.h"

#include "admin/frmtrocasenha.h"
#include "admin/senhas.h"
#include "core/database/dm.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

namespace velkor {

ResultadoTrocaSenha AlteraSenha(TDm &dm, const QString &hashAtual, int colCodigo, const QString &senhaAtual,
                                const QString &novaSenha, const QString &confirmacao)
{
    if (!ConfereSenha(senhaAtual, hashAtual)) {
        Mensagem(QStringLiteral("A senha atual não confere"), MsgInformacao);
        return {false, false, true};
    }
    if (ConfereSenha(novaSenha, hashAtual)) {
        Mensagem(QStringLiteral("A nova senha não pode ser igual a senha anterior."), MsgInformacao);
        return {};
    }
    if (novaSenha != confirmacao) {
        Mensagem(QStringLiteral("A senha e a confirmação da senha não conferem"), MsgInformacao);
        return {false, false, true};
    }
    try {
        // Not written to logsql: the statement would carry the new hash.
        Transacao t(dm);
        dm.executa(QStringLiteral("update colaborador set col_senha = ? where col_codigo = ?"),
                   {HashSenha(novaSenha), colCodigo});
        t.confirma();
    } catch (const std::exception &) {
        Mensagem(QStringLiteral("Erro ao alterar senha."), MsgErro);
        return {false, true, false};
    }
    Mensagem(QStringLiteral("Senha alterada com sucesso."), MsgInformacao);
    return {true, true, false};
}

QString HashSenhaGuardada(TDm &dm, int colCodigo)
{
    QSqlQuery q = dm.executa(QStringLiteral("select col_senha from colaborador where col_codigo = ?"), {colCodigo});
    return q.next() ? q.value(0).toString() : QString();
}

void rocarsenha1Click(QWidget *owner)
{
    const auto &u = sessao().InfoUsuario;
    if (sessao().SessaoSuporte) {
        Mensagem(QStringLiteral("O usuário SUPORTE não permite troca de senha."), MsgInformacao);
        return;
    }
    TFrmTrocaSenha dlg(owner, false, HashSenhaGuardada(Dm(), u.Usr_Codigo), u.Usr_Nome, u.Usr_Codigo);
    dlg.exec();
}

}  // namespace velkor
