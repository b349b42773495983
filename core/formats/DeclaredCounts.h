#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GraphFormats.h"
#include "Progress.h"

namespace netrel {

// The refusal of `count` vertices where at most `limit` are taken (the grid's 1000 or the
// largest sparse graph).
std::string TooManyVertices(std::int64_t count, std::int64_t limit);

// Checks what a graph file declares of itself before a reader allocates by it, reading the file
// once with memory that does not grow with it:
// - Pajek: the count of "*Vertices <n>" is at most `maxVertexCount`, and no name on the vertex
//   lines opens a quote it does not close;
// - DIMACS: the problem line "p <kind> <n> <m>" comes before any link, n is at most
//   `maxVertexCount`, and every vertex of a link is from 1 to n.
// Errors name the line. Gives the notes of what the reader will not say: a DIMACS file whose
// links are not as many as declared. Other formats declare nothing: no notes, no errors.
std::vector<std::string> CheckDeclaredCounts(const std::string& path, GraphFormat format,
                                             std::int64_t maxVertexCount, Progress* progress);

}  // namespace netrel
