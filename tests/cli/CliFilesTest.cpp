#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "CliProcess.h"
#include "InputFiles.h"

namespace netrel::cli {
namespace {

using netrel::testing::InputFiles;

const std::string kHeadersNote =
    "netrel-cli: the first row and column hold the vertex numbers and were read as headers\n";
const std::string kPathParameters = "0\t1\t2\n1\t0\t1\n2\t1\t0\n\n0\t1\t1\n1\t0\t1\n1\t1\t0\n";

// The path 1-2-3 given every way netrel-cli reads a graph gives the same result.
TEST(NetrelCliFiles, ReadsEdgeListsAndMatrixFiles) {
    const InputFiles files{"netrel-cli-files-test"};
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string input;
    } cases[] = {
        {"edge list on standard input", {"--edges", "params"}, "# a path\n1 2\n2\t3\n"},
        {"edge list file", {"params", files.write("path.edges", "1 2\n3 2\n")}, ""},
        {"edge list file read with --edges",
         {"--edges", "params", files.write("path.list", "N=3\n1 2\n2 3\n")},
         ""},
        {"matrix file with headers",
         {"params", files.write("path.tsv", "\t1\t2\t3\n1\t0\t1\t\n2\t1\t0\t1\n3\t\t1\t0\n")},
         "ignored"},
        {"comma-separated matrix file",
         {"params", files.write("path.csv", "0,1,\n1,0,1\n,1,0")},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = RunCli(c.arguments, c.input);
        EXPECT_EQ(outcome.out, kPathParameters);
        EXPECT_EQ(outcome.err, std::string(c.what).ends_with("headers") ? kHeadersNote : "");
        EXPECT_EQ(outcome.status, 0);
    }
}

// The same bytes give the same graph from a file and from standard input: a header row and
// column are dropped from either, with the note.
TEST(NetrelCliFiles, SameBytesSameGraphFromAFileAndStandardInput) {
    const InputFiles files{"netrel-cli-files-test"};
    const struct {
        std::string text;
        std::string err;
    } cases[] = {
        {"\t1\n1\t0\n", ""},  // two vertices, not one with headers
        {"\t1\t2\t3\n1\t0\t1\t\n2\t1\t0\t1\n3\t\t1\t0\n", kHeadersNote},
        {"0\t1\t\n1\t0\t1\n\t1\t0\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Outcome fromFile = RunCli({"params", files.write("m.tsv", c.text)}, "");
        const Outcome fromInput = RunCli({"params"}, c.text);
        EXPECT_EQ(fromFile.out, fromInput.out);
        EXPECT_EQ(fromFile.err, c.err);
        EXPECT_EQ(fromInput.err, c.err);
    }
}

// --zero-is-no-link reads 0 off the diagonal as no link and an empty diagonal as 0, for any
// input; without it 0 is a link of length 0.
TEST(NetrelCliFiles, ZeroIsNoLinkForAnyInput) {
    const InputFiles files{"netrel-cli-files-test"};
    const std::string spreadsheet = "\t1\t0\n1\t\t1\n0\t1\t\n";
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--zero-is-no-link", "params"},
             {"--zero-is-no-link", "params", files.write("m.csv", spreadsheet)}}) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const Outcome outcome = RunCli(arguments, spreadsheet);
        EXPECT_EQ(outcome.out, kPathParameters);
        EXPECT_EQ(outcome.status, 0);
    }
    EXPECT_NE(RunCli({"params"}, spreadsheet).out, kPathParameters);
    // A quoted cell holding a tab can be no number, from a file as in the window.
    const Outcome tab = RunCli({"params", files.write("t.csv", "\"a\tb\";2\n2;0\n")}, "");
    EXPECT_EQ(tab.err, "'a\tb' is not a valid integer value.\n");
    EXPECT_EQ(tab.status, 1);
}

// --format csv separates the cells by commas, or by semicolons where the decimal separator is
// a comma.
TEST(NetrelCliFiles, WritesCommaSeparatedValues) {
    const std::string path = "1 2\n2 3\n";
    EXPECT_EQ(RunCli({"--edges", "--format", "csv", "--separator", ",", "table", "0,5"}, path).out,
              "1;0,5;0,25\n0,5;1;0,5\n0,25;0,5;1\n");
    EXPECT_EQ(RunCli({"--edges", "--format", "csv", "table", "0.5"}, path).out,
              "1,0.5,0.25\n0.5,1,0.5\n0.25,0.5,1\n");
    EXPECT_EQ(RunCli({"--edges", "--format=csv", "params"}, path).out,
              "0,1,2\n1,0,1\n2,1,0\n\n0,1,1\n1,0,1\n1,1,0\n");
}

// A file that cannot be read or is malformed is refused as malformed input, naming the file
// and the line; nothing is written to standard output.
TEST(NetrelCliFiles, RefusesBadFilesNamingTheLine) {
    const InputFiles files{"netrel-cli-files-test"};
    const std::string ragged = files.write("ragged.tsv", "0\t1\n1\n");
    const std::string loop = files.write("loop.edges", "1 2\n2 2\n");
    const std::string missing = files.write("x", "") + "-missing.tsv";
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        std::string err;
    } cases[] = {
        {{"params", ragged}, "", "netrel-cli: " + ragged + ": row 2 has 1 cell, expected 2\n"},
        {{"table", "0.5", loop},
         "",
         "netrel-cli: " + loop + ": line 2: a link from vertex 2 to itself\n"},
        {{"params", missing},
         "",
         "netrel-cli: " + missing + ": cannot be read (No such file or directory)\n"},
        {{"--edges", "params"},
         "1 2\n0 1\n",
         "netrel-cli: standard input: line 2: '0' is not a vertex number (1 to 1000)\n"},
        {{"--edges", "params"}, "", "netrel-cli: standard input: no links and no N=<n> line\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Outcome outcome = RunCli(c.arguments, c.input);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.status, 2);
    }
}

}  // namespace
}  // namespace netrel::cli
