#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTemporaryDir>
#include <QToolTip>

#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QLabel>

#include "GraphScene.h"
#include "GraphTexts.h"
#include "GraphWindow.h"
#include "MatrixFiles.h"
#include "PairPictures.h"
#include "ReliabilityPlot.h"
#include "WindowDriver.h"

// The pair inspector: what the tooltip of a cell and the accessible description of the
// current cell tell in each state of the window.
namespace netrel::ui {
namespace {

using testing::Press;
using testing::WindowDriver;

std::string ToolTipAt(QWidget* widget, QPoint at) {
    QToolTip::hideText();
    QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    return QToolTip::text().toStdString();
}

std::string CellToolTip(WindowDriver& w, int column, int row) {
    StringGrid* grid = w.form.SG1;
    const QModelIndex index = grid->model()->index(row - 1, column - 1);
    grid->scrollTo(index);
    return ToolTipAt(grid->viewport(), grid->visualRect(index).center());
}

// After the queued description of the new current cell.
std::string CurrentDescription(WindowDriver& w) {
    QApplication::processEvents();
    StringGrid* grid = w.form.SG1;
    QWidget* editor = grid->indexWidget(grid->currentIndex());
    return editor ? editor->accessibleDescription().toStdString() : std::string("no editor");
}

std::string HeaderToolTip(WindowDriver& w, int vertex) {
    QHeaderView* header = w.form.SG1->verticalHeader();
    return ToolTipAt(header->viewport(),
                     QPoint(5, header->sectionViewportPosition(vertex - 1) + 5));
}

// Москва, Тверь, Казань, Самара, Нижний Новгород: 1-2, 1-3, 1-4, 2-3, 3-4, 4-5.
QString TownsFile() {
    return QString::fromStdString(std::string(NETREL_FORMATS_DIR) + "/towns_networkx.graphml");
}

void EnterRing(WindowDriver& w) {
    w.enterGraph(4, netrel::testing::RingEdges(4));
}

TEST(PairInspector, ResultCellsOfTheFourRingTellTheWholeStory) {
    WindowDriver w;
    EnterRing(w);
    w.showProbabilities("0,5");
    const struct {
        int column, row;
        std::string story;
    } cases[] = {
        {3, 1,
         std::string("Пара 1–3, p = 0,5\nD = 2, C = 2\nоценка C·p^D = 0,5\n"
                     "W = 0: следующий член оценки порядка p^4\n"
                     "оценка C·p^D выше точной на 14 %\nточная вероятность 0,4375")},
        // p + p^3 - p^4: the direct link or the other way round the ring.
        {1, 2,
         std::string("Пара 2–1, p = 0,5\nD = 1, C = 1\nоценка C·p^D = 0,5\n"
                     "W = 0: следующий член оценки порядка p^3\n"
                     "оценка C·p^D ниже точной на 11 %\nточная вероятность 0,5625")},
        {2, 2, std::string("Вершина 2")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CellToolTip(w, c.column, c.row), c.story) << c.column << "," << c.row;
        w.clickCell(c.column, c.row);
        EXPECT_EQ(CurrentDescription(w), c.story);
    }
}

// A table cell typed over after the compute no longer holds C·p^D: its tooltip says what it
// holds before the computed story, which would otherwise contradict it.
TEST(PairInspector, AResultCellTypedOverSaysSo) {
    WindowDriver w;
    EnterRing(w);
    w.showProbabilities("0,5");
    w.typeIntoCell(3, 1, "7");
    const std::string tip = CellToolTip(w, 3, 1);
    EXPECT_EQ(tip.rfind("Ячейка изменена после вычисления таблицы: «7»; ниже — вычисленное\n"
                        "Пара 1–3, p = 0,5",
                        0),
              0u)
        << tip;
    EXPECT_EQ(CellToolTip(w, 1, 3).rfind("Пара 3–1", 0), 0u);  // untouched
}

TEST(PairInspector, TriangleGivesTheSizeOfTheSecondOrderTerm) {
    WindowDriver w;
    w.enterGraph(3, netrel::testing::CompleteEdges(3));
    w.showProbabilities("0,1");
    EXPECT_EQ(CellToolTip(w, 2, 1),
              std::string("Пара 1–2, p = 0,1\nD = 1, C = 1\nоценка C·p^D = 0,1\n"
                          "W = 1: следующий член W·p/C = +10 % (дальнейшие не учтены)\n"
                          "оценка C·p^D ниже точной на 8,3 %\nточная вероятность 0,109"));
}

TEST(PairInspector, MatrixCellsAndHeadersShowTheirTextsUnclipped) {
    WindowDriver w;
    w.typeInto(w.form.Edit1, "120");
    w.click(w.form.BitBtn1);
    w.typeIntoCell(2, 1, "0,123456789");
    EXPECT_EQ(CellToolTip(w, 2, 1), std::string("Ребро 1–2: 0,123456789"));
    w.clickCell(2, 1);
    EXPECT_EQ(CurrentDescription(w), std::string("Ребро 1–2: 0,123456789"));
    QHeaderView* header = w.form.SG1->horizontalHeader();
    const int section = 119;  // vertex 120
    w.form.SG1->scrollTo(w.form.SG1->model()->index(0, section));
    const QPoint centre(header->sectionViewportPosition(section) + 5, 5);
    EXPECT_EQ(ToolTipAt(header->viewport(), centre), std::string("Вершина 120"));
}

// A graph file written by networkx opens with its towns' names in the header tooltips, and the
// notes on what was read; another matrix has numbers alone again.
TEST(PairInspector, HeadersNameTheVerticesOfAGraphFile) {
    WindowDriver w;
    w.form.files()->openFile(TownsFile());
    EXPECT_EQ(w.form.cells().text(5, 4), "1");  // Самара - Нижний Новгород
    const auto headerTip = [&](int section) { return HeaderToolTip(w, section + 1); };
    EXPECT_EQ(headerTip(2), std::string("Вершина 3: Казань"));
    EXPECT_EQ(headerTip(4), std::string("Вершина 5: Нижний Новгород"));
    QTemporaryDir directory;
    const QString plain = directory.filePath("plain.tsv");
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0\t1\t\n1\t0\t1\n\t1\t0\n");
    file.close();
    w.form.files()->openFile(plain);
    EXPECT_EQ(headerTip(2), std::string("Вершина 3"));
}

// The names go and come back with the matrix they belong to.
TEST(PairInspector, UndoingAnOpenTakesItsNamesAway) {
    WindowDriver w;
    w.enterGraph(5, {{1, 2}});  // links: the open is a step of its own
    w.form.files()->openFile(TownsFile());
    EXPECT_EQ(HeaderToolTip(w, 3), std::string("Вершина 3: Казань"));
    Press(w.form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.cell(3, 1), "");
    EXPECT_EQ(HeaderToolTip(w, 3), std::string("Вершина 3"));
    Press(w.form, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w.cell(3, 1), "1");
    EXPECT_EQ(HeaderToolTip(w, 3), std::string("Вершина 3: Казань"));
    w.typeInto(w.form.Edit1, "5");
    w.click(w.form.BitBtn1);  // a new template: numbers alone
    EXPECT_EQ(HeaderToolTip(w, 3), std::string("Вершина 3"));
}

// The inspector, the graph window's status line and its picture name the towns; Save writes
// them as the matrix's headers, and the saved file opens with them.
TEST(PairInspector, PairsPictureAndSavedFileKeepTheNames) {
    WindowDriver w;
    w.form.files()->openFile(TownsFile());
    w.showProbabilities("0,5");
    const std::string story = CellToolTip(w, 3, 1);
    EXPECT_EQ(story.rfind("Пара 1–3: Москва – Казань, p = 0,5\nD = 1, C = 1\n", 0), 0u) << story;
    EXPECT_EQ(CellToolTip(w, 5, 5), std::string("Вершина 5: Нижний Новгород"));
    w.clickCell(5, 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    GraphWindow* window = w.form.pictures()->graphWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->isLaidOut(); }, 10000));
    EXPECT_TRUE(window->statusLine()->text().startsWith(
        QStringLiteral("Пара 2–5: Тверь – Нижний Новгород")))
        << window->statusLine()->text().toStdString();
    EXPECT_TRUE(window->plot()->chart()->title().startsWith(
        QStringLiteral("Пара 2–5: Тверь – Нижний Новгород")));
    QStringList labels;
    for (QGraphicsItem* item : window->scene()->items()) {
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            labels << text->text();
    }
    EXPECT_TRUE(labels.contains(QStringLiteral("Нижний Новгород")))
        << labels.join(',').toStdString();
    window->close();

