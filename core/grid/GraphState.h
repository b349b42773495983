#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "SquareMatrix.h"

namespace netrel {

// The names of the vertices 1..N, in order, where the graph's file gives them. The list is
// never changed once made: whatever shows the graph shares it rather than copies it.
using VertexNames = std::shared_ptr<const std::vector<std::string>>;

// The memory the user actions share: the vertex count N of the last build, the vertices' names
// when the graph came with them, and the distance and count matrices D and C. Only the leading N x
// N block is ever read or written; the other entries keep whatever they held. Counts are 64-bit, so
// that every count of a graph of up to 100 vertices is exact.
class GraphState {
  public:
    static constexpr int kInitialSize = 100;
    static constexpr int kMaxVertexCount = 1000;

    // The no-edge distance: an ordinary integer, small enough that two of them add safely.
    static constexpr std::int32_t kNoEdge = 320000;

    SquareMatrix<std::int32_t> D{kInitialSize};
    SquareMatrix<std::int64_t> C{kInitialSize};
    VertexNames names;  // null for a graph of numbered vertices only

    std::int32_t N() const { return n_; }

    // The name of vertex v (from 1), empty where it has none.
    std::string_view nameOf(int v) const { return NameOf(names, v); }
    static std::string_view NameOf(const VertexNames& names, int v) {
        if (!names || v < 1 || v > static_cast<int>(names->size()))
            return {};
        return (*names)[static_cast<std::size_t>(v) - 1];
    }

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
