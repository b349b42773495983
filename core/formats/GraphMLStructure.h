#pragma once

#include <cstdio>

namespace netrel {

// What igraph's GraphML reader passes over without a word, checked in one streaming pass over
// the file before it reads it: a second graph (igraph reads the first and drops the rest), a
// node declared twice (merged into one), a link to a node never declared (made up), and a
// numeric attribute value that is no number of its type (igraph's own message names neither the
// line nor the key). Each is an error naming the line and the node, graph or key. A file that is
// not well-formed XML is left to igraph's reader, which reports it.
void CheckGraphMLStructure(std::FILE* file);

}  // namespace netrel
