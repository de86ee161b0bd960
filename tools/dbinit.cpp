// velkor-dbinit <database>: creates the database when the file is missing and
// applies the program's schema scripts it lacks.

#include "core/database/dm.h"
#include "core/database/firebird.h"
#include "core/base/instalacao.h"
#include "core/database/migracao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char *argv[])
{
    using namespace velkor;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "uso: velkor-dbinit <arquivo.fdb>\n");
        return 2;
    }
    const QString caminho = QFileInfo(args.at(1)).absoluteFilePath();
    const QString usuario = QStringLiteral("SYSDBA");
    const QString senha = Instalacao::SenhaAdministradorLocal();
    try {
        if (!QFileInfo::exists(caminho)) {
            QDir().mkpath(QFileInfo(caminho).absolutePath());
            firebird::criaBanco(caminho, usuario, senha);
            std::printf("Banco criado: %s\n", qPrintable(caminho));
        }
        TDm dm;
        dm.ConectaBanco(caminho, usuario, senha);
        const ResultadoMigracao r = AplicaScripts(dm, ScriptsDoPrograma());
        if (!r.ok()) {
            std::fprintf(stderr, "Falha no script %04d: %s\n%s\n", r.scriptComFalha, qPrintable(r.erro),
                         qPrintable(r.instrucao));
            return 1;
        }
        std::printf("Versão do banco: %d (era %d)\n", r.versaoFinal, r.versaoInicial);
    } catch (const ErroBanco &e) {
        std::fprintf(stderr, "Erro: %s\n", qPrintable(e.mensagem()));
        return 1;
    }
    return 0;
}
