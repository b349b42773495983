#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "ExactReliability.h"
#include "GraphTexts.h"
#include "Messages.h"
#include "RealText.h"

// The pairs listing and the exact table, run as the built program.
namespace netrel::cli {
namespace {

using Arguments = std::vector<std::string>;

const std::string kHeader = "i\tj\tD\tC\tW\testimate\tcorrected\texact\tapprox\tapprox_rel_err\n";
const std::string kRing4 = "0\t1\t\t1\n1\t0\t1\t\n\t1\t0\t1\n1\t\t1\t0\n";
const std::string kTriangle = "0\t1\t1\n1\t0\t1\n1\t1\t0\n";
// Vertex 3 on its own.
const std::string kLinkAndLoner = "0\t1\t\n1\t0\t\n\t\t0\n";

// The complete graph on n vertices: no edge order keeps its frontier within the limit.
std::string CompleteMatrix(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            text += i == j ? '0' : '1';
            text += j + 1 < n ? '\t' : '\n';
        }
    }
    return text;
}

struct Case {
    const char* what;
    Arguments arguments;
    std::string input;
    std::string out;
    std::string err;
    int status;
};

void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = RunCli(c.arguments, c.input);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.status, c.status);
    }
}

TEST(NetrelCliPairs, ListsEveryPairWithTheTermsAndTheExactValue) {
    Check({
        {"4-ring: W = 0 (bipartite), the estimate too high for opposite corners",
         {"pairs", "0.5"},
         kRing4,
         kHeader + "1\t2\t1\t1\t0\t0.5\t0.5\t0.5625\t\t\n"
                   "1\t3\t2\t2\t0\t0.5\t0.5\t0.4375\t\t\n"
                   "1\t4\t1\t1\t0\t0.5\t0.5\t0.5625\t\t\n"
                   "2\t3\t1\t1\t0\t0.5\t0.5\t0.5625\t\t\n"
                   "2\t4\t2\t2\t0\t0.5\t0.5\t0.4375\t\t\n"
                   "3\t4\t1\t1\t0\t0.5\t0.5\t0.5625\t\t\n",
         "",
         0},
        {"triangle with a comma: p + p^2 - p^3",
         {"--separator", ",", "pairs", "0,1"},
         kTriangle,
         kHeader + "1\t2\t1\t1\t1\t0,1\t0,11\t0,109\t\t\n"
                   "1\t3\t1\t1\t1\t0,1\t0,11\t0,109\t\t\n"
                   "2\t3\t1\t1\t1\t0,1\t0,11\t0,109\t\t\n",
         "",
         0},
        {"without the exact column",
         {"--no-exact", "pairs", "0.1"},
         kTriangle,
         kHeader + "1\t2\t1\t1\t1\t0.1\t0.11\t\t\t\n"
                   "1\t3\t1\t1\t1\t0.1\t0.11\t\t\t\n"
                   "2\t3\t1\t1\t1\t0.1\t0.11\t\t\t\n",
         "",
         0},
        {"unconnected pairs: no W, exact 0",
         {"pairs", "1"},
         kLinkAndLoner,
         kHeader + "1\t2\t1\t1\t0\t1\t1\t1\t\t\n"
                   "1\t3\t320000\t0\t\t0\t\t0\t\t\n"
                   "2\t3\t320000\t0\t\t0\t\t0\t\t\n",
         "",
         0},
        {"tiny p keeps its precision",
         {"pairs", "1e-300"},
         "0\t1\n1\t0\n",
         kHeader + "1\t2\t1\t1\t0\t1E-300\t1E-300\t1E-300\t\t\n",
         "",
         0},
        {"p above 1: only the estimate",
         {"pairs", "1.5"},
         "0\t1\n1\t0\n",
         kHeader + "1\t2\t1\t1\t0\t1.5\t\t\t\t\n",
         "",
         0},
        {"not a plain matrix: D, C and the estimate only, and why",
         {"pairs", "0.5"},
         "0\t2\t\n2\t0\t1\n\t1\t0\n",
         kHeader + "1\t2\t2\t0\t\t0\t\t\t\t\n"
                   "1\t3\t3\t0\t\t0\t\t\t\t\n"
                   "2\t3\t1\t1\t\t0.5\t\t\t\t\n",
         "netrel-cli: W, corrected, exact and approx are left empty, the matrix not being plain: "
         "row 1, "
         "column 2 holds '2', where a plain adjacency matrix holds 1 or nothing off the "
         "diagonal.\n",
         0},
        {"empty diagonal: W, corrected and exact never describe another graph than D and C",
         {"pairs", "0.1"},
         "\t1\n1\t\n",
         kHeader + "1\t2\t640001\t0\t\t0\t\t\t\t\n",
         "netrel-cli: W, corrected, exact and approx are left empty, the matrix not being plain: "
         "row 1, "
         "column 1 is empty, where the diagonal of a plain adjacency matrix holds 0.\n",
         0},
        {"p = 0: the estimate's limit, exact 0 as the exact table has it",
         {"pairs", "0"},
         kLinkAndLoner,
         kHeader + "1\t2\t1\t1\t0\t0\t0\t0\t\t\n"
                   "1\t3\t320000\t0\t\t0\t\t0\t\t\n"
                   "2\t3\t320000\t0\t\t0\t\t0\t\t\n",
         "",
         0},
        {"one vertex: the header alone", {"pairs", "0"}, "0\n", kHeader, "", 0},
    });
}

