/*
 * Runs two implementations of the distance and path-count procedures on the same random tables and
 * demands equal entries throughout the block. A table generator feeds ExpectSameAsPlain, which
 * reads the table once, copies the state and lets each implementation work on its own copy. The
 * generators are seeded with constants and each label carries its round, so a reported mismatch
 * can be found again. Rounds share one generator, so reaching a later round means drawing all the
 * earlier ones first.
 */
#include <gtest/gtest.h>

#include <random>

#include "AdjacencyMatrix.h"
#include "GraphTexts.h"
#include "IntegerText.h"
#include "PlainProcedure.h"
#include "ShortestDistances.h"
#include "ShortestPathCounts.h"

// The fast distance and count procedures against the plain ones, on random inputs of both
// kinds: plain adjacency matrices (breadth-first road) and anything else a user may type.
namespace netrel {
namespace {

using namespace netrel::testing;

// A plain 0/1 matrix, sometimes with empty diagonal cells.
CellTable RandomPlainTable(int n, std::mt19937& random) {
    const double density = std::uniform_real_distribution<double>(0.0, 0.6)(random);
    CellTable table = AdjacencyTable(n, RandomEdges(n, density, random()));
    // About a third of the tables get this treatment, and in those about a quarter of the diagonal
    // cells are blanked. An empty diagonal cell reads as the no-edge length instead of 0.
    if (random() % 3 == 0) {
        for (int v = 1; v <= n; ++v) {
            if (random() % 4 == 0)
                table.setText(v, v, "");
        }
    }
    return table;
}

// Cell texts drawn from a small menu that reaches every branch: weights, zeros, negatives,
// huge values, asymmetric triangles, empty diagonals.
CellTable RandomOtherTable(int n, std::mt19937& random) {
    static const char* const kTexts[] = {"",  "",   "",   "1",  "1", "1",          "2",
                                         "0", "3",  "-1", "$2", "7", "2147483647", "-2147483648",
                                         "5", "100"};
    // The variety runs from 2 to 17, and only that many leading entries of the menu can be drawn.
    // With 2 or 3 all drawn texts are empty; from 4 on "1" can appear, and the huge values need 13
    // or more. The minimum taken at the draw keeps 17 inside the 16 entries.
    const int variety = 2 + static_cast<int>(random() % std::size(kTexts));
    CellTable table = AdjacencyTable(n, {});
    const bool symmetric = random() % 2 == 0;
    for (int i = 1; i <= n; ++i) {
        // A symmetric table draws each pair once, from the diagonal rightwards, and copies the
        // text to the mirror cell. Otherwise both triangles are drawn independently.
        for (int j = symmetric ? i : 1; j <= n; ++j) {
            const char* text = kTexts[random() % std::min<std::size_t>(variety, std::size(kTexts))];
            if (i == j && random() % 2 == 0)
                text = "0";
            table.setText(j, i, text);
            if (symmetric)
                table.setText(i, j, text);
        }
    }
    return table;
}

void ExpectSameAsPlain(const CellTable& table, int n, const std::string& label) {
    GraphState fast = ReadState(table, n);
    // The copy is taken before any computation, because both procedures work in place. Distances
    // have to come before counts in each copy, since the counting starts from the finished D.
    GraphState plain = fast;
    ComputeDistances(fast);
    reference::PlainComputeDistances(plain);
    CountShortestPaths(fast);
    reference::PlainCountShortestPaths(plain);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            // A failed ASSERT leaves only this helper, so the calling loop still goes on to its
            // next table.
            ASSERT_EQ(fast.D(i, j), plain.D(i, j)) << label << " D[" << i << "][" << j << "]";
            ASSERT_EQ(fast.C(i, j), plain.C(i, j)) << label << " C[" << i << "][" << j << "]";
        }
    }
}

TEST(Differential, PlainAdjacencyMatrices) {
    std::mt19937 random(20261215);
    for (int round = 0; round < 2500; ++round) {
        const int n = 1 + static_cast<int>(random() % 24);
        ExpectSameAsPlain(RandomPlainTable(n, random), n, "plain round " + IntegerToText(round));
    }
}

TEST(Differential, OtherInput) {
    std::mt19937 random(4242);
    for (int round = 0; round < 2500; ++round) {
        const int n = 1 + static_cast<int>(random() % 16);
        ExpectSameAsPlain(RandomOtherTable(n, random), n, "other round " + IntegerToText(round));
    }
}

TEST(Differential, HundredVertices) {
    std::mt19937 random(100);
    for (int round = 0; round < 6; ++round) {
        ExpectSameAsPlain(round % 2 ? RandomOtherTable(100, random) : RandomPlainTable(100, random),
                          100, "hundred round " + IntegerToText(round));
    }
    ExpectSameAsPlain(AdjacencyTable(100, PathEdges(100)), 100, "path");
    // 32 layers of 3 vertices and two end points make 98 vertices, with 3^32 = 1853020188851841
    // shortest paths between the ends.
    ExpectSameAsPlain(AdjacencyTable(98, LayeredEdges(32, 3)), 98, "layered");
}

}  // namespace
}  // namespace netrel
