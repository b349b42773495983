#include <gtest/gtest.h>

#include <QLabel>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <tuple>

#include "AdjacencyMatrix.h"
#include "BevelPanel.h"
#include "Error.h"
#include "IntegerText.h"
#include "Messages.h"
#include "ProbabilityTable.h"
#include "RandomRun.h"
#include "ShortestDistances.h"
#include "ShortestPathCounts.h"
#include "WindowDriver.h"

// Thousands of random user actions on the real window, each checked against a small model of
// its states: which controls are shown, the heading, the error box and its text, and the grid's
// texts. The model runs the same core procedures on its own copy of the table, so what it checks
// is the window's part: which action runs, what it shows, where its errors go.
namespace netrel::ui {
namespace {

using testing::TypeText;
using testing::WindowDriver;

enum class Screen { Start, Entry, Prompt, Result };

// Grids up to this size are compared cell by cell after every action.
constexpr int kCheckedBlock = 12;

// A compute that fails leaves the window where it was, except that without vertices (N <= 0),
// where no compute can succeed, the build button comes back in place of the compute button.
Screen AfterFailedCompute(Screen before, int n) {
    return n <= 0 ? Screen::Start : before;
}

struct Model {
    Screen screen = Screen::Start;
    CellTable table;
    GraphState state;
    std::string edit1 = "0";
    std::string edit2;

    // Runs one action's core procedure; the message of its error, if any.
    static std::optional<std::string> Outcome(const std::function<void()>& action) {
        try {
            action();
        } catch (const Error& error) {
            return std::string(error.message());
        }
        return std::nullopt;
    }

    std::optional<std::string> build() {
        auto error = Outcome([&] { BuildAdjacencyTemplate(table, state, edit1); });
        if (!error)
            screen = Screen::Entry;
        return error;
    }
    std::optional<std::string> compute() {
        auto error = Outcome([&] {
            ReadAdjacencyMatrix(table, state);
            ComputeDistances(state);
            CountShortestPaths(state);
        });
        screen = error ? AfterFailedCompute(screen, state.N()) : Screen::Prompt;
        return error;
    }
    std::optional<std::string> showTable() {
        screen = Screen::Result;
        return Outcome([&] { FillProbabilityTable(table, state, edit2, ','); });
    }
    void closePrompt() { screen = Screen::Entry; }
};

// Texts a user might type: numbers of every kind, separators, junk, letters of other scripts.
class RandomTexts {
  public:
    explicit RandomTexts(std::mt19937& random) : random_(random) {}

    int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    std::string vertexCount() {
        static const char* const kOdd[] = {"0", "-1", "-3", "1001", "$A", " 4", "4 ", "", "x"};
        const int kind = below(100);
        if (kind < 2)
            return "1000";
        if (kind < 20)
            return kOdd[below(std::size(kOdd))];
        if (kind < 30)
            return junk();
        return std::to_string(1 + below(6));
    }

    std::string probability() {
        static const char* const kTexts[] = {"0,5",   "0,1", "1", "0",      "-1",    "2",
                                             "1E300", "0.5", "",  "1,5E-3", " 0,9 ", "1e400"};
        return below(4) == 0 ? junk() : kTexts[below(std::size(kTexts))];
    }

    std::string cell() {
        static const char* const kTexts[] = {"1", "1", "1", "", "", "0", "2", "-1", "$3", "7"};
        return below(10) == 0 ? junk() : kTexts[below(std::size(kTexts))];
    }

    std::string junk() {
        static const char* const kPieces[] = {"1", "9", "-",        "+",        " ", "x",  "$", ",",
                                              ".", "E", "\xD0\xB6", "\xC3\xA9", "'", "0x", "%s"};
        std::string text;
        for (int length = below(5); length > 0; --length)
            text += kPieces[below(std::size(kPieces))];
        return text;
    }

  private:
    std::mt19937& random_;
};

class RandomSession {
  public:
    explicit RandomSession(unsigned seed) : random_(seed), texts_(random_) {
        w_.boxes.lookEvery(0);
    }

    void run(int actions) {
        for (step_ = 1; step_ <= actions; ++step_) {
            act();
            check();
            if (::testing::Test::HasFailure())
                return;
        }
        std::cout << "random actions done: " << step_ - 1 << " actions, " << w_.boxes.boxes().size()
                  << " error boxes, " << results_ << " probability tables shown, " << largest_
                  << " builds of the largest grid" << std::endl;
    }

  private:
    void act() {
        if (model_.state.N() > kCheckedBlock) {
            leaveTheLargeGrid();
            return;
        }
        const int kind = texts_.below(10);
        if (kind == 0) {
            model_.edit1 = texts_.vertexCount();
            type(w_.form.Edit1, model_.edit1);
        } else if (kind == 1) {
            model_.edit2 = texts_.probability();
            type(w_.form.Edit2, model_.edit2);
        } else if (kind < 6 && model_.state.N() >= 1 && model_.screen != Screen::Start) {
            typeCell();
        } else {
            clickAVisibleButton();
        }
    }

    void type(QLineEdit* edit, const std::string& text) {
        last_ = "type '" + text + "' into " + edit->objectName().toStdString();
        w_.typeInto(edit, "");
        TypeText(edit, text);
    }

