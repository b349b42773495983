#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <set>

#include "GraphScene.h"
#include "GraphTexts.h"
#include "GraphView.h"
#include "GraphWindow.h"
#include "ImportanceScale.h"
#include "InputFiles.h"
#include "LinkImportance.h"
#include "LinkImportancePanel.h"
#include "MatrixFiles.h"
#include "PairPictures.h"
#include "Sanitizer.h"
#include "WindowDriver.h"

// The graph window's importance of links: the colours of the picture, the list of the most
// important links, and the trial of links switched off by Ctrl+click.
namespace netrel::ui {
namespace {

using testing::WindowDriver;
using Edges = netrel::testing::Edges;

// The graph window opened on the pair (i, j) of a graph entered with p (0,5 unless told), laid
// out, with the importance shown and computed.
GraphWindow* ShowImportance(WindowDriver& w, int n, const Edges& edges, int i, int j,
                            const char* p = "0,5") {
    w.enterGraph(n, edges);
    w.showProbabilities(p);
    w.clickCell(j, i);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    GraphWindow* window = w.form.pictures()->graphWindow();
    EXPECT_TRUE(QTest::qWaitFor([window] { return window->isLaidOut(); }, 10000));
    QTest::keyClick(window, Qt::Key_I);
    LinkImportancePanel* panel = window->importancePanel();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([panel] { return !panel->isComputing(); }, 20000));
    return window;
}

bool HasLabel(const LinkImportancePanel* panel, const QString& text) {
    for (const QLabel* label : panel->findChildren<QLabel*>()) {
        if (label->text() == text)
            return true;
    }
    return false;
}

// Before any graph, and once a new matrix drops the graph, the panel asks for a pair.
TEST(GraphWindowImportance, AsksForAPairWhileThereIsNone) {
    WindowDriver w;
    const QString askForPair = "Важность рёбер: выберите пару вершин";
    QTest::keyClick(w.form.windowHandle(), Qt::Key_G, Qt::ControlModifier);
    GraphWindow* window = w.form.pictures()->graphWindow();
    ASSERT_TRUE(window->isVisible());
    QTest::keyClick(window, Qt::Key_I);
    ASSERT_TRUE(window->importancePanel()->isVisible());
    EXPECT_TRUE(HasLabel(window->importancePanel(), askForPair));
    QTest::keyClick(window, Qt::Key_I);
    window->close();

    window = ShowImportance(w, 4, netrel::testing::RingEdges(4), 1, 3);
    EXPECT_FALSE(HasLabel(window->importancePanel(), askForPair));
    ASSERT_TRUE(w.form.loadNewMatrix({{"0", "1"}, {"1", "0"}}));
    EXPECT_TRUE(HasLabel(window->importancePanel(), askForPair));
    EXPECT_EQ(window->importancePanel()->list()->count(), 0);
}

int LinkIndex(const Edges& edges, std::pair<int, int> wanted) {
    // The picture's links are the pairs u < v in the order of u, then v.
    std::vector<std::pair<int, int>> sorted;
    for (const auto& [u, v] : edges)
        sorted.emplace_back(std::min(u, v), std::max(u, v));
    std::sort(sorted.begin(), sorted.end());
    return static_cast<int>(std::find(sorted.begin(), sorted.end(), wanted) - sorted.begin());
}

TEST(GraphWindowImportance, PaintsTheMostImportantLinkOfAGridsCornerPairDeepest) {
    WindowDriver w;
    const Edges edges = netrel::testing::GridEdges(3, 3);
    GraphWindow* window = ShowImportance(w, 9, edges, 1, 9);
    auto ranked = ExactLinkImportance(netrel::testing::PlainGraph(9, edges), 1, 9, 0.5);
    RankByImportance(ranked);
    const int top = LinkIndex(edges, {ranked[0].u, ranked[0].v});
    EXPECT_EQ(window->scene()->linkPen(static_cast<std::size_t>(top)).color(),
              ImportanceColour(1.0));
    const QString name = QString("%1–%2").arg(ranked[0].u).arg(ranked[0].v);
    EXPECT_TRUE(window->statusLine()->text().contains("Важнее всего ребро " + name))
        << window->statusLine()->text().toStdString();
    QListWidget* list = window->importancePanel()->list();
    ASSERT_EQ(list->count(), LinkImportancePanel::kListedLinks);
    EXPECT_TRUE(list->item(0)->text().startsWith(name));
    // I again hides the panel and the colours.
    QTest::keyClick(window, Qt::Key_I);
    EXPECT_FALSE(window->importancePanel()->isVisible());
    EXPECT_NE(window->scene()->linkPen(static_cast<std::size_t>(top)).color(),
              ImportanceColour(1.0));
}

// Over the exact method's limit the importance is estimated: the list and the status line give
// each value with its error, and the direct link of a pair of a complete graph, by far the most
// important at small p, is painted deepest.
TEST(GraphWindowImportance, EstimatesWithTheirErrorsWhereTheExactMethodRefuses) {
    WindowDriver w;
    const Edges edges = netrel::testing::CompleteEdges(32);
    GraphWindow* window = ShowImportance(w, 32, edges, 1, 2, "0,05");
    const int direct = LinkIndex(edges, {1, 2});
    EXPECT_EQ(window->scene()->linkPen(static_cast<std::size_t>(direct)).color(),
              ImportanceColour(1.0));
    const QRegularExpression estimate("I ≈ [0-9.,e+-]+ ± [0-9.,e+-]+ %");
    const QString status = window->statusLine()->text();
    EXPECT_TRUE(status.contains("Важнее всего ребро 1–2: I ≈ ")) << status.toStdString();
    EXPECT_TRUE(status.contains(estimate)) << status.toStdString();
    QListWidget* list = window->importancePanel()->list();
    ASSERT_EQ(list->count(), LinkImportancePanel::kListedLinks);
    for (int k = 0; k < list->count(); ++k)
        EXPECT_TRUE(list->item(k)->text().contains(estimate))
            << list->item(k)->text().toStdString();
}

TEST(GraphWindowImportance, CtrlClickOnABridgeTriesThePairWithoutIt) {
    WindowDriver w;
    // The bridge 2-3 joins the triangle 1, 2, 4 to the path 3-5.
    const Edges edges{{1, 2}, {1, 4}, {2, 4}, {2, 3}, {3, 5}};
    GraphWindow* window = ShowImportance(w, 5, edges, 1, 5);
    const int bridge = LinkIndex(edges, {2, 3});
    GraphView* view = window->view();
    auto ctrlClick = [&] {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          view->mapFromScene(window->scene()->linkCentre(bridge)));
    };
    ctrlClick();
    QLabel* trial = window->importancePanel()->trialLine();
    EXPECT_TRUE(QTest::qWaitFor([trial] { return trial->text().contains("нет пути"); }, 10000))
        << trial->text().toStdString();
    EXPECT_TRUE(trial->text().startsWith("Без ребра 2–3: ")) << trial->text().toStdString();
    EXPECT_EQ(window->scene()->linkPen(static_cast<std::size_t>(bridge)).style(), Qt::DashLine);
    ctrlClick();  // back on
    EXPECT_TRUE(trial->text().isEmpty());
    EXPECT_EQ(window->scene()->linkPen(static_cast<std::size_t>(bridge)).style(), Qt::SolidLine);
}

