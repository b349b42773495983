#include "TextArena.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace netrel::cli {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

}  // namespace

TextArena::TextArena(std::size_t capacity) : capacity_(capacity) {
    // A large page more than asked for, so that the room can start on a large page's boundary.
    const std::size_t rounded = RoundUp(capacity == 0 ? 1 : capacity, kLargePage);
    mappedBytes_ = rounded + kLargePage;
    mapping_ = mmap(nullptr, mappedBytes_, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapping_ == MAP_FAILED)
        throw std::bad_alloc();
    const auto address = reinterpret_cast<std::uintptr_t>(mapping_);
    start_ = static_cast<char*>(mapping_) + (RoundUp(address, kLargePage) - address);
#if defined(MADV_HUGEPAGE)
    (void)madvise(start_, rounded, MADV_HUGEPAGE);  // a hint: refused, the pages stay small
#endif
}

TextArena::~TextArena() {
    munmap(mapping_, mappedBytes_);
}

char* TextArena::take(std::size_t bytes) {
    const std::size_t at = used_.fetch_add(bytes, std::memory_order_relaxed);
    if (at > capacity_ || capacity_ - at < bytes)
        throw std::bad_alloc();
    return start_ + at;
}

}  // namespace netrel::cli
