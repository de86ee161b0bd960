/*
 * Changes a staff member's password and reads the stored hash. AlteraSenha first refuses on the
 * hash the caller passes in, without touching the database, then repeats the current-password
 * check on the locked row before updating it.
 */
#include "admin/trocasenha.h"

#include "admin/senhas.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/gravacao.h"

namespace velkor {

Desfecho AlteraSenha(TDm &dm, const QString &hashAtual, int colCodigo, const QString &senhaAtual,
                     const QString &novaSenha, const QString &confirmacao)
{
    const auto volta = [](const QString &motivo) {
        Desfecho d = Desfecho::recusado(motivo);
        d.campos = {RotuloSenhaAtual};
        return d;
    };
    const QString naoConfere = QStringLiteral("A senha atual não confere");
    if (!ConfereSenha(senhaAtual, hashAtual)) return volta(naoConfere);
    if (ConfereSenha(novaSenha, hashAtual))
        return Desfecho::recusado(QStringLiteral("A nova senha não pode ser igual a senha anterior."));
    if (novaSenha != confirmacao) return volta(QStringLiteral("A senha e a confirmação da senha não conferem"));
    OpcoesGravacao o;
    o.form = QStringLiteral("FrmTrocaSenha");
    o.falha = QStringLiteral("Erro ao alterar senha.");
    // The staff editor saving him at the same moment holds his row: the
    // change waits for it and runs again; a password that editor set
    // meanwhile is the current one the typed one must match.
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        // The lock lasts until the transaction ends, so no other save can change the hash between
        // this check and the update.
        QSqlQuery q = dm.executa(QStringLiteral("select col_senha from colaborador where col_codigo = ? with lock"),
                                 {colCodigo});
        // A missing row reads as an empty hash, as does a null password.
        const QString guardada = ProximaLinha(dm, q) ? q.value(0).toString() : QString();
        q.finish();
        // An unchanged hash was already checked above; only one replaced in the meantime needs the
        // typed password tested again. The whole block may run more than once, so it reads the row
        // afresh each time.
        if (guardada != hashAtual && !ConfereSenha(senhaAtual, guardada))
            return volta(naoConfere);
        dm.executa(QStringLiteral("update colaborador set col_senha = ? where col_codigo = ?"),
                   {HashSenha(novaSenha), colCodigo});
        return Desfecho::feito(QStringLiteral("Senha alterada com sucesso."));
    });
}

QString HashSenhaGuardada(TDm &dm, int colCodigo)
{
    QSqlQuery q = dm.executa(QStringLiteral("select col_senha from colaborador where col_codigo = ?"), {colCodigo});
    return ProximaLinha(dm, q) ? q.value(0).toString() : QString();
}

}  // namespace velkor
