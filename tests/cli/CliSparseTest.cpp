/*
 * Runs the command line in-process on small and random graphs and checks what it prints, its error
 * text and its exit status. Helpers turn a list of edges into an input file's text and a printed
 * listing into a map keyed by vertex pair, so that listings in different orders can be compared.
 * The random test takes the listing of every pair as its reference and holds each selection of
 * pairs against it. The other tests compare with literal output for graphs small enough to work
 * out by hand.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "GraphTexts.h"
#include "InputFiles.h"
#include "MatrixInput.h"
#include "Run.h"

namespace netrel::cli {
namespace {

using netrel::testing::InputFiles;

// The arguments are taken by value because the views passed on point into these strings, which
// have to live until the run returns. Standard input is an empty stream, so a test supplies its
// graph through a file named among the arguments.
RunOutcome RunArguments(std::vector<std::string> arguments) {
    std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::istringstream in;
    return RunCommandLine(views, in);
}

// The N= line gives the vertex count, so a vertex without an edge still belongs to the graph: n =
// 3 with the single edge 1-2 gives "N=3", then "1 2". Random graphs of low degree have many such
// vertices, and the sources and pairs drawn later may name them.
std::string EdgeListText(int n, const testing::Edges& edges) {
    std::string text = "N=" + std::to_string(n) + "\n";
    for (const auto& [u, v] : edges)
        text += std::to_string(u) + " " + std::to_string(v) + "\n";
    return text;
}

// The lines of a pair listing after its header, by pair, with the pair's vertices in increasing
// order (a row of a source lists the pairs both ways) and the no-path distance of the matrix
// commands as the adjacency lists write it, empty.
std::map<std::pair<int, int>, std::string> PairLines(const std::string& listing) {
    std::map<std::pair<int, int>, std::string> lines;
    const auto all = SplitLines(listing);
    // Starts at 1 to pass over the header, whose first fields are not numbers and would make
    // std::stoi throw.
    for (std::size_t at = 1; at < all.size(); ++at) {
        auto fields = SplitFields(all[at]);
        int i = std::stoi(std::string(fields[0])), j = std::stoi(std::string(fields[1]));
        std::string rest;
        for (std::size_t f = 2; f < fields.size(); ++f) {
            // Only field 2, the distance D, is blanked; 320000 in a later column stays as it is.
            // Each field keeps a tab after it, so an empty distance still holds its place and the
            // columns cannot slide together.
            rest += f == 2 && fields[f] == "320000" ? "" : std::string(fields[f]);
            rest += '\t';
        }
        // The line "3 1 2 1" is stored under (1, 3) as "2 1", with a tab after each value. If both
        // directions are listed, the later line replaces the earlier one.
        lines[std::minmax(i, j)] = rest;
    }
    return lines;
}

// On random graphs of up to 1000 vertices, the adjacency lists' rows of sources, single pairs
// and pairs of smallest estimate give the lines of the matrix commands' listing of every pair:
// the same D, C, W, estimates and exact probabilities, whether the graph is given as an edge
// list or as its adjacency matrix.
TEST(NetrelCliSparse, EqualsTheListingOfEveryPair) {
    const InputFiles files{"netrel-cli-sparse-test"};
    // The fixed seed makes each run draw the same graphs, sources and pairs, so a failure can be
    // repeated.
    std::mt19937 random(21);
    for (const int n : {2, 12, 60, 300, 1000}) {
        for (const double degree : {0.7, 3.0}) {
            if (n == 1000 && degree < 1)
                continue;  // the sparser graph adds nothing the smaller ones do not show
            SCOPED_TRACE("n = " + std::to_string(n) + ", degree " + std::to_string(degree));
            // The quotient is capped at 1 because it passes that for the smallest graph: n = 2
            // with degree 3 gives 1.5. For n = 12 the same degree gives 0.25.
            const auto edges = testing::RandomEdges(n, std::min(1.0, degree / n), random());
            const std::string path = files.write("random.edges", EdgeListText(n, edges));
            const std::string matrix = files.write("random.tsv", testing::MatrixInputOf(n, edges));
            // Exact probabilities are compared only up to 20 vertices. For those graphs the
            // variable repeats the separator already given, which changes nothing but keeps the
            // argument list the same shape in both cases.
            const std::string exactOption = n > 20 ? "--no-exact" : "--separator=.";
            // The reference run names no selection and so lists every pair. That form stops at
            // 1000 vertices, as RefusesWithTheReason shows, which makes 1000 the largest size this
            // comparison can use.
            const RunOutcome whole =
                RunArguments({"--separator", ".", exactOption, "pairs", "0.3", path});
            ASSERT_EQ(whole.status, 0) << whole.err;
            const auto expected = PairLines(whole.out);
            // Vertices are numbered from 1, so the remainder 0 to n - 1 is shifted by one. The
            // source drawn may be 1 itself, in which case the same source is asked for twice.
            const std::string source = std::to_string(1 + random() % n);
            const std::string pair =
                std::to_string(1 + random() % n) + "," + std::to_string(1 + random() % n);
            for (const std::vector<std::string>& selection :
                 {std::vector<std::string>{"--source", source, "--source", "1"},
                  std::vector<std::string>{"--pair", pair, "--pair", "1," + std::to_string(n)},
                  std::vector<std::string>{"--top", "25"}}) {
                for (const std::string& input : {path, matrix}) {
                    std::vector<std::string> arguments{"--separator", ".", exactOption};
                    arguments.insert(arguments.end(), selection.begin(), selection.end());
                    arguments.insert(arguments.end(), {"pairs", "0.3", input});
                    const RunOutcome sparse = RunArguments(arguments);
                    ASSERT_EQ(sparse.status, 0) << input << ": " << sparse.err;
                    for (const auto& [key, line] : PairLines(sparse.out)) {
                        // The random pair may name one vertex twice, and such a line is passed
                        // over. For the others at() throws, and so fails the test, if the full
                        // listing lacks the pair.
                        if (key.first != key.second) {
                            ASSERT_EQ(line, expected.at(key)) << key.first << " " << key.second;
                        }
                    }
                }
            }
        }
    }
}

// The path 1-2-3-4 has six pairs: three at distance 1, two at 2 and one at 3, with estimates 0.5,
// 0.25 and 0.125. Each column is ranked on its own, so a row does not describe one pair: the min
// row holds D = 1 beside 0.125, the estimate of the pair at distance 3.
TEST(NetrelCliSparse, SummarisesThePairs) {
    const InputFiles files{"netrel-cli-sparse-test"};
    const RunOutcome outcome = RunArguments(
        {"--separator", ".", "summary", "0.5", files.write("path.edges", "1 2\n2 3\n3 4\n")});
    EXPECT_EQ(outcome.out,
              "pairs\tconnected\n6\t6\n\nquantile\tD\tC\testimate\n"
              "min\t1\t1\t0.125\n1%\t1\t1\t0.125\n10%\t1\t1\t0.125\n25%\t1\t1\t0.25\n"
              "50%\t1\t1\t0.25\n75%\t2\t1\t0.5\n90%\t3\t1\t0.5\n99%\t3\t1\t0.5\nmax\t3\t1\t0.5\n");
    EXPECT_EQ(outcome.status, 0);
}

// Each --source and --pair of a repeated option is listed, in the order given.
TEST(NetrelCliSparse, ListsEveryRepeatedSelection) {
    const InputFiles files{"netrel-cli-sparse-test"};
    const std::string path = files.write("path.edges", "1 2\n2 3\n");
    EXPECT_EQ(RunArguments({"--source", "1", "--source", "3", "params", path}).out,
              "i\tj\tD\tC\n1\t2\t1\t1\n1\t3\t2\t1\n3\t1\t2\t1\n3\t2\t1\t1\n");
    // The options are accepted after the file too, and a pair is written the way round it was
    // asked for, 3 before 2.
    EXPECT_EQ(RunArguments({"params", path, "--pair", "3,2", "--pair", "1,2"}).out,
              "i\tj\tD\tC\n3\t2\t1\t1\n1\t2\t1\t1\n");
}

// Names in the output and in the pairs asked for: a name may hold a comma or a space.
TEST(NetrelCliSparse, TakesAndGivesVerticesByName) {
    const InputFiles files{"netrel-cli-sparse-test"};
    // Vertices are numbered as they first appear: Москва 1, Тверь 2, Ростов, Великий 3, Нижний
    // Новгород 4. The edges form the path 4-1-2-3, from which the distances below follow.
    const std::string path = files.write(
        "towns.edges", "Москва;Тверь\nТверь;\"Ростов, Великий\"\n\"Нижний Новгород\";Москва\n");
    const std::string pairsFile =
        files.write("pairs.txt", "# wanted\n\"Нижний Новгород\"\tТверь\nТверь;Москва\n");
    // In the --pair value the first comma belongs to a name, and only a split at the second leaves
    // a vertex on both sides. Its line comes first in the output although --pairs-file stands
    // earlier on the command line.
    const RunOutcome outcome =
        RunArguments({"--names", "--pairs-file", pairsFile, "--separator", ".", "table", "0.5",
                      "--pair", "Ростов, Великий,Москва", path});
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out,
              "i\tj\tD\tC\testimate\n"
              "Ростов, Великий\tМосква\t2\t1\t0.25\n"
              "Нижний Новгород\tТверь\t2\t1\t0.25\n"
              "Тверь\tМосква\t1\t1\t0.5\n");
    // Without --names the same file is addressed and listed by number. Vertex 3 is three edges
    // from vertex 4, hence 0.5 cubed, 0.125.
    const RunOutcome numbers =
        RunArguments({"--source", "3", "--separator", ".", "table", "0.5", path});
    EXPECT_EQ(numbers.out,
              "i\tj\tD\tC\testimate\n3\t1\t2\t1\t0.25\n3\t2\t1\t1\t0.5\n3\t4\t3\t1\t0.125\n");
    const RunOutcome whole = RunArguments({"--names", "params", path});
    EXPECT_EQ(whole.out.substr(0, whole.out.find('\n')),
              "\tМосква\tТверь\tРостов, Великий\tНижний Новгород");
}

TEST(NetrelCliSparse, RefusesWithTheReason) {
    const InputFiles files{"netrel-cli-sparse-test"};
    const std::string path = files.write("net.edges", "a b\nb c\n");
    const std::string pairsFile = files.write("pairs.txt", "a b\n\na x\n");
    const std::string weighted = files.write("net.tsv", "0\t2\n2\t0\n");
    // A path of 1001 vertices, one more than a table of every pair allows.
    std::string chain = "N=1001\n";
    for (int v = 1; v < 1001; ++v)
        chain += std::to_string(v) + " " + std::to_string(v + 1) + "\n";
    const std::string large = files.write("large.edges", chain);
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    } cases[] = {
        {{"--names", "--pairs-file", pairsFile, "params", path},
         2,
         "netrel-cli: " + pairsFile + ": line 3: the graph has no vertex 'x'\n"},
        {{"--names", "--pair", "a;b", "params", path},
         2,
         "netrel-cli: 'a;b' is not a pair 'I,J' of vertices of the graph\n"},
        {{"--source", "4", "params", path}, 2, "netrel-cli: the graph has no vertex '4'\n"},
        {{"--top", "3", "params", path},
         2,
         "netrel-cli: --top applies to table, pairs and importance only\n"
         "Try 'netrel-cli --help' for more information.\n"},
        {{"--top", "0", "table", "0.5", path},
         2,
         "netrel-cli: --top: the --top count is a whole number from 1 to 10000000, not '0'\n"
         "Try 'netrel-cli --help' for more information.\n"},
        {{"summary", "0.5", weighted},
         2,
         "netrel-cli: summary, --source, --pair, --pairs-file and --top read a plain adjacency "
         "matrix, an edge list or a graph file: row 1, column 2 holds '2', where a plain "
         "adjacency matrix holds 1 or nothing off the diagonal\n"
         "Try 'netrel-cli --help' for more information.\n"},
        {{"params", large},
         1,
         "The graph has 1001 vertices, more than the 1000 of a table of every pair; ask for "
         "summary, --source, --pair, --pairs-file or --top.\n"},
        {{"--top", "1", "table", "0", path}, 1, "Floating point division by zero.\n"},
    };
    // A refusal must leave standard output empty, so that a caller who redirects it never takes
    // part of a result for a whole one. Status 2 goes with bad arguments or input, status 1 with
    // the size limit and the division by zero.
    for (const auto& c : cases) {
        const RunOutcome outcome = RunArguments(c.arguments);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.out, "");
    }
}

}  // namespace
}  // namespace netrel::cli
