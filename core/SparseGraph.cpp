#include "SparseGraph.h"

#include <algorithm>
#include <numeric>

#include "Error.h"
#include "IntegerText.h"
#include "Messages.h"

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

}  // namespace

SparseGraph SparseGraph::FromLinks(LinkList&& list) {
    if (list.vertexCount > kMaxSparseVertexCount)
        throw Error(messages::SparseVertexCountTooLarge(list.vertexCount));
    CheckNoLoops(list);
    SparseGraph graph;
    graph.n_ = static_cast<std::int32_t>(list.vertexCount);
    // Vertex w = index + 1 counts its links at offsets_[w + 2]; the running sum leaves the start
    // of w's list at offsets_[w + 1], which then runs through the list as it fills, ending at
    // the start of w + 1's: offsets_[w] is w's start.
    graph.offsets_.assign(static_cast<std::size_t>(graph.n_) + 3, 0);
    for (const auto& [u, v] : list.links) {
        ++graph.offsets_[u + 3];
        ++graph.offsets_[v + 3];
    }
    std::partial_sum(graph.offsets_.begin(), graph.offsets_.end(), graph.offsets_.begin());
    graph.neighbours_.resize(list.links.size() * 2);
    for (const auto& [u, v] : list.links) {
        graph.neighbours_[graph.offsets_[u + 2]++] = v + 1;
        graph.neighbours_[graph.offsets_[v + 2]++] = u + 1;
    }
    graph.offsets_.pop_back();
    graph.sortAndCheckRepeats(list);
    graph.names_ = std::move(list.names);
    graph.notes_ = std::move(list.notes);
    list = LinkList();
    return graph;
}

// Of the links given twice, the one whose smaller end comes first is named.
void SparseGraph::sortAndCheckRepeats(const LinkList& list) {
    for (std::int32_t v = 1; v <= n_; ++v) {
        const auto begin = neighbours_.begin() + offsets_[v];
        const auto end = neighbours_.begin() + offsets_[v + 1];
        std::sort(begin, end);
        const auto repeat = std::adjacent_find(begin, end);
        if (repeat != end)
            RefuseRepeat(list, v - 1, *repeat - 1);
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

}  // namespace netrel
