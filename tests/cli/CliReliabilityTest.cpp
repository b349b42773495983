/*
 * Runs the pairs and exact commands on small graphs and compares what the program prints. Tables
 * of Case go to Check, which wants the output, the messages and the exit status to the letter; the
 * tests with sampled values or a long listing pick out lines and columns instead. The graphs are
 * given on standard input as matrices of tab-separated cells, except for one edge list.
 */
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

const std::string kHeader =
    "i\tj\tD\tC\tW\testimate\tcorrected\texact\tapprox\tapprox_rel_err\tapprox_suspect\n";
// The ring 1-2-3-4-1. An empty cell means no link, but the diagonal has to hold 0 for the matrix
// to count as plain.
const std::string kRing4 = "0\t1\t\t1\n1\t0\t1\t\n\t1\t0\t1\n1\t\t1\t0\n";
const std::string kTriangle = "0\t1\t1\n1\t0\t1\n1\t1\t0\n";
// Vertex 3 on its own.
const std::string kLinkAndLoner = "0\t1\t\n1\t0\t\n\t\t0\n";

struct Case {
    const char* what;
    Arguments arguments;
    std::string input;
    std::string out;
    std::string err;
    int status;
};

// EXPECT rather than ASSERT, so that a failing case does not hide those after it. Messages are
// compared whole, so an unexpected note fails a case even when its listing is right.
void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = RunCli(c.arguments, c.input);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.status, c.status);
    }
}

// In the 4-ring at 0.5, neighbours are joined by their link or by the three links the other way
// round: 1 - (1 - 0.5)(1 - 0.125) = 0.5625. Opposite corners have two ways of two links: 1 - (1 -
// 0.25)^2 = 0.4375, below the estimate 2 * 0.5^2 = 0.5. The corrected value is C p^D + W p^(D+1),
// in the triangle at 0.1 0.1 + 0.01 = 0.11.
TEST(NetrelCliPairs, ListsEveryPairWithTheTermsAndTheExactValue) {
    // A P above 1 or a matrix that is not plain still gives a listing and status 0, with the
    // columns that cannot be had left empty; a negative P gives no listing and status 1.
    Check({
        {"4-ring: W = 0 (bipartite), the estimate too high for opposite corners",
         {"pairs", "0.5"},
         kRing4,
         kHeader + "1\t2\t1\t1\t0\t0.5\t0.5\t0.5625\t\t\t\n"
                   "1\t3\t2\t2\t0\t0.5\t0.5\t0.4375\t\t\t\n"
                   "1\t4\t1\t1\t0\t0.5\t0.5\t0.5625\t\t\t\n"
                   "2\t3\t1\t1\t0\t0.5\t0.5\t0.5625\t\t\t\n"
                   "2\t4\t2\t2\t0\t0.5\t0.5\t0.4375\t\t\t\n"
                   "3\t4\t1\t1\t0\t0.5\t0.5\t0.5625\t\t\t\n",
         "",
         0},
        {"triangle with a comma: p + p^2 - p^3",
         {"--separator", ",", "pairs", "0,1"},
         kTriangle,
         kHeader + "1\t2\t1\t1\t1\t0,1\t0,11\t0,109\t\t\t\n"
                   "1\t3\t1\t1\t1\t0,1\t0,11\t0,109\t\t\t\n"
                   "2\t3\t1\t1\t1\t0,1\t0,11\t0,109\t\t\t\n",
         "",
         0},
        {"without the exact column",
         {"--no-exact", "pairs", "0.1"},
         kTriangle,
         kHeader + "1\t2\t1\t1\t1\t0.1\t0.11\t\t\t\t\n"
                   "1\t3\t1\t1\t1\t0.1\t0.11\t\t\t\t\n"
                   "2\t3\t1\t1\t1\t0.1\t0.11\t\t\t\t\n",
         "",
         0},
        {"unconnected pairs: no W, exact 0",
         {"pairs", "1"},
         kLinkAndLoner,
         kHeader + "1\t2\t1\t1\t0\t1\t1\t1\t\t\t\n"
                   "1\t3\t320000\t0\t\t0\t\t0\t\t\t\n"
                   "2\t3\t320000\t0\t\t0\t\t0\t\t\t\n",
         "",
         0},
        {"tiny p keeps its precision",
         {"pairs", "1e-300"},
         "0\t1\n1\t0\n",
         kHeader + "1\t2\t1\t1\t0\t1E-300\t1E-300\t1E-300\t\t\t\n",
         "",
         0},
        {"p above 1: only the estimate",
         {"pairs", "1.5"},
         "0\t1\n1\t0\n",
         kHeader + "1\t2\t1\t1\t0\t1.5\t\t\t\t\t\n",
         "",
         0},
        {"p below 0: refused saying why, as approx and exact do",
         {"pairs", "-0.1"},
         "0\t1\n1\t0\n",
         "",
         "P is a link probability: a negative P has no estimate C * P^D; give P from 0 to 1.\n",
         1},
        {"not a plain matrix: D, C and the estimate only, and why",
         {"pairs", "0.5"},
         "0\t2\t\n2\t0\t1\n\t1\t0\n",
         kHeader + "1\t2\t2\t0\t\t0\t\t\t\t\t\n"
                   "1\t3\t3\t0\t\t0\t\t\t\t\t\n"
                   "2\t3\t1\t1\t\t0.5\t\t\t\t\t\n",
         "netrel-cli: W, corrected, exact and approx are left empty, the matrix not being plain: "
         "row 1, "
         "column 2 holds '2', where a plain adjacency matrix holds 1 or nothing off the "
         "diagonal.\n",
         0},
        {"empty diagonal: W, corrected and exact never describe another graph than D and C",
         {"pairs", "0.1"},
         "\t1\n1\t\n",
         kHeader + "1\t2\t640001\t0\t\t0\t\t\t\t\t\n",
         "netrel-cli: W, corrected, exact and approx are left empty, the matrix not being plain: "
         "row 1, "
         "column 1 is empty, where the diagonal of a plain adjacency matrix holds 0.\n",
         0},
        {"p = 0: the estimate's limit, exact 0 as the exact table has it",
         {"pairs", "0"},
         kLinkAndLoner,
         kHeader + "1\t2\t1\t1\t0\t0\t0\t0\t\t\t\n"
                   "1\t3\t320000\t0\t\t0\t\t0\t\t\t\n"
                   "2\t3\t320000\t0\t\t0\t\t0\t\t\t\n",
         "",
         0},
        {"one vertex: the header alone", {"pairs", "0"}, "0\n", kHeader, "", 0},
    });
}

