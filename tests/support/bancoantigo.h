#pragma once
// A database of the program's schema before script `antesDe`, in a folder of
// its own, to be filled as an office left it and then upgraded.

#include "core/database/dm.h"
#include "core/database/firebird.h"
#include "core/database/migracao.h"

#include <QTemporaryDir>

namespace velkor::teste {

struct BancoAntigo {
    QTemporaryDir pasta;
    TDm dm{QStringLiteral("antigo")};
    bool criado = false;

    explicit BancoAntigo(int antesDe)
    {
        const QString caminho = pasta.filePath(QStringLiteral("ANTIGO.FDB"));
        firebird::criaBanco(caminho, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        dm.ConectaBanco(caminho, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        QList<ScriptBanco> anteriores;
        for (const ScriptBanco &s : ScriptsDoPrograma())
            if (s.numero < antesDe) anteriores << s;
        criado = AplicaScripts(dm, anteriores).ok();
    }
    ResultadoMigracao atualiza() { return AplicaScripts(dm, ScriptsDoPrograma()); }
};

}  // namespace velkor::teste
