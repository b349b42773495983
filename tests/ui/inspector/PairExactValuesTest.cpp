#include <gtest/gtest.h>

#include <QChart>
#include <QFile>
#include <QHelpEvent>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include "ComputedGraph.h"
#include "ComputedGraphs.h"
#include "ExactReliability.h"
#include "GraphTexts.h"
#include "MatrixFiles.h"
#include "PairExactValues.h"
#include "PlainProcedure.h"
#include "RealText.h"
#include "ReliabilityPlot.h"
#include "WindowDriver.h"

// The exact values of pairs within the exact method's limits: each pair decided by its own
// cost, the dear ones made on a worker thread with their progress, stopped once no longer wanted.
namespace netrel::ui {
namespace {

using namespace netrel::testing;
using netrel::ui::testing::ComputedGraphOf;

// A complete graph of 32 vertices, over the limits, with a ring of four through its vertex 32:
// the ring's pairs are within the limits.
Edges DenseWithRing() {
    Edges edges = CompleteEdges(32);
    edges.insert(edges.end(), {{32, 33}, {33, 34}, {34, 35}, {35, 32}});
    return edges;
}

// Opens the graph from an edge list and shows its probability table for p.
void OpenEdges(testing::WindowDriver& w, QTemporaryDir& directory, int n, const Edges& edges,
               const QString& p) {
    const QString path = directory.filePath("graph.edges");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("N=" + QByteArray::number(n) + '\n');
    for (const auto& [u, v] : edges)
        file.write(QByteArray::number(u) + ' ' + QByteArray::number(v) + '\n');
    file.close();
    w.form.files()->openFile(path);
    w.showProbabilities(p);
}

QString Description(testing::WindowDriver& w) {
    QApplication::processEvents();
    StringGrid* grid = w.form.SG1;
    QWidget* editor = grid->indexWidget(grid->currentIndex());
    return editor ? editor->accessibleDescription() : QString();
}

QString ExactLine(long double value) {
    return QStringLiteral("\nточная вероятность ") + QString::fromStdString(RealToText(value, ','));
}

TEST(PairExactValues, EachPairByItsOwnCost) {
    const auto grid = ComputedGraphOf(100, GridEdges(10, 10));
    const auto mixed = ComputedGraphOf(35, DenseWithRing());
    const struct {
        const char* name;
        std::shared_ptr<const ComputedGraph> graph;
        int i, j;
        ComputedGraph::ExactCost cost;
    } cases[] = {
        {"ring", ComputedGraphOf(4, RingEdges(4)), 1, 3, ComputedGraph::ExactCost::AtOnce},
        {"10 x 10 grid", grid, 1, 100, ComputedGraph::ExactCost::Worker},
        {"ring beside a dense block", mixed, 33, 35, ComputedGraph::ExactCost::AtOnce},
        {"through the dense block", mixed, 1, 34, ComputedGraph::ExactCost::OverLimit},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.graph->exactCost(c.i, c.j), c.cost) << c.name;
}

// A 10 x 10 grid's corner pair: its progress first, then its exact value, in the current cell's
// description and in the graph window's status line.
TEST(PairExactValues, InspectorGivesALargeGridsCornerPairItsExactValue) {
    QTemporaryDir directory;
    testing::WindowDriver w;
    OpenEdges(w, directory, 100, GridEdges(10, 10), "0,5");
    w.clickCell(100, 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Description(w).contains("\nточная вероятность: вычисляется: "); }, 60000))
        << Description(w).toStdString();
    const long double exact =
        ExactReliability(PlainGraph(100, GridEdges(10, 10))).probability(1, 100, 0.5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Description(w).endsWith(ExactLine(exact)); }, 120000))
        << Description(w).toStdString();
    EXPECT_FALSE(Description(w).contains("долгий"));
    // W = 0 on a grid says nothing of the error, which is told against the exact value.
    const std::string story = Description(w).toStdString();
    EXPECT_NE(story.find("W = 0: следующий член оценки порядка p^20"), std::string::npos) << story;
    EXPECT_NE(story.find("раза выше точной\nточная вероятность"), std::string::npos) << story;
}

// The pair asked for last is the one computed: the earlier one is stopped, not finished.
TEST(PairExactValues, SwitchingPairsShowsOnlyTheNewPairsValue) {
    const auto grid = ComputedGraphOf(100, GridEdges(10, 10));
    (void)grid->exactMethod();
    PairExactValues values;
    EXPECT_FALSE(values.find(grid, 1, 100, 0.5));
    EXPECT_FALSE(values.find(grid, 1, 99, 0.5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return values.find(grid, 99, 1, 0.5).has_value(); }, 120000));
    EXPECT_EQ(*values.find(grid, 1, 99, 0.5), grid->exactMethod().probability(1, 99, 0.5));
    // The corner pair was stopped before it was made: asked for again, it starts again, and
    // stopped at once it is never made.
    EXPECT_FALSE(values.find(grid, 1, 100, 0.5));
    values.stop();
    EXPECT_FALSE(values.progress());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !values.isBusy(); }, 60000));
    EXPECT_FALSE(values.find(grid, 1, 100, 0.5));
    values.stop();

    // In the window: a pair left for another while under way never shows its value.
    QTemporaryDir directory;
    testing::WindowDriver w;
    OpenEdges(w, directory, 100, GridEdges(10, 10), "0,5");
    w.clickCell(100, 1);
    w.clickCell(99, 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Description(w).endsWith(ExactLine(*values.find(grid, 1, 99, 0.5))); }, 120000))
        << Description(w).toStdString();
}

