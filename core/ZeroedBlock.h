#pragma once

#include <cstddef>

namespace netrel {

// Zero-filled memory for the large stores: the cells of the grid and the N x N matrices. A
// large block takes fresh pages from the system, which arrive zeroed, in huge pages where the
// system offers them, so that a million-cell store costs a handful of page faults instead of
// thousands and nothing writes its zeros a second time. Small blocks come from the heap.
class ZeroedBlock {
  public:
    ZeroedBlock() = default;
    explicit ZeroedBlock(std::size_t bytes);
    ~ZeroedBlock();
    ZeroedBlock(ZeroedBlock&& other) noexcept;
    ZeroedBlock& operator=(ZeroedBlock&& other) noexcept;
    ZeroedBlock(const ZeroedBlock&) = delete;
    ZeroedBlock& operator=(const ZeroedBlock&) = delete;

    void* data() const { return data_; }
    std::size_t size() const { return size_; }

  private:
    void release();

    void* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
};

}  // namespace netrel
