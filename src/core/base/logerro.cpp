/*
 * Appends failure entries to a text log and works out where that log lives. GravaLogErro builds
 * the entry and passes it to AnexaTextoLatin1 with the path from ArquivoLogErro, which in turn
 * builds on PastaRegistros. Two file-level strings override the file and the folder; while empty,
 * the paths are worked out again on each call. Those defaults come from QCoreApplication, so the
 * application object must exist first.
 */
#include "core/base/logerro.h"

#include "core/base/carimbos.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

namespace velkor {

namespace {
QString g_arquivoLog;
QString g_pastaRegistros;

bool pastaGravavel(const QString &pasta)
{
    const QFileInfo fi(pasta);
    return fi.isDir() && fi.isWritable();
}
}  // namespace

QString PastaRegistros()
{
    if (!g_pastaRegistros.isEmpty()) return g_pastaRegistros;
    const QString programa = QCoreApplication::applicationDirPath();
    if (pastaGravavel(programa)) return programa;
    const QString dados = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // On a first run the folder may not exist, and QFile creates a file but not its missing parent
    // folders.
    QDir().mkpath(dados);
    return dados;
}

void DefinePastaRegistros(const QString &pasta) { g_pastaRegistros = pasta; }

QString ArquivoLogErro()
{
    if (!g_arquivoLog.isEmpty()) return g_arquivoLog;
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return PastaRegistros() + u'/' + exe.completeBaseName() + QStringLiteral(".log");
}

void DefineArquivoLogErro(const QString &caminho) { g_arquivoLog = caminho; }

void AnexaTextoLatin1(const QString &caminho, const QString &texto)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, f.errorString()).toStdString());
    QString t = texto;
    // CRLF pairs are folded to LF first; otherwise "a\r\nb" would come out as "a\r\r\nb".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    const QByteArray dados = t.toLatin1();
    if (f.write(dados) != dados.size())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, f.errorString()).toStdString());
}

void GravaLogErro(const QString &mensagem, const QString &sql, const QString &form)
{
    // Only the ends are trimmed, so line breaks inside the message or the SQL spread one entry
    // over several lines.
    const QString linha = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + u' ' +
                          VersaoArquivo() + QStringLiteral(" Form: ") + form + QStringLiteral(" Erro: [") +
                          mensagem.trimmed() + QStringLiteral("]") + QStringLiteral(" Sql: [") + sql.trimmed() +
                          QStringLiteral("]\n");
    AnexaTextoLatin1(ArquivoLogErro(), linha);
}

}  // namespace velkor
