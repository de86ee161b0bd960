#include "core/base/memoria.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELKOR_ASAN 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define VELKOR_ASAN 1
#endif
#ifdef VELKOR_ASAN
#include <sanitizer/asan_interface.h>
#endif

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
// Under the address sanitizer a block in the reserve is out of bounds, so a
// use after it went back is still caught.
void vedaBloco([[maybe_unused]] void *bloco) noexcept
{
#ifdef VELKOR_ASAN
    ASAN_POISON_MEMORY_REGION(bloco, PaginaGrande);
#endif
}

void abreBloco([[maybe_unused]] void *bloco) noexcept
{
#ifdef VELKOR_ASAN
    ASAN_UNPOISON_MEMORY_REGION(bloco, PaginaGrande);
#endif
}

struct Reserva {
    Reserva() { blocos.reserve(ReservaPaginasGrandes); }  // giving back never allocates
    std::mutex trava;
    std::vector<void *> blocos;
    QString texto;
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
            abreBloco(b);
            return b;
        }
    }
    return BlocoGrande(PaginaGrande);
}

void DevolvePaginaGrande(void *bloco) noexcept
{
    if (!bloco) return;
    {
        Reserva &r = reserva();
        const std::lock_guard<std::mutex> trava(r.trava);
        if (r.blocos.size() < ReservaPaginasGrandes) {
            r.blocos.push_back(bloco);
            vedaBloco(bloco);
            return;
        }
    }
    std::free(bloco);
}

std::size_t PaginasGrandesReservadas() noexcept
{
    Reserva &r = reserva();
    const std::lock_guard<std::mutex> trava(r.trava);
    return r.blocos.size();
}

QString TomaTextoGrande(qsizetype tamanho)
{
    QString texto;
    {
        Reserva &r = reserva();
        const std::lock_guard<std::mutex> trava(r.trava);
        texto.swap(r.texto);
    }
    // Held elsewhere too, it is left to them (resize would copy it anyway).
    if (texto.isDetached() && texto.capacity() >= tamanho) {
        texto.resize(tamanho);
        return texto;
    }
    QString novo(tamanho, Qt::Uninitialized);
    PaginasGrandes(novo.data_ptr().data(), std::size_t(tamanho) * sizeof(char16_t));
    return novo;
}

void DevolveTextoGrande(QString texto) noexcept
{
    Reserva &r = reserva();
    const std::lock_guard<std::mutex> trava(r.trava);
    r.texto.swap(texto);  // the one it held, if any, goes with `texto`, after the lock
}

void LiberaReservas() noexcept
{
    QString texto;  // freed after the lock
    Reserva &r = reserva();
    const std::lock_guard<std::mutex> trava(r.trava);
    for (void *b : r.blocos) {
        abreBloco(b);
        std::free(b);
    }
    r.blocos.clear();  // the reserve keeps its room
    texto.swap(r.texto);
}

}  // namespace velkor
