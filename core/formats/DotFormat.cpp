// Graphviz DOT files read through cgraph.

#include <graphviz/cgraph.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "Error.h"
#include "GraphFormats.h"
#include "Messages.h"
#include "WatchedFile.h"

namespace netrel {
namespace {

// cgraph writes its errors to standard error unless given a function for them; this one keeps
// them, which arrive in pieces, for the exception. cgraph's error state is global, so one read
// runs at a time.
std::mutex dotLock;
std::string dotReason;

int KeepDotReason(char* message) {
    if (message && dotReason.size() < 1000)
        dotReason += message;
    return 0;
}

struct GraphCloser {
    void operator()(Agraph_t* graph) const { agclose(graph); }
};

// Reads the one graph of the file, or the error with cgraph's reason; a second graph in the
// file is refused rather than dropped.
std::unique_ptr<Agraph_t, GraphCloser> ParseDot(const WatchedFile& file) {
    dotReason.clear();
    const agusererrf previous = agseterrf(KeepDotReason);
    const agerrlevel_t level = agseterr(AGERR);
    agreadline(1);
    std::unique_ptr<Agraph_t, GraphCloser> graph(agread(file.get(), nullptr));
    const std::unique_ptr<Agraph_t, GraphCloser> second(graph ? agread(file.get(), nullptr)
                                                              : nullptr);
    agseterr(level);
    agseterrf(previous);
    file.throwIfCancelled();
    std::string_view reason = dotReason;
    if (reason.starts_with("Error: "))
        reason.remove_prefix(7);
    if (!graph || !reason.empty())
        throw Error(messages::UnreadableGraph(reason.empty() ? "no graph" : reason));
    if (second)
        throw Error(messages::kSecondGraph);
    return graph;
}

// The attribute of every node, where every node has a value of its own ("\N" stands for the
// node's name).
std::vector<std::string> NodeTexts(Agraph_t* graph, const std::vector<Agnode_t*>& nodes,
                                   const char* name) {
    Agsym_t* attribute = agattr(graph, AGNODE, const_cast<char*>(name), nullptr);
    if (!attribute)
        return {};
    std::vector<std::string> texts;
    for (Agnode_t* node : nodes) {
        const char* text = agxget(node, attribute);
        if (!text || std::strcmp(text, "\\N") == 0)
            return {};
        texts.emplace_back(text);
    }
    return texts;
}

}  // namespace

LinkList ReadDotFile(const std::string& path, Progress* progress) {
    const std::lock_guard guard(dotLock);
    const auto graph = ParseDot(WatchedFile(path, progress));
    std::vector<Agnode_t*> nodes;
    std::unordered_map<Agnode_t*, std::int32_t> index;
    std::vector<std::string> names;
    for (Agnode_t* node = agfstnode(graph.get()); node; node = agnxtnode(graph.get(), node)) {
        index.emplace(node, static_cast<std::int32_t>(nodes.size()));
        nodes.push_back(node);
        names.emplace_back(agnameof(node));
    }
    // The links in the order the file gives them.
    std::vector<Agedge_t*> edges;
    for (Agnode_t* node : nodes) {
        for (Agedge_t* edge = agfstout(graph.get(), node); edge; edge = agnxtout(graph.get(), edge))
            edges.push_back(edge);
    }
    std::sort(edges.begin(), edges.end(),
              [](Agedge_t* a, Agedge_t* b) { return AGSEQ(a) < AGSEQ(b); });
    LinkList list;
    list.vertexCount = static_cast<std::int64_t>(nodes.size());
    list.names = UniqueNames({NodeTexts(graph.get(), nodes, "name"),
                              NodeTexts(graph.get(), nodes, "label"), std::move(names)});
    const bool directed = agisdirected(graph.get());
    DirectedLinks directedLinks(list);
    std::int64_t place = 0;
    for (Agedge_t* edge : edges) {
        const std::int32_t u = index.at(agtail(edge));
        const std::int32_t v = index.at(aghead(edge));
        if (directed)
            directedLinks.add(u, v, ++place);
        else
            list.add(u, v, ++place);
    }
    if (directed)
        list.notes.emplace_back(messages::kDirectedAsUndirected);
    if (agattr(graph.get(), AGEDGE, const_cast<char*>("weight"), nullptr))
        list.notes.emplace_back(messages::kWeightsIgnored);
    return list;
}

}  // namespace netrel
