#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "LargePages.h"

namespace netrel {

// The largest graph the adjacency-list computations take: its vertex numbers and link
// positions fit in 32 bits.
inline constexpr std::int64_t kMaxSparseVertexCount = 10'000'000;

// Where a link was written: on a numbered line of a text file, or as the k-th link element of a
// graph format that keeps no line numbers.
enum class PlaceKind { Line, Link };

// The links of an undirected graph as a reader found them, before any check: vertex indices from
// 0, the place of each link, and the vertices' names when the input gave them.
struct LinkList {
    std::int64_t vertexCount = 0;
    // The links and each one's line or element. A large list is written once from end to end,
    // on large pages where the system has them: it then takes far fewer page faults.
    std::vector<std::pair<std::int32_t, std::int32_t>,
                LargePageAllocator<std::pair<std::int32_t, std::int32_t>>>
        links;
    std::vector<std::int64_t, LargePageAllocator<std::int64_t>> places;
    PlaceKind placeKind = PlaceKind::Line;
    std::vector<std::string> names;  // empty: the vertices are numbered 1..N
    std::vector<std::string> notes;  // remarks on what was read, one line each

    void add(std::int32_t u, std::int32_t v, std::int64_t place) {
        links.emplace_back(u, v);
        places.push_back(place);
    }
};

}  // namespace netrel
