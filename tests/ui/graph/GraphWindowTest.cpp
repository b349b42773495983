#include <gtest/gtest.h>

#include <QAction>
#include <QChart>
#include <QClipboard>
#include <QGraphicsItem>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QScatterSeries>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "ComputedGraphs.h"
#include "GraphScene.h"
#include "GraphTexts.h"
#include "GraphView.h"
#include "GraphWindow.h"
#include "PairPictures.h"
#include "PlainProcedure.h"
#include "ReliabilityPlot.h"
#include "Sanitizer.h"
#include "WindowDriver.h"

// The graph window: its picture of the computed graph, the shortest paths of the grid's current
// pair, the pair chosen in the picture, the export and the plot.
namespace netrel::ui {
namespace {

using testing::WindowDriver;

GraphWindow* OpenGraphWindow(WindowDriver& w) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    GraphWindow* window = w.form.pictures()->graphWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([window] { return window->isLaidOut(); }, 10000));
    return window;
}

void ClickVertex(GraphWindow* window, int v) {
    GraphView* view = window->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->mapFromScene(window->scene()->vertexCentre(v)));
}

// Vertices numbered row by row: 1 and 9 are opposite corners, 5 the centre.
void EnterGridGraph(WindowDriver& w, const QString& p) {
    w.enterGraph(9, netrel::testing::GridEdges(3, 3));
    w.showProbabilities(p);
}

TEST(GraphWindow, HighlightsTheShortestPathsOfTheCurrentPair) {
    WindowDriver w;
    EnterGridGraph(w, "0,5");
    w.clickCell(9, 1);
    GraphWindow* window = OpenGraphWindow(w);
    // 9 circles with their numbers, 12 lines; a plain matrix needs no link labels.
    EXPECT_EQ(window->scene()->items().size(), 9 * 2 + 12);
    const struct {
        int column, row, links;
        const char* count;
    } cases[] = {{9, 1, 12, "C = 6"}, {5, 1, 4, "C = 2"}, {2, 1, 1, "C = 1"}, {6, 1, 7, "C = 3"}};
    for (const auto& c : cases) {
        w.clickCell(c.column, c.row);
        EXPECT_EQ(window->scene()->highlightedLinkCount(), c.links) << c.column << "," << c.row;
        EXPECT_TRUE(window->statusLine()->text().contains(c.count))
            << window->statusLine()->text().toStdString();
    }
    w.clickCell(5, 5);
    EXPECT_EQ(window->scene()->highlightedLinkCount(), 0);
}

TEST(GraphWindow, TheGridsContextMenuOpensIt) {
    WindowDriver w;
    EnterGridGraph(w, "0,5");
    QAction* graph = w.form.pictures()->graphAction();
    EXPECT_EQ(graph->shortcut(), QKeySequence("Ctrl+G"));
    const auto* menu = w.form.SG1->findChild<QMenu*>("GridContextMenu");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->actions().contains(graph));
    graph->trigger();
    EXPECT_TRUE(w.form.pictures()->graphWindow()->isVisible());
}

TEST(GraphWindow, TwoClickedVerticesBecomeTheCurrentCell) {
    WindowDriver w;
    EnterGridGraph(w, "0,5");
    GraphWindow* window = OpenGraphWindow(w);
    ClickVertex(window, 3);
    ClickVertex(window, 7);
    EXPECT_EQ(w.form.SG1->currentCell(), QPoint(7, 3));
    EXPECT_EQ(window->scene()->highlightedLinkCount(), 12);
    EXPECT_TRUE(window->statusLine()->text().startsWith(QStringLiteral("Пара 3–7")));
}

// Typed lengths label the links, and a long link is off the shortest path.
TEST(GraphWindow, OtherInputShowsItsTextsAndLengths) {
    WindowDriver w;
    w.typeInto(w.form.Edit1, "3");
    w.click(w.form.BitBtn1);
    for (const auto& [column, row, text] :
         {std::tuple{2, 1, "2"}, {1, 2, "2"}, {3, 2, "1"}, {2, 3, "1"}, {3, 1, "5"}, {1, 3, "5"}})
        w.typeIntoCell(column, row, text);
    w.showProbabilities("0,5");
    w.clickCell(3, 1);
    GraphWindow* window = OpenGraphWindow(w);
    EXPECT_EQ(window->scene()->items().size(), 3 * 2 + 3 + 3);
    EXPECT_EQ(window->scene()->highlightedLinkCount(), 2);
}

