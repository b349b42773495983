/*
 * Checks the importance command in three ways: exact values on a small network, refusals with
 * their full messages, and estimates where the exact method gives up. Each listing is cut into
 * cells by Rows; the exact ones go through Split, which keeps the first four columns as text and
 * the error bounds as numbers. Estimates are checked cell by cell against known values, within the
 * error the program itself reports.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CliProcess.h"
#include "InputFiles.h"

// The links ranked by their importance for a pair, run as the built program.
namespace netrel::cli {
namespace {

using Arguments = std::vector<std::string>;

const std::string kHeader = "u\tv\tshare\timportance\timportance_rel_err\timportance_high\n";
// The bridge network from 1 to 4 with its middle link 2-3. At p = 0.5, R = 0.5; without an
// outer link R = p (p + p^2 - p^3) = 0.3125, without the middle one 2p^2 - p^4 = 0.4375.
const std::string kBridgeNetwork = "0\t1\t1\t\n1\t0\t1\t1\n1\t1\t0\t1\n\t1\t1\t0\n";

// The output with its rounding bound checked apart, tiny but not a fixed text; the last column,
// the interval's upper end, is the exact importance itself.
struct Listing {
    std::string firstColumns;
    // One entry for each line after the header that has six cells; -1 where the cell is no number,
    // which fails the check for a bound of at least 0.
    std::vector<double> bounds;
    // Stays true when no line was looked at, so the number of bounds has to be checked as well.
    bool highIsTheImportance = true;
};

// The cells of each line.
std::vector<std::vector<std::string>> Rows(const std::string& out) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string>& cells = rows.emplace_back();
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, '\t');)
            cells.push_back(cell);
        // getline gives no field after a last tab: a line of two cells ending in a tab yields two,
        // and the empty third one is added here.
        if (!line.empty() && line.back() == '\t')
            cells.emplace_back();
    }
    return rows;
}

Listing Split(const std::string& out) {
    Listing listing;
    bool header = true;
    for (const std::vector<std::string>& cells : Rows(out)) {
        for (std::size_t k = 0; k < 4 && k < cells.size(); ++k)
            listing.firstColumns += (k > 0 ? "\t" : "") + cells[k];
        listing.firstColumns += '\n';
        // The exchange stands first in the condition so that it runs on the header line and clears
        // the flag, whatever the number of cells.
        if (!std::exchange(header, false) && cells.size() == 6) {
            double bound = -1;
            std::from_chars(cells[4].data(), cells[4].data() + cells[4].size(), bound);
            listing.bounds.push_back(bound);
            listing.highIsTheImportance = listing.highIsTheImportance && cells[5] == cells[3];
        }
    }
    return listing;
}

// A link's importance is (R - R without it) / p: (0.5 - 0.3125) / 0.5 = 0.375 for an outer link,
// (0.5 - 0.4375) / 0.5 = 0.125 for the middle one. The share is the part of the two shortest
// paths, 1-2-4 and 1-3-4, that uses the link: half for an outer link, none for 2-3.
TEST(NetrelCliImportance, RanksTheLinksOfAPairByTheirExactImportance) {
    const Outcome outcome = RunCli({"importance", "1", "4", "0.5"}, kBridgeNetwork);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const Listing listing = Split(outcome.out);
    EXPECT_EQ(listing.firstColumns,
              "u\tv\tshare\timportance\n"
              "1\t2\t0.5\t0.375\n"
              "1\t3\t0.5\t0.375\n"
              "2\t4\t0.5\t0.375\n"
              "3\t4\t0.5\t0.375\n"
              "2\t3\t0\t0.125\n");
    ASSERT_EQ(listing.bounds.size(), 5U);
    for (const double bound : listing.bounds) {
        EXPECT_GE(bound, 0);
        EXPECT_LT(bound, 1e-15);
    }
    EXPECT_TRUE(listing.highIsTheImportance) << outcome.out;
    EXPECT_EQ(outcome.err, "");
}

TEST(NetrelCliImportance, TakesNamedVerticesKeepsTheTopAndRefusesWhatItCannotRank) {
    testing::InputFiles files("netrel-importance");
    const std::string chain = files.write("chain.edges", "Москва Тверь\nТверь Клин\nКлин Дубна\n");
    const Outcome named =
        RunCli({"--names", "--top", "1", "importance", "Москва", "Клин", "1", chain}, "");
    // At p = 1 both links between Москва and Клин have share 1 and importance 1; --top 1 keeps the
    // first of them.
    EXPECT_EQ(Split(named.out).firstColumns, "u\tv\tshare\timportance\nМосква\tТверь\t1\t1\n");
    EXPECT_EQ(named.status, 0) << named.err;

    struct Case {
        const char* what;
        Arguments arguments;
        std::string input;
        std::string err;
        int status;
    };
    // Status 2 goes with a wrong command line or an unknown vertex, 1 with a matrix or a
    // probability that the calculation refuses. The last case has a vertex 1002, past the exact
    // method's size, so its message speaks of the estimated probability.
    const std::vector<Case> refusals{
        {"too few operands",
         {"importance", "1", "2"},
         kBridgeNetwork,
         "netrel-cli: importance needs the vertices I and J and the edge probability\n"
         "Try 'netrel-cli --help' for more information.\n",
         2},
        {"no such vertex",
         {"importance", "1", "5", "0.5"},
         kBridgeNetwork,
         "netrel-cli: the graph has no vertex '5'\n",
         2},
        {"not plain",
         {"importance", "1", "2", "0.5"},
         "0\t2\n2\t0\n",
         "The importance of the links needs a plain adjacency matrix: row 1, column 2 holds '2', "
         "where a plain adjacency matrix holds 1 or nothing off the diagonal.\n",
         1},
        {"p out of range",
         {"importance", "1", "2", "1.5"},
         kBridgeNetwork,
         "The exact connectivity probability needs a link probability from 0 to 1.\n",
         1},
        {"p out of range beyond the grid",
         {"--edges", "importance", "1", "2", "1.5"},
         "1 2\n1001 1002\n",
         "The estimated connectivity probability needs a link probability from 0 to 1.\n",
         1},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = RunCli(c.arguments, c.input);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.status, c.status);
    }
}

// Where the exact method refuses the pair, here for the time budget, and beyond the grid's size
// the importance is estimated, each value with its relative 95 % half-width, and a note says
// why. The estimates' intervals hold the exact values of the bridge network; on a path every
// link between the pair decides it, with importance p^(D-1).
TEST(NetrelCliImportance, EstimatesWithTheirErrorsWhereTheExactMethodRefuses) {
    const Outcome overBudget =
        RunCli({"--time-budget", "1e-12", "--rel-err", "0.05", "importance", "1", "4", "0.5"},
               kBridgeNetwork);
    ASSERT_EQ(overBudget.status, 0) << overBudget.err;
    EXPECT_NE(overBudget.err.find("The importance is estimated by sampling"), std::string::npos)
        << overBudget.err;
    EXPECT_NE(overBudget.err.find("is refused: it would take about"), std::string::npos)
        << overBudget.err;
    // Looked up by link, because the four outer links tie and sampling may put them in another
    // order.
    const std::map<std::string, double> exact{
        {"1\t2", 0.375}, {"1\t3", 0.375}, {"2\t4", 0.375}, {"3\t4", 0.375}, {"2\t3", 0.125}};
    const std::vector<std::vector<std::string>> rows = Rows(overBudget.out);
    ASSERT_EQ(rows.size(), 6U) << overBudget.out;
    EXPECT_EQ(rows[0], (std::vector<std::string>{"u", "v", "share", "importance",
                                                 "importance_rel_err", "importance_high"}));
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const double importance = std::stod(rows[k][3]), error = std::stod(rows[k][4]);
        EXPECT_GT(error, 0) << overBudget.out;
        // The first four lines keep to the requested 0.05; the fifth, expected to be the middle
        // link with a third of the others' importance, is allowed 0.2.
        EXPECT_LE(error, k <= 4 ? 0.05 : 0.2) << overBudget.out;
        // The half-width is relative: an importance of 0.38 with an error of 0.05 may be off by
        // 0.019. A link that is not in the table makes `at` throw.
        EXPECT_NEAR(importance, exact.at(rows[k][0] + "\t" + rows[k][1]), importance * error)
            << overBudget.out;
    }

    std::string path;
    for (int v = 1; v < 1200; ++v)
        path += std::to_string(v) + " " + std::to_string(v + 1) + "\n";
    const Outcome beyond = RunCli({"--top", "2", "--edges", "importance", "1", "3", "0.25"}, path);
    ASSERT_EQ(beyond.status, 0) << beyond.err;
    EXPECT_NE(beyond.err.find("more than the 1000 of the exact method"), std::string::npos)
        << beyond.err;
    const std::vector<std::vector<std::string>> top = Rows(beyond.out);
    ASSERT_EQ(top.size(), 3U) << beyond.out;
    for (std::size_t k = 1; k < top.size(); ++k) {
        // Only the links 1-2 and 2-3 lie between 1 and 3, and each decides the pair when the other
        // holds: 0.25^(2-1) = 0.25. Line k has to start with vertex k, so the tie is listed in
        // vertex order.
        EXPECT_EQ(top[k][0], std::to_string(k)) << beyond.out;
        const double error = std::stod(top[k][4]);
        EXPECT_LE(error, 0.01) << beyond.out;
        EXPECT_NEAR(std::stod(top[k][3]), 0.25, 0.25 * error) << beyond.out;
    }
}

}  // namespace
}  // namespace netrel::cli
