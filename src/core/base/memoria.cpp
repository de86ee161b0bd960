#include "core/base/memoria.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace velkor {

void PaginasGrandes(void *inicio, std::size_t bytes)
{
#ifdef MADV_HUGEPAGE
    const auto a = reinterpret_cast<std::uintptr_t>(inicio);
    const std::uintptr_t primeiro = (a + PaginaGrande - 1) / PaginaGrande * PaginaGrande;
    const std::uintptr_t fim = (a + bytes) / PaginaGrande * PaginaGrande;
    if (fim > primeiro) madvise(reinterpret_cast<void *>(primeiro), fim - primeiro, MADV_HUGEPAGE);
#else
    (void)inicio;
    (void)bytes;
#endif
}

void *BlocoGrande(std::size_t bytes)
{
    bytes = (bytes + PaginaGrande - 1) / PaginaGrande * PaginaGrande;
    void *p = std::aligned_alloc(PaginaGrande, bytes);
    if (!p) throw std::bad_alloc();
    PaginasGrandes(p, bytes);
    return p;
}

namespace {
struct Reserva {
    std::mutex trava;
    std::vector<void *> blocos;
};

// Never destroyed: a list freed by another static's destructor may still give
// a block back.
Reserva &reserva()
{
    static Reserva *r = new Reserva;
    return *r;
}
}  // namespace

void *TomaPaginaGrande()
{
    {
        Reserva &r = reserva();
        const std::lock_guard<std::mutex> trava(r.trava);
        if (!r.blocos.empty()) {
            void *b = r.blocos.back();
            r.blocos.pop_back();
            return b;
        }
    }
    return BlocoGrande(PaginaGrande);
}

void DevolvePaginaGrande(void *bloco) noexcept
{
    if (!bloco) return;
    Reserva &r = reserva();
    {
        const std::lock_guard<std::mutex> trava(r.trava);
        if (r.blocos.size() < ReservaPaginasGrandes) {
            try {
                r.blocos.push_back(bloco);
                return;
            } catch (const std::bad_alloc &) {
                // No room to note it: freed below.
            }
        }
    }
    std::free(bloco);
}

void LiberaReservaPaginasGrandes() noexcept
{
    std::vector<void *> blocos;
    {
        Reserva &r = reserva();
        const std::lock_guard<std::mutex> trava(r.trava);
        blocos.swap(r.blocos);
    }
    for (void *b : blocos) std::free(b);
}

std::size_t PaginasGrandesReservadas() noexcept
{
    Reserva &r = reserva();
    const std::lock_guard<std::mutex> trava(r.trava);
    return r.blocos.size();
}

}  // namespace velkor