TEST(GraphWindow, ExportsPngAndSvg) {
    WindowDriver w;
    EnterGridGraph(w, "0,5");
    GraphWindow* window = OpenGraphWindow(w);
    QTemporaryDir dir;
    const QString png = dir.filePath("graph.png"), svg = dir.filePath("graph.svg");
    ASSERT_TRUE(window->exportPng(png));
    ASSERT_TRUE(window->exportSvg(svg));
    const QImage image(png);
    EXPECT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 100);
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    EXPECT_FALSE(window->exportPng(dir.filePath("missing/graph.png")));
    EXPECT_FALSE(window->exportSvg(dir.filePath("missing/graph.svg")));
}

// A large graph is laid out on a worker thread while the window says so, and drawn without
// numbers.
TEST(GraphWindow, LargeGraphIsLaidOutMeanwhileAndLeavesOutTheNumbers) {
    const int n = 1000;
    GraphWindow window("netrel");
    window.show();
    window.showGraph(testing::ComputedGraphOf(n, netrel::testing::RingEdges(n)));
    EXPECT_EQ(window.statusLine()->text(), QStringLiteral("раскладка графа…"));
    EXPECT_FALSE(window.isLaidOut());
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.isLaidOut(); }, 30000));
    EXPECT_EQ(window.scene()->items().size(), n + n);  // circles and lines only
}

// The complete graph of 1000 vertices: the picture draws an even share of its links, the pair's
// shortest path added while it is highlighted, and the status line says so.
TEST(GraphWindow, DenseGraphsPictureStaysBoundedAndSaysSo) {
    const int n = 1000;
    const auto graph = testing::ComputedGraphOf(n, netrel::testing::CompleteEdges(n));
    GraphWindow window("netrel");
    window.show();
    window.showGraph(graph);
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.isLaidOut(); }, 120000));
    const int links = n * (n - 1) / 2;
    EXPECT_EQ(window.scene()->drawnLinkCount(), GraphScene::kMostDrawnLinks);
    EXPECT_EQ(window.scene()->items().size(), n + GraphScene::kMostDrawnLinks);
    EXPECT_TRUE(window.statusLine()->text().contains(
        QStringLiteral("На рисунке %1 связей из %2").arg(GraphScene::kMostDrawnLinks).arg(links)));

    // Highlighting the link 1-3 directly; the plot is not asked for it.
    std::vector<bool> onPath(links, false);
    onPath[1] = true;  // the links run 1-2, 1-3, ...
    window.scene()->highlight(1, 3, onPath);
    EXPECT_EQ(window.scene()->highlightedLinkCount(), 1);
    EXPECT_EQ(window.scene()->drawnLinkCount(), GraphScene::kMostDrawnLinks + 1);
    window.scene()->highlight(0, 0, {});
    EXPECT_EQ(window.scene()->drawnLinkCount(), GraphScene::kMostDrawnLinks);
}

// The complete graph of 1000 vertices pasted as the matrix, computed, Ctrl+G: the picture is
// bounded, the exact method's cost check of the current pair runs on the plot's worker thread
// and refuses, and closing the graph window stops its plot.
TEST(GraphWindow, CompleteGraphOfAThousandVerticesOpensBounded) {
    // The pair is over the exact method's limits, so the plot estimates its band by sampling,
    // and closing the window waits for the batch of samples under way: a minute here, most of
    // an hour under the address sanitizer.
    if (netrel::testing::kAddressSanitizer)
        GTEST_SKIP() << "a minute of sampling the complete graph takes most of an hour here";
    const int n = 1000;
    QString matrix;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            matrix += i == j ? '0' : '1';
            matrix += j < n ? '\t' : '\n';
        }
    }
    WindowDriver w;
    QApplication::clipboard()->setText(matrix);
    w.clickCell(1, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V,
                    Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(w.cell(2, 1), "1");
    ASSERT_EQ(w.cell(n, n - 1), "1");
    w.click(w.form.BitBtn3);
    w.clickCell(2, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    GraphWindow* window = w.form.pictures()->graphWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->isLaidOut(); }, 120000));
    EXPECT_LE(window->scene()->drawnLinkCount(), GraphScene::kMostDrawnLinks + 1);
    EXPECT_LE(window->scene()->items().size(), n + GraphScene::kMostDrawnLinks + 1);
    EXPECT_EQ(window->scene()->highlightedLinkCount(), 1);
    ReliabilityPlot* plot = window->plot();
    ASSERT_TRUE(QTest::qWaitFor([plot] { return !plot->isComputing(); }, 120000));
    QApplication::processEvents();
    EXPECT_EQ(plot->chart()->title(),
              QStringLiteral("Пара 1–2 (точной кривой нет: граф больше предела точного метода)"));
    window->close();
    EXPECT_EQ(plot->chart()->title(), QStringLiteral("Выберите пару вершин"));
}

