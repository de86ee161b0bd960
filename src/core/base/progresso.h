#pragma once
// Feedback while a long task runs: a phase or status line and a step with its
// position. The task calls it; a process dialog repaints from it.

#include <QString>

#include <functional>

namespace velkor {

struct Progresso {
    std::function<void(const QString &)> fase;             // phase or status line
    std::function<void(const QString &, int, int)> passo;  // progress text, position, maximum
    void mostraFase(const QString &t) const
    {
        if (fase) fase(t);
    }
    void mostraPasso(const QString &t, int pos, int max) const
    {
        if (passo) passo(t, pos, max);
    }
};

}  // namespace velkor
