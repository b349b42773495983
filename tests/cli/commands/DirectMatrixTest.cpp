#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "Commands.h"
#include "Error.h"
#include "DirectMatrix.h"
#include "ProbabilityTable.h"

// params and table read the matrix straight into D and C: the same bytes, and the same errors,
// as through the grid's cell table.
namespace netrel::cli {
namespace {

MatrixText Text(const std::string& input) {
    std::istringstream in(input);
    return ReadMatrixText(in);
}

template <typename Run>
std::string OutcomeOf(Run run) {
    try {
        return run();
    } catch (const Error& error) {
        return "error: " + std::string(error.message());
    } catch (const std::exception& error) {
        return std::string("error: ") + error.what();
    }
}

// Parameters, then the table for p, through the cell table as the window goes.
std::string ThroughTheGrid(const MatrixText& input, const char* p) {
    return OutcomeOf([&] { return ParametersText(ComputeNetwork(input).state); }) + "|" +
           OutcomeOf([&] {
               Network network = ComputeNetwork(input);
               FillProbabilityTable(network.grid, network.state, p, ',');
               return BlockText(network.grid, network.state.N());
           });
}

std::string Direct(const MatrixText& input, const char* p) {
    return OutcomeOf([&] {
               GraphState state;
               ComputeMatrixState(input, state);
               return ParametersText(state);
           }) +
           "|" + OutcomeOf([&] {
               GraphState state;
               ComputeMatrixState(input, state);
               return ProbabilityTableText(state, p, ',');
           });
}

TEST(DirectMatrix, SameTextsAndErrorsAsThroughTheGrid) {
    const struct {
        std::string input;
        const char* p;
    } cases[] = {
        {"0\t1\t\n1\t0\t1\n\t1\t0\n", "0,5"},
        {"\t1\n1\t\n", "0,1"},                   // empty diagonal: no zero-length self-link
        {"0\t2\t7\n2\t0\t3\n7\t3\t0\n", "0,9"},  // lengths and multiplicities
        {"0\t1\n\t0\n", "0,5"},                  // one-sided link
        {"0\t-1\n-1\t0\n", "0,5"},
        {"0\t1\r\n1\t0\r\n", "0,5"},
        {"0\t1\n1\t0\n", "x"},       // a p that is no number
        {"0\t1\n1\t0\n", "0"},       // p = 0
        {"0\tx\n1\ty\n", "0,5"},     // the first field that is no integer, row by row
        {"0\t1\n1\t0\t1\n", "0,5"},  // a shape error before an integer error
        {"0\tx\n1\t0\t1\n", "0,5"},
        {"0\t99999999999\n1\t0\n", "0,5"},
        {"0\t 1\n1\t0\n", "0,5"},
        {"", "0,5"},
        {"0\n", "0,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const MatrixText input = Text(c.input);
        EXPECT_EQ(Direct(input, c.p), ThroughTheGrid(input, c.p));
    }
    // Random matrices of links, lengths and gaps.
    std::mt19937 random(20261215);
    const char* fields[] = {"", "", "", "1", "1", "2", "0", "3"};
    for (int round = 0; round < 40; ++round) {
        const int n = std::uniform_int_distribution<int>(1, 40)(random);
        std::string text;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                text += std::string(fields[random() % 8]) + (j + 1 < n ? "\t" : "\n");
        }
        const MatrixText input = Text(text);
        ASSERT_EQ(Direct(input, "0,25"), ThroughTheGrid(input, "0,25")) << text;
    }
}

}  // namespace
}  // namespace netrel::cli