// A pair asked for in passing (a tooltip over another cell) leaves the pair on show running and
// comes after it; asked for on show, a pair takes the worker at once.
TEST(PairExactValues, APairAskedForInPassingFollowsThePairOnShow) {
    const auto grid = ComputedGraphOf(100, GridEdges(10, 10));
    (void)grid->exactMethod();
    PairExactValues values;
    EXPECT_FALSE(values.find(grid, 1, 100, 0.5));
    EXPECT_FALSE(values.find(grid, 1, 99, 0.5, PairAsk::InPassing));
    EXPECT_TRUE(values.progress(grid, 1, 100, 0.5)) << "the pair on show was stopped";
    EXPECT_FALSE(values.progress(grid, 1, 99, 0.5));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return values.find(grid, 1, 100, 0.5).has_value(); }, 120000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !values.isBusy(); }, 120000));
    EXPECT_EQ(values.find(grid, 1, 99, 0.5, PairAsk::InPassing),
              grid->exactMethod().probability(1, 99, 0.5));

    EXPECT_FALSE(values.find(grid, 1, 98, 0.5, PairAsk::InPassing));
    EXPECT_FALSE(values.find(grid, 1, 100, 0.25));
    EXPECT_FALSE(values.progress(grid, 1, 98, 0.5)) << "a pair in passing kept the worker";
    values.stop();
}

// The tooltip of a dear pair other than the current cell's tells its progress and then its value
// while it stays on show, without being asked again; the current pair, also dear, is made first.
TEST(PairExactValues, TooltipOfAnotherCellFollowsItsValue) {
    QTemporaryDir directory;
    testing::WindowDriver w;
    OpenEdges(w, directory, 100, GridEdges(10, 10), "0,5");
    w.clickCell(99, 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Description(w).contains("\nточная вероятность: вычисляется: "); }, 60000))
        << Description(w).toStdString();
    StringGrid* grid = w.form.SG1;
    const QModelIndex index =
        grid->model()->index(1 - w.form.cells().fixedRows(), 100 - w.form.cells().fixedColumns());
    grid->scrollTo(index);
    const QPoint at = grid->visualRect(index).center();
    QHelpEvent event(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &event);
    EXPECT_TRUE(QToolTip::text().endsWith("\nточная вероятность: вычисляется: 0 %"))
        << QToolTip::text().toStdString();
    const auto graph = ComputedGraphOf(100, GridEdges(10, 10));
    const QString corner = ExactLine(graph->exactMethod().probability(1, 100, 0.5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QToolTip::text().endsWith(corner); }, 120000))
        << QToolTip::text().toStdString();
    EXPECT_TRUE(Description(w).endsWith(ExactLine(graph->exactMethod().probability(1, 99, 0.5))))
        << Description(w).toStdString();
    QToolTip::hideText();
}

// A pair beside a block over the limits is no longer refused with its graph: its exact value
// and curve, while a pair through the block keeps the note and the estimate.
TEST(PairExactValues, PairBesideABlockOverTheLimitsGetsItsValueAndCurve) {
    QTemporaryDir directory;
    testing::WindowDriver w;
    OpenEdges(w, directory, 35, DenseWithRing(), "0,5");
    w.clickCell(35, 33);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Description(w).endsWith(ExactLine(0.4375L)); }, 60000))
        << Description(w).toStdString();
    w.clickCell(34, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Description(w).endsWith("(95 %)"); }, 60000))
        << Description(w).toStdString();
    EXPECT_TRUE(Description(w).contains("точная вероятность: граф больше предела точного метода"));

    const auto graph = ComputedGraphOf(35, DenseWithRing());
    ReliabilityPlot plot;
    plot.showPair(graph, 33, 35, 0.5);
    // The cost is checked on the worker, so the curve may come point by point: it is whole once
    // the title no longer tells its progress.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return plot.exact()->count() > 0 &&
                   plot.chart()->title() == QStringLiteral("Пара 33–35");
        },
        60000))
        << plot.chart()->title().toStdString();
    for (const QPointF& point : plot.exact()->points()) {
        const double p = point.x(), want = 2 * p * p - p * p * p * p;
        EXPECT_NEAR(point.y(), want, 1e-12 * want);
    }
}

}  // namespace
}  // namespace netrel::ui
