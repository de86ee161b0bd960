#include "core/base/carimbos.h"

#include "core/base/locale.h"
#include "core/base/sessao.h"

#include <QSysInfo>

#include <cerrno>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

namespace velkor {

QString UsuarioLog()
{
    const auto &u = sessao().InfoUsuario;
    return QString::number(u.Usr_Codigo) + QStringLiteral(" - ") + u.Usr_Nome;
}

QString HoraAtual() { return horaAtual(); }
QString DataAtual() { return formataData(QDate::currentDate()); }

NomeDoComputador ProcuraNomeComputador()
{
    char nome[256] = {};
    // The last byte is held back and stays zero, since a truncated name may come without its
    // terminator.
    if (gethostname(nome, sizeof nome - 1) != 0) return {QString(), errno};
    return {QString::fromLocal8Bit(nome), 0};
}

QString NomeComputador() { return ProcuraNomeComputador().nome; }

QString MensagemErroNomeComputador(int erro)
{
    return QStringLiteral("Ocorreu o erro %1 ao procurar o nome do computador.").arg(erro);
}

QString IpLocal()
{
    QString ip = QStringLiteral("127.0.0.1");
    ifaddrs *lista = nullptr;
    if (getifaddrs(&lista) != 0) return ip;
    for (const ifaddrs *i = lista; i; i = i->ifa_next) {
        // An interface may have no address at all, so the null test must come before the family is
        // read.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || (i->ifa_flags & IFF_LOOPBACK)) continue;
        char texto[INET_ADDRSTRLEN] = {};
        const auto *a = reinterpret_cast<const sockaddr_in *>(i->ifa_addr);
        if (inet_ntop(AF_INET, &a->sin_addr, texto, sizeof texto)) {
            ip = QString::fromLatin1(texto);
            break;
        }
    }
    freeifaddrs(lista);
    return ip;
}

QString VersaoArquivo() { return QStringLiteral(VELKOR_VERSAO); }

int VersaoNumero(const QString &versao)
{
    QString digitos = versao;
    digitos.remove(u'.');
    bool ok = false;
    // Text that is still not a number without its dots, such as "2.1b", gives 0, as does one
    // beyond the range of int.
    const int n = digitos.toInt(&ok);
    return ok ? n : 0;
}

}  // namespace velkor
