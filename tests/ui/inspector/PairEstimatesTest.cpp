#include <gtest/gtest.h>

#include <limits>

#include <QAreaSeries>
#include <QChart>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "ComputedGraph.h"
#include "ComputedGraphs.h"
#include "EstimateBand.h"
#include "ExactReliability.h"
#include "GraphTexts.h"
#include "GraphWindow.h"
#include "MatrixFiles.h"
#include "PairEstimates.h"
#include "PairPictures.h"
#include "PairTexts.h"
#include "PlainProcedure.h"
#include "ReliabilityPlot.h"
#include "WindowDriver.h"

// The estimates with a known error that the window shows where it does not compute the exact
// value: made on a worker thread, kept for the graph, told in one line.
namespace netrel::ui {
namespace {

using namespace netrel::testing;
using netrel::ui::testing::ComputedGraphOf;

TEST(PairEstimates, MadeOnAWorkerThreadAndKept) {
    const auto grid = ComputedGraphOf(36, GridEdges(6, 6));
    PairEstimates estimates;
    QSignalSpy changed(&estimates, &PairEstimates::changed);
    EXPECT_FALSE(estimates.find(grid, 36, 1, 0.1));  // started, not waited for
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return estimates.find(grid, 1, 36, 0.1).has_value(); }, 60000));
    EXPECT_GE(changed.count(), 1);
    EXPECT_FALSE(estimates.progress());
    const ReliabilityEstimate made = *estimates.find(grid, 36, 1, 0.1);
    const long double exact = ExactReliability(*grid->plainGraph()).probability(1, 36, 0.1);
    EXPECT_LE(made.low, exact);
    EXPECT_GE(made.high, exact);
    EXPECT_LE(made.relativeHalfWidth, 0.01);
    // Another pair asked for meanwhile takes the place of the one under way.
    EXPECT_FALSE(estimates.find(grid, 1, 35, 0.3));
    EXPECT_FALSE(estimates.find(grid, 2, 36, 0.3));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return estimates.find(grid, 2, 36, 0.3).has_value(); }, 60000));
    // A newer graph forgets the estimates of the older.
    const auto again = ComputedGraphOf(36, GridEdges(6, 6));
    EXPECT_FALSE(estimates.find(again, 1, 36, 0.1));
}

TEST(PairEstimates, OneLineWithTheIntervalOrTheProgress) {
    ReliabilityEstimate estimate;
    estimate.value = 0.0123456L;
    estimate.relativeHalfWidth = 0.00812;
    EXPECT_EQ(PairTexts::EstimateFact(estimate, std::nullopt, ',').toStdString(),
              "≈ 0,01235 ± 0,81 % (95 %)");
    estimate.value = 3.0266e-100L;
    estimate.relativeHalfWidth = 0.0099;
    EXPECT_EQ(PairTexts::EstimateFact(estimate, std::nullopt, '.').toStdString(),
              "≈ 3.027E-100 ± 0.99 % (95 %)");
    EXPECT_EQ(PairTexts::EstimateFact(std::nullopt, 357, ',').toStdString(), "≈ вычисляется: 35 %");
    // A suspect tail gives its interval's ends, not a confident +-; no connected sample, its
    // upper end.
    estimate.value = 1.7e-16L;
    estimate.low = 0.9e-16L;
    estimate.high = 7.5e-5L;
    estimate.relativeHalfWidth = 4.4e11;
    estimate.suspectTail = true;
    EXPECT_TRUE(PairTexts::EstimateFact(estimate, std::nullopt, ',')
                    .startsWith("≈ 1,7E-16, от 9E-17 до 7,5E-5 (95 %): у весов выборок тяжёлый"));
    estimate = ReliabilityEstimate{};
    estimate.high = 3e-4L;
    estimate.relativeHalfWidth = std::numeric_limits<double>::infinity();
    EXPECT_EQ(PairTexts::EstimateFact(estimate, std::nullopt, ',').toStdString(),
              "≈ 0: ни одна выборка не связала пару за отведённое время, не больше 0,0003 (95 %)");
}

