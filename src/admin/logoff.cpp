#include "admin/logoff.h"

#include "admin/parametrocolaborador.h"

#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/base/sqlliterals.h"
#include "core/database/listagem.h"

namespace velkor {

bool ExisteUsuarioComLogin() { return QtdeUsuarios() > 0; }

void GravaLogoff(int colCodigo)
{
    // A failure is in the error log; the mark stays and the release screen can clear it.
    ExecutaGravacaoRepetindo(Dm(), OpcoesGravacao{.form = QStringLiteral("FrmVelkor")}, [&] {
        Dm().executa(QStringLiteral("update colaborador set col_logado = 0 where col_codigo = ?"), {colCodigo});
        return Desfecho::feito();
    });
}

QString BuscaNomeUsuario(int colCodigo)
{
    QSqlQuery q = Dm().executa(QStringLiteral("select col_nome from colaborador where col_codigo = ? and "
                                              "coalesce(col_excluido,0) = 0"),
                               {colCodigo});
    return q.next() ? q.value(0).toString() : QString();
}

int SituacaoLogado(int colCodigo)
{
    QSqlQuery q = Dm().executa(QStringLiteral("select col_logado from colaborador where col_codigo = ?"), {colCodigo});
    return q.next() ? q.value(0).toInt() : 0;
}

ResultadoDeslogar DeslogaUsuario(int colCodigo, bool todos, const EsperaDeslogar &espera)
{
    QString sql = QStringLiteral("update colaborador set col_logado = 0 ");
    QVariantList valores;
    if (!todos) {
        if (SituacaoLogado(colCodigo) != 1) return {false, QStringLiteral("Esse usuário não está logado."), false};
        sql += QStringLiteral(" where col_codigo = ?");
        valores << colCodigo;
    }
    ResultadoDeslogar r;
    const QString sqlDoLog = SqlComValores(sql, valores);
    const auto grava = [&] {
        const Desfecho d = ExecutaGravacaoRepetindo(
            Dm(), OpcoesGravacao{.form = QStringLiteral("FrmDeslogarUsuario"), .sqlDoLog = &sqlDoLog}, [&] {
                Dm().executa(sql, valores);
                return Desfecho::feito();
            });
        r = d.ok() ? ResultadoDeslogar{true, QStringLiteral("Usuário deslogado com sucesso."), false}
                   : ResultadoDeslogar{false, QStringLiteral("Erro ao deslogar usuário."), true};
    };
    if (espera)
        espera(grava);
    else
        grava();
    return r;
}

Desfecho ExigeTrocaSenhaTodos(bool confirmado)
{
    if (!confirmado)
        return Desfecho::confirmar(QStringLiteral("Deseja exigir que todos usuários troquem a senha ao acessar o sistema ?"));
    OpcoesGravacao o;
    o.form = QStringLiteral("FrmVelkor");
    o.falha = QStringLiteral("Erro ao atualizar parametros dos colaboradores.");
    o.caixa = MsgInformacao;
    return ExecutaGravacaoRepetindo(Dm(), o, [] {
        struct Parametro {
            int colaborador = 0;
            QString parametro;
        };
        static const ColunasRegistro<Parametro> colunas = [] {
            ColunasRegistro<Parametro> t;
            t.inteiro(QStringLiteral("col_codigo"), &Parametro::colaborador)
                .texto(QStringLiteral("col_paramentro"), &Parametro::parametro);
            return t;
        }();
        for (const Parametro &p : colunas.lista(Dm(), QStringLiteral("select col_codigo,col_paramentro from colaborador ")))
            Dm().executa(QStringLiteral("update colaborador set col_paramentro = ? where col_codigo = ?"),
                         {TextoValor(DefinePosicaoParametro(p.parametro, pmt::TrocaSenha, u'1'), true), p.colaborador});
        return Desfecho::feito(QStringLiteral("Solicitação feita com sucesso."));
    });
}

}  // namespace velkor
