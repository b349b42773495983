#include <gtest/gtest.h>

#include <QDir>

#include "GraphTexts.h"
#include "GraphWindow.h"
#include "PairPictures.h"
#include "ReliabilityPlot.h"
#include "WindowDriver.h"

// Pictures of the window at start, in the prompt state and with the probability table of a
// ring of five vertices, and of the graph window, for review.
namespace netrel::ui {
namespace {

void Save(QWidget& window, const QString& name) {
    QDir().mkpath(NETREL_SCREENSHOT_DIR);
    const QString path = QString(NETREL_SCREENSHOT_DIR) + "/" + name + ".png";
    ASSERT_TRUE(window.grab().save(path)) << path.toStdString();
}

TEST(Screenshots, StartPromptAndResult) {
    testing::WindowDriver w;
    Save(w.form, "1-start");
    w.enterGraph(5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}});
    w.click(w.form.BitBtn3);
    w.typeInto(w.form.Edit2, "0,9");
    Save(w.form, "2-prompt");
    w.click(w.form.Button2);
    Save(w.form, "3-result");
    EXPECT_EQ(w.cell(3, 1), "0,81");
}

// The graph window on a 4 x 4 grid graph with a diagonal in each square, with the shortest
// paths between opposite corners, and its plot for that pair.
TEST(Screenshots, GraphWindowAndPlot) {
    testing::WindowDriver w;
    netrel::testing::Edges edges = netrel::testing::GridEdges(4, 4);
    for (int v : {1, 2, 3, 5, 6, 7, 9, 10, 11})
        edges.emplace_back(v, v + 5);
    w.enterGraph(16, edges);
    w.showProbabilities("0,3");
    w.clickCell(16, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    GraphWindow* window = w.form.pictures()->graphWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->isLaidOut(); }, 10000));
    QTest::qWait(100);  // the chart lays out its title and axes after the events of the change
    Save(*window, "4-graph");
    Save(*window->plot(), "5-plot");
}

}  // namespace
}  // namespace netrel::ui
