#pragma once

#include <utility>
#include <vector>

#include "GraphLayout.h"

namespace netrel::ui {

// How many pairs of links cross in a drawing with straight links: vertex v at positions[v - 1],
// links as pairs of vertex numbers. Links that share a vertex never count; two links that touch
// or lie along each other count as crossing, since the picture misleads there as much.
int CountLinkCrossings(const std::vector<VertexPosition>& positions,
                       const std::vector<std::pair<int, int>>& links);

}  // namespace netrel::ui
