/*
 * Keeps and checks the mark that ties a staff member's login to one database attachment. A login
 * records its mark in a map by data module; when the connection is opened again, a hook moves the
 * mark to the new attachment, and a periodic check tells whether another attachment took it.
 * Logoff clears the row, unless another attachment holds the mark, and drops the map entry. The
 * administrator's release clears marks whoever holds them.
 */
#include "admin/logoff.h"

#include "admin/parametrocolaborador.h"

#include "core/database/colunas.h"
#include "core/database/linhas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/base/sqlliterals.h"
#include "core/database/listagem.h"
#include "core/database/reabertura.h"
#include "core/base/sessao.h"

#include <map>

namespace velkor {

bool ExisteUsuarioComLogin() { return QtdeUsuarios() > 0; }

const QString &SqlMarcaLogado()
{
    // The one condition stands last and its value is the staff code, so segueAConexao can append
    // further conditions and bind their values after it.
    static const QString sql = QStringLiteral(
        "update colaborador set col_logado = 1, col_logadoconexao = current_connection, "
        "col_logadousuario = current_user where col_codigo = ?");
    return sql;
}

const QString &SqlDesmarcaLogado()
{
    // A login elsewhere changes col_logadoconexao, so this update then matches no row and the
    // other session keeps its mark.
    static const QString sql = QStringLiteral(
        "update colaborador set col_logado = 0 where col_codigo = ? "
        "and (col_logadoconexao is null or col_logadoconexao = current_connection)");
    return sql;
}

namespace {
// The mark each data module's session holds, and the attachment that holds
// it. Kept by data module: two programs' sessions never share one.
struct MarcaDaSessao {
    int colaborador = 0;
    qint64 conexao = 0;
    bool unica = false;
    bool reaberta = false;  // opened again since the mark was last read
    QDateTime conferida;
};
std::map<const TDm *, MarcaDaSessao> g_marcas;

qint64 conexaoAtual(TDm &dm)
{
    QSqlQuery q = dm.executa(QStringLiteral("select current_connection from rdb$database"));
    return ProximaLinha(dm, q) ? q.value(0).toLongLong() : 0;
}

// Still his (nobody released it or took it over meanwhile): moved to the
// connection's new attachment, or the old attachment's end would free it for
// a second session of the same user.
void segueAConexao(TDm &dm)
{
    const auto m = g_marcas.find(&dm);
    if (m == g_marcas.end() || m->second.colaborador == 0) return;
    // Read before it is overwritten: the update below finds the mark by the old attachment. With
    // 40 recorded and 52 now, it changes the row only while that still says 40; a row taken over
    // by 47 stays as it is.
    const qint64 anterior = m->second.conexao;
    m->second.conexao = conexaoAtual(dm);
    m->second.reaberta = true;
    dm.executaComando(SqlMarcaLogado() + QStringLiteral(" and col_logado = 1 and col_logadoconexao = ?"),
                      {m->second.colaborador, anterior});
}
}  // namespace

void AssumeMarcaDaSessao(TDm &dm, int colCodigo, bool unica)
{
    // Only records the mark; the row is not written here. A second login on the same data module
    // replaces the entry and its last check.
    g_marcas[&dm] = MarcaDaSessao{colCodigo, conexaoAtual(dm), unica, false, {}};
    DefineAoReabrirConexao(segueAConexao);
}

void EsqueceMarcaDaSessao(TDm &dm) { g_marcas.erase(&dm); }

bool MarcaDaSessaoTomada(const QDateTime &agora)
{
    TDm *dm = DmAtual();
    const auto m = g_marcas.find(dm);
    if (!dm || m == g_marcas.end() || !m->second.unica || dm->emTransacao()) return false;
    MarcaDaSessao &marca = m->second;
    // The session of the program's user only (a test or a tool may run others).
    if (marca.colaborador != sessao().InfoUsuario.Usr_Codigo) return false;
    // Checked at 10:00:00, it waits at 10:00:59 and reads again at 10:01:00. A clock set back also
    // causes a read, or the check would pause until the old time came round again.
    const bool vez = marca.reaberta || !marca.conferida.isValid() || agora < marca.conferida ||
                     marca.conferida.secsTo(agora) >= 60;
    if (!vez) return false;
    // Set before the read, so a read that fails also waits out the minute instead of being tried
    // on every call.
    marca.reaberta = false;
    marca.conferida = agora;
    try {
        QSqlQuery q = dm->executa(QStringLiteral("select 1 from colaborador where col_codigo = ? and "
                                                 "coalesce(col_logado,0) <> 0 and col_logadoconexao <> current_connection"),
                                  {marca.colaborador});
        if (!ProximaLinha(*dm, q)) return false;
    } catch (const ErroBanco &) {
        return false;  // read again at the next turn
    }
    // Without its entry the session is reported as taken once only, and a later reopening no
    // longer tries to move the mark.
    g_marcas.erase(m);
    return true;
}

QString MensagemSessaoTomada()
{
    return QStringLiteral("Seu usuário entrou no sistema em outra estação, e ele só pode ter uma sessão aberta: esta "
                          "sessão será encerrada.");
}

void GravaLogoff(int colCodigo)
{
    // A failure is in the error log; the mark stays and the release screen can clear it.
    ExecutaGravacaoRepetindo(Dm(), OpcoesGravacao{.form = QStringLiteral("FrmVelkor")}, [&] {
        Dm().executa(SqlDesmarcaLogado(), {colCodigo});
        return Desfecho::feito();
    });
    // Done whether the write worked or not: a mark left in the map would follow the next reopened
    // connection.
    EsqueceMarcaDaSessao(Dm());
}

QString BuscaNomeUsuario(int colCodigo)
{
    QSqlQuery q = Dm().executa(QStringLiteral("select col_nome from colaborador where col_codigo = ? and "
                                              "coalesce(col_excluido,0) = 0"),
                               {colCodigo});
    return ProximaLinha(Dm(), q) ? q.value(0).toString() : QString();
}

int SituacaoLogado(int colCodigo)
{
    QSqlQuery q = Dm().executa(QStringLiteral("select col_logado from colaborador where col_codigo = ?"), {colCodigo});
    return ProximaLinha(Dm(), q) ? q.value(0).toInt() : 0;
}

ResultadoDeslogar DeslogaUsuario(int colCodigo, bool todos, const EsperaDeslogar &espera)
{
    QString sql = QStringLiteral("update colaborador set col_logado = 0 ");
    QVariantList valores;
    if (!todos) {
        // A missing row reads as 0 and is refused here too. The last field stays false: a refusal
        // is not shown as an error.
        if (SituacaoLogado(colCodigo) != 1) return {false, QStringLiteral("Esse usuário não está logado."), false};
        sql += QStringLiteral(" where col_codigo = ?");
        valores << colCodigo;
    }
    ResultadoDeslogar r;
    const QString sqlDoLog = SqlComValores(sql, valores);
    // Refers to locals of this call, so `espera` must run it before returning; if it never does,
    // the result stays not ok with an empty text.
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
        // Read inside the repeated work, so a second run starts from the flag strings as they
        // stand then and not from a stale list. Deleted staff rows are included.
        for (const Parametro &p : colunas.lista(Dm(), QStringLiteral("select col_codigo,col_paramentro from colaborador ")))
            Dm().executa(QStringLiteral("update colaborador set col_paramentro = ? where col_codigo = ?"),
                         {TextoValor(DefinePosicaoParametro(p.parametro, pmt::TrocaSenha, u'1'), true), p.colaborador});
        return Desfecho::feito(QStringLiteral("Solicitação feita com sucesso."));
    });
}

}  // namespace velkor
