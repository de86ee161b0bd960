#pragma once
// A database of the program's schema in a temporary folder, opened on the
// embedded engine, for the benchmarks to fill.

#include "core/database/dm.h"
#include "core/database/firebird.h"
#include "core/database/migracao.h"

#include <QTemporaryDir>

#include <stdexcept>

namespace velkor::bench {

struct BancoBench {
    QTemporaryDir pasta;
    TDm dm{QStringLiteral("bench")};

    // Forced writes off where the benchmark measures the work, not the disk.
    explicit BancoBench(bool escritaForcada = true)
    {
        const QString caminho = pasta.filePath(QStringLiteral("BENCH.FDB"));
        firebird::criaBanco(caminho, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        if (!escritaForcada)
            firebird::defineEscritaForcada(caminho, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), false);
        dm.ConectaBanco(caminho, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        if (!AplicaScripts(dm, ScriptsDoPrograma()).ok()) throw std::runtime_error("schema");
    }
};

}  // namespace velkor::bench
