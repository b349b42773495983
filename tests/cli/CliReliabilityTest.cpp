#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliProcess.h"

// The pairs listing and the exact table, run as the built program.
namespace netrel::cli {
namespace {

using Arguments = std::vector<std::string>;

const std::string kHeader = "i\tj\tD\tC\tW\testimate\tcorrected\texact\n";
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

// The pairs listing of the complete graph on 17 vertices at p = 0.5, its exact column empty.
std::string CompleteListing() {
    std::string text = kHeader;
    for (int i = 1; i <= 17; ++i) {
        for (int j = i + 1; j <= 17; ++j)
            text += std::to_string(i) + '\t' + std::to_string(j) + "\t1\t1\t15\t0.5\t4.25\t\n";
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
         kHeader + "1\t2\t1\t1\t0\t0.5\t0.5\t0.5625\n"
                   "1\t3\t2\t2\t0\t0.5\t0.5\t0.4375\n"
                   "1\t4\t1\t1\t0\t0.5\t0.5\t0.5625\n"
                   "2\t3\t1\t1\t0\t0.5\t0.5\t0.5625\n"
                   "2\t4\t2\t2\t0\t0.5\t0.5\t0.4375\n"
                   "3\t4\t1\t1\t0\t0.5\t0.5\t0.5625\n",
         "",
         0},
        {"triangle with a comma: p + p^2 - p^3",
         {"--separator", ",", "pairs", "0,1"},
         kTriangle,
         kHeader + "1\t2\t1\t1\t1\t0,1\t0,11\t0,109\n"
                   "1\t3\t1\t1\t1\t0,1\t0,11\t0,109\n"
                   "2\t3\t1\t1\t1\t0,1\t0,11\t0,109\n",
         "",
         0},
        {"without the exact column",
         {"--no-exact", "pairs", "0.1"},
         kTriangle,
         kHeader + "1\t2\t1\t1\t1\t0.1\t0.11\t\n"
                   "1\t3\t1\t1\t1\t0.1\t0.11\t\n"
                   "2\t3\t1\t1\t1\t0.1\t0.11\t\n",
         "",
         0},
        {"unconnected pairs: no W, exact 0",
         {"pairs", "1"},
         kLinkAndLoner,
         kHeader + "1\t2\t1\t1\t0\t1\t1\t1\n"
                   "1\t3\t320000\t0\t\t0\t\t0\n"
                   "2\t3\t320000\t0\t\t0\t\t0\n",
         "",
         0},
        {"tiny p keeps its precision",
         {"pairs", "1e-300"},
         "0\t1\n1\t0\n",
         kHeader + "1\t2\t1\t1\t0\t1E-300\t1E-300\t1E-300\n",
         "",
         0},
        {"p above 1: only the estimate",
         {"pairs", "1.5"},
         "0\t1\n1\t0\n",
         kHeader + "1\t2\t1\t1\t0\t1.5\t\t\n",
         "",
         0},
        {"not a plain matrix: D, C and the estimate only",
         {"pairs", "0.5"},
         "0\t2\t\n2\t0\t1\n\t1\t0\n",
         kHeader + "1\t2\t2\t0\t\t0\t\t\n"
                   "1\t3\t3\t0\t\t0\t\t\n"
                   "2\t3\t1\t1\t\t0.5\t\t\n",
         "",
         0},
        {"one vertex: the header alone", {"pairs", "0"}, "0\n", kHeader, "", 0},
        {"over the exact method's limit: a note, the column empty",
         {"pairs", "0.5"},
         CompleteMatrix(17),
         CompleteListing(),
         "netrel-cli: The exact connectivity probability is refused: every edge order tried "
         "keeps more than 14 vertices on its frontier, the limit.\n",
         0},
    });
}

TEST(NetrelCliPairs, FailsAsTheTableDoes) {
    Check({
        {"p = 0", {"pairs", "0"}, kTriangle, "", "Floating point division by zero.\n", 1},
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
         CompleteMatrix(17),
         "",
         "The exact connectivity probability is refused: every edge order tried keeps more than "
         "14 vertices on its frontier, the limit.\n",
         1},
        {"not plain",
         {"exact", "0.5"},
         "0\t2\n2\t0\n",
         "",
         "The exact connectivity probability needs a plain adjacency matrix: 1 or empty off the "
         "diagonal, the same on both sides of it.\n",
         1},
        {"p outside 0..1",
         {"exact", "1.5"},
         kTriangle,
         "",
         "The exact connectivity probability needs a link probability from 0 to 1.\n",
         1},
    });
}

}  // namespace
}  // namespace netrel::cli