    QTemporaryDir directory;
    const QString path = directory.filePath("towns.tsv");
    w.activate();
    Press(w.form, Qt::Key_Z, Qt::ControlModifier);  // the matrix under the table
    w.form.files()->saveFile(path, false);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readLine().toStdString(), "\tМосква\tТверь\tКазань\tСамара\tНижний Новгород\n");
    WindowDriver other;
    other.form.files()->openFile(path);
    EXPECT_EQ(other.cell(5, 4), "1");
    EXPECT_EQ(HeaderToolTip(other, 4), std::string("Вершина 4: Самара"));
}

// In the prompt the facts follow the p typed so far; without a usable p only what needs none.
TEST(PairInspector, PromptUsesTheProbabilityTypedSoFar) {
    WindowDriver w;
    EnterRing(w);
    w.click(w.form.BitBtn3);
    EXPECT_EQ(CellToolTip(w, 3, 1), std::string("Пара 1–3\nD = 2, C = 2\nW = 0"));
    w.typeInto(w.form.Edit2, "0,5");
    EXPECT_EQ(CellToolTip(w, 3, 1),
              std::string("Пара 1–3, p = 0,5\nD = 2, C = 2\nоценка C·p^D = 0,5\n"
                          "W = 0: следующий член оценки порядка p^4\n"
                          "оценка C·p^D выше точной на 14 %\nточная вероятность 0,4375"));
    for (const char* unusable : {"2", "0", "0,5x"}) {
        w.typeInto(w.form.Edit2, unusable);
        EXPECT_EQ(CellToolTip(w, 3, 1), std::string("Пара 1–3\nD = 2, C = 2\nW = 0")) << unusable;
    }
}

