#pragma once
// A database of the program's schema before script `antesDe`, in a folder of
// its own, to be filled as an office left it and then upgraded.

#include "bancoteste.h"

#include "core/database/dm.h"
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
        if (!CopiaBancoAntesDe(antesDe, caminho)) return;
        dm.ConectaBanco(caminho, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        criado = true;
    }
    ResultadoMigracao atualiza() { return AplicaScripts(dm, ScriptsDoPrograma()); }
};

}  // namespace velkor::teste
