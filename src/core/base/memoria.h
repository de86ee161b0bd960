#pragma once
// Large buffers filled at once (a return file's text, its titles): fresh
// memory costs a page fault for every 4 KB on its first touch, and far fewer
// when the system backs it by 2 MB pages.

#include <QString>

#include <cstddef>

namespace velkor {

inline constexpr std::size_t PaginaGrande = std::size_t(2) << 20;

// Asks for 2 MB pages over the whole 2 MB stretches of [inicio, inicio + bytes),
// before they are first touched. Only advice: nothing happens where the
// system does not take it.
void PaginasGrandes(void *inicio, std::size_t bytes);

// A block of at least `bytes` for PaginasGrandes, released by std::free.
// Throws std::bad_alloc.
void *BlocoGrande(std::size_t bytes);

// One 2 MB block (BlocoGrande(PaginaGrande)), taken from the reserve of blocks
// given back before when there is one: memory already touched costs neither
// a page fault nor the system clearing it again. Throws std::bad_alloc.
void *TomaPaginaGrande();
// Gives back a TomaPaginaGrande block. The reserve keeps up to
// ReservaPaginasGrandes of them (a return of 100,000 titles reads again
// without fresh memory) and frees the rest. Thread-safe, like TomaPaginaGrande.
void DevolvePaginaGrande(void *bloco) noexcept;
inline constexpr std::size_t ReservaPaginasGrandes = 96;
// How many blocks the reserve holds now.
std::size_t PaginasGrandesReservadas() noexcept;

// A text of `tamanho` characters, not set, to be filled at once: the one last
// given back by DevolveTextoGrande when nothing else holds it any more and it
// has room, otherwise a new one (PaginasGrandes). Thread-safe.
QString TomaTextoGrande(qsizetype tamanho);
// Keeps `texto` for the next TomaTextoGrande in place of the one kept before.
// Parts of it others still hold (lines, fields) stay valid: it is only taken
// again once they are gone.
void DevolveTextoGrande(QString texto) noexcept;

// Frees what both reserves hold (when large files are done with for good).
void LiberaReservas() noexcept;

}  // namespace velkor
