#include <gtest/gtest.h>

#include <string>

#include "CliProcess.h"
#include "InputFiles.h"

// The estimates with a known error: the approx table, the columns with --approx, the listing of
// single pairs of a graph file.
namespace netrel::cli {
namespace {

const std::string kTriangle = "0\t1\t1\n1\t0\t1\n1\t1\t0\n";

// The triangle's every sample is exact (p + p^2 - p^3), so the estimate is too; its error is
// the least any run of 1024 samples claims, 3 / 1024.
TEST(NetrelCliApprox, TableAndColumnsOfTheTriangle) {
    const Outcome table = RunCli({"--separator", ",", "approx", "0,1"}, kTriangle);
    EXPECT_EQ(table.out, "1\t0,109\t0,109\n0,109\t1\t0,109\n0,109\t0,109\t1\n");
    EXPECT_EQ(table.status, 0);
    const Outcome pairs = RunCli({"--separator", ".", "--approx", "pairs", "0.1"}, kTriangle);
    EXPECT_NE(pairs.out.find("\n1\t2\t1\t1\t1\t0.1\t0.11\t0.109\t0.109\t0.003\t0\n"),
              std::string::npos)
        << pairs.out;
}

// A 12 x 12 grid given as an edge list, its corners asked for: the estimate's relative error
// within the request, the same for the same seed, another for another seed.
TEST(NetrelCliApprox, SinglePairOfAGraphFileFromTheSeed) {
    const testing::InputFiles files{"netrel-cli-approx-test"};
    std::string edges;
    for (int v = 1; v <= 144; ++v) {
        if (v % 12 != 0)
            edges += std::to_string(v) + ' ' + std::to_string(v + 1) + '\n';
        if (v + 12 <= 144)
            edges += std::to_string(v) + ' ' + std::to_string(v + 12) + '\n';
    }
    const std::string path = files.write("grid.edges", edges);
    const auto run = [&](const char* seed) {
        return RunCli({"--separator", ".", "--rel-err", "0.03", "--seed", seed, "approx", "0.05",
                       "--pair", "1,144", path},
                      "");
    };
    const Outcome first = run("5");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_TRUE(first.out.starts_with("i\tj\tapprox\tapprox_rel_err\tapprox_suspect\n1\t144\t"))
        << first.out;
    ASSERT_TRUE(first.out.ends_with("\t0\n")) << first.out;  // a grid's tail is no suspect
    const std::string cells = first.out.substr(first.out.rfind('\t', first.out.size() - 4) + 1);
    EXPECT_LE(std::stod(cells), 0.03);
    EXPECT_EQ(run("5").out, first.out);
    EXPECT_NE(run("6").out, first.out);
}

// A listing of many pairs whose exact values are refused: the estimates stop when the run's
// time budget is spent, leaving the rest empty with a note, instead of running for hours.
TEST(NetrelCliApprox, EstimatesOfAListingShareTheRunsTimeBudget) {
    const testing::InputFiles files{"netrel-cli-approx-budget-test"};
    std::string edges;
    const int n = 1001;  // beyond the exact method's size
    for (int v = 1; v <= n; ++v)
        edges += std::to_string(v) + ' ' + std::to_string(v % n + 1) + '\n';
    const std::string path = files.write("ring.edges", edges);
    const Outcome run = RunCli(
        {"--separator", ".", "--time-budget", "0.05", "pairs", "0.5", "--source", "1", path}, "");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\n1\t2\t1\t1\t"), std::string::npos);
    EXPECT_TRUE(run.out.ends_with("\t\t\n")) << "the last pair's approx cells stay empty";
    EXPECT_NE(run.err.find("note: approx is left empty for "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("time budget of 0.05 s"), std::string::npos) << run.err;
}

TEST(NetrelCliApprox, RefusesWhatItCannotEstimate) {
    const Outcome notPlain = RunCli({"approx", "0.5"}, "0\t2\n2\t0\n");
    EXPECT_EQ(notPlain.err,
              "The estimated connectivity probability needs a plain adjacency matrix: row 1, "
              "column 2 holds '2', where a plain adjacency matrix holds 1 or "
              "nothing off the diagonal.\n");
    EXPECT_EQ(notPlain.status, 1);
    const Outcome beyond = RunCli({"approx", "1.5"}, kTriangle);
    EXPECT_EQ(beyond.err,
              "The estimated connectivity probability needs a link probability from 0 to 1.\n");
    EXPECT_EQ(beyond.status, 1);
}

}  // namespace
}  // namespace netrel::cli
