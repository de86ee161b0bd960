/*
 * Keeps one replaceable clock function in a function-local static; Agora falls back to the system
 * time while it is empty.
 */
#include "admin/relogio.h"

namespace velkor {

namespace {
std::function<QDateTime()> &relogio()
{
    static std::function<QDateTime()> r;
    return r;
}
}  // namespace

QDateTime Agora() { return relogio() ? relogio()() : QDateTime::currentDateTime(); }

void DefineRelogio(std::function<QDateTime()> r) { relogio() = std::move(r); }

}  // namespace velkor
