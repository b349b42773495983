#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace netrel {

// A square matrix indexed from 1, [row][column], each row contiguous. It can grow; entries
// keep their values when it does.
template <typename T>
class SquareMatrix {
  public:
    explicit SquareMatrix(int size) : size_(size), data_(Extent(size) * Extent(size), T{}) {}

    int size() const { return size_; }

    T& operator()(int row, int column) { return data_[Index(row, column)]; }
    const T& operator()(int row, int column) const { return data_[Index(row, column)]; }

    // Row r as a pointer that is valid for column indices 0..size().
    T* row(int r) { return &data_[Index(r, 0)]; }
    const T* row(int r) const { return &data_[Index(r, 0)]; }

    void growTo(int size) {
        if (size <= size_)
            return;
        std::vector<T> grown(Extent(size) * Extent(size), T{});
        for (int r = 1; r <= size_; ++r) {
            std::copy_n(row(r), Extent(size_), &grown[static_cast<std::size_t>(r) * Extent(size)]);
        }
        data_ = std::move(grown);
        size_ = size;
    }

  private:
    // Row and column 0 are padding, so that row(r)[c] addresses column c directly.
    static std::size_t Extent(int size) { return static_cast<std::size_t>(size) + 1; }
    std::size_t Index(int row, int column) const {
        return static_cast<std::size_t>(row) * Extent(size_) + static_cast<std::size_t>(column);
    }

    int size_;
    std::vector<T> data_;
};

}  // namespace netrel
