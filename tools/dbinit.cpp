// velkor-dbinit [-v] [--mantem-copia] <database>: creates the database when
// the file is missing and applies the program's schema scripts it lacks. Each
// step goes to stdout as it happens (with -v, each statement too). The backup
// made before a migration is removed once it went well, unless
// --mantem-copia. -h/--help prints the usage; any other option is refused
// before anything is touched.

#include "core/database/dm.h"
#include "core/base/instalacao.h"
#include "core/base/programa.h"
#include "core/database/migracao.h"
#include "core/database/preparabanco.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {
const char *const Uso =
    "uso: velkor-dbinit [-v] [--mantem-copia] <arquivo.fdb>\n"
    "Cria o banco de dados quando o arquivo não existe e aplica os scripts que lhe faltam.\n"
    "Antes de aplicar scripts a um banco existente faz uma cópia de segurança dele\n"
    "(<arquivo.fdb>.antes-da-atualizacao.fbk), que volta ao lugar do banco se a atualização\n"
    "falhar ou for interrompida e é apagada quando ela termina bem.\n"
    "  -v              mostra cada instrução aplicada\n"
    "  --mantem-copia  guarda a cópia de segurança também depois de uma atualização bem feita\n"
    "  -h, --help      mostra esta ajuda e sai\n";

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
    // The installation settings (the local administrator password) are the program's.
    DefineNomesDoPrograma();
    bool detalhado = false;
    CopiaAposMigracao copia = CopiaAposMigracao::Remove;
    QStringList arquivos;
    for (const QString &a : app.arguments().mid(1)) {
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            std::printf("%s", Uso);
            return 0;
        }
        if (a == QLatin1String("-v")) {
            detalhado = true;
        } else if (a == QLatin1String("--mantem-copia")) {
            copia = CopiaAposMigracao::Mantem;
        } else if (a.startsWith(u'-')) {
            std::fprintf(stderr, "velkor-dbinit: opção desconhecida: %s\n%s", qPrintable(a), Uso);
            return 2;
        } else {
            arquivos << a;
        }
    }
    if (arquivos.size() != 1) {
        std::fprintf(stderr, "%s", Uso);
        return 2;
    }
    const QString caminho = QFileInfo(arquivos.front()).absoluteFilePath();
    AvisosMigracao avisos;
    avisos.passo = linha;
    if (detalhado) avisos.instrucao = linha;
    try {
        const ResultadoPreparo r = PreparaBanco(caminho, QStringLiteral("SYSDBA"), Instalacao::SenhaAdministradorLocal(),
                                                ScriptsDoPrograma(), avisos, copia);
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
