#pragma once
// An embedded engine that stops answering, as one does when another process
// holds what it waits on: the lock every engine takes while it sets up its
// shared tables in a lock folder, held here.

#include <QString>

namespace velkor::teste {

// Holds the set-up lock of the engine's lock tables in `pasta` (made when
// missing) while it lives: every engine that keeps its tables there waits.
class MotorPreso {
public:
    explicit MotorPreso(const QString &pasta);
    ~MotorPreso();
    MotorPreso(const MotorPreso &) = delete;
    MotorPreso &operator=(const MotorPreso &) = delete;
    bool preso() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Waits (a minute at most) until process `pid` waits on a lock of a file,
// such as the one above: true once it does.
bool EsperaTravado(qint64 pid);

}  // namespace velkor::teste
