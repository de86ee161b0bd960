/*
 * Gates the start of work on a database by comparing its version with the highest script number.
 * PoeNaVersaoDosScripts passes one result through a chain of refusals, each returning early with
 * its reason, and only an older database that no other station uses reaches MigraComCopia.
 */
#include "core/custodia/versaobanco.h"

#include "core/database/dm.h"
#include "core/database/estacoesbanco.h"

#include <algorithm>

namespace velkor {

int VersaoDosScripts(const QList<ScriptBanco> &scripts)
{
    // Starting from 0 means an empty list gives 0; scripts numbered 3, 7 and 5 give 7, whatever
    // their order.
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
    // Equal versions leave before the other stations are looked for, so several stations can share
    // a database that needs no update.
    if (r.versaoInicial == programa) return r;
    const QStringList outras = OutrasEstacoes(dm);
    if (!outras.isEmpty()) {
        r.impedimento = QStringLiteral("O banco de dados está na versão %1 e este sistema precisa da versão %2.\n")
                            .arg(r.versaoInicial)
                            .arg(programa) +
                        MensagemOutrasEstacoes(outras);
        return r;
    }
    return MigraComCopia(dm, scripts, avisos, copia);
}

}  // namespace velkor
