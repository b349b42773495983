#pragma once

#include <istream>
#include <string>
#include <string_view>

#include "DelimitedText.h"
#include "MatrixFile.h"
#include "Progress.h"

namespace netrel {

enum class GraphFileKind { Matrix, EdgeList, ByName };

// The whole text of a stream, as UTF-8 without a leading byte-order mark; the same errors as
// ReadGraphFileText, naming the stream by the name given.
std::string ReadGraphText(std::istream& in, std::string_view name);

// The whole text of a file, as UTF-8 without a leading byte-order mark. A file that cannot be
// read, that is larger than any graph of the maximum vertex count can be, or that is not valid
// UTF-8 is an error naming the file (and the line of the first invalid byte), as is a path
// RequireReadableFile refuses.
std::string ReadGraphFileText(const std::string& path);

// Refuses, before any reader opens it, a path that is not a regular file this process may read:
// a pipe would keep its reader waiting for ever, and a folder or a device makes the readers of
// the graph libraries fail in ways they cannot report. The error does not name the file.
void RequireReadableFile(const std::string& path);

// Whether every byte of the text is part of a valid UTF-8 sequence.
bool IsValidUtf8(std::string_view text);

// The kind a file's name gives it: "*.edges" is an edge list, "*.txt" either (ByName), any
// other name a matrix.
GraphFileKind KindOfName(std::string_view path);

// The square adjacency block of a graph file's text. ByName tells the kinds apart by the file
// name (KindOfName); a "*.txt" file is whichever kind it reads as, an error when it reads as
// both, and where it reads as neither the error of the kind that read further. Errors name the
// file and the line; the progress hears how far the text is read.
MatrixBlock ParseGraphFile(std::string_view path, std::string_view text, GraphFileKind kind,
                           Progress* progress = nullptr);

// ReadGraphFileText and ParseGraphFile.
MatrixBlock ReadGraphFile(const std::string& path, GraphFileKind kind,
                          Progress* progress = nullptr);

}  // namespace netrel
