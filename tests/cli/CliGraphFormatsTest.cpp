/*
 * Runs the built netrel-cli on graph files of several formats and checks its listing, its messages
 * and its exit status. The files are ready-made ones found through Fixture, or written by
 * ScratchFile and testing::InputFiles just before the run; the program gets their path and an
 * empty standard input. Files that can be read must give the same answers as a plain edge list of
 * that graph, while refused ones must leave the output empty and exit with 2. Messages are
 * compared together with the path, which the program puts before what it says about a file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "InputFiles.h"

namespace netrel::cli {
namespace {

// The fixtures written by networkx and python3-igraph (formats/make_fixtures.py).
std::string Fixture(const std::string& name) {
    return std::string(NETREL_FORMATS_DIR) + "/" + name;
}

// A file written by the test itself, removed afterwards.
class ScratchFile {
  public:
    // The process id keeps test programs running side by side from sharing a file; within one
    // process, objects alive together need different names.
    ScratchFile(const std::string& name, const std::string& text)
        : path_(std::filesystem::temp_directory_path() /
                ("netrel-formats-" + std::to_string(getpid()) + "-" + name)) {
        // The stream is a temporary, closed at the end of this statement, so the child finds the
        // whole text on disk. Binary mode keeps the bytes as given.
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

// The listing to match comes from the program itself, reading the edge list; each file then has to
// give it to the letter, which covers names, vertex order and links at once.
TEST(NetrelCliGraphFormats, ReadsTheFilesOfNetworkxAndIgraphWithTheirNames) {
    const ScratchFile edges("towns.edges", kTownsEdges);
    const Outcome expected =
        RunCli({"--names", "--separator", ".", "pairs", "0.1", edges.path()}, "");
    ASSERT_EQ(expected.status, 0) << expected.err;
    // Keeps the reference from being wrong unnoticed. Москва and Самара are linked (D = 1, C = 1)
    // and share the neighbour Казань (W = 1), so the estimate is 0.1 and the corrected value 0.1 +
    // 1 * 0.1^2 = 0.11.
    ASSERT_NE(expected.out.find("Москва\tСамара\t1\t1\t1\t0.1\t0.11"), std::string::npos);
    const std::string weights =
        ": note: the links' weights are ignored; every link is one step "
        "with the same probability\n";
    const std::string directed =
        ": note: the links are directed; they are read as undirected, "
        "a pair linked both ways as one link\n";
    // Empty `notes` demand silence on standard error. "d+w" is a marker, not a message: that file
    // brings both notes, the one on direction first, and each repeats the path, so one suffix
    // could not hold them.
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
    // The same edge list without --names, so that both listings show vertex numbers and can be
    // compared whole.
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
        // Nothing but the program's name and the path may stand before the reason. If the reason
        // is missing, find gives npos, substr returns the whole message and this check fails too;
        // the next one prints what was said.
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find(c.error)), "netrel-cli: " + c.path + ": ");
        EXPECT_NE(outcome.err.find(c.error), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.status, 2);
    }
}

const char kTwoGraphsGraphML[] =
    "<?xml version=\"1.0\"?>\n<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
    "<graph edgedefault=\"undirected\"><node id=\"a\"/><node id=\"b\"/>"
    "<edge source=\"a\" target=\"b\"/></graph>\n"
    "<graph edgedefault=\"undirected\"><node id=\"x\"/></graph></graphml>\n";

// A GraphML file whose one graph holds `body`, on line 4.
std::string GraphML(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
           "<key id=\"d0\" for=\"node\" attr.name=\"w\" attr.type=\"double\"/>\n"
           "<graph edgedefault=\"undirected\">" +
           body + "\n</graph></graphml>\n";
}

// Inputs that took the machine's memory, aborted the program, were read as something else than
// they say, or were refused with a message that misled: each is refused at once, by what is
// wrong and where, before anything is allocated by a count the file declares.
TEST(NetrelCliGraphFormats, RefusesHostileFilesAtOnceSayingWhatIsWrong) {
    const testing::InputFiles files("netrel-hostile-formats");
    const std::string notRegular =
        "not a regular file (a pipe, a device or a folder cannot be opened)";
    const struct {
        const char* name;
        std::string text;
        std::string error;
    } cases[] = {
        {"huge.net", "*Vertices 1000000000\n*Edges\n1 2\n",
         "line 1: '1000000000' vertices exceed the largest graph of 10000000 vertices"},
        {"above.net", "% made by hand\n*Vertices 10000001\n*Edges\n1 2\n",
         "line 2: '10000001' vertices exceed the largest graph of 10000000 vertices"},
        {"huge.dimacs", "p edge 2147483647 1\ne 1 2\n",
         "line 1: '2147483647' vertices exceed the largest graph of 10000000 vertices"},
        {"links.dimacs", "c room for 600 million links\np edge 3 600000000\ne 1 2\n",
         "line 2: the problem line declares 600000000 links, but the file holds 1; correct the "
         "count"},
        {"twice.dimacs", "p edge 3 600000000\np edge 3 1\ne 1 2\n",
         "line 2: a second problem line; a file holds one"},
        {"beyond.dimacs", "c three\np edge 3 1\ne 1 9\n",
         "line 3: vertex 9 is beyond the 3 vertices the problem line declares"},
        {"headless.dimacs", "e 1 2\n",
         "line 1: no problem line 'p edge <vertices> <links>' before the links"},
        {"badline.dimacs", "p edge x 1\n",
         "line 1: 'p edge x 1' is not a problem line 'p edge <vertices> <links>'"},
        {"empty.dimacs", "", "the file is empty: it holds no graph"},
        {"empty.graphml", "\n", "the file is empty: it holds no graph"},
        {"empty.dot", "graph {}\n", "the graph has no vertices"},
        {"quote.net", "*Vertices 3\n1 \"abc\n*Edges\n1 2\n",
         "line 2: a quoted name has no closing quote"},
        {"two.graphml", kTwoGraphsGraphML,
         "line 4: the file holds more than one graph; save each graph in a file of its own"},
        {"two.dot", "graph A { a -- b } graph B { c -- d }\n",
         "the file holds more than one graph; save each graph in a file of its own"},
        {"twice.graphml", GraphML("\n<node id=\"a\"/><node id=\"a\"/><node id=\"b\"/>"),
         "line 5: the node 'a' is declared twice"},
        {"undeclared.graphml", GraphML("\n<node id=\"a\"/>\n<edge source=\"a\" target=\"z\"/>"),
         "line 6: a link names the node 'z', which is not declared"},
        {"real.graphml",
         GraphML("<node id=\"a\">\n<data key=\"d0\">1e400</data></node><node id=\"b\"/>"),
         "line 5: the value '1e400' of the key 'd0' is not a number of its type double"},
        {"utf8.dot", "graph { \"\xFF\xFE\" -- c }\n",
         "the name of vertex 1 is not valid UTF-8 text"},
        {"utf8.edges", "a b\n\xC3( c\n", "line 2: not valid UTF-8 text"},
        {"nul.edges", std::string("a b\nx\0y c\n", 11),
         "line 2: 'x\\x00y' is not a vertex name: a name is not empty and holds no control "
         "characters"},
    };
    // Folders and files share one list of path and expected reason, so that both pass through the
    // same checks.
    std::vector<std::pair<std::string, std::string>> runs;
    for (const char* folder : {"folder.gml", "folder.net", "folder.edges"})
        runs.emplace_back(files.folder(folder), notRegular);
    for (const auto& c : cases)
        runs.emplace_back(files.write(c.name, c.text), c.error);
    for (const auto& [path, error] : runs) {
        SCOPED_TRACE(path);
        const Outcome outcome = RunCli({"summary", "0.1", path}, "");
        const std::string expected = "netrel-cli: " + path + ": " + error;
        // Only the beginning is compared: more may follow the reason, but nothing may come before
        // it.
        EXPECT_EQ(outcome.err.substr(0, expected.size()), expected);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.status, 2);
    }
}

// A DIMACS file with fewer or more links than its problem line declares is read as it is, with
// a note.
TEST(NetrelCliGraphFormats, SaysWhenDimacsLinksAreNotAsDeclared) {
    // Small differences are accepted, 5 declared against 1 held or 1 against 2, unlike the
    // 600000000 against 1 refused in the test above.
    const ScratchFile fewer("fewer.dimacs", "p edge 3 5\ne 1 2\n");
    const ScratchFile more("more.dimacs", "p edge 3 1\ne 1 2\ne 2 3\n");
    // Pointers, because a copied ScratchFile would delete the file in its destructor while the
    // original is still needed.
    for (const auto& [file, note] : {std::pair{&fewer, "declares 5 links; the file has 1"},
                                     std::pair{&more, "declares 1 links; the file has 2"}}) {
        const Outcome outcome = RunCli({"summary", "0.1", file->path()}, "");
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_NE(outcome.err.find(file->path() + ": note: the problem line " + note),
                  std::string::npos)
            << outcome.err;
    }
}

// Ids from 0 (or with a sign) cannot be vertex numbers: they are answered in as the file gives
// them, with a note, and a pair is chosen by them; never renumbered in silence.
TEST(NetrelCliGraphFormats, AnswersInTheFilesOwnIdsWhereTheyAreNotFromOne) {
    const testing::InputFiles files("netrel-own-ids");
    const std::string path = files.write("zero.edges", "0 5\n5 7\n");
    const std::string note = "netrel-cli: " + path +
                             ": note: the vertex ids are numbers but not all from 1 (a 0, a sign "
                             "or a leading zero); the answer gives the file's own ids, as --names "
                             "does\n";
    const Outcome pair = RunCli({"--separator", ".", "--pair", "0,7", "pairs", "0.1", path}, "");
    // The header line is skipped. One route of two links leads from 0 to 7, so D = 2, C = 1 and W
    // = 0, and the estimate, the corrected and the exact value are all 0.1^2 = 0.01; the three
    // approx columns stay empty.
    EXPECT_EQ(pair.out.substr(pair.out.find('\n') + 1), "0\t7\t2\t1\t0\t0.01\t0.01\t0.01\t\t\t\n");
    EXPECT_EQ(pair.err, note);
    const Outcome importance =
        RunCli({"--separator", ".", "importance", "0", "7", "0.1", path}, "");
    // The link 0-5 lies on the only route, hence share 1, and it decides the pair just when the
    // other link holds: 0.1.
    EXPECT_NE(importance.out.find("\n0\t5\t1\t0.1\t"), std::string::npos) << importance.out;
    EXPECT_EQ(importance.err, note);
    // Ids from 1 with gaps stay vertex numbers, the missing ones vertices without links.
    const Outcome gappy =
        RunCli({"--pair", "2,7", "pairs", "0.1", files.write("gap.edges", "1 5\n5 7\n")}, "");
    // Vertex 2 is in no link of this file, yet --pair takes it, and no note is printed.
    EXPECT_EQ(gappy.err, "");
    EXPECT_EQ(gappy.out.substr(gappy.out.find('\n') + 1, 4), "2\t7\t");
}

}  // namespace
}  // namespace netrel::cli
