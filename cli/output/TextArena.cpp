/*
 * Gives concurrent callers disjoint ranges of one block, claimed by a single atomic addition.
 */
#include "TextArena.h"

#include <new>

namespace netrel::cli {

char* TextArena::take(std::size_t bytes) {
    const std::size_t at = used_.fetch_add(bytes, std::memory_order_relaxed);
    // Subtracts rather than adding at + bytes, which could wrap.
    if (at > block_.size() || block_.size() - at < bytes)
        throw std::bad_alloc();
    return block_.bytes() + at;
}

}  // namespace netrel::cli
