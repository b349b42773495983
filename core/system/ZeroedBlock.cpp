#include "ZeroedBlock.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

namespace netrel {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

}  // namespace

ZeroedBlock::ZeroedBlock(std::size_t bytes) : size_(bytes) {
    if (bytes < kLargeBlock) {
        // Never a null block, even of no bytes: its start may be handed to memcpy.
        start_ = static_cast<char*>(std::calloc(bytes == 0 ? 1 : bytes, 1));
        if (start_ == nullptr)
            throw std::bad_alloc();
        return;
    }
    // A large page more than asked for, so that the block can start on a large page's boundary.
    const std::size_t rounded = RoundUp(bytes, kLargePage);
    mappedBytes_ = rounded + kLargePage;
    mapping_ = mmap(nullptr, mappedBytes_, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapping_ == MAP_FAILED) {
        mapping_ = nullptr;
        throw std::bad_alloc();
    }
    const auto address = reinterpret_cast<std::uintptr_t>(mapping_);
    start_ = static_cast<char*>(mapping_) + (RoundUp(address, kLargePage) - address);
#if defined(MADV_HUGEPAGE)
    (void)madvise(start_, rounded, MADV_HUGEPAGE);  // a hint: refused, the pages stay small
#endif
}

ZeroedBlock::~ZeroedBlock() {
    release();
}

ZeroedBlock::ZeroedBlock(ZeroedBlock&& other) noexcept
    : mapping_(std::exchange(other.mapping_, nullptr)),
      mappedBytes_(std::exchange(other.mappedBytes_, 0)),
      start_(std::exchange(other.start_, nullptr)),
      size_(std::exchange(other.size_, 0)) {}

ZeroedBlock& ZeroedBlock::operator=(ZeroedBlock&& other) noexcept {
    if (this != &other) {
        release();
        mapping_ = std::exchange(other.mapping_, nullptr);
        mappedBytes_ = std::exchange(other.mappedBytes_, 0);
        start_ = std::exchange(other.start_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void ZeroedBlock::release() noexcept {
    if (mapping_ != nullptr)
        munmap(mapping_, mappedBytes_);
    else
        std::free(start_);
    mapping_ = nullptr;
    start_ = nullptr;
}

}  // namespace netrel
