/*
 * Checks a typed user name and password against the colaborador table and answers with the
 * member's name and code, or with a message for the screen. The rows of that name come in the
 * login's order, one is weighed, and the last test depends on the mode: the deletion-manager flag,
 * or the code of the session's user.
 */
#include "admin/autenticacao.h"

#include "admin/loginunico.h"
#include "admin/senhas.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"

#include <algorithm>

namespace velkor {

namespace {
// A staff member of that user name, as the check weighs him.
struct Candidato {
    QString nome, senha, usuario;
    int codigo = 0, gerente = 0, situacao = 0, excluido = 0;
};
// The names bound here are the select's result names, so the aliases gerente and excluido have to
// stay the same in both places.
const ColunasRegistro<Candidato> &colunasCandidato()
{
    static const ColunasRegistro<Candidato> c = [] {
        ColunasRegistro<Candidato> t;
        t.texto(QStringLiteral("col_nome"), &Candidato::nome)
            .inteiro(QStringLiteral("col_codigo"), &Candidato::codigo)
            .inteiro(QStringLiteral("gerente"), &Candidato::gerente)
            .texto(QStringLiteral("col_senha"), &Candidato::senha)
            .inteiro(QStringLiteral("col_situacao"), &Candidato::situacao)
            .inteiro(QStringLiteral("excluido"), &Candidato::excluido)
            .texto(QStringLiteral("col_usuario"), &Candidato::usuario);
        return t;
    }();
    return c;
}
}  // namespace

ResultadoAutenticacao AutenticaColaborador(TDm &dm, const QString &usuario, const QString &senha,
                                           bool gerenteExclusao)
{
    const QString naoAutenticado = QStringLiteral("Usuário não autenticado.");
    // Trimming serves this test only; the name and password go on as typed, blanks included.
    if (usuario.trimmed().isEmpty() || senha.trimmed().isEmpty())
        return {false, QStringLiteral("Preencha o usuário e senha para autenticação."), {}, 0};
    const QList<Candidato> candidatos = colunasCandidato().lista(
        dm,
        QStringLiteral("select col_nome, col_codigo, coalesce(col_gerenteexclusao,0) gerente, col_senha, "
                       "col_situacao, coalesce(col_excluido,0) excluido, col_usuario from colaborador where col_usuario = ? and "
                       "col_codigo > 0 order by ") +
            OrdemLinhaDoLogin(),
        {usuario});
    // As at the login, only the row that owns the name is weighed.
    const QString guardado = TextoPlano(usuario);  // trailing blanks count; an accent typed apart is composed
    const auto dono = std::find_if(candidatos.begin(), candidatos.end(),
                                   [&](const Candidato &c) { return c.usuario == guardado; });
    // The test against end() comes first because the others dereference dono. An unknown name, a
    // wrong password, an inactive member and a deleted one get the same message, so the answer
    // does not tell which test failed.
    if (dono == candidatos.end() || !ConfereSenha(senha, dono->senha) || dono->situacao != 1 || dono->excluido != 0)
        return {false, naoAutenticado, {}, 0};
    const ResultadoAutenticacao achado{true, {}, dono->nome, dono->codigo};
    if (gerenteExclusao) {
        if (dono->gerente != 1)
            return {false, QStringLiteral("Usuário não autentica, verifique se o usuário é gerente de exclusão."), {},
                    0};
        return achado;
    }
    // Outside the manager mode the row must be the logged user's: with code 7 in the session, a
    // colleague's correct password for code 9 is refused.
    if (achado.codigo != sessao().InfoUsuario.Usr_Codigo) return {false, naoAutenticado, {}, 0};
    return achado;
}

}  // namespace velkor
