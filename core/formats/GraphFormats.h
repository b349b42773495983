#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "LinkList.h"
#include "Progress.h"

namespace netrel {

// The graph formats other tools write, told apart by the file name's extension.
enum class GraphFormat { GraphML, Gml, Pajek, Dimacs, Dot };

// The format the file name says: *.graphml, *.gml, *.net (Pajek), *.dimacs, *.dot or *.gv, in
// any letter case; nothing for any other name.
std::optional<GraphFormat> GraphFormatOfName(std::string_view path);

// The links of a graph file, read through igraph (GraphML, GML, Pajek, DIMACS) or netrel's own
// DOT parser. The vertices keep the names the file gives them: the first of the attributes "name",
// "label" and "id" (DOT: the node's name) that names every vertex once. Directed links are
// read as undirected, a pair linked both ways as one link, with a note; a weight is ignored with
// a note. Each link's place is its position among the file's links. A file that cannot be read
// or parsed is an error with the reader's reason (and line, where it gives one), as is a path that
// is not a regular readable file. A graph of more than `maxVertexCount` vertices is refused, from
// the count a Pajek or DIMACS file declares before anything is made by it; names that are not
// valid UTF-8 are refused. The progress hears how far the file is read, and may cancel it.
LinkList ReadGraphFormatFile(const std::string& path, GraphFormat format,
                             std::int64_t maxVertexCount = kMaxSparseVertexCount,
                             Progress* progress = nullptr);

// --- The readers, in the module ReadGraphFormatFile loads, and what they share.
LinkList ReadIgraphFile(const std::string& path, GraphFormat format, Progress* progress);
LinkList ReadDotFile(const std::string& path, Progress* progress);

// The names for the vertices: the first candidate list that names every vertex once, none
// where no list does.
std::vector<std::string> UniqueNames(std::vector<std::vector<std::string>> candidates);

// Adds the link u-v of a file's directed links: a pair linked both ways becomes one link, and a
// link given twice the same way is kept twice, to be refused as a repeat.
class DirectedLinks {
  public:
    explicit DirectedLinks(LinkList& list) : list_(list) {}
    void add(std::int32_t u, std::int32_t v, std::int64_t place);

  private:
    LinkList& list_;
    std::unordered_map<std::uint64_t, std::uint8_t> ways_;  // (min, max) -> 1: min to max, 2: back
};

}  // namespace netrel
