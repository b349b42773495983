// The whole computation on small grids as a user fills them: build, read, distances, counts
// and table. Distances and counts match the plain reference procedures bit for bit, errors
// match too, a cell that is no integer stops the read at that very cell keeping what came
// before, and the table either fills every cell with a number or fails with one of its
// messages.

#include <cstdint>
#include <string>

#include "AdjacencyMatrix.h"
#include "Error.h"
#include "ErrorOf.h"
#include "FuzzCheck.h"
#include "IntegerText.h"
#include "Messages.h"
#include "PlainProcedure.h"
#include "ProbabilityTable.h"
#include "RealText.h"
#include "ShortestDistances.h"
#include "ShortestPathCounts.h"

using namespace netrel;
using netrel::testing::ErrorOf;

namespace {

constexpr int kMaxN = 12;

// Cell texts that reach every branch, and now and then the fuzzer's own bytes.
std::string CellText(fuzz::Bytes& bytes) {
    static const char* const kTexts[] = {"",  "",   "1",  "1",    "1",          "0",
                                         "2", "-1", "$2", "7",    "2147483647", "-2147483648",
                                         "5", " 3", "x",  "65536"};
    const unsigned char choice = bytes.byte();
    if (choice >= 240)
        return std::string(bytes.text());
    return kTexts[choice % std::size(kTexts)];
}

std::string VertexCountText(fuzz::Bytes& bytes) {
    const unsigned char b = bytes.byte();
    if (b >= 250)
        return b % 2 ? "0" : "-2";
    return IntegerToText(1 + b % kMaxN);
}

bool SameBlock(const GraphState& a, const GraphState& b, int n) {
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (a.D(i, j) != b.D(i, j) || a.C(i, j) != b.C(i, j))
                return false;
        }
    }
    return true;
}

// The first cell, row by row, whose text is no integer; 0 when all are.
int FirstBadCell(const CellTable& grid, int n) {
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            const std::string_view text = grid.text(j, i);
            if (!text.empty() && !ParseInteger(text))
                return (i - 1) * n + j;
        }
    }
    return 0;
}

// Reads the grid as the compute action does; false when the read stopped at a bad cell.
bool CheckRead(const CellTable& grid, GraphState& state) {
    const int n = state.N();
    const int bad = FirstBadCell(grid, n);
    const std::string error = ErrorOf([&] { ReadAdjacencyMatrix(grid, state); });
    if (bad == 0) {
        fuzz::Check(error == "no error", "a read of integers failed", error);
        return true;
    }
    const std::string_view text = grid.text((bad - 1) % n + 1, (bad - 1) / n + 1);
    fuzz::Check(error == messages::InvalidInteger(text), "the read stopped elsewhere", error);
    for (int k = 1; k < bad; ++k) {  // the cells before the bad one are read
        const int i = (k - 1) / n + 1, j = (k - 1) % n + 1;
        const std::string_view cell = grid.text(j, i);
        const std::int32_t expected = cell.empty() ? GraphState::kNoEdge : TextToInteger(cell);
        fuzz::Check(state.D(i, j) == expected, "a cell before the bad one was not read");
    }
    return false;
}

void CheckTable(CellTable& grid, const GraphState& state, std::string_view p, char separator) {
    const std::string error = ErrorOf([&] { FillProbabilityTable(grid, state, p, separator); });
    if (error != "no error") {
        const bool known = error == messages::kDivisionByZero ||
                           error == messages::kInvalidOperation ||
                           error == messages::kFloatOverflow || error == messages::InvalidFloat(p);
        fuzz::Check(known, "an unknown table message", error);
        return;
    }
    for (int i = 1; i <= state.N(); ++i) {
        for (int j = 1; j <= state.N(); ++j) {
            const std::string_view text = grid.text(j, i);
            fuzz::Check(ErrorOf([&] { TextToReal(text, separator); }) == "no error",
                        "a table cell is no number", text);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Bytes bytes(data, size);
    CellTable grid;
    GraphState state;
    const std::string nText = VertexCountText(bytes);
    BuildAdjacencyTemplate(grid, state, nText);
    const int n = state.N();
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            grid.setText(j, i, CellText(bytes));
    }
    if (!CheckRead(grid, state))
        return 0;

    GraphState plain = state;
    const std::string fastError = ErrorOf([&] {
        ComputeDistances(state);
        CountShortestPaths(state);
    });
    const std::string plainError = ErrorOf([&] {
        reference::PlainComputeDistances(plain);
        reference::PlainCountShortestPaths(plain);
    });
    fuzz::Check(fastError == plainError, "the errors differ from the reference", fastError);
    fuzz::Check(SameBlock(state, plain, n), "D or C differ from the reference");
    if (fastError != "no error")
        return 0;

    const char separator = bytes.byte() % 2 ? ',' : '.';
    CheckTable(grid, state, bytes.rest(), separator);
    return 0;
}
