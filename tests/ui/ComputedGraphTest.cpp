/*
 * Builds graphs from cell tables and checks two linked things: the cost class each one gets, and
 * the closing line of the pair text that depends on it. The class is worked out on the first
 * request and remembered by the graph, so the tests control what the text can know by when they
 * call exactCost().
 */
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

// The state is computed from the same table that the graph receives, so the two agree.
ComputedGraph Computed(const CellTable& table, int n) {
    return ComputedGraph(table, ComputedState(table, n));
}

ComputedGraph ComputedPlain(int n, const Edges& edges) {
    return Computed(AdjacencyTable(n, edges), n);
}

TEST(ComputedGraph, ExactCostFollowsTheFrontierEstimate) {
    // Cost follows structure, not vertex count: the complete graph has fewer vertices than the 7 x
    // 7 grid, yet exceeds the limit. A cell of 2 instead of 1 is enough to make a graph not plain.
    const struct {
        const char* name;
        ComputedGraph graph;
        ComputedGraph::ExactCost cost;
    } cases[] = {
        {"ring", ComputedPlain(4, RingEdges(4)), ComputedGraph::ExactCost::Curve},
        {"7 x 7 grid", ComputedPlain(49, GridEdges(7, 7)), ComputedGraph::ExactCost::Curve},
        {"10 x 10 grid", ComputedPlain(100, GridEdges(10, 10)), ComputedGraph::ExactCost::Slow},
        {"complete", ComputedPlain(40, CompleteEdges(40)), ComputedGraph::ExactCost::OverLimit},
        {"lengths", Computed(TableOf({{"0", "2"}, {"2", "0"}}), 2),
         ComputedGraph::ExactCost::NotPlain},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.graph.exactCost(), c.cost) << c.name;
}

TEST(ComputedGraph, InspectorSaysWhenTheExactValueWouldTakeLong) {
    const ComputedGraph slow = ComputedPlain(100, GridEdges(10, 10));
    // Before the cost check (on a worker thread in the window) the inspector does not wait.
    EXPECT_FALSE(slow.knownExactCost());
    EXPECT_TRUE(PairTexts::Story(slow, 1, 100, 0.5, '.')
                    .endsWith(QStringLiteral("точная вероятность: оценка затрат ещё идёт")));
    // Still unknown after the text was built: asking for the text must not start the estimate.
    EXPECT_FALSE(slow.knownExactCost());
    EXPECT_EQ(slow.exactCost(), ComputedGraph::ExactCost::Slow);
    // Corner to corner takes 9 + 9 = 18 links, in 18!/(9!·9!) = 48620 orders, and 48620 / 2^18
    // gives 0.18547.
    EXPECT_EQ(PairTexts::Story(slow, 1, 100, 0.5, '.').toStdString(),
              "Пара 1–100, p = 0.5\nD = 18, C = 48620\nоценка C·p^D = 0.185470581054688\n"
              "W = 0, поправка второго порядка +0 %\n"
              "точная вероятность: долгий расчёт, здесь не выполняется");
    // The cost is requested first, or the text would end with the pending message.
    const ComputedGraph dense = ComputedPlain(40, CompleteEdges(40));
    (void)dense.exactCost();
    EXPECT_TRUE(PairTexts::Story(dense, 1, 2, 0.5, '.')
                    .endsWith(QStringLiteral("точная вероятность: граф больше предела точного "
                                             "метода")));
}

}  // namespace
}  // namespace netrel::ui
