#include "core/base/memoria.h"

#include <cstdint>
#include <cstdlib>
#include <new>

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

}  // namespace velkor
