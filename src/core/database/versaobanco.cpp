/*
 * Decides whether a database may be brought to the version of the scripts it is given, and starts
 * the migration only after its checks have passed. PoeNaVersaoDosScripts reports a refusal through
 * the result's impedimento, which callers must look at before using the database.
 * AvisosDaAtualizacao takes a migration's result and reads the notices for the versions it went
 * through.
 */
#include "core/database/versaobanco.h"

#include "core/database/dm.h"
#include "core/database/estacoesbanco.h"
#include "core/base/erros.h"

#include <QSqlQuery>

#include <algorithm>

namespace velkor {

int VersaoDosScripts(const QList<ScriptBanco> &scripts)
{
    // The highest number counts, so the order of the list does not matter; an empty list gives 0.
    int versao = 0;
    for (const ScriptBanco &s : scripts) versao = std::max(versao, s.numero);
    return versao;
}

ResultadoMigracao PoeNaVersaoDosScripts(TDm &dm, const QList<ScriptBanco> &scripts, const AvisosMigracao &avisos,
                                        CopiaAposMigracao copia)
{
    ResultadoMigracao r = ComecaMigracao(dm, avisos);
    if (!r.impedimento.isEmpty()) return r;
    if (BancoFechadoParaAtualizacao(dm)) {
        r.impedimento = MensagemBancoFechado(dm.database());
        return r;
    }
    const int programa = VersaoDosScripts(scripts);
    if (r.versaoInicial > programa) {
        // Its newer tables and rules are unknown here: working on it would
        // break them.
        r.impedimento = QStringLiteral("O banco de dados está na versão %1, mais nova que a deste sistema (versão %2). "
                                       "Atualize o sistema nesta estação antes de usar este banco de dados.")
                            .arg(r.versaoInicial)
                            .arg(programa);
        return r;
    }
    // An equal version returns before the other stations are looked up: they stand in the way only
    // when there are scripts to run.
    if (r.versaoInicial == programa) return r;
    const QStringList outras = OutrasEstacoes(dm);
    if (!outras.isEmpty()) {
        r.impedimento = QStringLiteral("O banco de dados está na versão %1 e este sistema precisa da versão %2.\n")
                            .arg(r.versaoInicial)
                            .arg(programa) +
                        MensagemOutrasEstacoes(outras);
        return r;
    }
    // Reached only with a database older than the scripts and no other station listed; this result
    // replaces r.
    return MigraComCopia(dm, scripts, avisos, copia);
}

QStringList AvisosDaAtualizacao(TDm &dm, const ResultadoMigracao &r)
{
    QStringList avisos;
    // Without a rise in version there is nothing to tell. From 10 to 12, the query below gives the
    // notices of 11 and 12.
    if (r.versaoFinal <= r.versaoInicial) return avisos;
    try {
        QSqlQuery q = dm.executa(QStringLiteral("select ava_texto from avisoatualizacao where ava_versao > ? and "
                                                "ava_versao <= ? order by ava_versao, ava_codigo"),
                                 {r.versaoInicial, r.versaoFinal});
        while (q.next()) avisos << q.value(0).toString();
    } catch (const ErroBanco &) {
        // A database the run left below the notices' table has none to tell.
    }
    return avisos;
}

}  // namespace velkor