// Counts the paint events of one window's widgets.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Paint && widget && widget->window() == window_)
            ++count;
        return false;
    }

  private:
    QWidget* window_;
};

// Tasks on Qt's global pool that each wait a moment for all the others to start.
struct PoolProbe {
    explicit PoolProbe(int count) : count(count) {}
    const int count;
    std::mutex lock;
    std::condition_variable arrived;
    int started = 0, together = 0, done = 0;

    // Never long: Qt's own painting may need the thread meanwhile.
    void run() {
        std::unique_lock held(lock);
        ++started;
        arrived.notify_all();
        if (arrived.wait_for(held, std::chrono::milliseconds(300),
                             [this] { return started == count; }))
            ++together;
        ++done;
    }
};

// Whether as many tasks as Qt's global pool has threads all run at once: a long task holding
// one of its threads leaves one of them to start only when another has ended.
bool EveryGlobalPoolThreadStarts() {
    QThreadPool* pool = QThreadPool::globalInstance();
    auto probe = std::make_shared<PoolProbe>(pool->maxThreadCount());
    for (int k = 0; k < probe->count; ++k)
        pool->start([probe] { probe->run(); });
    const auto finished = [&] {
        const std::lock_guard held(probe->lock);
        return probe->done == probe->count;
    };
    EXPECT_TRUE(QTest::qWaitFor(finished, 5000));
    const std::lock_guard held(probe->lock);
    return probe->together == probe->count;
}

// A dense graph's importance (its pilot included) and its estimate band run long on threads of
// their own, never on Qt's global pool: the window, whose painting Qt spreads over that pool,
// keeps repainting within a second all the while, and the ranking ends within its time limit.
TEST(GraphWindowImportance, KeepsRepaintingWhileADenseGraphsImportanceRuns) {
    const netrel::testing::InputFiles files("netrel-dense-importance");
    std::mt19937 random(1);
    std::set<std::pair<int, int>> links;
    while (links.size() < 40000) {
        const int a = static_cast<int>(random() % 400), b = static_cast<int>(random() % 400);
        if (a != b)
            links.emplace(std::min(a, b), std::max(a, b));
    }
    std::string dot = "graph G {\n";
    for (const auto& [a, b] : links) {
        dot += 'n';
        dot += std::to_string(a);
        dot += " -- n";
        dot += std::to_string(b);
        dot += ";\n";
    }
    WindowDriver w;
    w.form.files()->openFile(QString::fromStdString(files.write("dense.dot", dot + "}\n")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.form.cells().rowCount() == 401; }, 60000));
    w.showProbabilities("0,1");
    w.clickCell(2, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    GraphWindow* window = w.form.pictures()->graphWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->isLaidOut(); }, 60000));
    QTest::keyClick(window, Qt::Key_I);
    LinkImportancePanel* panel = window->importancePanel();
    ASSERT_TRUE(panel->isComputing());
    PaintCounter paints(window);
    QElapsedTimer ranking;
    ranking.start();
    while (panel->isComputing()) {
        // The sanitizer build does the ranking's work many times slower: there the window is
        // watched for as long as the ranking may take elsewhere, its end not awaited.
        if (netrel::testing::kAddressSanitizer && ranking.elapsed() >= 30000)
            break;
        ASSERT_LT(ranking.elapsed(), 30000) << "the ranking ran past its time limit";
        // Qt's global pool is left to Qt's own parallel painting, which the window's thread
        // waits for: every thread of it can start at once, none held by a long task.
        ASSERT_TRUE(EveryGlobalPoolThreadStarts())
            << "Qt's pool held " << ranking.elapsed() << " ms into the ranking";
        const int before = paints.count;
        window->update();
        ASSERT_TRUE(QTest::qWaitFor([&] { return paints.count > before; }, 1000))
            << "no repaint within a second, " << ranking.elapsed() << " ms into the ranking";
    }
}

}  // namespace
}  // namespace netrel::ui
