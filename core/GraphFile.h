#pragma once

#include <istream>
#include <string>
#include <string_view>

#include "DelimitedText.h"

namespace netrel {

enum class GraphFileKind { Matrix, EdgeList, ByName };

// The whole text of a stream, as UTF-8 without a leading byte-order mark; the same errors as
// ReadGraphFileText, naming the stream by the name given.
std::string ReadGraphText(std::istream& in, std::string_view name);

// The whole text of a file, as UTF-8 without a leading byte-order mark. A file that cannot be
// read, that is larger than any graph of the maximum vertex count can be, or that is not valid
// UTF-8 is an error naming the file (and the line of the first invalid byte).
std::string ReadGraphFileText(const std::string& path);

// The square adjacency block of a graph file's text. ByName tells the kinds apart by the file
// name: "*.edges" is an edge list; "*.txt" is an edge list when it reads as one and not as a
// matrix (it is an error when it reads as both); any other name is a matrix. Errors name the
// file and the line.
TextBlock ParseGraphFile(std::string_view path, std::string_view text, GraphFileKind kind);

// ReadGraphFileText and ParseGraphFile.
TextBlock ReadGraphFile(const std::string& path, GraphFileKind kind);

}  // namespace netrel
