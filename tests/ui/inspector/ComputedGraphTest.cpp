#include <gtest/gtest.h>

#include "ComputedGraph.h"
#include "GraphTexts.h"
#include "PairTexts.h"
#include "PlainProcedure.h"

// The graph kept from a compute action: how dear its exact probability is, and what the pair
// inspector says when it is too dear.
namespace netrel::ui {
namespace {

using namespace netrel::testing;

ComputedGraph Computed(const CellTable& table, int n) {
    return ComputedGraph(table, ComputedState(table, n));
}

ComputedGraph ComputedPlain(int n, const Edges& edges) {
    return Computed(AdjacencyTable(n, edges), n);
}

TEST(ComputedGraph, ExactCostOfAMatrixNotPlain) {
    const ComputedGraph lengths = Computed(TableOf({{"0", "2"}, {"2", "0"}}), 2);
    EXPECT_EQ(lengths.knownExactCost(1, 2), ComputedGraph::ExactCost::NotPlain);
    EXPECT_EQ(lengths.exactCost(1, 2), ComputedGraph::ExactCost::NotPlain);
}

// A pair too dear for the window's thread goes without the exact line, which the window adds
// from its worker thread; a pair over the limits says so.
TEST(ComputedGraph, InspectorLeavesADearPairToTheWorkerThread) {
    const ComputedGraph dear = ComputedPlain(100, GridEdges(10, 10));
    // Before the cost check (on a worker thread in the window) the inspector does not wait.
    EXPECT_FALSE(dear.knownExactCost(1, 100));
    EXPECT_TRUE(PairTexts::Story(dear, 1, 100, 0.5, '.')
                    .endsWith(QStringLiteral("точная вероятность: оценка затрат ещё идёт")));
    EXPECT_FALSE(dear.knownExactCost(1, 100));
    EXPECT_EQ(dear.exactCost(1, 100), ComputedGraph::ExactCost::Worker);
    EXPECT_TRUE(PairTexts::WantsExactOnWorker(dear, 1, 100, 0.5));
    EXPECT_FALSE(PairTexts::WantsEstimate(dear, 1, 100, 0.5));
    EXPECT_EQ(PairTexts::Story(dear, 1, 100, 0.5, '.').toStdString(),
              "Пара 1–100, p = 0.5\nD = 18, C = 48620\nоценка C·p^D = 0.185470581054688\n"
              "W = 0: следующий член оценки порядка p^20");
    const ComputedGraph dense = ComputedPlain(40, CompleteEdges(40));
    (void)dense.exactCost(1, 2);
    EXPECT_FALSE(PairTexts::WantsExactOnWorker(dense, 1, 2, 0.5));
    EXPECT_TRUE(PairTexts::Story(dense, 1, 2, 0.5, '.')
                    .endsWith(QStringLiteral("точная вероятность: граф больше предела точного "
                                             "метода")));
}

// W = 0 on every pair of a grid says nothing of the estimate's error: against the exact value
// (or an estimate with a known error) the inspector tells the real one.
TEST(PairTexts, TheEstimatesErrorAgainstAReference) {
    const struct {
        long double estimate, reference;
        bool exact;
        const char* text;
    } cases[] = {
        {0.1855L, 0.0562L, true, "оценка C·p^D в 3,3 раза выше точной"},
        {0.1L, 0.67L, false, "оценка C·p^D в 6,7 раза ниже оценки по выборкам"},
        {0.5L, 0.4375L, true, "оценка C·p^D выше точной на 14 %"},
        {0.25L, 0.25L, true, "оценка C·p^D совпадает с точной"},
        {0.25L, 0, true, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PairTexts::EstimateError(c.estimate, c.reference, c.exact, ',').toStdString(),
                  c.text);
    }
}

}  // namespace
}  // namespace netrel::ui
