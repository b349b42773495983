#pragma once

#include <cstdint>

#include "SquareMatrix.h"

namespace netrel {

// The memory the user actions share: the vertex count N of the last build and the distance
// and count matrices D and C. Only the leading N x N block is ever read or written; the other
// entries keep whatever they held. Counts are 64-bit, so that every count of a graph of up to
// 100 vertices is exact.
class GraphState {
  public:
    static constexpr int kInitialSize = 100;
    static constexpr int kMaxVertexCount = 1000;

    // The no-edge distance: an ordinary integer, small enough that two of them add safely.
    static constexpr std::int32_t kNoEdge = 320000;

    SquareMatrix<std::int32_t> D{kInitialSize};
    SquareMatrix<std::int64_t> C{kInitialSize};

    std::int32_t N() const { return n_; }

    // Stores N; the matrices grow when N needs more room than they have.
    void setN(std::int32_t n) {
        D.growTo(n);
        C.growTo(n);
        n_ = n;
    }

  private:
    std::int32_t n_ = 0;
};

}  // namespace netrel
