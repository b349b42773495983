#pragma once

#include <string>

#include "LinkList.h"
#include "Progress.h"

// The readers of the graph formats (igraph's, and netrel's own DOT parser beside them) live in a
// module of their own, loaded on the first file of those formats: the libraries behind them (BLAS,
// LAPACK, GLPK, ICU, libxml2 and more) would otherwise cost every start of the programs their
// loading time. This is what the module and the programs share.

namespace netrel {

// What the module is given, and what it hands back: the links of the file, or the message of the
// error that stopped the reading (`failed`), exactly as the readers raised it.
struct ModuleReading {
    Progress* progress = nullptr;  // hears the bytes read; its cancel ends the reading
    LinkList links;
    bool cancelled = false;
    bool failed = false;
    bool refused = false;  // the message is an Error's, to be shown as it is
    std::string message;
};

}  // namespace netrel

// The module's one entry: reads the file in the format (a GraphFormat's value).
extern "C" void netrel_read_graph_format_file(const char* path, int format,
                                              netrel::ModuleReading* out);
// Its name in the module, for looking it up.
inline constexpr const char* kGraphFormatEntry = "netrel_read_graph_format_file";