// The exact method's cost check of a graph not yet checked runs on the plot's worker thread:
// the window's thread only starts it. The corners of a 9 x 10 grid are dear enough for the worker
// (a 9 x 9 grid's are now computed at once).
TEST(GraphWindow, PlotChecksTheExactCostOnItsWorkerThread) {
    const auto graph = testing::ComputedGraphOf(90, netrel::testing::GridEdges(9, 10));
    ReliabilityPlot plot;
    plot.showPair(graph, 1, 90, 0.5);
    // The worker may already be done here; the title changes only on the window's thread, once
    // its result is taken, so it alone tells that showPair returned before the cost was known.
    EXPECT_EQ(plot.chart()->title(), QStringLiteral("Пара 1–90 (точная кривая вычисляется…)"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&plot] { return plot.chart()->title() == QStringLiteral("Пара 1–90"); }, 120000));
    EXPECT_GT(plot.exact()->count(), 0);
    EXPECT_EQ(graph->knownExactCost(1, 90), ComputedGraph::ExactCost::Worker);
}

// A graph over the exact method's limit learns it on the worker thread, and the title says so.
TEST(GraphWindow, PlotTellsOfAGraphOverTheLimitOnceChecked) {
    const int n = 40;
    const auto graph = testing::ComputedGraphOf(n, netrel::testing::CompleteEdges(n));
    ReliabilityPlot plot;
    plot.showPair(graph, 1, 2, 0.5);
    ASSERT_TRUE(QTest::qWaitFor([&plot] { return !plot.isComputing(); }, 60000));
    QApplication::processEvents();
    EXPECT_EQ(plot.chart()->title(),
              QStringLiteral("Пара 1–2 (точной кривой нет: граф больше предела точного метода)"));
}

void ExpectCurve(const QLineSeries* series, double (*expected)(double)) {
    ASSERT_GT(series->count(), 50);
    for (const QPointF& point : series->points()) {
        const double want = expected(point.x());
        EXPECT_NEAR(point.y(), want, 1e-12 * want)
            << series->name().toStdString() << " at " << point.x();
    }
}

TEST(GraphWindow, PlotOfATrianglePair) {
    WindowDriver w;
    w.enterGraph(3, netrel::testing::CompleteEdges(3));
    w.showProbabilities("0,1");
    w.clickCell(2, 1);
    ReliabilityPlot* plot = OpenGraphWindow(w)->plot();
    EXPECT_EQ(plot->chart()->title().toStdString(), "Пара 1–2");
    ExpectCurve(plot->estimate(), [](double p) { return p; });
    ExpectCurve(plot->corrected(), [](double p) { return p + p * p; });
    ExpectCurve(plot->exact(), [](double p) { return p + p * p - p * p * p; });
    EXPECT_DOUBLE_EQ(plot->estimate()->points().front().x(), 1e-4);
    EXPECT_DOUBLE_EQ(plot->estimate()->points().back().x(), 1);
    ASSERT_EQ(plot->current()->count(), 1);
    EXPECT_EQ(plot->current()->at(0), QPointF(0.1, 0.1));
    // (p^2 - p^3) / (p + p^2 - p^3) = 0.1 at p = (0.9 - sqrt(0.45)) / 1.8.
    ASSERT_EQ(plot->departureLine()->count(), 2);
    EXPECT_NEAR(plot->departureLine()->at(0).x(), (0.9 - std::sqrt(0.45)) / 1.8, 1e-3);
}

