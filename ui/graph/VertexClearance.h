#pragma once

#include <utility>
#include <vector>

#include "GraphLayout.h"

namespace netrel::ui {

// The distance from the point to the segment from a to b.
double DistanceToSegment(VertexPosition point, VertexPosition a, VertexPosition b);

// Moves vertices off the links they do not end, until none is closer than the clearance to
// such a link: a vertex drawn on a link reads as a vertex on the path that link belongs to.
// The vertex and the link move apart, straight away from the link's nearest point, again while
// a move brings something else too near; the layout's shape stays otherwise. Vertex v at
// positions[v - 1], links as pairs of vertex numbers.
void KeepVerticesOffLinks(std::vector<VertexPosition>& positions,
                          const std::vector<std::pair<int, int>>& links, double clearance);

// Graphs with more vertex-link pairs than this keep their layout as it is: the check would
// cost more than the layout.
inline constexpr double kLargestClearedGraph = 4e6;

}  // namespace netrel::ui
