#include "VertexClearance.h"

#include <algorithm>
#include <cmath>

namespace netrel::ui {
namespace {

struct Nearest {
    VertexPosition at;
    double distance;
};

Nearest NearestOnSegment(VertexPosition point, VertexPosition a, VertexPosition b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((point.x - a.x) * dx + (point.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const VertexPosition at{a.x + t * dx, a.y + t * dy};
    return {at, std::hypot(point.x - at.x, point.y - at.y)};
}

// Moves the vertex and the link apart to the clearance, each half the way, straight away from
// the link's nearest point (a vertex exactly on the link goes to the side of its left normal).
// Moving the link too keeps a vertex caught between two links from being pushed back and forth.
bool PushApart(VertexPosition& vertex, VertexPosition& a, VertexPosition& b, double clearance) {
    const Nearest nearest = NearestOnSegment(vertex, a, b);
    if (nearest.distance >= clearance)
        return false;
    double ux = vertex.x - nearest.at.x, uy = vertex.y - nearest.at.y;
    if (nearest.distance > 1e-9) {
        ux /= nearest.distance;
        uy /= nearest.distance;
    } else {
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        ux = length > 0 ? -(b.y - a.y) / length : 0;
        uy = length > 0 ? (b.x - a.x) / length : 1;
    }
    // A hair beyond, so that rounding does not leave them just inside.
    const double half = (clearance * 1.001 - nearest.distance) / 2;
    vertex = {vertex.x + ux * half, vertex.y + uy * half};
    for (VertexPosition* end : {&a, &b})
        *end = {end->x - ux * half, end->y - uy * half};
    return true;
}

}  // namespace

double DistanceToSegment(VertexPosition point, VertexPosition a, VertexPosition b) {
    return NearestOnSegment(point, a, b).distance;
}

void KeepVerticesOffLinks(std::vector<VertexPosition>& positions,
                          const std::vector<std::pair<int, int>>& links, double clearance) {
    const int n = static_cast<int>(positions.size());
    if (static_cast<double>(n) * static_cast<double>(links.size()) > kLargestClearedGraph)
        return;
    constexpr int kRounds = 50;
    for (int round = 0; round < kRounds; ++round) {
        bool moved = false;
        for (int w = 1; w <= n; ++w) {
            for (const auto& [u, v] : links) {
                if (u == w || v == w || u == v)
                    continue;
                moved |= PushApart(positions[w - 1], positions[u - 1], positions[v - 1], clearance);
            }
        }
        if (!moved)
            return;
    }
}

}  // namespace netrel::ui
