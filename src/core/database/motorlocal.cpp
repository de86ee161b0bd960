#include "core/database/motorlocal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <mutex>

namespace velkor::firebird {

namespace {

const char *const RaizDoSistema = "/usr/lib/x86_64-linux-gnu/firebird/3.0";

bool escreve(const QString &caminho, const QByteArray &texto)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size();
}

// The folder FIREBIRD names for this process: the system's plugins, messages
// and aliases linked, its settings included with the server mode after them.
// The character sets are copied: the engine will not load them through a link.
bool MontaRaiz(const QString &raiz)
{
    const QString sistema = QString::fromLatin1(RaizDoSistema);
    for (const char *item : {"plugins", "UDF", "lib", "firebird.msg", "databases.conf", "fbtrace.conf"})
        if (!QFile::link(sistema + u'/' + QLatin1String(item), raiz + u'/' + QLatin1String(item))) return false;
    if (!QDir().mkpath(raiz + QStringLiteral("/intl"))) return false;
    for (const char *item : {"intl/libfbintl.so", "intl/fbintl.conf", "plugins.conf"})
        if (!QFile::copy(sistema + u'/' + QLatin1String(item), raiz + u'/' + QLatin1String(item))) return false;
    const QString configuracao = QFileInfo(sistema + QStringLiteral("/firebird.conf")).canonicalFilePath();
    if (configuracao.isEmpty()) return false;
    return escreve(raiz + QStringLiteral("/firebird.conf"),
                   "include " + QFile::encodeName(configuracao) + "\nServerMode = SuperClassic\n");
}

// Names the folder a run of the program made for itself, beside FIREBIRD:
// a process it starts inherits both, and that folder goes when the run ends.
const char *const RaizPropria = "VELKOR_FIREBIRD_PROPRIO";

}  // namespace

void PreparaMotorLocal()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        // Another run's folder (this one's parent, such as the run that
        // restarted the program after an update) is not this process's to use.
        if (qEnvironmentVariableIsSet(RaizPropria) && qgetenv("FIREBIRD") == qgetenv(RaizPropria)) {
            qunsetenv("FIREBIRD");
            qunsetenv(RaizPropria);
        }
        if (qEnvironmentVariableIsSet("FIREBIRD")) return;
        if (!QFileInfo(QString::fromLatin1(RaizDoSistema) + QStringLiteral("/plugins")).isDir()) return;
        static QTemporaryDir raiz(QDir::tempPath() + QStringLiteral("/velkor-firebird-XXXXXX"));
        if (!raiz.isValid() || !MontaRaiz(raiz.path())) return;
        qputenv("FIREBIRD", QFile::encodeName(raiz.path()));
        qputenv(RaizPropria, QFile::encodeName(raiz.path()));
    });
}

}  // namespace velkor::firebird
