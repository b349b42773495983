#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CliProcess.h"

namespace netrel::cli {
namespace {

// The fixtures written by networkx and python3-igraph (formats/make_fixtures.py).
std::string Fixture(const std::string& name) {
    return std::string(NETREL_FORMATS_DIR) + "/" + name;
}

// A file written by the test itself, removed afterwards.
class ScratchFile {
  public:
    ScratchFile(const std::string& name, const std::string& text)
        : path_(std::filesystem::temp_directory_path() /
                ("netrel-formats-" + std::to_string(getpid()) + "-" + name)) {
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~ScratchFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

// The fixtures' graph as a named edge list, in the order that numbers the towns as the files do.
const char kTownsEdges[] =
    "Москва;Тверь\nТверь;Казань\nКазань;Самара\nСамара;Москва\nМосква;Казань\n"
    "Самара;\"Нижний Новгород\"\n";

TEST(NetrelCliGraphFormats, ReadsTheFilesOfNetworkxAndIgraphWithTheirNames) {
    const ScratchFile edges("towns.edges", kTownsEdges);
    const Outcome expected =
        RunCli({"--names", "--separator", ".", "pairs", "0.1", edges.path()}, "");
    ASSERT_EQ(expected.status, 0) << expected.err;
    ASSERT_NE(expected.out.find("Москва\tСамара\t1\t1\t1\t0.1\t0.11"), std::string::npos);
    const std::string weights =
        ": note: the links' weights are ignored; every link is one step "
        "with the same probability\n";
    const std::string directed =
        ": note: the links are directed; they are read as undirected, "
        "a pair linked both ways as one link\n";
    const struct {
        const char* file;
        std::string notes;
    } cases[] = {
        {"towns_networkx.graphml", weights},
        {"towns_networkx.gml", weights},
        {"towns_networkx.net", weights},
        {"towns_igraph.graphml", ""},
        {"towns_igraph.gml", ""},
        {"towns_igraph.net", ""},
        {"towns_igraph.dot", ""},
        {"towns_directed.graphml", "d+w"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = Fixture(c.file);
        const Outcome outcome = RunCli({"--names", "--separator", ".", "pairs", "0.1", path}, "");
        EXPECT_EQ(outcome.out, expected.out);
        EXPECT_EQ(outcome.status, 0);
        if (c.notes == "d+w")
            EXPECT_EQ(outcome.err,
                      "netrel-cli: " + path + directed + "netrel-cli: " + path + weights);
        else
            EXPECT_EQ(outcome.err, c.notes.empty() ? "" : "netrel-cli: " + path + c.notes);
    }
    // DIMACS names no vertices: the towns by number, the capacities ignored.
    const Outcome dimacs =
        RunCli({"--separator", ".", "pairs", "0.1", Fixture("towns_igraph.dimacs")}, "");
    const Outcome numbered = RunCli({"--separator", ".", "pairs", "0.1", edges.path()}, "");
    EXPECT_EQ(dimacs.out, numbered.out);
    EXPECT_NE(dimacs.err.find(weights), std::string::npos);
}

TEST(NetrelCliGraphFormats, RefusesLoopsRepeatsAndBrokenFilesNamingThePlace) {
    const ScratchFile broken("broken.gml", "graph [\n  node [ id 0 ]\n  edge [ source 0 target\n");
    const ScratchFile emptyDot("empty.dot", "graph {\n  a -- \n");
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {Fixture("loop_igraph.graphml"), "link 7: a link from vertex Казань to itself"},
        {Fixture("loop_igraph.gml"), "link 7: a link from vertex Казань to itself"},
        {Fixture("twice_networkx.graphml"),
         "link 5: the link Казань Тверь is given again (first as link 4)"},
        {Fixture("twice_networkx.net"),
         "link 5: the link Казань Тверь is given again (first as link 4)"},
        {broken.path(), "cannot be read as a graph (Parse error in GML file, line 4"},
        {emptyDot.path(), "cannot be read as a graph (syntax error in line 3)"},
        {Fixture("no such file.graphml"), "cannot be read (No such file or directory)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Outcome outcome = RunCli({"params", c.path}, "");
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find(c.error)), "netrel-cli: " + c.path + ": ");
        EXPECT_NE(outcome.err.find(c.error), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.status, 2);
    }
}

}  // namespace
}  // namespace netrel::cli