TEST(NetrelCliPairs, FailsAsTheTableDoes) {
    Check({
        {"bad probability",
         {"pairs", "x"},
         kTriangle,
         "",
         "'x' is not a valid floating point value.\n",
         1},
        {"bad cell",
         {"pairs", "0.5"},
         "0\tx\nx\t0\n",
         "",
         "'x' is not a valid integer value.\n",
         1},
        {"short line",
         {"pairs", "0.5"},
         "0\t1\n1\n",
         "",
         "netrel-cli: line 2 has 1 field, expected 2\n",
         2},
        {"no probability",
         {"pairs"},
         kTriangle,
         "",
         "netrel-cli: pairs needs the edge probability\n"
         "Try 'netrel-cli --help' for more information.\n",
         2},
        {"--no-exact elsewhere",
         {"--no-exact", "table", "0.5"},
         kTriangle,
         "",
         "netrel-cli: --no-exact applies to pairs only\n"
         "Try 'netrel-cli --help' for more information.\n",
         2},
    });
}

TEST(NetrelCliExact, PrintsTheTableOrTheRefusal) {
    Check({
        {"4-ring",
         {"exact", "0.5"},
         kRing4,
         "1\t0.5625\t0.4375\t0.5625\n0.5625\t1\t0.5625\t0.4375\n"
         "0.4375\t0.5625\t1\t0.5625\n0.5625\t0.4375\t0.5625\t1\n",
         "",
         0},
        {"triangle with a comma",
         {"--separator", ",", "exact", "0,1"},
         kTriangle,
         "1\t0,109\t0,109\n0,109\t1\t0,109\n0,109\t0,109\t1\n",
         "",
         0},
        {"p = 0 and unconnected pairs",
         {"exact", "0"},
         kLinkAndLoner,
         "1\t0\t0\n0\t1\t0\n0\t0\t1\n",
         "",
         0},
        {"over the limit",
         {"exact", "0.5"},
         CompleteMatrix(32),
         "",
         "The exact connectivity probability is refused: every edge order tried keeps more than "
         "23 vertices on its frontier, the limit.\n",
         1},
        {"not plain: the first offending cell and its rule",
         {"exact", "0.5"},
         "0\t2\n2\t0\n",
         "",
         "The exact connectivity probability needs a plain adjacency matrix: row 1, column 2 "
         "holds '2', where a plain adjacency matrix holds 1 or nothing off the diagonal.\n",
         1},
        {"a link to itself names the diagonal",
         {"exact", "0.5"},
         "0\t1\n1\t1\n",
         "",
         "The exact connectivity probability needs a plain adjacency matrix: row 2, column 2 "
         "holds '1', where the diagonal of a plain adjacency matrix holds 0.\n",
         1},
        {"p outside 0..1",
         {"exact", "1.5"},
         kTriangle,
         "",
         "The exact connectivity probability needs a link probability from 0 to 1.\n",
         1},
    });
}