TEST(PairInspector, OtherInputAndUnconnectedPairs) {
    WindowDriver w;
    w.typeInto(w.form.Edit1, "3");
    w.click(w.form.BitBtn1);
    w.typeIntoCell(2, 1, "2");
    w.typeIntoCell(1, 2, "2");
    w.showProbabilities("0,5");
    EXPECT_EQ(CellToolTip(w, 2, 1),
              std::string("Пара 1–2, p = 0,5\nD = 2, C = 0\nоценка C·p^D = 0\n"
                          "поправка и точная вероятность не вычисляются: вне диагонали нужны 1 "
                          "или пустая клетка, а в клетке 1–2 «2»"));
    EXPECT_EQ(CellToolTip(w, 3, 1), std::string("Пара 1–3, p = 0,5\nнет пути"));
}

// Where W and the exact probability are not given, the inspector names the first cell that
// keeps the matrix from being a plain adjacency matrix, and why.
TEST(PairInspector, TellsWhyTheMatrixIsNotPlain) {
    const struct {
        std::vector<std::tuple<int, int, const char*>> typed;  // column, row, text
        std::string cause;
    } cases[] = {
        {{{2, 1, "1"}},
         "поправка и точная вероятность не вычисляются: ребро 1–2 задано только с одной стороны "
         "диагонали"},
        {{{2, 1, "1"}, {1, 2, "1"}, {2, 2, "5"}},
         "поправка и точная вероятность не вычисляются: на диагонали нужен 0, а в клетке 2–2 "
         "«5»"},
        {{{2, 1, "1"}, {1, 2, "1"}, {3, 2, "3"}, {2, 3, "3"}},
         "поправка и точная вероятность не вычисляются: вне диагонали нужны 1 или пустая "
         "клетка, а в клетке 2–3 «3»"},
    };
    for (const auto& c : cases) {
        WindowDriver w;
        w.typeInto(w.form.Edit1, "3");
        w.click(w.form.BitBtn1);
        for (const auto& [column, row, text] : c.typed)
            w.typeIntoCell(column, row, text);
        w.showProbabilities("0,5");
        const std::string story = CellToolTip(w, 2, 1);
        EXPECT_NE(story.find(c.cause), std::string::npos) << story;
    }
}

}  // namespace
}  // namespace netrel::ui