    // The first cell, row by row, that stops the read, as a user would see from the message.
    std::optional<std::pair<int, int>> firstBadCell() const {
        const int n = std::min(model_.state.N(), kCheckedBlock);
        for (int row = 1; row <= n; ++row) {
            for (int column = 1; column <= n; ++column) {
                const std::string_view text = model_.table.text(column, row);
                if (!text.empty() && !ParseInteger(text))
                    return std::pair{column, row};
            }
        }
        return std::nullopt;
    }

    // Types into a random cell, or half the time mends the cell that stops the read.
    void typeCell() {
        const int n = model_.state.N();
        int column = 1 + texts_.below(n), row = 1 + texts_.below(n);
        std::string text = texts_.cell();
        if (const auto bad = firstBadCell(); bad && texts_.below(2) == 0) {
            std::tie(column, row) = *bad;
            text = "1";
        }
        last_ =
            "type '" + text + "' into cell " + std::to_string(column) + "," + std::to_string(row);
        w_.clickCell(column, row);
        QWidget* editor = w_.form.SG1->indexWidget(w_.form.SG1->currentIndex());
        ASSERT_NE(editor, nullptr) << where() << " (no cell editor)";
        // Ctrl+A in the grid selects every cell: the cell's own text is selected with Shift+End.
        QTest::keyClick(editor, Qt::Key_Home);
        QTest::keyClick(editor, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        TypeText(editor, text);
        model_.table.setText(column, row, text);
        EXPECT_EQ(w_.cell(column, row), text) << where();
    }

    // Every action on the largest grid costs a million cells: the session visits it and goes
    // straight back to a small one by the shortest road (compute, show the table, build).
    void leaveTheLargeGrid() {
        if (model_.screen == Screen::Entry)
            return clickButton(w_.form.BitBtn3);
        if (model_.screen == Screen::Prompt)
            return clickButton(w_.form.Button2);
        if (model_.edit1 != "3") {
            model_.edit1 = "3";
            return type(w_.form.Edit1, model_.edit1);
        }
        clickButton(w_.form.BitBtn1);
    }

    void clickAVisibleButton() {
        std::vector<QPushButton*> shown;
        for (QPushButton* b : {w_.form.BitBtn1, w_.form.BitBtn3, w_.form.Button2, w_.form.Button1})
            if (b->isVisible())
                shown.push_back(b);
        ASSERT_FALSE(shown.empty()) << where();
        clickButton(shown[texts_.below(static_cast<int>(shown.size()))]);
    }

    // Clicks the button, which the model says is shown, and checks the error box it brings.
    void clickButton(QPushButton* button) {
        last_ = "click " + button->objectName().toStdString();
        const std::size_t boxesBefore = w_.boxes.boxes().size();
        std::optional<std::string> expected;
        if (button == w_.form.BitBtn1) {
            expected = model_.build();
            largest_ += !expected && model_.state.N() == GraphState::kMaxVertexCount ? 1 : 0;
        } else if (button == w_.form.BitBtn3) {
            expected = model_.compute();
        } else if (button == w_.form.Button2) {
            expected = model_.showTable();
            results_ += expected ? 0 : 1;
        } else {
            model_.closePrompt();
        }
        w_.click(button);
        const auto& boxes = w_.boxes.boxes();
        ASSERT_EQ(boxes.size(), boxesBefore + (expected ? 1 : 0)) << where();
        if (expected) {
            EXPECT_EQ(boxes.back().text.toStdString(), messages::ShownMessage(*expected))
                << where();
        }
    }

    void check() {
        const bool build = model_.screen == Screen::Start || model_.screen == Screen::Result;
        const bool prompt = model_.screen == Screen::Prompt;
        EXPECT_EQ(w_.form.BitBtn1->isVisible(), build) << where();
        EXPECT_EQ(w_.form.BitBtn3->isVisible(), !build) << where();
        EXPECT_EQ(w_.form.Panel2->isVisible(), prompt) << where();
        const QString heading = model_.screen == Screen::Result
                                    ? QStringLiteral("Вероятность связности пар вершин графа")
                                    : QStringLiteral("Матрица смежности");
        EXPECT_EQ(w_.form.StaticText10->text(), heading) << where();
        EXPECT_EQ(w_.form.Edit1->text().toStdString(), model_.edit1) << where();
        EXPECT_EQ(w_.form.Edit2->text().toStdString(), model_.edit2) << where();
        // The whole block of small grids; the largest is checked where it was typed.
        const int n = std::min(model_.state.N(), kCheckedBlock);
        for (int i = 0; i <= n; ++i) {
            for (int j = 0; j <= n; ++j)
                ASSERT_EQ(w_.cell(j, i), model_.table.text(j, i))
                    << where() << " cell " << j << ',' << i;
        }
    }

    std::string where() const { return "after action " + std::to_string(step_) + ": " + last_; }

    std::mt19937 random_;
    RandomTexts texts_;
    WindowDriver w_;
    Model model_;
    int step_ = 0;
    int results_ = 0;
    int largest_ = 0;
    std::string last_;
};

TEST(MainWindowRandomActions, EveryActionLeavesTheWindowAsTheModelSays) {
    const testing::RandomRun run = testing::RandomRunOf("random actions", 3000);
    RandomSession(run.seed).run(run.actions);
}

}  // namespace
}  // namespace netrel::ui