// Both refuse a P too small to be held as a normal double, rather than rounding it to 0 or
// keeping fewer of its digits; the smallest normal double itself is taken.
TEST(NetrelCliPairs, TakesTheSameTinyProbabilitiesAsTheExactTable) {
    const std::string link = "0\t1\n1\t0\n";
    const auto refusal = [](const std::string& p) {
        return "The link probability '" + p +
               "' is below 2.2250738585072014E-308, the smallest that keeps its precision.\n";
    };
    Check({
        {"pairs below the double range", {"pairs", "1e-400"}, link, "", refusal("1e-400"), 1},
        {"exact below the double range", {"exact", "1e-400"}, link, "", refusal("1e-400"), 1},
        {"pairs, subnormal", {"pairs", "1e-310"}, link, "", refusal("1e-310"), 1},
        {"exact, subnormal", {"exact", "1e-310"}, link, "", refusal("1e-310"), 1},
        {"pairs, the smallest normal double",
         {"pairs", "2.2250738585072014e-308"},
         link,
         kHeader + "1\t2\t1\t1\t0\t2.2250738585072E-308\t2.2250738585072E-308\t"
                   "2.2250738585072E-308\t\t\n",
         "",
         0},
    });
}

// Over the exact method's limit the exact column stays empty, with a note, and the estimate
// fills approx and approx_rel_err: on the complete graph every pair is linked, R(0.5) just
// below 1.
TEST(NetrelCliPairs, EstimatesWhereTheExactValueIsRefused) {
    const Outcome outcome = RunCli(
        {"--separator", ".", "--exact-memory", "1000000", "pairs", "0.5"}, CompleteMatrix(17));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err,
              "netrel-cli: The exact connectivity probability is refused: its states would take "
              "about 2 MiB of memory, more than the limit of 1000000 bytes.\n");
    ASSERT_TRUE(outcome.out.starts_with(kHeader));
    std::istringstream lines(outcome.out.substr(kHeader.size()));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        SCOPED_TRACE(line);
        const std::string known = "\t1\t1\t15\t0.5\t4.25\t\t";
        const std::size_t at = line.find(known);
        ASSERT_NE(at, std::string::npos);
        std::istringstream approx(line.substr(at + known.size()));
        double value = 0, error = 1;
        approx >> value >> error;
        EXPECT_GT(value, 0.999);
        EXPECT_LE(value, 1.0);
        EXPECT_LE(error, 0.01);
    }
    EXPECT_EQ(count, 17 * 16 / 2);
    EXPECT_EQ(RunCli({"--separator", ".", "--exact-memory", "1000000", "pairs", "0.5"},
                     CompleteMatrix(17))
                  .out,
              outcome.out);
}

// A chain of 62 units, each joining its ends by two paths of length 2 and one of length 3: the
// ends keep 2^62 shortest paths, but W beyond 2^63 - 1 for the pairs far apart.
std::string OverflowingChain() {
    std::string edges = "N=311\n";
    for (int unit = 0; unit < 62; ++unit) {
        const int a = 1 + 5 * unit;
        const auto link = [&](int u, int v) {
            edges += std::to_string(u) + ' ' + std::to_string(v) + '\n';
        };
        link(a, a + 1), link(a + 1, a + 5), link(a, a + 2), link(a + 2, a + 5);
        link(a, a + 3), link(a + 3, a + 4), link(a + 4, a + 5);
    }
    return edges;
}

