/*
 * Takes zeroed bytes from mmap or calloc, throwing std::bad_alloc on failure, and gives them back
 * by the matching call. The mapped_ flag records which one served the block, so it travels with
 * pointer and size through moves.
 */
#include "ZeroedBlock.h"

#include <cstdlib>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace netrel {
namespace {

// Below this the heap serves the block at least as well.
constexpr std::size_t kMappedFrom = std::size_t{1} << 20;

}  // namespace

ZeroedBlock::ZeroedBlock(std::size_t bytes) : size_(bytes) {
    if (bytes == 0)
        return;
#if defined(__linux__)
    if (bytes >= kMappedFrom) {
        void* mapped =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        // Only advice: without transparent huge pages the ordinary pages serve.
        madvise(mapped, bytes, MADV_HUGEPAGE);
        data_ = mapped;
        mapped_ = true;
        return;
    }
#endif
    // Off Linux, requests of kMappedFrom bytes or more come here too.
    data_ = std::calloc(bytes, 1);
    if (data_ == nullptr)
        throw std::bad_alloc();
}

ZeroedBlock::~ZeroedBlock() {
    release();
}

ZeroedBlock::ZeroedBlock(ZeroedBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, false)) {}

ZeroedBlock& ZeroedBlock::operator=(ZeroedBlock&& other) noexcept {
    if (this != &other) {
        // The old block goes first, while size_ still holds the length munmap needs. Without the
        // check above, a self-move would free the block it should keep.
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapped_ = std::exchange(other.mapped_, false);
    }
    return *this;
}

void ZeroedBlock::release() {
#if defined(__linux__)
    if (mapped_) {
        munmap(data_, size_);
        data_ = nullptr;
        mapped_ = false;
        return;
    }
#endif
    std::free(data_);
    data_ = nullptr;
}

}  // namespace netrel
