#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "ZeroedBlock.h"

namespace netrel {

// A square matrix indexed from 1, [row][column], each row contiguous, every entry 0 at first.
// It can grow; entries keep their values when it does.
template <typename T>
class SquareMatrix {
    static_assert(std::is_arithmetic_v<T>, "entries start as all-zero bytes");

  public:
    explicit SquareMatrix(int size) : size_(size), data_(Extent(size) * Extent(size) * sizeof(T)) {}
    SquareMatrix(const SquareMatrix& other) : size_(other.size_), data_(other.data_.size()) {
        if (data_.size() > 0)
            std::memcpy(data_.data(), other.data_.data(), data_.size());
    }
    SquareMatrix& operator=(const SquareMatrix& other) {
        if (this != &other)
            *this = SquareMatrix(other);
        return *this;
    }
    // A matrix moved from is empty.
    SquareMatrix(SquareMatrix&& other) noexcept
        : size_(std::exchange(other.size_, 0)), data_(std::move(other.data_)) {}
    SquareMatrix& operator=(SquareMatrix&& other) noexcept {
        size_ = std::exchange(other.size_, 0);
        data_ = std::move(other.data_);
        return *this;
    }

    int size() const { return size_; }

    T& operator()(int row, int column) { return entries()[Index(row, column)]; }
    const T& operator()(int row, int column) const { return entries()[Index(row, column)]; }

    // Row r as a pointer that is valid for column indices 0..size().
    T* row(int r) { return &entries()[Index(r, 0)]; }
    const T* row(int r) const { return &entries()[Index(r, 0)]; }

    void growTo(int size) {
        if (size <= size_)
            return;
        SquareMatrix grown(size);
        for (int r = 1; r <= size_; ++r)
            std::copy_n(row(r), Extent(size_), grown.row(r));
        *this = std::move(grown);
    }

  private:
    // Row and column 0 are padding, so that row(r)[c] addresses column c directly.
    static std::size_t Extent(int size) { return static_cast<std::size_t>(size) + 1; }
    std::size_t Index(int row, int column) const {
        return static_cast<std::size_t>(row) * Extent(size_) + static_cast<std::size_t>(column);
    }
    T* entries() const { return static_cast<T*>(data_.data()); }

    int size_;
    ZeroedBlock data_;
};

}  // namespace netrel