TEST(NetrelCliPairs, LeavesAWBeyondSixtyFourBitsEmptyAndListsTheRest) {
    const Outcome outcome = RunCli({"--edges", "--no-exact", "pairs", "0.5"}, OverflowingChain());
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err,
              "netrel-cli: W exceeds 9223372036854775807 for the pair 1 296 and 108 other pairs; "
              "W and corrected are left empty there.\n");
    EXPECT_NE(
        outcome.out.find("\n1\t311\t124\t4611686018427387904\t\t2.16840434497101E-19\t\t\t\t\n"),
        std::string::npos);
    EXPECT_NE(outcome.out.find("\n1\t6\t2\t2\t1\t0.5\t0.625\t\t\t\n"), std::string::npos);
}

// A ladder of 20 rungs as a matrix: every pair is cheap, all 780 of them together are not.
std::string LadderMatrix() {
    std::string text;
    const auto edges = testing::GridEdges(20, 2);
    for (int i = 1; i <= 40; ++i) {
        for (int j = 1; j <= 40; ++j) {
            const bool linked =
                std::find(edges.begin(), edges.end(), std::pair(i, j)) != edges.end() ||
                std::find(edges.begin(), edges.end(), std::pair(j, i)) != edges.end();
            text += i == j ? "0" : linked ? "1" : "";
            text += j < 40 ? '\t' : '\n';
        }
    }
    return text;
}

// The whole run's predicted time is checked before any exact value is computed: over the budget
// pairs and exact are refused with the prediction and the budget; the pairs asked for one by one,
// or the listing without exact values, go through. The memory limit applies the same way.
TEST(NetrelCliExact, RefusesARunOverTheTimeBudgetOrAGraphOverTheMemory) {
    const ExactReliability ladder(testing::PlainGraph(40, testing::GridEdges(20, 2)));
    const double all = ladder.allPairsCost().seconds;
    ASSERT_GT(all, 4 * ladder.pairCost(1, 40).seconds);
    const std::string budget = std::to_string(all / 2);
    const double budgetRead = std::stod(budget);
    const std::string runRefusal =
        messages::ShownMessage(messages::ExactRunTooLong(all, budgetRead)) + "\n";
    const std::string matrix = LadderMatrix();
    const std::string memoryRefusal =
        "The exact connectivity probability is refused: its states would take about 2 MiB of "
        "memory, more than the limit of 1000000 bytes.\n";
    const struct {
        const char* what;
        Arguments arguments;
        std::string input;
        std::string err;
        int status;
    } cases[] = {
        {"exact, every pair", {"--time-budget", budget, "exact", "0.5"}, matrix, runRefusal, 1},
        {"pairs, every pair", {"--time-budget", budget, "pairs", "0.5"}, matrix, runRefusal, 1},
        {"pairs without the exact values",
         {"--time-budget", budget, "--no-exact", "pairs", "0.5"},
         matrix,
         "",
         0},
        {"exact, over the memory",
         {"--exact-memory", "1000000", "exact", "0.5"},
         CompleteMatrix(17),
         memoryRefusal,
         1},
        {"a budget of no time",
         {"--time-budget", "0", "exact", "0.5"},
         matrix,
         "netrel-cli: --time-budget takes a number above 0 and at most 31536000, not '0'\n"
         "Try 'netrel-cli --help' for more information.\n",
         2},
        {"a memory that is no number",
         {"--exact-memory", "2G", "exact", "0.5"},
         matrix,
         "netrel-cli: --exact-memory: the --exact-memory size is a whole number of bytes from 1 to "
         "1125899906842624, not '2G'\nTry 'netrel-cli --help' for more information.\n",
         2},
        {"a budget for a command without exact values",
         {"--time-budget", "5", "table", "0.5"},
         matrix,
         "netrel-cli: --exact-memory and --time-budget apply to pairs, exact and importance only\n"
         "Try 'netrel-cli --help' for more information.\n",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = RunCli(c.arguments, c.input);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.status, c.status);
        if (c.status != 0) {
            EXPECT_EQ(outcome.out, "");
        }
    }
}

