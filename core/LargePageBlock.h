#pragma once

#include <cstddef>

namespace netrel {

// A block of address space that starts on a 2 MiB boundary and is laid on 2 MiB pages where
// the system offers them (Linux's transparent huge pages, asked for with madvise). On the
// virtual machines this runs on, the first touch of each 4 KiB page costs microseconds: a
// block of megabytes written once spends more time in those faults than in the writing. One
// large page costs one fault, and only the large pages touched take memory, so the block may be
// sized for the most it could ever hold. A block of less than kLargeBlock takes ordinary pages:
// clearing a whole large page would cost a small run more than the faults it saves. Its bytes
// start out zero.
class LargePageBlock {
  public:
    static constexpr std::size_t kLargeBlock = std::size_t{512} << 10;

    LargePageBlock() = default;
    // Address space for `bytes`; nothing is touched yet. std::bad_alloc when there is none.
    explicit LargePageBlock(std::size_t bytes);
    ~LargePageBlock();
    LargePageBlock(LargePageBlock&& other) noexcept;
    LargePageBlock& operator=(LargePageBlock&& other) noexcept;

    char* data() const { return start_; }
    std::size_t size() const { return size_; }

  private:
    void release() noexcept;

    void* mapping_ = nullptr;
    std::size_t mappedBytes_ = 0;
    char* start_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace netrel