// A graph too large for a quick curve gets its exact curve from a worker thread; a curve no
// longer wanted is dropped.
TEST(GraphWindow, PlotComputesALargerGraphsCurveMeanwhile) {
    const auto graph = testing::ComputedGraphOf(90, netrel::testing::GridEdges(9, 10));
    ASSERT_EQ(graph->exactCost(1, 90), ComputedGraph::ExactCost::Worker);
    ReliabilityPlot plot;
    plot.showPair(graph, 1, 90, 0.5);
    EXPECT_TRUE(plot.isComputing());
    EXPECT_EQ(plot.chart()->title(), QStringLiteral("Пара 1–90 (точная кривая вычисляется…)"));
    EXPECT_EQ(plot.exact()->count(), 0);
    // The points come as they are made, the title telling how far the curve has come.
    bool toldProgress = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            toldProgress |= plot.chart()->title().startsWith(
                QStringLiteral("Пара 1–90 (точная кривая вычисляется: "));
            return plot.chart()->title() == QStringLiteral("Пара 1–90");
        },
        60000));
    EXPECT_TRUE(toldProgress);
    EXPECT_EQ(plot.exact()->count(), 4 * ReliabilityPlot::kSlowSamplesPerDecade + 1);
    for (const QPointF& point : plot.exact()->points()) {
        const double want = static_cast<double>(graph->exactProbability(1, 90, point.x()));
        EXPECT_NEAR(point.y(), want, 1e-12 * want);
    }
    EXPECT_EQ(plot.departureLine()->count(), 2);

    plot.showPair(graph, 1, 89, 0.5);
    plot.showNothing();
    EXPECT_TRUE(QTest::qWaitFor([&plot] { return !plot.isComputing(); }, 60000));
    QApplication::processEvents();
    EXPECT_EQ(plot.exact()->count(), 0);
    EXPECT_EQ(plot.chart()->title(), QStringLiteral("Выберите пару вершин"));
}

// The curves do not depend on the current p: another p moves its mark and keeps the curve, under
// way or made.
TEST(GraphWindow, PlotKeepsThePairsCurveForAnotherP) {
    const auto graph = testing::ComputedGraphOf(81, netrel::testing::GridEdges(9, 9));
    ReliabilityPlot plot;
    plot.showPair(graph, 1, 81, 0.5);
    ASSERT_TRUE(QTest::qWaitFor([&plot] { return plot.exact()->count() > 0; }, 60000));
    const qsizetype made = plot.exact()->count();
    plot.showPair(graph, 1, 81, 0.25);
    EXPECT_GE(plot.exact()->count(), made);
    ASSERT_TRUE(QTest::qWaitFor(
        [&plot] { return plot.chart()->title() == QStringLiteral("Пара 1–81"); }, 60000));
    const QList<QPointF> curve = plot.exact()->points();
    EXPECT_EQ(curve.size(), 4 * ReliabilityPlot::kSlowSamplesPerDecade + 1);

    for (const std::optional<double> p : {std::optional(0.125), std::optional<double>()}) {
        plot.showPair(graph, 1, 81, p);
        EXPECT_FALSE(plot.isComputing());
        EXPECT_EQ(plot.chart()->title().toStdString(), "Пара 1–81");
        EXPECT_EQ(plot.exact()->count(), curve.size());
        EXPECT_TRUE(plot.exact()->points() == curve);
        EXPECT_EQ(plot.departureLine()->count(), 2);
        ASSERT_EQ(plot.current()->count(), p ? 1 : 0);
        if (p) {
            EXPECT_EQ(plot.current()->at(0).x(), *p);
        }
    }
}

// In the window: another p through Ctrl+P, typed and entered, keeps the curve under way.
TEST(GraphWindow, AnotherPKeepsTheCurveUnderWay) {
    WindowDriver w;
    w.enterGraph(81, netrel::testing::GridEdges(9, 9));
    w.showProbabilities("0,5");
    w.clickCell(81, 1);
    ReliabilityPlot* plot = OpenGraphWindow(w)->plot();
    ASSERT_TRUE(QTest::qWaitFor([plot] { return plot->exact()->count() > 0; }, 60000));
    const qsizetype made = plot->exact()->count();
    w.activate();
    testing::Press(w.form, Qt::Key_P, Qt::ControlModifier);
    testing::Type(w.form, "0,25");
    testing::Press(w.form, Qt::Key_Return);
    EXPECT_GE(plot->exact()->count(), made);
    ASSERT_EQ(plot->current()->count(), 1);
    EXPECT_EQ(plot->current()->at(0).x(), 0.25);
}

}  // namespace
}  // namespace netrel::ui
