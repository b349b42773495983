#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "SquareMatrix.h"

namespace netrel::ui {

// A copy of the leading n x n block of a matrix that is symmetric off its diagonal, as D and C
// are after a completed compute: only the diagonal and the upper triangle are kept, half the
// memory of the square (6 MB instead of 12 for D and C of 1000 vertices).
template <typename T>
class SymmetricSnapshot {
  public:
    SymmetricSnapshot(const SquareMatrix<T>& source, int n) : n_(n) {
        entries_.reserve(static_cast<std::size_t>(n) * (n + 1) / 2);
        for (int i = 1; i <= n; ++i) {
            const T* row = source.row(i);
            entries_.insert(entries_.end(), row + i, row + n + 1);
        }
    }

    // Entry [i][j] for i, j in 1..n, either side of the diagonal.
    T operator()(int i, int j) const {
        if (i > j)
            std::swap(i, j);
        return entries_[RowStart(i) + static_cast<std::size_t>(j - i)];
    }

  private:
    // Rows 1..i-1 hold n, n-1, ..., n-i+2 entries.
    std::size_t RowStart(int i) const {
        const auto before = static_cast<std::size_t>(i - 1);
        return before * static_cast<std::size_t>(n_) - before * (before - 1) / 2;
    }

    int n_;
    std::vector<T> entries_;
};

}  // namespace netrel::ui
