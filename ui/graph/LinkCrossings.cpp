#include "LinkCrossings.h"

#include <algorithm>
#include <cmath>

namespace netrel::ui {
namespace {

struct Segment {
    VertexPosition a, b;
    int u = 0, v = 0;
};

// The side of the line a-b that c lies on: +1, -1, or 0 when it lies on the line within the
// rounding of the layout's coordinates.
int Side(const VertexPosition& a, const VertexPosition& b, const VertexPosition& c) {
    const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    const double scale = std::hypot(b.x - a.x, b.y - a.y) * std::hypot(c.x - a.x, c.y - a.y);
    if (std::abs(cross) <= 1e-9 * scale)
        return 0;
    return cross > 0 ? 1 : -1;
}

// c, known to lie on the line a-b, lies within the segment's box.
bool WithinBox(const VertexPosition& a, const VertexPosition& b, const VertexPosition& c) {
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
           c.y <= std::max(a.y, b.y);
}

bool Cross(const Segment& s, const Segment& t) {
    const int s1 = Side(s.a, s.b, t.a), s2 = Side(s.a, s.b, t.b);
    const int t1 = Side(t.a, t.b, s.a), t2 = Side(t.a, t.b, s.b);
    if (s1 * s2 < 0 && t1 * t2 < 0)
        return true;
    // An end of one on the other: touching, or lying along it.
    return (s1 == 0 && WithinBox(s.a, s.b, t.a)) || (s2 == 0 && WithinBox(s.a, s.b, t.b)) ||
           (t1 == 0 && WithinBox(t.a, t.b, s.a)) || (t2 == 0 && WithinBox(t.a, t.b, s.b));
}

bool ShareVertex(const Segment& s, const Segment& t) {
    return s.u == t.u || s.u == t.v || s.v == t.u || s.v == t.v;
}

}  // namespace

int CountLinkCrossings(const std::vector<VertexPosition>& positions,
                       const std::vector<std::pair<int, int>>& links) {
    std::vector<Segment> segments;
    segments.reserve(links.size());
    for (const auto& link : links) {
        if (link.first != link.second)
            segments.push_back(
                {positions[link.first - 1], positions[link.second - 1], link.first, link.second});
    }
    int crossings = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        for (std::size_t k = i + 1; k < segments.size(); ++k) {
            if (!ShareVertex(segments[i], segments[k]) && Cross(segments[i], segments[k]))
                ++crossings;
        }
    }
    return crossings;
}

}  // namespace netrel::ui
