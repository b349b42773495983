#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "ExactReliability.h"
#include "GraphTexts.h"
#include "Messages.h"
#include "RealText.h"

// The exact method's limits on the command line: the whole run's predicted time, the memory, and
// the pairs asked for judged by their own cost.
namespace netrel::cli {
namespace {

using Arguments = std::vector<std::string>;

// The whole run's predicted time is checked before any exact value is computed: over the budget
// exact is refused with the prediction and the budget, and pairs leaves its exact column to the
// estimates with that reason, as over the memory limit; the pairs asked for one by one, or the
// listing without exact values, go through.
TEST(NetrelCliExact, RefusesARunOverTheTimeBudgetOrAGraphOverTheMemory) {
    const ExactReliability ladder(testing::PlainGraph(40, testing::GridEdges(20, 2)));
    const double all = ladder.allPairsCost().seconds;
    ASSERT_GT(all, 4 * ladder.pairCost(1, 40).seconds);
    const std::string budget = std::to_string(all / 2);
    const double budgetRead = std::stod(budget);
    const std::string runRefusal =
        messages::ShownMessage(messages::ExactRunTooLong(all, budgetRead)) + "\n";
    // A ladder of 20 rungs: every pair is cheap, all 780 of them together are not.
    const std::string matrix = testing::MatrixInputOf(40, testing::GridEdges(20, 2));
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
        {"pairs without the exact values",
         {"--time-budget", budget, "--no-exact", "pairs", "0.5"},
         matrix,
         "",
         0},
        {"exact, over the memory",
         {"--exact-memory", "1000000", "exact", "0.5"},
         testing::MatrixInputOf(17, testing::CompleteEdges(17)),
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
    // pairs: the same reason as a note, the estimates in its place, as for the memory.
    for (const Arguments& over :
         {Arguments{"--time-budget", budget, "pairs", "0.5"},
          Arguments{"--exact-memory", "1000", "--time-budget", budget, "pairs", "0.5"}}) {
        const Outcome outcome = RunCli(over, matrix);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_TRUE(
            outcome.err.starts_with("netrel-cli: The exact connectivity probability is "
                                    "refused: "))
            << outcome.err;
        EXPECT_NE(outcome.out.find("\n1\t2\t1\t1\t0\t0.5\t0.5\t\t0."), std::string::npos);
    }
    EXPECT_NE(RunCli({"--time-budget", budget, "pairs", "0.5"}, matrix).err.find(runRefusal),
              std::string::npos);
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
    testing::Edges edges = testing::CompleteEdges(11);
    edges.insert(edges.end(), {{11, 12}, {12, 13}});
    const ExactReliability exact(testing::PlainGraph(13, edges), {8'000'000, 60});
    ASSERT_FALSE(exact.withinLimit());
    ASSERT_EQ(exact.pairRefusal(12, 13), "");
    const std::string dear = exact.pairRefusal(1, 2);
    ASSERT_NE(dear, "");
    const std::string value = RealToText(exact.probability(12, 13, 0.5), '.');
    auto run = [&](const std::vector<std::string>& arguments) {
        std::string text;
        for (const auto& [u, v] : edges)
            text += std::to_string(u) + " " + std::to_string(v) + "\n";
        std::vector<std::string> all = {"--separator", ".", "--exact-memory", "8000000", "--edges"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return RunCli(all, text);
    };

    const Outcome cheap = run({"exact", "0.5", "--pair", "12,13"});
    EXPECT_EQ(cheap.err, "");
    EXPECT_EQ(cheap.out, "i\tj\texact\n12\t13\t" + value + "\n");

    const Outcome dearRun = run({"exact", "0.5", "--pair", "12,13", "--pair", "1,2"});
    EXPECT_EQ(dearRun.status, 1);
    EXPECT_EQ(dearRun.err, messages::ShownMessage(dear) + "\n");

    const Outcome listing = run({"pairs", "0.5", "--pair", "1,2", "--pair", "12,13"});
    EXPECT_EQ(listing.status, 0);
    EXPECT_EQ(listing.err, "netrel-cli: " + messages::ShownMessage(dear) + "\n");
    std::istringstream lines(listing.out);
    std::string header, first, second;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_TRUE(first.starts_with("1\t2\t1\t1\t")) << first;
    EXPECT_NE(first.find("\t\t0."), std::string::npos) << first;  // no exact, an estimate
    EXPECT_TRUE(second.starts_with("12\t13\t")) << second;
    EXPECT_TRUE(second.ends_with("\t" + value + "\t\t\t")) << second;
}

}  // namespace
}  // namespace netrel::cli
