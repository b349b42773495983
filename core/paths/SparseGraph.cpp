#include "SparseGraph.h"

#include <algorithm>
#include <numeric>
#include <thread>

#include "Error.h"
#include "IntegerText.h"
#include "Messages.h"
#include "RowParallel.h"

namespace netrel {
namespace {

std::string NameIn(const LinkList& list, std::int32_t index) {
    return list.names.empty() ? IntegerToText(index + 1) : list.names[index];
}

std::string PlaceOf(const LinkList& list, std::size_t link, std::string_view problem) {
    return messages::AtPlace(list.placeKind == PlaceKind::Line, list.places[link], problem);
}

void CheckNoLoops(const LinkList& list) {
    for (std::size_t k = 0; k < list.links.size(); ++k) {
        const auto [u, v] = list.links[k];
        if (u == v)
            throw Error(PlaceOf(list, k, messages::LinkToItself(NameIn(list, u))));
    }
}

// A link given twice, found in the sorted adjacency lists: its later place and the earlier
// one, found by walking the links once more.
[[noreturn]] void RefuseRepeat(const LinkList& list, std::int32_t a, std::int32_t b) {
    const auto same = [&](std::size_t k) {
        const auto [u, v] = list.links[k];
        return std::minmax(u, v) == std::minmax(a, b);
    };
    std::size_t first = 0;
    while (!same(first))
        ++first;
    std::size_t second = first + 1;
    while (!same(second))
        ++second;
    const auto [u, v] = list.links[second];
    throw Error(
        PlaceOf(list, second,
                messages::LinkGivenAgain(NameIn(list, u), NameIn(list, v),
                                         list.placeKind == PlaceKind::Line, list.places[first])));
}

// Below this many links or vertices a graph is built on one core.
constexpr std::size_t kSharedFrom = std::size_t{1} << 16;

int PartCount(std::size_t items) {
    return items < kSharedFrom ? 1
                               : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Items [first, last) of part `part` of `parts` even parts.
std::pair<std::size_t, std::size_t> PartOf(std::size_t items, int part, int parts) {
    const auto share = [&](int p) { return items * static_cast<std::size_t>(p) / parts; };
    return {share(part), share(part + 1)};
}

// visit(w, other) for each end w of every link, its other end `other`, the vertices cut into
// parts shared between the cores: each core reads every link and takes the ends in its part.
// A core alone writes its vertices' entries, with no atomic step, which would hold back the
// many cache misses that otherwise overlap; each vertex sees its links in the order given.
template <typename Visit>
void ForEachEndByVertexPart(const LinkList& list, Visit visit) {
    const auto vertices = static_cast<std::size_t>(list.vertexCount);
    const int parts = PartCount(std::max(list.links.size(), vertices));
    ForEachRow(0, parts - 1, parts > 1,
               [&](int part) {
                   // Named, not bound: a lambda cannot capture a structured binding in C++20.
                   const auto range = PartOf(vertices, part, parts);
                   const std::size_t first = range.first, width = range.second - range.first;
                   const auto inPart = [&](std::int32_t w) {
                       return static_cast<std::size_t>(w) - first < width;
                   };
                   for (const auto& [u, v] : list.links) {
                       if (inPart(u))
                           visit(u, v);
                       if (inPart(v))
                           visit(v, u);
                   }
               },
               {});
}

}  // namespace

SparseGraph SparseGraph::FromLinks(LinkList&& list) {
    if (list.vertexCount > kMaxSparseVertexCount)
        throw Error(messages::SparseVertexCountTooLarge(list.vertexCount));
    CheckNoLoops(list);
    SparseGraph graph;
    graph.n_ = static_cast<std::int32_t>(list.vertexCount);
    // Vertex w = index + 1 counts its links at offsets_[w + 2]; the running sum leaves the start
    // of w's list at offsets_[w + 1], which then runs through the list as it fills, ending at
    // the start of w + 1's: offsets_[w] is w's start. The lists come out in the links' order,
    // and are sorted.
    graph.offsets_.assign(static_cast<std::size_t>(graph.n_) + 3, 0);
    ForEachEndByVertexPart(list, [&](std::int32_t w, std::int32_t) { ++graph.offsets_[w + 3]; });
    std::partial_sum(graph.offsets_.begin(), graph.offsets_.end(), graph.offsets_.begin());
    graph.neighbours_.resize(list.links.size() * 2);
    ForEachEndByVertexPart(list, [&](std::int32_t w, std::int32_t other) {
        graph.neighbours_[graph.offsets_[w + 2]++] = other + 1;
    });
    graph.offsets_.pop_back();
    graph.sortAndCheckRepeats(list);
    graph.names_ = std::move(list.names);
    graph.notes_ = std::move(list.notes);
    list = LinkList();
    return graph;
}

// Of the links given twice, the one whose smaller end comes first is named: each part of the
// vertices finds its first, and the first part with one names it.
void SparseGraph::sortAndCheckRepeats(const LinkList& list) {
    const int parts = PartCount(static_cast<std::size_t>(n_));
    std::vector<std::pair<std::int32_t, std::int32_t>> repeats(static_cast<std::size_t>(parts));
    ForEachRow(0, parts - 1, parts > 1,
               [&](int part) {
                   const auto [first, last] = PartOf(static_cast<std::size_t>(n_), part, parts);
                   for (std::size_t v = first + 1; v <= last; ++v) {
                       const auto begin = neighbours_.begin() + offsets_[v];
                       const auto end = neighbours_.begin() + offsets_[v + 1];
                       std::sort(begin, end);
                       if (const auto repeat = std::adjacent_find(begin, end); repeat != end) {
                           repeats[static_cast<std::size_t>(part)] = {static_cast<std::int32_t>(v),
                                                                      *repeat};
                           return;
                       }
                   }
               },
               {});
    for (const auto& [v, w] : repeats) {
        if (v != 0)
            RefuseRepeat(list, v - 1, w - 1);
    }
}

std::string SparseGraph::nameOf(std::int32_t v) const {
    return names_.empty() ? IntegerToText(v) : names_[v - 1];
}

std::optional<std::int32_t> SparseGraph::vertexNamed(std::string_view name) const {
    if (names_.empty()) {
        const auto number = ParseVertexNumber(name, n_);
        return number ? std::optional<std::int32_t>(static_cast<std::int32_t>(*number))
                      : std::nullopt;
    }
    if (byName_.empty()) {
        byName_.resize(names_.size());
        std::iota(byName_.begin(), byName_.end(), 0);
        std::sort(byName_.begin(), byName_.end(),
                  [&](std::int32_t a, std::int32_t b) { return names_[a] < names_[b]; });
    }
    const auto at = std::lower_bound(
        byName_.begin(), byName_.end(), name,
        [&](std::int32_t index, std::string_view wanted) { return names_[index] < wanted; });
    if (at == byName_.end() || names_[*at] != name)
        return std::nullopt;
    return *at + 1;
}

UnitGraph UnitGraphOf(const SparseGraph& graph) {
    const std::int32_t n = graph.vertexCount();
    SquareMatrix<std::int64_t> links(n);
    for (std::int32_t v = 1; v <= n; ++v) {
        for (const std::int32_t u : graph.neighbours(v))
            links(v, u) = 1;
    }
    return *UnitGraph::FromCounts(links, n);
}

}  // namespace netrel
