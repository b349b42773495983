#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <random>

#include "ActionProgress.h"
#include "BevelPanel.h"
#include "GraphWindow.h"
#include "GridCommands.h"
#include "GridUndo.h"
#include "MatrixFiles.h"
#include "PairPictures.h"
#include "RandomRun.h"
#include "ReliabilityPlot.h"
#include "StringGrid.h"
#include "UnsavedEdits.h"
#include "WindowDriver.h"
#include "WindowSteps.h"

// Random actions on the real window beyond the four buttons: pastes of random and huge blocks,
// paste as a new matrix, undo and redo storms, clearing blocks, symmetric entry, bad files, the
// graph window with its plot, and "Отмена" in the progress dialog at random moments. What is
// checked is what holds whatever the action: the window stays whole (one of the build and
// compute buttons, a square grid, no dialog left open), a step undone and redone gives back
// exactly the texts before it, and a refused file changes nothing. Whatever route led back to a
// prompt or a table (undo and redo across builds, "Другое p…"), the inspector and the graph
// window describe the graph the grid shows; the close button asks exactly when edits are unsaved.
namespace netrel::ui {
namespace {

using testing::TypeText;
using testing::WindowDriver;

// Grids up to this many vertices are compared whole around undo and refused files.
constexpr int kComparedGrid = 40;

using Texts = std::vector<std::string>;

// Presses "Отмена" in the progress dialog after it has been seen the given number of times.
class RandomCancel : public QObject {
  public:
    explicit RandomCancel(int afterLooks) : looksLeft_(afterLooks) {
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start(0);
    }
    bool pressed = false;

  private:
    void look() {
        auto* dialog = ActionProgress::shownDialog();
        if (pressed || !dialog || !dialog->isVisible() || --looksLeft_ > 0)
            return;
        pressed = true;
        QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    }

    int looksLeft_;
    QTimer timer_;
};

class RandomGridSession {
  public:
    explicit RandomGridSession(unsigned seed) : random_(seed) { w_.boxes.lookEvery(0); }

    void run(int actions) {
        build(4);
        for (step_ = 1; step_ <= actions && !::testing::Test::HasFailure(); ++step_) {
            act();
            checkWhole();
        }
        std::cout << "random grid actions done: " << step_ - 1 << " actions, "
                  << w_.boxes.boxes().size() << " error boxes, " << undoChecks_ << " undo checks, "
                  << cancels_ << " cancelled long actions, " << graphs_ << " graph windows"
                  << std::endl;
    }

  private:
    int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    int n() const { return w_.form.cells().rowCount() - 1; }
    bool entering() const { return w_.form.BitBtn3->isVisible() && !w_.form.Panel2->isVisible(); }
    GridCommands* commands() const { return w_.form.gridCommands(); }
    QUndoStack* history() const { return w_.form.SG1->history()->stack(); }

    void act() {
        if (n() > kComparedGrid)  // large grids are visited, then left for a small one
            return build(1 + below(8));
        const int kind = below(100);
        if (kind < 10)
            build(1 + below(8));
        else if (kind < 22 && entering())
            typeCell();
        else if (kind < 36)
            pasteBlock(RandomBlock(1 + below(6), 1 + below(6)));
        else if (kind < 37)
            pasteBlock(HugeBlock());
        else if (kind < 44)
            pasteAsNewMatrix();
        else if (kind < 54)
            clearBlock();
        else if (kind < 66)
            undoStorm();
        else if (kind < 70)
            toggle(commands()->symmetric);
        else if (kind < 74)
            openBadFile();
        else if (kind < 80)
            openGraphWindow();
        else if (kind < 84)
            cancelALongAction();
        else if (kind < 88)
            otherProbability();
        else if (kind < 90)
            closeTheWindow();
        else
            clickAButton();
    }

    // Cell texts as users type and paste them, now and then a long one or one with a tab.
    std::string cellText() {
        static const char* const kTexts[] = {"1",  "1",        "1",    "",      "",
                                             "0",  "2",        "-1",   "x",     "$3",
                                             " 7", "\xD0\xB6", "1\t2", "\"1\"", "99999999999"};
        if (below(50) == 0)
            return std::string(20 + below(200), '9');
        return kTexts[below(std::size(kTexts))];
    }

