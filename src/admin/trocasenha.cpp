#include "admin/trocasenha.h"

#include "admin/senhas.h"
#include "core/database/dm.h"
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
    if (!ConfereSenha(senhaAtual, hashAtual)) return volta(QStringLiteral("A senha atual não confere"));
    if (ConfereSenha(novaSenha, hashAtual))
        return Desfecho::recusado(QStringLiteral("A nova senha não pode ser igual a senha anterior."));
    if (novaSenha != confirmacao) return volta(QStringLiteral("A senha e a confirmação da senha não conferem"));
    OpcoesGravacao o;
    o.form = QStringLiteral("FrmTrocaSenha");
    o.falha = QStringLiteral("Erro ao alterar senha.");
    return ExecutaGravacao(dm, o, [&] {
        dm.executa(QStringLiteral("update colaborador set col_senha = ? where col_codigo = ?"),
                   {HashSenha(novaSenha), colCodigo});
        return Desfecho::feito(QStringLiteral("Senha alterada com sucesso."));
    });
}

QString HashSenhaGuardada(TDm &dm, int colCodigo)
{
    QSqlQuery q = dm.executa(QStringLiteral("select col_senha from colaborador where col_codigo = ?"), {colCodigo});
    return q.next() ? q.value(0).toString() : QString();
}

}  // namespace velkor
