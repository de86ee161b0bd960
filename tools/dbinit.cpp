// velkor-dbinit [-v] <database>: creates the database when the file is
// missing and applies the program's schema scripts it lacks. Each step goes to
// stdout as it happens (with -v, each statement too).

#include "core/database/dm.h"
#include "core/base/instalacao.h"
#include "core/database/migracao.h"
#include "core/database/preparabanco.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {
void linha(const QString &texto)
{
    std::printf("%s\n", qPrintable(texto));
    std::fflush(stdout);  // read line by line by whoever runs the tool
}
}  // namespace

int main(int argc, char *argv[])
{
    using namespace velkor;
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool detalhado = args.removeAll(QStringLiteral("-v")) > 0;
    if (args.size() != 2) {
        std::fprintf(stderr, "uso: velkor-dbinit [-v] <arquivo.fdb>\n");
        return 2;
    }
    const QString caminho = QFileInfo(args.at(1)).absoluteFilePath();
    AvisosMigracao avisos;
    avisos.passo = linha;
    if (detalhado) avisos.instrucao = linha;
    try {
        const ResultadoPreparo r = PreparaBanco(caminho, QStringLiteral("SYSDBA"), Instalacao::SenhaAdministradorLocal(),
                                                ScriptsDoPrograma(), avisos);
        if (!r.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(r.mensagem));
            if (!r.migracao.instrucao.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(r.migracao.instrucao));
            return 1;
        }
        linha(QStringLiteral("Versão do banco: %1 (era %2)").arg(r.migracao.versaoFinal).arg(r.migracao.versaoInicial));
    } catch (const ErroBanco &e) {
        std::fprintf(stderr, "Erro: %s\n", qPrintable(e.mensagem()));
        return 1;
    }
    return 0;
}