// The output stays empty in each case. Status 1 marks a text that is not a number, 2 a line of the
// wrong length or a wrong command line.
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

// The diagonal is 1 even at p = 0, and the 4-ring's values are those of the pairs listing. Where
// pairs would still list its estimate, for a P above 1 or a matrix that is not plain, exact has
// nothing to fall back on and refuses with status 1.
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
         testing::MatrixInputOf(32, testing::CompleteEdges(32)),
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
    // The message quotes P as it was typed, not the number read from it.
    const auto refusal = [](const std::string& p) {
        return "The link probability '" + p +
               "' is below 2.2250738585072014E-308, the smallest that keeps its precision.\n";
    };
    // 1e-400 is below even the subnormal doubles and 1e-310 is one of them. The smallest normal
    // double is printed with 15 significant digits, the last of them a 0 that is dropped, so
    // 2.2250738585072014 shows as 2.2250738585072.
    Check({
        {"pairs below the double range", {"pairs", "1e-400"}, link, "", refusal("1e-400"), 1},
        {"exact below the double range", {"exact", "1e-400"}, link, "", refusal("1e-400"), 1},
        {"pairs, subnormal", {"pairs", "1e-310"}, link, "", refusal("1e-310"), 1},
        {"exact, subnormal", {"exact", "1e-310"}, link, "", refusal("1e-310"), 1},
        {"pairs, the smallest normal double",
         {"pairs", "2.2250738585072014e-308"},
         link,
         kHeader + "1\t2\t1\t1\t0\t2.2250738585072E-308\t2.2250738585072E-308\t"
                   "2.2250738585072E-308\t\t\t\n",
         "",
         0},
    });
}

