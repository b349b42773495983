// The graph-format readers (igraph's GraphML, GML, Pajek and DIMACS; Graphviz's DOT) through
// netrel's own entry, on arbitrary files: each either gives links within the limit and the
// vertex count, with UTF-8 names, or refuses with a message. The first byte chooses the format
// and the limit (the window's 1000 or the largest sparse graph); the rest is the file. Run with
// -rss_limit_mb so that memory taken by a count the file declares is a finding.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "Error.h"
#include "FuzzCheck.h"
#include "GraphFile.h"
#include "GraphFormats.h"

using namespace netrel;

namespace {

constexpr GraphFormat kFormats[] = {GraphFormat::GraphML, GraphFormat::Gml, GraphFormat::Pajek,
                                    GraphFormat::Dimacs, GraphFormat::Dot};

// One file for every input, removed when the fuzzer ends.
const std::string& ScratchPath() {
    static const std::string path = "/tmp/netrel-graph-format-fuzz-" + std::to_string(getpid());
    return path;
}

void CheckLinks(const LinkList& list, std::int64_t limit, std::string_view text) {
    fuzz::Check(list.vertexCount >= 1 && list.vertexCount <= limit, "a vertex count out of range",
                text);
    for (const auto& [u, v] : list.links)
        fuzz::Check(u >= 0 && v >= 0 && u < list.vertexCount && v < list.vertexCount,
                    "a link to no vertex", text);
    fuzz::Check(
        list.names.empty() || list.names.size() == static_cast<std::size_t>(list.vertexCount),
        "names not one a vertex", text);
    for (const std::string& name : list.names)
        fuzz::Check(IsValidUtf8(name), "a name that is not UTF-8", name);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ScratchPath();  // made before the removal is registered, so destroyed after it runs
    std::atexit([] { std::remove(ScratchPath().c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Bytes bytes(data, size);
    const unsigned char choice = bytes.byte();
    const GraphFormat format = kFormats[choice % std::size(kFormats)];
    const std::int64_t limit = choice & 0x80 ? kMaxSparseVertexCount : 1000;
    const std::string_view text = bytes.rest();
    std::ofstream(ScratchPath(), std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    try {
        CheckLinks(ReadGraphFormatFile(ScratchPath(), format, limit), limit, text);
    } catch (const Error& error) {
        fuzz::Check(!error.message().empty(), "an empty refusal", text);
    } catch (const std::runtime_error& error) {
        fuzz::Check(*error.what() != '\0', "an empty reason", text);
    }
    return 0;
}
