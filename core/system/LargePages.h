#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace netrel {

// An allocator for large tables read at random places: a block of a megabyte or more is laid on
// pages of 2 MiB where the system offers them (Linux's transparent huge pages, asked for with
// madvise), so that reaching a random place of a table of hundreds of megabytes does not also
// walk the page tables each time. The frontier tables spend most of their time on exactly
// those misses. Smaller blocks, and other systems, take ordinary memory.
// Asks for large pages under the whole 2 MiB pages of a block that another allocator gave, a
// hint that the system may refuse.
inline void AdviseLargePages([[maybe_unused]] void* block, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kPage = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kPage - 1) / kPage * kPage;
    const std::uintptr_t last = (start + bytes) / kPage * kPage;
    if (first < last)
        (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

template <typename T>
struct LargePageAllocator {
    using value_type = T;

    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U>&) {}

    static constexpr std::size_t kLargePage = std::size_t{2} << 20;
    static constexpr std::size_t kLargeBlock = std::size_t{1} << 20;

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kLargeBlock) {
            void* block = std::malloc(bytes == 0 ? 1 : bytes);
            if (block == nullptr)
                throw std::bad_alloc();
            return static_cast<T*>(block);
        }
        const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
        void* block = std::aligned_alloc(kLargePage, rounded);
        if (block == nullptr)
            throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        (void)madvise(block, rounded, MADV_HUGEPAGE);  // a hint: refused, the pages stay small
#endif
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t) noexcept {
        std::free(block);
    }

    template <typename U>
    bool operator==(const LargePageAllocator<U>&) const {
        return true;
    }
};

}  // namespace netrel
