#pragma once
// Large buffers filled at once (a return file's text, its titles): fresh
// memory costs a page fault for every 4 KB on its first touch, and far fewer
// when the system backs it by 2 MB pages.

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

}  // namespace velkor
