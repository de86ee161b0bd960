/*
 * Makes an engine wait by holding an exclusive flock on "fb_init", and detects a waiting process
 * by polling the kernel's lock list.
 */
#include "motorparado.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace velkor::teste {

MotorPreso::MotorPreso(const QString &pasta)
{
    QDir().mkpath(pasta);
    m_fd = ::open(QFile::encodeName(pasta + QStringLiteral("/fb_init")).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                  0660);
    // Blocks until the lock is granted; on failure -1 makes preso() false.
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

MotorPreso::~MotorPreso()
{
    // Closing the descriptor releases the lock.
    if (m_fd >= 0) ::close(m_fd);
}

bool EsperaTravado(qint64 pid)
{
    // A request that waits is listed after "->", with its process.
    const QByteArray marca = ' ' + QByteArray::number(pid) + ' ';
    return QTest::qWaitFor(
        [&] {
            QFile travas(QStringLiteral("/proc/locks"));
            if (!travas.open(QIODevice::ReadOnly)) return false;
            // The spaces around the id keep 41 from matching 4123.
            for (const QByteArray &linha : travas.readAll().split('\n'))
                if (linha.contains("->") && linha.contains(marca)) return true;
            return false;
        },
        60000);
}

}  // namespace velkor::teste
