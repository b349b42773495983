/*
 * Runs the program with given arguments and standard input, and compares standard output, standard
 * error and exit status as a whole. A success leaves standard error empty and exits with 0; a
 * failure leaves standard output empty. Status 1 goes with input or values that the computation
 * refuses, status 2 with wrong usage, unreadable input or lines of the wrong shape.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Arguments.h"
#include "CliProcess.h"
#include "GraphTexts.h"

namespace netrel::cli {
namespace {

using namespace std::string_literals;
using Arguments = std::vector<std::string>;

// The path 1-2-3 as typed, with an empty cell for each missing link.
const std::string kPath = "0\t1\t\n1\t0\t1\n\t1\t0\n";

struct Success {
    const char* what;
    Arguments arguments;
    std::string input;
    std::string out;
};

TEST(NetrelCli, PrintsTheResultAlone) {
    // params prints the distances, an empty line, then the path counts. In the ring of four,
    // vertices 1 and 3 are 2 links apart with two shortest ways, so both matrices hold 2 there.
    // For the path, table gives 0.5 * 0.5 = 0.25 between its ends, written with the separator in
    // use.
    const std::vector<Success> cases = {
        {"D and C of a path",
         {"params"},
         kPath,
         "0\t1\t2\n1\t0\t1\n2\t1\t0\n\n0\t1\t1\n1\t0\t1\n1\t1\t0\n"},
        {"C of a ring: two ways round to the opposite vertex",
         {"params"},
         netrel::testing::MatrixInputOf(4, netrel::testing::RingEdges(4)),
         "0\t1\t2\t1\n1\t0\t1\t2\n2\t1\t0\t1\n1\t2\t1\t0\n\n"
         "0\t1\t2\t1\n1\t0\t1\t2\n2\t1\t0\t1\n1\t2\t1\t0\n"},
        {"carriage returns and no final newline",
         {"params"},
         "0\t1\r\n1\t0\r",
         "0\t1\n1\t0\n\n0\t1\n1\t0\n"},
        {"cells are texts for the integer reader",
         {"params"},
         " 0\t$1\n0x1\t+0\n",
         "0\t1\n1\t0\n\n0\t1\n1\t0\n"},
        {"table with a given separator",
         {"--separator", ",", "table", "0,5"},
         kPath,
         "1\t0,5\t0,25\n0,5\t1\t0,5\n0,25\t0,5\t1\n"},
        {"table with the separator of the C locale",
         {"table", "0.5"},
         kPath,
         "1\t0.5\t0.25\n0.5\t1\t0.5\n0.25\t0.5\t1\n"},
        {"counts of weighted links near the top of the memo's hash",
         {"--separator", ".", "table", "0.5"},
         "65536\t65536\t65536\n-2\t65536\t0\n-2\t65536\t1\n",
         "1\t0\t0\n0\t1\t105553116250112\n0\t105553116250112\t1\n"},
        {"version", {"--version"}, "", "netrel-cli " NETREL_VERSION "\n"},
        {"help", {"--help"}, kPath, std::string(UsageText())},
    };
    for (const Success& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = RunCli(c.arguments, c.input);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.status, 0);
    }
}

struct Failure {
    const char* what;
    Arguments arguments;
    std::string input;
    std::string err;
    int status;
};

TEST(NetrelCli, ReportsEachFailureOnStandardErrorOnly) {
    // The overflow shows up only in the path counts, yet nothing may be printed: the distances
    // must not go out before the counts are complete.
    const std::string layered = netrel::testing::MatrixInputOf(
        netrel::testing::LayeredVertexCount(64, 2), netrel::testing::LayeredEdges(64, 2));
    const std::vector<Failure> cases = {
        {"bad cell", {"params"}, "0\tx\nx\t0\n", "'x' is not a valid integer value.\n", 1},
        {"bad cell in a table",
         {"table", "0.5"},
         "0\t1\n1\t1 \n",
         "'1 ' is not a valid integer value.\n",
         1},
        {"too many vertices, whatever the lines hold",
         {"params"},
         std::string(1001, '\n'),
         "'1001' exceeds the maximum vertex count of 1000.\n",
         1},
        {"empty input", {"params"}, "", "Floating point division by zero.\n", 1},
        {"count overflow after a long computation", {"params"}, layered, "Integer overflow.\n", 1},
        {"probability with the wrong separator",
         {"--separator", ".", "table", "0,5"},
         kPath,
         "'0,5' is not a valid floating point value.\n",
         1},
        {"short line",
         {"params"},
         "0\t1\t\t\n1\t0\t\t\n\t\n\t\t\t0\n",
         "netrel-cli: line 3 has 2 fields, expected 4\n",
         2},
        {"a cell text with a NUL byte, whole",
         {"params"},
         "x\0y\n"s,
         "'x\0y' is not a valid integer value.\n"s,
         1},
        {"a line wider than any matrix",
         {"params"},
         "\t\n" + std::string(100000, '\t'),
         "netrel-cli: line 2 has 100001 fields, expected 2\n",
         2},
        {"a cell text too long for any cell",
         {"params"},
         "0\t" + std::string(5000, ' ') + "1\n1\t0\n",
         "netrel-cli: line 1 field 2 is longer than 4096 bytes\n",
         2},
        {"line shape before cell texts",
         {"params"},
         "x\t\n\t\t\n",
         "netrel-cli: line 2 has 3 fields, expected 2\n",
         2},
    };
    for (const Failure& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = RunCli(c.arguments, c.input);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.status, c.status);
    }
}

TEST(NetrelCli, RefusesWrongUsageBeforeReadingInput) {
    // The input is a valid matrix, so each refusal can come from the arguments alone.
    const std::vector<Arguments> cases = {
        {"--bogus", "params"},
        {},
        {"table"},
        {"params", "a.tsv", "extra"},
        {"--separator", ",,", "params"},
        {"--separator", "\t", "params"},
        {"--separator", "5", "table", "055"},
    };
    for (const Arguments& arguments : cases) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const Outcome outcome = RunCli(arguments, kPath);
        EXPECT_TRUE(outcome.err.starts_with("netrel-cli: ")) << outcome.err;
        // Malformed input also exits with 2 and the same prefix; the pointer to --help is what
        // marks wrong usage.
        EXPECT_NE(outcome.err.find("--help"), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.status, 2);
    }
    // Empty input has a failure of its own, with status 1, so this message also shows that usage
    // is judged first.
    EXPECT_EQ(RunCli({"--bogus", "params"}, "").err,
              "netrel-cli: unknown option '--bogus'\n"
              "Try 'netrel-cli --help' for more information.\n");
}

TEST(NetrelCli, ReportsAnUnreadableInputAsSuch) {
    // On Linux a directory opens for reading but the read fails, which makes this a read error. It
    // must not pass for empty input, which would give the division by zero message and status 1.
    const Outcome outcome = RunCliReadingFile({"params"}, "/");
    EXPECT_EQ(outcome.err, "netrel-cli: cannot read standard input: Is a directory\n");
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.status, 2);
}

TEST(NetrelCli, RefusesAHugeInputByItsLineCount) {
    std::string input;
    // Each line has 16 fields, which does not fit 200000 lines either, but the vertex limit is
    // reported first. The message gives the full line count, so counting must go on past the 1000
    // allowed.
    for (int i = 0; i < 200000; ++i)
        input += "1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\n";
    const Outcome outcome = RunCli({"params"}, input);
    EXPECT_EQ(outcome.err, "'200000' exceeds the maximum vertex count of 1000.\n");
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.status, 1);
}

}  // namespace
}  // namespace netrel::cli
