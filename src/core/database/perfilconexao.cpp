/*
 * Reads, writes and removes the user's connection settings, and joins the stored host, port and
 * path into the one string the engine is asked to open. Each call opens the settings anew and
 * keeps nothing in memory between calls. Lookups go through chaveReal, which turns the asked name
 * into the spelling stored, and the file's permissions are narrowed to its owner around each
 * access.
 */
#include "core/database/perfilconexao.h"

#include "core/database/firebird.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace velkor {

namespace {
// QSettings can be neither copied nor moved: this works because the returned temporary is built
// directly in the caller's variable.
QSettings abre() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("ZN4SISTEMAS"), QStringLiteral("Velko")); }

void protege(const QString &caminho)
{
    if (QFile::exists(caminho)) QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
}

// The stored spelling of a name, empty when there is none. With two spellings present, the first
// one listed wins.
QString chaveReal(const QSettings &s, const QString &nome)
{
    const QStringList chaves = s.childKeys();
    for (const QString &c : chaves)
        if (c.compare(nome, Qt::CaseInsensitive) == 0) return c;
    return {};
}
}  // namespace

QString PerfilConexao::arquivo() { return abre().fileName(); }

bool PerfilConexao::existe() { return QFileInfo::exists(arquivo()); }

std::optional<QVariant> PerfilConexao::valor(const QString &nome)
{
    QSettings s = abre();
    protege(s.fileName());
    const QString chave = chaveReal(s, nome);
    if (chave.isEmpty()) return std::nullopt;
    return s.value(chave);
}

DadosConexao PerfilConexao::le(const QString &sufixo)
{
    // A missing value becomes an invalid QVariant, whose text is empty, so the caller cannot tell
    // missing from blank here.
    auto texto = [&](const QString &nome) { return valor(nome + sufixo).value_or(QVariant()).toString(); };
    DadosConexao d;
    d.senha = texto(QStringLiteral("senha"));
    d.usuario = texto(QStringLiteral("user"));
    d.database = texto(QStringLiteral("Database"));
    d.host = texto(QStringLiteral("Host"));
    d.porta = texto(QStringLiteral("Porta"));
    return d;
}

QString DadosConexao::conexao() const
{
    const QString caminho = database.trimmed();
    QString servidor = host.trimmed();
    // Without a host, or when the text is not a local path, the stored text goes out as it is.
    // Otherwise host "srv", port "3051" and path "/dados/b.fdb" give "srv/3051:/dados/b.fdb".
    if (servidor.isEmpty() || !firebird::bancoLocal(caminho)) return caminho;
    // An IPv6 address goes in brackets, or its colons would end the server part.
    if (servidor.contains(u':') && !servidor.startsWith(u'[')) servidor = u'[' + servidor + u']';
    const QString p = porta.trimmed();
    if (!p.isEmpty()) servidor += u'/' + p;
    return servidor + u':' + caminho;
}

bool PerfilConexao::grava(const QString &nome, const QVariant &valor)
{
    QSettings s = abre();
    QDir().mkpath(QFileInfo(s.fileName()).absolutePath());
    if (!QFileInfo::exists(s.fileName())) {
        // Created owner-only before the first value lands in it; rewrites keep the mode.
        QFile f(s.fileName());
        if (f.open(QIODevice::WriteOnly)) f.close();
        protege(s.fileName());
    }
    const QString antiga = chaveReal(s, nome);
    // Where names are told apart by case, "user" and "User" could both stay, and a later read
    // might return the old one.
    if (!antiga.isEmpty() && antiga != nome) s.remove(antiga);
    s.setValue(nome, valor);
    // setValue alone may only change memory; after sync the status tells whether the write
    // succeeded.
    s.sync();
    const bool ok = s.status() == QSettings::NoError;
    protege(s.fileName());
    return ok;
}

bool PerfilConexao::remove(const QString &nome)
{
    // A missing profile or name counts as removed, so true comes back without writing.
    if (!existe()) return true;
    QSettings s = abre();
    const QString chave = chaveReal(s, nome);
    if (chave.isEmpty()) return true;
    s.remove(chave);
    s.sync();
    const bool ok = s.status() == QSettings::NoError;
    protege(s.fileName());
    return ok;
}

}  // namespace velkor
