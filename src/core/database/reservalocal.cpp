#include "core/database/reservalocal.h"

#include "core/database/firebird.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>

#include <memory>
#include <mutex>

namespace velkor::firebird {

namespace {

// Kept in the temporary folder, named after the file's real path: nothing is
// written beside the database, and every name of one file meets one lock.
QString ArquivoDaReserva(const QString &caminhoReal)
{
    const QByteArray chave = QCryptographicHash::hash(caminhoReal.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(QDir::tempPath()).filePath(QStringLiteral("velkor-banco-%1.lock").arg(QString::fromLatin1(chave)));
}

// The real path of a file, also of one not created yet: the real path of its
// nearest folder that exists, with the rest of the name after it. Empty when
// nothing of it exists.
QString CaminhoReal(const QString &arquivo)
{
    if (arquivo.isEmpty()) return {};
    const QFileInfo info(arquivo);
    if (info.exists()) return info.canonicalFilePath();
    QString resto = info.fileName();
    for (QString pasta = info.absolutePath(); !pasta.isEmpty();) {
        const QString real = QFileInfo(pasta).canonicalFilePath();
        if (!real.isEmpty()) return QDir(real).filePath(resto);
        const QFileInfo acima(pasta);
        if (acima.isRoot() || acima.absolutePath() == pasta) break;
        resto = acima.fileName() + u'/' + resto;
        pasta = acima.absolutePath();
    }
    return {};
}

// This process's reservations, by real path, held until it ends.
struct Reservas {
    std::mutex trava;
    QHash<QString, std::shared_ptr<QLockFile>> porCaminho;
};
Reservas &reservas()
{
    static Reservas r;
    return r;
}

}  // namespace

QString MotivoBancoReservado() { return QStringLiteral("O arquivo do banco de dados está em uso por outro programa"); }

bool ReservaBancoLocal(const QString &database, QString *motivo)
{
    if (!bancoLocal(database)) return true;
    const QString real = CaminhoReal(arquivoDoBanco(database));
    if (real.isEmpty()) return true;
    Reservas &rs = reservas();
    const std::lock_guard<std::mutex> g(rs.trava);
    if (rs.porCaminho.contains(real)) return true;
    auto reserva = std::make_shared<QLockFile>(ArquivoDaReserva(real));
    // A run that died left its lock behind: its process is gone, the lock is taken over.
    reserva->setStaleLockTime(0);
    if (reserva->tryLock(0)) {
        rs.porCaminho.insert(real, reserva);
        return true;
    }
    qint64 pid = 0;
    QString maquina, programa;
    reserva->getLockInfo(&pid, &maquina, &programa);
    if (motivo)
        *motivo = MotivoBancoReservado() +
                  (pid > 0 ? QStringLiteral(" (%1, processo %2): %3").arg(programa).arg(pid).arg(real)
                           : QStringLiteral(": %1").arg(real));
    return false;
}

void LiberaBancoLocal(const QString &database)
{
    if (!bancoLocal(database)) return;
    const QString real = CaminhoReal(arquivoDoBanco(database));
    Reservas &rs = reservas();
    const std::lock_guard<std::mutex> g(rs.trava);
    rs.porCaminho.remove(real);
}

}  // namespace velkor::firebird