    QString RandomBlock(int rows, int columns) {
        QString text;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                text += QString::fromStdString(cellText());
                text += c + 1 < columns ? '\t' : '\n';
            }
        }
        return text;
    }

    // More rows and columns than the grid can hold.
    static QString HugeBlock() {
        const QString line = QString("1\t").repeated(1499) + "1\n";
        return line.repeated(1500);
    }

    Texts snapshot() const {
        Texts texts;
        const CellTable& table = w_.form.cells();
        for (int row = 0; row < table.rowCount(); ++row) {
            for (int column = 0; column < table.columnCount(); ++column)
                texts.emplace_back(table.text(column, row));
        }
        return texts;
    }

    void build(int count) {
        last_ = "build " + std::to_string(count);
        if (!w_.form.BitBtn1->isVisible())
            clickUntilBuildShows();
        w_.typeInto(w_.form.Edit1, QString::number(count));
        w_.click(w_.form.BitBtn1);
    }

    // Compute and show a table until the build button is back; a grid that does not compute
    // is cleared first.
    void clickUntilBuildShows() {
        for (int tries = 0; tries < 6 && !w_.form.BitBtn1->isVisible(); ++tries) {
            if (w_.form.Panel2->isVisible()) {
                w_.typeInto(w_.form.Edit2, "0,5");
                w_.click(w_.form.Button2);
            } else if (tries % 2 == 1) {
                commands()->selectAll->trigger();
                commands()->clear->trigger();
            } else {
                w_.click(w_.form.BitBtn3);
            }
        }
        ASSERT_TRUE(w_.form.BitBtn1->isVisible()) << where() << " (no way back to a build)";
    }

    void typeCell() {
        const int column = 1 + below(n()), row = 1 + below(n());
        const std::string text = cellText();
        last_ = "type '" + text + "' into " + std::to_string(column) + "," + std::to_string(row);
        w_.clickCell(column, row);
        QWidget* editor = w_.form.SG1->indexWidget(w_.form.SG1->currentIndex());
        ASSERT_NE(editor, nullptr) << where();
        QTest::keyClick(editor, Qt::Key_Home);
        QTest::keyClick(editor, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        std::string typed = text;  // a tab would leave the cell
        std::erase(typed, '\t');
        TypeText(editor, typed);
    }

    void selectBlock() {
        const int c1 = 1 + below(n()), r1 = 1 + below(n());
        const int c2 = 1 + below(n()), r2 = 1 + below(n());
        w_.clickCell(c1, r1);
        StringGrid* grid = w_.form.SG1;
        const QModelIndex to = grid->model()->index(r2 - 1, c2 - 1);
        grid->scrollTo(to);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          grid->visualRect(to).center());
    }

    // Runs a command that may add one step; where it did, undoing it gives back the texts
    // before it and redoing it the texts after it.
    void checkUndoable(const std::function<void()>& command) {
        const bool compared = n() <= kComparedGrid;
        const Texts before = compared ? snapshot() : Texts{};
        const int index = history()->index();
        command();
        if (!compared || n() > kComparedGrid || history()->index() != index + 1)
            return;
        const Texts after = snapshot();
        commands()->undo->trigger();
        ASSERT_TRUE(snapshot() == before) << where() << " (undone)";
        commands()->redo->trigger();
        ASSERT_TRUE(snapshot() == after) << where() << " (redone)";
        ++undoChecks_;
    }

    void pasteBlock(const QString& block) {
        last_ = "paste " + std::to_string(block.size()) + " characters";
        w_.clickCell(1 + below(n()), 1 + below(n()));
        QApplication::clipboard()->setText(block);
        checkUndoable([this] { commands()->paste->trigger(); });
    }

    void pasteAsNewMatrix() {
        const int size = 1 + below(9);
        last_ = "paste as a new matrix of " + std::to_string(size);
        QApplication::clipboard()->setText(RandomBlock(size, size));
        commands()->pasteAsNewMatrix->trigger();
    }

    void clearBlock() {
        last_ = "clear a block";
        selectBlock();
        checkUndoable([this] { commands()->clear->trigger(); });
    }