// A run of the pairs asked for is measured alone: the corner pair of the ladder fits the budget
// that every pair together exceeds, and its value is the whole table's.
TEST(NetrelCliExact, ThePairsAskedForFitABudgetTheWholeRunDoesNot) {
    const ExactReliability ladder(testing::PlainGraph(40, testing::GridEdges(20, 2)));
    const std::string budget = std::to_string(ladder.allPairsCost().seconds / 2);
    std::string edges = "N=40\n";
    for (const auto& [u, v] : testing::GridEdges(20, 2))
        edges += std::to_string(u) + " " + std::to_string(v) + "\n";
    const Outcome outcome = RunCli({"--separator", ".", "--time-budget", budget, "--edges", "exact",
                                    "0.5", "--pair", "1,40", "--pair", "40,2"},
                                   edges);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, "i\tj\texact\n1\t40\t" +
                               RealToText(ladder.probability(1, 40, 0.5), '.') + "\n40\t2\t" +
                               RealToText(ladder.probability(40, 2, 0.5), '.') + "\n");
}

// A pair asked for is refused by its own cost only: a complete graph over the memory, with a
// tail of two links hung from it, whose pair is within. exact refuses the run with the dear
// pair's figure; pairs leaves that pair's exact value to the estimate, with a note.
TEST(NetrelCliExact, APairAskedForIsRefusedByItsOwnCost) {
    testing::Edges edges = testing::CompleteEdges(10);
    edges.insert(edges.end(), {{10, 11}, {11, 12}});
    const ExactReliability exact(testing::PlainGraph(12, edges), {32'000'000, 60});
    ASSERT_FALSE(exact.withinLimit());
    ASSERT_EQ(exact.pairRefusal(11, 12), "");
    const std::string dear = exact.pairRefusal(1, 2);
    ASSERT_NE(dear, "");
    const std::string value = RealToText(exact.probability(11, 12, 0.5), '.');
    auto run = [&](const std::vector<std::string>& arguments) {
        std::string text;
        for (const auto& [u, v] : edges)
            text += std::to_string(u) + " " + std::to_string(v) + "\n";
        std::vector<std::string> all = {"--separator", ".", "--exact-memory", "32000000",
                                        "--edges"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return RunCli(all, text);
    };

    const Outcome cheap = run({"exact", "0.5", "--pair", "11,12"});
    EXPECT_EQ(cheap.err, "");
    EXPECT_EQ(cheap.out, "i\tj\texact\n11\t12\t" + value + "\n");

    const Outcome dearRun = run({"exact", "0.5", "--pair", "11,12", "--pair", "1,2"});
    EXPECT_EQ(dearRun.status, 1);
    EXPECT_EQ(dearRun.err, messages::ShownMessage(dear) + "\n");

    const Outcome listing = run({"pairs", "0.5", "--pair", "1,2", "--pair", "11,12"});
    EXPECT_EQ(listing.status, 0);
    EXPECT_EQ(listing.err, "netrel-cli: " + messages::ShownMessage(dear) + "\n");
    std::istringstream lines(listing.out);
    std::string header, first, second;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_TRUE(first.starts_with("1\t2\t1\t1\t")) << first;
    EXPECT_NE(first.find("\t\t0."), std::string::npos) << first;  // no exact, an estimate
    EXPECT_TRUE(second.starts_with("11\t12\t")) << second;
    EXPECT_TRUE(second.ends_with("\t" + value + "\t\t")) << second;
}

}  // namespace
}  // namespace netrel::cli
