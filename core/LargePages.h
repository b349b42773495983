#pragma once

#include <cstddef>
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
