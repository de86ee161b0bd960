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

}  // namespace

QString MotivoBancoReservado() { return QStringLiteral("O arquivo do banco de dados está em uso por outro programa"); }

bool ReservaBancoLocal(const QString &database, QString *motivo)
{
    if (!bancoLocal(database)) return true;
    const QString real = QFileInfo(arquivoDoBanco(database)).canonicalFilePath();
    if (real.isEmpty()) return true;
    static std::mutex trava;
    static QHash<QString, std::shared_ptr<QLockFile>> reservas;
    const std::lock_guard<std::mutex> g(trava);
    if (reservas.contains(real)) return true;
    auto reserva = std::make_shared<QLockFile>(ArquivoDaReserva(real));
    // A run that died left its lock behind: its process is gone, the lock is taken over.
    reserva->setStaleLockTime(0);
    if (reserva->tryLock(0)) {
        reservas.insert(real, reserva);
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

}  // namespace velkor::firebird
