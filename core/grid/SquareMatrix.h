#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "ZeroedBlock.h"

namespace netrel {

// A square matrix indexed from 1, [row][column], each row contiguous, every entry T{} at first.
// It can grow; entries keep their values when it does. A matrix of numbers, the large kind,
// lives in zeroed fresh pages.
template <typename T>
class SquareMatrix {
  public:
    explicit SquareMatrix(int size) : size_(size), data_(Allocate(Extent(size) * Extent(size))) {}
    SquareMatrix(const SquareMatrix& other) : size_(other.size_), data_(Copy(other.data_)) {}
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
    static constexpr bool kNumbers = std::is_arithmetic_v<T>;  // all-zero bytes are T{}
    using Storage = std::conditional_t<kNumbers, ZeroedBlock, std::vector<T>>;

    static Storage Allocate(std::size_t count) {
        if constexpr (kNumbers)
            return ZeroedBlock(count * sizeof(T));
        else
            return std::vector<T>(count);
    }
    static Storage Copy(const Storage& from) {
        if constexpr (kNumbers) {
            ZeroedBlock copy(from.size());
            if (copy.size() > 0)
                std::memcpy(copy.data(), from.data(), copy.size());
            return copy;
        } else {
            return from;
        }
    }

    // Row and column 0 are padding, so that row(r)[c] addresses column c directly.
    static std::size_t Extent(int size) { return static_cast<std::size_t>(size) + 1; }
    std::size_t Index(int row, int column) const {
        return static_cast<std::size_t>(row) * Extent(size_) + static_cast<std::size_t>(column);
    }
    T* entries() { return static_cast<T*>(static_cast<void*>(data_.data())); }
    const T* entries() const {
        return static_cast<const T*>(static_cast<const void*>(data_.data()));
    }

    int size_;
    Storage data_;
};

}  // namespace netrel
