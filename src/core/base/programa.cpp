/*
 * Answers where the program's files are and whether it was asked to end. PedeEncerramento both
 * records the request and stops the running loops, so code outside a loop can still find it
 * through EncerramentoPedido.
 */
#include "core/base/programa.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace velkor {

namespace {
QString g_pastaPrograma;
bool g_encerrar = false;
int g_codigo = 0;
}  // namespace

void DefineNomesDoPrograma()
{
    // AppDataLocation is built from these names, so set them before PastaDadosUsuario is called.
    QCoreApplication::setOrganizationName(QStringLiteral("ZN4SISTEMAS"));
    QCoreApplication::setApplicationName(QStringLiteral("Velko"));
}

QString PastaPrograma()
{
    if (!g_pastaPrograma.isEmpty()) return g_pastaPrograma;
    return QCoreApplication::applicationDirPath();
}

void DefinePastaPrograma(const QString &pasta) { g_pastaPrograma = pasta; }

QString ArquivoBancoLocal() { return QDir(PastaPrograma()).filePath(QStringLiteral("Dados/VELKOR.FDB")); }

QString PastaDadosUsuario()
{
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(pasta);
    return pasta;
}

void PedeEncerramento(int codigo)
{
    // QCoreApplication::exit does nothing while no loop runs; the flag carries a request made
    // before then.
    g_encerrar = true;
    g_codigo = codigo;
    // Leaves every running loop, modal ones included, like the window system's quit message.
    QCoreApplication::exit(codigo);
}

bool EncerramentoPedido() { return g_encerrar; }
int CodigoEncerramento() { return g_codigo; }

void LimpaEncerramento()
{
    g_encerrar = false;
    g_codigo = 0;
}

}  // namespace velkor
