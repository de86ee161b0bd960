/*
 * Supplies the identifying texts of a session and its machine: user, time, date, host, address and
 * program version. Each is read afresh at the call; the user comes from the shared session.
 */
#include "core/carimbos.h"

#include "core/locale.h"
#include "core/sessao.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QSysInfo>

namespace velkor {

QString UsuarioLog()
{
    const auto &u = sessao().InfoUsuario;
    return QString::number(u.Usr_Codigo) + QStringLiteral(" - ") + u.Usr_Nome;
}

QString HoraAtual() { return horaAtual(); }
QString DataAtual() { return formataData(QDate::currentDate()); }

QString NomeComputador() { return QSysInfo::machineHostName(); }

QString IpLocal()
{
    // The first non-loopback IPv4 address in Qt's order wins, so with several network cards the
    // choice depends on that order.
    for (const QHostAddress &a : QNetworkInterface::allAddresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
    }
    return QStringLiteral("127.0.0.1");
}

QString VersaoArquivo() { return QStringLiteral(VELKOR_VERSAO); }

int VersaoNumero(const QString &versao)
{
    // "2.5.1" becomes 251; text that is no int without its dots gives 0.
    QString digitos = versao;
    digitos.remove(u'.');
    bool ok = false;
    const int n = digitos.toInt(&ok);
    return ok ? n : 0;
}

}  // namespace velkor
