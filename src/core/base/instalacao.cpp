/*
 * Reads and writes the installation's ini file through QSettings, opened anew in each call; the
 * only state held here is an optional path that replaces the default one. The named settings all
 * go through valor, and both writing paths restrict the file's permissions when they finish.
 */
#include "core/base/instalacao.h"

#include "core/base/aleatorio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace velkor {

namespace {
QString g_arquivoInstalacao;

// Runs after each write, because the file may have just been created with the process's default
// permissions.
void protege(const QString &caminho)
{
    if (QFile::exists(caminho)) QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
}
}  // namespace

QString Instalacao::arquivo()
{
    // Setting an empty path with defineArquivo brings the default place back.
    if (!g_arquivoInstalacao.isEmpty()) return g_arquivoInstalacao;
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return pasta + QStringLiteral("/instalacao.ini");
}

QString Instalacao::arquivoNaCasa(const QString &casa)
{
    const QString proprio = QFileInfo(arquivo()).absoluteFilePath();
    // The final slash keeps the home "/home/ana" from matching a file under "/home/anabela".
    const QString minha = QDir::cleanPath(QDir::homePath()) + u'/';
    if (casa.isEmpty() || !proprio.startsWith(minha)) return {};
    // Swaps one home for the other: with "/home/rui" as casa, "/home/ana/.config/x.ini" becomes
    // "/home/rui/.config/x.ini".
    return QDir::cleanPath(casa) + u'/' + proprio.mid(minha.size());
}

void Instalacao::defineArquivo(const QString &caminho) { g_arquivoInstalacao = caminho; }

QVariant Instalacao::valor(const QString &chave, const QVariant &padrao)
{
    QSettings s(arquivo(), QSettings::IniFormat);
    return s.value(chave, padrao);
}

void Instalacao::defineValor(const QString &chave, const QVariant &valor)
{
    const QString caminho = arquivo();
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    {
        // The inner block destroys the QSettings before protege runs, so nothing of it is left to
        // be written after the permissions are set.
        QSettings s(caminho, QSettings::IniFormat);
        s.setValue(chave, valor);
        s.sync();
    }
    protege(caminho);
}

void Instalacao::removeValor(const QString &chave)
{
    const QString caminho = arquivo();
    if (!QFile::exists(caminho)) return;
    {
        QSettings s(caminho, QSettings::IniFormat);
        s.remove(chave);
        s.sync();
    }
    protege(caminho);
}

QString Instalacao::SenhaAdministradorLocal()
{
    const QString chave = QStringLiteral("banco/senha_local");
    QString senha = valor(chave).toString();
    // An empty stored value counts as none. The new password is stored before it is returned, so
    // that later calls read the same one.
    if (senha.isEmpty()) {
        senha = TextoAleatorio(24, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"));
        defineValor(chave, senha);
    }
    return senha;
}

QString Instalacao::ChaveCifra() { return valor(QStringLiteral("cifra/chave")).toString(); }

TInfoMail Instalacao::ContaEmailPadrao()
{
    TInfoMail m;
    // The defaults go together: port 587, the mail submission port, with TLS on and SSL off.
    m.Mail_Port = valor(QStringLiteral("email/porta"), 587).toInt();
    m.Mail_host = valor(QStringLiteral("email/servidor")).toString();
    m.Mail_userName = valor(QStringLiteral("email/usuario")).toString();
    m.Mail_password = valor(QStringLiteral("email/senha")).toString();
    m.Mail_Adress = QStringLiteral("VELKOR informa");
    m.Mail_text = m.Mail_userName;
    m.Mail_SSL = valor(QStringLiteral("email/ssl"), false).toBool();
    m.Mail_TLS = valor(QStringLiteral("email/tls"), true).toBool();
    return m;
}

QString Instalacao::DestinatarioErros()
{
    return valor(QStringLiteral("email/destinatario_erros")).toString().trimmed().toLower();
}

int Instalacao::EsperaBloqueio()
{
    // The 5 applies only when the setting is absent; a text that is not a number gives 0.
    return valor(QStringLiteral("banco/espera_bloqueio"), 5).toInt();
}

}  // namespace velkor
