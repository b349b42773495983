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

// The links of a DOT text as "u-v" pairs of names (or numbers from 1), in the file's order.
std::string DotLinks(const testing::InputFiles& files, const std::string& text) {
    const LinkList list = ReadGraphFormatFile(files.write("g.dot", text), GraphFormat::Dot);
    std::string shown;
    for (const auto& [u, v] : list.links) {
        const auto name = [&](std::int32_t w) {
            return list.names.empty() ? std::to_string(w + 1) : list.names[w];
        };
        if (!shown.empty())
            shown += ' ';
        shown += name(u);
        shown += '-';
        shown += name(v);
    }
    return shown;
}

// DOT's grammar as files write it: chains and subgraphs as operands, ports, comments, quoted
// and joined names, attributes that name the vertices, strict graphs; and its errors by line.
TEST(GraphFormatFile, ReadsDotAsGraphvizDefinesIt) {
    const testing::InputFiles files("netrel-dot");
    const struct {
        const char* text;
        std::string links;
    } cases[] = {
        {"graph { a -- b -- c; c -- a }", "a-b b-c c-a"},
        {"graph G {\n  a -- {b c}\n  subgraph s { d; e } -- a [weight=2]\n}", "a-b a-c d-a e-a"},
        {"/* made by hand */ graph {\n# a preprocessor line\n a:p:n -- b:s // to b\n}", "a-b"},
        {"graph { \"x y\" -- \"x\" + \" z\"; \"x z\" -- <<b>q</b>> }", "x y-x z x z-<b>q</b>"},
        {"graph { node [label=\"\\N\"]; 1 [name=one]; 2 [name=two]; 1 -- 2 }", "one-two"},
        {"graph { 1 [label=A]; 2 [label=B]; 1 -- 2; -3 -- 1; .5 -- 2 }", "1-2 -3-1 .5-2"},
        {"strict graph { a -- b; b -- a; a -- b }", "a-b"},
        {"digraph { rankdir = LR; a -> b; b -> a }", "a-b"},
        {"GRAPH { Node [shape=box] A -- B }", "A-B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DotLinks(files, c.text), c.links);
    }
    const struct {
        std::string text;
        const char* error;
    } refused[] = {
        {"graph {\n  a -> b\n}", "cannot be read as a graph (syntax error in line 2)"},
        {"digraph {\n\n  a -- b }", "cannot be read as a graph (syntax error in line 3)"},
        {"graph {\n  a -- \"b\n}\n", "cannot be read as a graph (syntax error in line 2)"},
        {"graph { a /* never closed", "cannot be read as a graph (syntax error in line 1)"},
        {"graph { a -- b }\ndigraph { c -> d }",
         "the file holds more than one graph; save each "
         "graph in a file of its own"},
        {"graph { a -- b } }", "cannot be read as a graph (syntax error in line 1)"},
        {"graph {\n" + std::string(100000, '{') + std::string(100000, '}') + "}",
         "cannot be read as a graph (subgraphs nested more than 1000 deep in line 2)"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ErrorOf([&] { DotLinks(files, c.text); }), c.error);
    }
}

}  // namespace
}  // namespace netrel