// Over the exact method's limit the exact column stays empty, with a note, and the estimate
// fills approx, approx_rel_err and approx_suspect: on the complete graph every pair is linked,
// R(0.5) just below 1.
TEST(NetrelCliPairs, EstimatesWhereTheExactValueIsRefused) {
    // The limit of 1000000 bytes is below the 2 MiB that 17 fully linked vertices would take. The
    // refusal is only a note here: pairs still has an answer, so the status is 0.
    const Outcome outcome =
        RunCli({"--separator", ".", "--exact-memory", "1000000", "pairs", "0.5"},
               testing::MatrixInputOf(17, testing::CompleteEdges(17)));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err,
              "netrel-cli: The exact connectivity probability is refused: its states would take "
              "about 2 MiB of memory, more than the limit of 1000000 bytes.\n");
    ASSERT_TRUE(outcome.out.starts_with(kHeader));
    std::istringstream lines(outcome.out.substr(kHeader.size()));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        SCOPED_TRACE(line);
        // The same for each pair: a direct link (D = 1, C = 1) and the 15 other vertices as common
        // neighbours (W = 15), so the corrected value is 0.5 + 15 * 0.25 = 4.25, far above 1. The
        // two tabs at the end enclose the empty exact column.
        const std::string known = "\t1\t1\t15\t0.5\t4.25\t\t";
        const std::size_t at = line.find(known);
        ASSERT_NE(at, std::string::npos);
        std::istringstream approx(line.substr(at + known.size()));
        // If nothing follows, the value stays 0 and fails the check against 0.999.
        double value = 0, error = 1;
        approx >> value >> error;
        EXPECT_GT(value, 0.999);
        EXPECT_LE(value, 1.0);
        EXPECT_LE(error, 0.01);
    }
    EXPECT_EQ(count, 17 * 16 / 2);
    // A second run must print the same text, sampled columns included, so the sampling has to be
    // repeatable.
    EXPECT_EQ(RunCli({"--separator", ".", "--exact-memory", "1000000", "pairs", "0.5"},
                     testing::MatrixInputOf(17, testing::CompleteEdges(17)))
                  .out,
              outcome.out);
}

// A chain of 62 units, each joining its ends by two paths of length 2 and one of length 3: the
// ends keep 2^62 shortest paths, but W beyond 2^63 - 1 for the pairs far apart.
std::string OverflowingChain() {
    // Each unit adds 5 vertices to the first one: 62 * 5 + 1 = 311.
    std::string edges = "N=311\n";
    for (int unit = 0; unit < 62; ++unit) {
        // Neighbouring units share an end: the first runs from 1 to 6, the next from 6 to 11, the
        // last from 306 to 311.
        const int a = 1 + 5 * unit;
        const auto link = [&](int u, int v) {
            edges += std::to_string(u) + ' ' + std::to_string(v) + '\n';
        };
        link(a, a + 1), link(a + 1, a + 5), link(a, a + 2), link(a + 2, a + 5);
        link(a, a + 3), link(a + 3, a + 4), link(a + 4, a + 5);
    }
    return edges;
}

// Across k units D = 2k and C = 2^k, while W has one unit crossed the long way: k * 2^(k-1). That
// still fits for k = 58 but not for k = 59, and 59 units from vertex 1 end at 1 + 5 * 59 = 296,
// the first pair the note names.
TEST(NetrelCliPairs, LeavesAWBeyondSixtyFourBitsEmptyAndListsTheRest) {
    const Outcome outcome = RunCli({"--edges", "--no-exact", "pairs", "0.5"}, OverflowingChain());
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err,
              "netrel-cli: W exceeds 9223372036854775807 for the pair 1 296 and 108 other pairs; "
              "W and corrected are left empty there.\n");
    // From end to end C = 2^62 still fits, and the estimate is 2^62 * 0.5^124 = 2^-62, about
    // 2.168E-19. W and corrected are empty for the overflow, exact because of --no-exact.
    EXPECT_NE(
        outcome.out.find("\n1\t311\t124\t4611686018427387904\t\t2.16840434497101E-19\t\t\t\t\t\n"),
        std::string::npos);
    // A single unit keeps all its terms: the estimate is 2 * 0.5^2 = 0.5 and the corrected value
    // 0.5 + 1 * 0.5^3 = 0.625.
    EXPECT_NE(outcome.out.find("\n1\t6\t2\t2\t1\t0.5\t0.625\t\t\t\t\n"), std::string::npos);
}

}  // namespace
}  // namespace netrel::cli
