/*
 * Reserves zero-filled address space with mmap and, for large blocks, hands out a start moved up
 * to a 2 MiB boundary. The mapping's own address and length are kept beside that start because
 * munmap needs them. Moves empty the source, so each mapping has one owner.
 */
#include "LargePageBlock.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <utility>

namespace netrel {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr std::size_t kSmallPage = std::size_t{4} << 10;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

}  // namespace

LargePageBlock::LargePageBlock(std::size_t bytes) : size_(bytes) {
    const bool large = bytes >= kLargeBlock;
    // A large page more than asked for, so that the block can start on a large page's boundary.
    const std::size_t rounded = RoundUp(bytes == 0 ? 1 : bytes, large ? kLargePage : kSmallPage);
    // For 3 MiB, rounded is 4 MiB and 6 MiB are mapped.
    mappedBytes_ = large ? rounded + kLargePage : rounded;
    mapping_ = mmap(nullptr, mappedBytes_, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapping_ == MAP_FAILED) {
        mapping_ = nullptr;
        throw std::bad_alloc();
    }
    start_ = static_cast<char*>(mapping_);
    if (!large)
        return;
    const auto address = reinterpret_cast<std::uintptr_t>(mapping_);
    // Skips less than one large page, so the rounded bytes still fit: an address 4 KiB past a
    // boundary moves up 2044 KiB.
    start_ += RoundUp(address, kLargePage) - address;
#if defined(MADV_HUGEPAGE)
    (void)madvise(start_, rounded, MADV_HUGEPAGE);  // a hint: refused, the pages stay small
#endif
}

LargePageBlock::~LargePageBlock() {
    release();
}

LargePageBlock::LargePageBlock(LargePageBlock&& other) noexcept
    : mapping_(std::exchange(other.mapping_, nullptr)),
      mappedBytes_(std::exchange(other.mappedBytes_, 0)),
      start_(std::exchange(other.start_, nullptr)),
      size_(std::exchange(other.size_, 0)) {}

LargePageBlock& LargePageBlock::operator=(LargePageBlock&& other) noexcept {
    if (this != &other) {
        // Unmaps the old block before its address is overwritten, or it would leak.
        release();
        mapping_ = std::exchange(other.mapping_, nullptr);
        mappedBytes_ = std::exchange(other.mappedBytes_, 0);
        start_ = std::exchange(other.start_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

// Leaves start_ and size_ stale; move assignment overwrites them next.
void LargePageBlock::release() noexcept {
    if (mapping_ != nullptr)
        munmap(mapping_, mappedBytes_);
    mapping_ = nullptr;
}

}  // namespace netrel
