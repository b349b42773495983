#pragma once

#include <utility>
#include <vector>

namespace netrel::ui {

struct VertexPosition {
    double x = 0;
    double y = 0;
};

// Places the vertices 1..n of a graph with the given links (pairs of vertex numbers) in the
// plane by Graphviz: the spring model of `neato` for small graphs, its multiscale variant
// `sfdp` for large ones. A small graph gets, of several layouts, one with the fewest crossing
// links; the same graph always gets the same layout. No vertex lies nearer than its radius to
// a link it does not end. Positions in points, vertex v at index v - 1,
// y growing downwards. Safe to call from a worker thread, one layout at a time.
std::vector<VertexPosition> LayOutGraph(int n, const std::vector<std::pair<int, int>>& links);

// The radius of a vertex's circle in the picture, in the layout's points; no vertex is drawn
// nearer than this to a link it does not end.
inline constexpr double kVertexRadius = 11;

// Graphs with more vertices than this are laid out by `sfdp`.
inline constexpr int kLargestNeatoGraph = 150;
// Graphs up to this many vertices are laid out several times for the fewest crossings.
inline constexpr int kLargestChosenLayout = 30;

}  // namespace netrel::ui
