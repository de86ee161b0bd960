#include "admin/autenticacao.h"

#include "admin/senhas.h"
#include "core/database/dm.h"
#include "core/base/sessao.h"

#include <optional>

namespace velkor {

ResultadoAutenticacao AutenticaColaborador(TDm &dm, const QString &usuario, const QString &senha,
                                           bool gerenteExclusao)
{
    const QString naoAutenticado = QStringLiteral("Usuário não autenticado.");
    if (usuario.trimmed().isEmpty() || senha.trimmed().isEmpty())
        return {false, QStringLiteral("Preencha o usuário e senha para autenticação."), {}, 0};
    QSqlQuery q = dm.executa(
        QStringLiteral("select col_nome, col_codigo, coalesce(col_gerenteexclusao,0) gerente, col_senha, "
                       "col_situacao, coalesce(col_excluido,0) excluido, col_usuario from colaborador where col_usuario = ? and "
                       "col_codigo > 0 order by col_codigo"),
        {usuario});
    std::optional<ResultadoAutenticacao> achado;
    int gerente = 0;
    while (q.next()) {
        const bool confere = ConfereSenha(senha, q.value(3).toString());
        const bool ativo = q.value(4).toInt() == 1 && q.value(5).toInt() == 0;
        const bool mesmoNome = q.value(6).toString() == usuario;  // trailing blanks count
        if (confere && ativo && mesmoNome && !achado) {
            achado = ResultadoAutenticacao{true, {}, q.value(0).toString(), q.value(1).toInt()};
            gerente = q.value(2).toInt();
        }
    }
    if (!achado) return {false, naoAutenticado, {}, 0};
    if (gerenteExclusao) {
        if (gerente != 1)
            return {false, QStringLiteral("Usuário não autentica, verifique se o usuário é gerente de exclusão."), {},
                    0};
        return *achado;
    }
    if (achado->codigo != sessao().InfoUsuario.Usr_Codigo) return {false, naoAutenticado, {}, 0};
    return *achado;
}

}  // namespace velkor
