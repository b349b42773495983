#include <gtest/gtest.h>

#include <string>

#include "ErrorOf.h"
#include "GraphFileBlock.h"
#include "GraphFormats.h"
#include "InputFiles.h"
#include "Progress.h"

namespace netrel {
namespace {

using testing::ErrorOf;

// The window takes at most 1000 vertices: a larger declared count is refused from the header,
// before the reader makes a vertex; so is a folder named as a graph file.
TEST(GraphFormatFile, TheWindowRefusesFromTheHeaderAndBeforeOpening) {
    const testing::InputFiles files("netrel-format-limits");
    const struct {
        std::string path;
        GraphFormat format;
        std::string error;
    } cases[] = {
        {files.write("big.net", "*Vertices 1001\n*Edges\n1 2\n"), GraphFormat::Pajek,
         "line 1: '1001' exceeds the maximum vertex count of 1000"},
        {files.write("big.dimacs", "c a comment\np edge 5000 1\ne 1 2\n"), GraphFormat::Dimacs,
         "line 2: '5000' exceeds the maximum vertex count of 1000"},
        {files.folder("x.gml"), GraphFormat::Gml,
         "not a regular file (a pipe, a device or a folder cannot be opened)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf([&] { ReadGraphFormatBlock(c.path, "g", c.format); }), "g: " + c.error);
    }
}

// Cancels at its second report and counts the reports it was given.
class CancelAtSecond : public Progress {
  public:
    void advance(std::int64_t, std::int64_t) override {
        if (++reports > 1)
            throw Cancelled();
    }
    int reports = 0;
};

// A cancel stops every reader within one buffer of the file: no reader runs on to its end, and
// none ends the process (igraph's lexers fail fatally on a read that fails).
TEST(GraphFormatFile, CancelStopsEveryReaderWithinOneBuffer) {
    const int n = 60000;
    std::string gml = "graph [\n",
                graphml =
                    "<?xml version=\"1.0\"?>\n<graphml><graph "
                    "edgedefault=\"undirected\">\n",
                pajek = "*Vertices " + std::to_string(n) + "\n*Edges\n",
                dimacs = "p edge " + std::to_string(n) + " " + std::to_string(n - 1) + "\n",
                dot = "graph {\n";
    for (int v = 1; v <= n; ++v) {
        const std::string id = std::to_string(v);
        gml += "  node [ id " + id + " ]\n";
        graphml += "<node id=\"n" + id + "\"/>\n";
    }
    for (int v = 1; v < n; ++v) {
        const std::string u = std::to_string(v), w = std::to_string(v + 1);
        gml += "  edge [ source " + u + " target " + w + " ]\n";
        graphml += "<edge source=\"n" + u + "\" target=\"n" + w + "\"/>\n";
        pajek += u + " " + w + "\n";
        dimacs += "e " + u + " " + w + "\n";
        dot += "  " + u + " -- " + w + ";\n";
    }
    const struct {
        const char* name;
        std::string text;
        GraphFormat format;
    } cases[] = {
        {"c.gml", gml + "]\n", GraphFormat::Gml},
        {"c.graphml", graphml + "</graph></graphml>\n", GraphFormat::GraphML},
        {"c.net", pajek, GraphFormat::Pajek},
        {"c.dimacs", dimacs, GraphFormat::Dimacs},
        {"c.dot", dot + "}\n", GraphFormat::Dot},
    };
    const testing::InputFiles files("netrel-format-cancel");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = files.write(c.name, c.text);
        ASSERT_GT(ReadGraphFormatFile(path, c.format).links.size(), 0u);
        CancelAtSecond progress;
        EXPECT_THROW(ReadGraphFormatFile(path, c.format, kMaxSparseVertexCount, &progress),
                     Cancelled);
        EXPECT_EQ(progress.reports, 2);
    }
}

}  // namespace
}  // namespace netrel
