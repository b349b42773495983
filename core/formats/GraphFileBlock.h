#pragma once

#include <string>

#include "GraphFormats.h"
#include "MatrixFile.h"

namespace netrel {

// The adjacency block of a graph file (GraphML, GML, Pajek, DIMACS, DOT) for the grid: "0" on
// the diagonal, "1" for a link, empty elsewhere, with the vertices' names and the notes of the
// reading. More vertices than the grid takes is an error (refused from a declared count before
// anything is read by it), as is anything ReadGraphFormatFile refuses; errors name the file by
// `name`, the file itself being read from `path`. The progress hears the reading and may cancel.
MatrixBlock ReadGraphFormatBlock(const std::string& path, const std::string& name,
                                 GraphFormat format, Progress* progress = nullptr);

}  // namespace netrel