// Only a connected pair of a plain graph whose exact value is refused, at a p in (0, 1].
TEST(PairEstimates, WantedWhereTheExactValueIsNotComputed) {
    const auto dense = ComputedGraphOf(32, CompleteEdges(32));
    ASSERT_EQ(dense->exactCost(1, 2), ComputedGraph::ExactCost::OverLimit);
    EXPECT_TRUE(PairTexts::WantsEstimate(*dense, 1, 2, 0.5));
    EXPECT_FALSE(PairTexts::WantsEstimate(*dense, 1, 2, std::nullopt));
    EXPECT_FALSE(PairTexts::WantsEstimate(*dense, 1, 2, 0.0));
    EXPECT_FALSE(PairTexts::WantsEstimate(*dense, 2, 2, 0.5));
    const auto ring = ComputedGraphOf(4, RingEdges(4));
    (void)ring->exactCost(1, 3);
    EXPECT_FALSE(PairTexts::WantsEstimate(*ring, 1, 3, 0.5));
}

// The complete graph of 32 vertices, over the exact method's limit, opened from an edge list: the
// current cell's description and the graph window's status line end in the estimate once it is
// made.
TEST(PairEstimates, InspectorAndGraphWindowTellTheEstimate) {
    QTemporaryDir directory;
    const QString path = directory.filePath("dense.edges");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("N=32\n");
    for (const auto& [u, v] : CompleteEdges(32))
        file.write(QByteArray::number(u) + ' ' + QByteArray::number(v) + '\n');
    file.close();
    testing::WindowDriver w;
    w.form.files()->openFile(path);
    w.showProbabilities("0,5");
    w.clickCell(2, 1);
    StringGrid* grid = w.form.SG1;
    const auto description = [&] {
        QApplication::processEvents();
        QWidget* editor = grid->indexWidget(grid->currentIndex());
        return editor ? editor->accessibleDescription() : QString();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return description().endsWith("(95 %)"); }, 60000))
        << description().toStdString();
    EXPECT_TRUE(description().contains("\n≈ 0,") || description().contains("\n≈ 1"))
        << description().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    GraphWindow* window = w.form.pictures()->graphWindow();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->statusLine()->text().contains("(95 %)"); }, 60000))
        << window->statusLine()->text().toStdString();
}

// Over the limit the plot draws the estimates at a handful of p inside their 95 % band, in a
// view of its own: every curve relative to C·p^D, where the band has a visible height (on the
// scale of R itself a far pair's band would be under a pixel).
TEST(PairEstimates, PlotDrawsTheBandOverTheLimit) {
    const auto dense = ComputedGraphOf(32, CompleteEdges(32));
    ReliabilityPlot plot;
    plot.resize(480, 350);
    plot.showPair(dense, 1, 2, 0.5);
    EstimateBand* band = plot.estimateBand();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return band->estimates()->count() == int(EstimateBand::Probabilities().size()); },
        60000));
    const QList<QPointF> values = band->estimates()->points();
    const QList<QPointF> upper = band->band()->upperSeries()->points();
    const QList<QPointF> lower = band->band()->lowerSeries()->points();
    const auto* axis = qobject_cast<QLogValueAxis*>(plot.chart()->axes(Qt::Vertical).front());
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->titleText(), QStringLiteral("R(p) / C·p^D"));
    for (const QPointF& point : plot.estimate()->points())
        EXPECT_EQ(point.y(), 1);
    double tallest = 0;
    for (qsizetype k = 0; k < values.size(); ++k) {
        const double p = EstimateBand::Probabilities()[k];
        EXPECT_EQ(values[k].x(), p);
        EXPECT_LE(lower[k].y(), values[k].y());
        EXPECT_GE(upper[k].y(), values[k].y());
        // R of a neighbour pair lies between C·p^D = p and 1: relative, between 1 and 1 / p.
        EXPECT_GE(values[k].y(), 0.95) << p;
        EXPECT_LE(values[k].y(), 1.05 / p) << p;
        tallest = std::max(tallest, std::log(upper[k].y() / lower[k].y()));
    }
    // A pixel or more of a plot some 300 pixels high.
    EXPECT_GT(tallest / std::log(axis->max() / axis->min()), 0.003);
    plot.showNothing();
    EXPECT_EQ(band->estimates()->count(), 0);
}

}  // namespace
}  // namespace netrel::ui