    // Undoes up to k steps and redoes as many: the grid comes back to its texts.
    void undoStorm() {
        const int k = 1 + below(12);
        last_ = "undo and redo " + std::to_string(k) + " steps";
        if (n() > kComparedGrid)
            return;
        const Texts start = snapshot();
        int undone = 0;
        for (; undone < k && history()->canUndo(); ++undone)
            commands()->undo->trigger();
        for (int i = 0; i < undone; ++i)
            commands()->redo->trigger();
        ASSERT_TRUE(snapshot() == start) << where();
    }

    void toggle(QAction* action) {
        last_ = "toggle " + action->text().toStdString();
        action->trigger();
    }

    void openBadFile() {
        static const char* const kFiles[][2] = {
            {"short.tsv", "0\t1\n1\n"},         {"empty.tsv", ""},
            {"binary.tsv", "\xFF\xFE\x00\x01"}, {"self.edges", "N=3\n1 1\n"},
            {"twice.edges", "1 2\n2 1\n"},      {"many.edges", "N=5000\n1 2\n"},
            {"letters.csv", "a;b\nc\n"},        {"ragged.txt", "1 2 3\n4\n"},
        };
        const auto& [name, content] = kFiles[below(std::size(kFiles))];
        QString path = files_.filePath(name);
        if (below(8) == 0)
            path = below(2) ? files_.path() : files_.filePath("missing.tsv");
        else
            WriteFile(path, content, name == std::string("binary.tsv") ? 4 : -1);
        last_ = "open " + path.toStdString();
        const Texts before = snapshot();
        const std::size_t boxes = w_.boxes.boxes().size();
        w_.form.files()->openFile(path);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w_.boxes.boxes().size() > boxes; }, 30000))
            << where() << " (no error box)";
        ASSERT_TRUE(snapshot() == before) << where() << " (the grid changed)";
    }

    static void WriteFile(const QString& path, const char* content, int size) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content, size < 0 ? static_cast<qint64>(std::strlen(content)) : size);
    }

    // Ctrl+G after a compute: the layout, a pair or two, the plot, then the window closed.
    void openGraphWindow() {
        last_ = "open the graph window";
        w_.form.pictures()->graphAction()->trigger();
        GraphWindow* window = w_.form.pictures()->graphWindow();
        // Now and then the window is closed while its layout runs. A window without a graph (no
        // compute yet) has nothing to lay out, and is not waited for.
        const bool waitForLayout = below(2) == 1;
        (void)QTest::qWaitFor(
            [=] { return window->isLaidOut() || (waitForLayout && !window->hasGraph()); },
            waitForLayout ? 30000 : 0);
        for (int pairs = below(3); pairs > 0; --pairs) {
            w_.clickCell(1 + below(n()), 1 + below(n()));
            QTest::qWait(below(20));
        }
        window->close();
        ASSERT_TRUE(QTest::qWaitFor([window] { return !window->plot()->isComputing(); }, 60000))
            << where() << " (the closed window's curve goes on)";
        w_.activate();
        ++graphs_;
    }

    // A large build (now and then the largest) or a compute of the current grid with the
    // dialog shown at once, and "Отмена" pressed at a random moment.
    void cancelALongAction() {
        ActionProgress::timing = {0, 0};
        RandomCancel cancel(1 + below(40));
        if (below(2) == 0 && w_.form.BitBtn3->isVisible() && !w_.form.Panel2->isVisible()) {
            last_ = "compute, cancelled";
            w_.click(w_.form.BitBtn3);
        } else {
            const int count = below(4) == 0 ? 1000 : 200;
            last_ = "build " + std::to_string(count) + ", cancelled";
            build(count);
        }
        ActionProgress::timing = {};
        cancels_ += cancel.pressed ? 1 : 0;
    }

    // Ctrl+P from a table, then a p of the prompt: one that tabulates exactly, or none.
    void otherProbability() {
        static const char* const kTexts[] = {"0,5", "0,25", "0,125", "x"};
        const QString p = kTexts[below(std::size(kTexts))];
        last_ = "other p " + p.toStdString();
        if (!w_.form.steps()->otherProbability->isEnabled())
            return;
        w_.activate();
        testing::Press(w_.form, Qt::Key_P, Qt::ControlModifier);
        ASSERT_TRUE(w_.form.Panel2->isVisible()) << where();
        w_.typeInto(w_.form.Edit2, p);
        w_.click(w_.form.Button2);
        w_.activate();
    }

    // The close button: with edits not saved the question comes, and "Отмена" keeps the window
    // while "Не сохранять" closes it; without, it closes at once. A closed window is shown
    // again for the actions that follow.
    void closeTheWindow() {
        const bool unsaved = w_.form.unsavedEdits()->any();
        const bool discard = below(2) == 0;
        last_ = std::string("close, answering ") + (discard ? "discard" : "cancel");
        const std::size_t boxes = w_.boxes.boxes().size();
        QSignalSpy closed(&w_.form, &TForm1::closed);
        w_.boxes.answerWith(discard ? "Не сохранять" : "Отмена");
        w_.form.windowHandle()->close();
        w_.boxes.answerWith({});
        EXPECT_EQ(w_.boxes.boxes().size(), boxes + (unsaved ? 1 : 0)) << where();
        EXPECT_EQ(closed.count(), !unsaved || discard ? 1 : 0) << where();
        if (!w_.form.isVisible()) {
            w_.form.show();
            w_.activate();
        }
    }

    void clickAButton() {
        std::vector<QPushButton*> shown;
        for (QPushButton* b : {w_.form.BitBtn1, w_.form.BitBtn3, w_.form.Button2, w_.form.Button1})
            if (b->isVisible())
                shown.push_back(b);
        ASSERT_FALSE(shown.empty()) << where();
        QPushButton* button = shown[below(static_cast<int>(shown.size()))];
        last_ = "click " + button->objectName().toStdString();
        if (button == w_.form.Button2)
            w_.typeInto(w_.form.Edit2, below(4) ? "0,5" : "0");
        w_.click(button);
    }

    void checkWhole() {
        EXPECT_NE(w_.form.BitBtn1->isVisible(), w_.form.BitBtn3->isVisible()) << where();
        EXPECT_EQ(w_.form.cells().rowCount(), w_.form.cells().columnCount()) << where();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << where() << " (a dialog open)";
        checkPictures();
    }

    // A prompt comes with the graph of its compute, and so does a table but one a cancelled
    // build has half overwritten; the graph window shows that graph too, and a table's estimate
    // in the inspector is the cell's text.
    void checkPictures() {
        PairPictures* pictures = w_.form.pictures();
        const std::shared_ptr<const ComputedGraph> graph = pictures->computedGraph();
        const bool table = w_.form.BitBtn1->isVisible() &&
                           w_.form.StaticText10->text() != QStringLiteral("Матрица смежности");
        if (w_.form.Panel2->isVisible()) {
            ASSERT_TRUE(graph) << where() << " (no graph for the prompt)";
        }
        if (graph && (table || w_.form.Panel2->isVisible())) {
            EXPECT_EQ(graph->vertexCount(), n()) << where();
        }
        if (graphs_ > 0) {
            EXPECT_EQ(pictures->graphWindow()->hasGraph(), graph != nullptr) << where();
        }
        if (!table || !graph || n() < 2)
            return;
        std::string story = pictures->describeCell(2, 1).toStdString();
        // A cell written after the table was computed says so first, then tells the pair.
        const std::string edited = "Ячейка изменена после вычисления таблицы: «" + w_.cell(2, 1) +
                                   "»; ниже — вычисленное\n";
        const bool wasEdited = story.rfind(edited, 0) == 0;
        if (wasEdited)
            story.erase(0, edited.size());
        EXPECT_EQ(story.rfind("Пара 1–2", 0), 0u) << where() << ": " << story;
        const std::string estimate = "оценка C·p^D = ";
        if (const auto at = story.find(estimate); at != std::string::npos && !wasEdited) {
            const auto from = at + estimate.size();
            EXPECT_EQ(story.substr(from, story.find('\n', from) - from), w_.cell(2, 1))
                << where() << ": " << story;
        }
    }

    std::string where() const { return "after action " + std::to_string(step_) + ": " + last_; }

    std::mt19937 random_;
    WindowDriver w_;
    QTemporaryDir files_;
    int step_ = 0;
    int undoChecks_ = 0;
    int cancels_ = 0;
    int graphs_ = 0;
    std::string last_;
};

TEST(MainWindowRandomGridActions, TheWindowStaysWholeAndUndoIsExact) {
    const testing::RandomRun run = testing::RandomRunOf("random grid actions", 400);
    RandomGridSession(run.seed).run(run.actions);
}

}  // namespace
}  // namespace netrel::ui
