#pragma once

#include <cstddef>

namespace netrel {

// Zero-filled memory for the large stores: the cells of the grid, the N x N matrices, the
// tables of a batch of searches and the output's arena. A block of kLargeBlock or more takes
// fresh pages from the system, which arrive zeroed, starting on a 2 MiB boundary and laid on
// 2 MiB pages where the system offers them (Linux's transparent huge pages, asked for with
// madvise). On the virtual machines this runs on, the first touch of each 4 KiB page costs
// microseconds: a block of megabytes written once spends more time in those faults than in the
// writing, and one large page costs one fault. Only the pages touched take memory, so a block
// may be sized for the most it could ever hold. A smaller block comes from the heap: clearing a
// whole large page would cost a small run more than the faults it saves.
class ZeroedBlock {
  public:
    static constexpr std::size_t kLargeBlock = std::size_t{512} << 10;

    ZeroedBlock() = default;
    // Room for `bytes`, all zero. std::bad_alloc when there is none.
    explicit ZeroedBlock(std::size_t bytes);
    ~ZeroedBlock();
    ZeroedBlock(ZeroedBlock&& other) noexcept;
    ZeroedBlock& operator=(ZeroedBlock&& other) noexcept;
    ZeroedBlock(const ZeroedBlock&) = delete;
    ZeroedBlock& operator=(const ZeroedBlock&) = delete;

    void* data() const { return start_; }
    char* bytes() const { return start_; }
    std::size_t size() const { return size_; }

  private:
    void release() noexcept;

    void* mapping_ = nullptr;  // the system's pages, or nullptr for a block from the heap
    std::size_t mappedBytes_ = 0;
    char* start_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace netrel
