#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AdjacencyMatrix.h"
#include "GridUndo.h"

// The undo history's memory: the oldest steps go once the steps hold more than the limit, and
// the steps kept still undo and redo exactly.
namespace netrel::ui {
namespace {

constexpr int kN = 100;

// Every data cell of the grid gets the text.
std::vector<CellText> WholeBlock(const std::string& text) {
    std::vector<CellText> texts;
    for (int row = 1; row <= kN; ++row) {
        for (int column = 1; column <= kN; ++column)
            texts.push_back({column, row, text});
    }
    return texts;
}

// Step k writes the k-th text, of 40 letters, into every cell: about 1.5 MB a step.
std::string StepText(int k) {
    return std::string(40, static_cast<char>('a' + k));
}

void ExpectWholeBlock(const CellTable& table, const std::string& text) {
    for (int row = 1; row <= kN; ++row) {
        for (int column = 1; column <= kN; ++column)
            ASSERT_EQ(table.text(column, row), text) << "row " << row << ", column " << column;
    }
}

struct History {
    explicit History(std::size_t limit) : history(model, nullptr, limit) {
        GraphState state;
        BuildAdjacencyTemplate(table, state, std::to_string(kN));
    }
    CellTable table;
    GridModel model{table};
    GridUndo history;
};

TEST(GridUndo, DropsTheOldestStepsBeyondTheMemoryLimitAndKeepsTheRestExact) {
    const std::size_t limit = std::size_t{4} << 20;
    History h(limit);
    QUndoStack* stack = h.history.stack();
    constexpr int kSteps = 8;
    for (int k = 0; k < kSteps; ++k)
        h.history.write(WholeBlock(StepText(k)), "step");
    const int kept = stack->count();
    EXPECT_GE(kept, 2);
    EXPECT_LT(kept, kSteps);
    EXPECT_LE(h.history.memoryUse(), limit);

    while (stack->canUndo())
        stack->undo();
    ExpectWholeBlock(h.table, StepText(kSteps - kept - 1));
    while (stack->canRedo())
        stack->redo();
    ExpectWholeBlock(h.table, StepText(kSteps - 1));

    // Typing goes on from there, one step of its own.
    h.history.type(1, 1, "1");
    stack->undo();
    EXPECT_EQ(h.table.text(1, 1), StepText(kSteps - 1));
}

TEST(GridUndo, KeepsTheNewestStepEvenAboveTheLimit) {
    History h(1000);
    h.history.write(WholeBlock(StepText(0)), "step");
    h.history.write(WholeBlock(StepText(1)), "step");
    ASSERT_EQ(h.history.stack()->count(), 1);
    h.history.stack()->undo();
    ExpectWholeBlock(h.table, StepText(0));
}

// A step of the window's own, holding a given weight and writing one cell's text.
class WeighedStep : public GridStep {
  public:
    WeighedStep(CellTable& table, std::string text, std::size_t weight)
        : GridStep(QStringLiteral("weighed")),
          table_(table),
          text_(std::move(text)),
          weight_(weight) {}
    void redo() override {
        if (std::exchange(done_, true))
            table_.setText(1, 1, text_);
    }
    void undo() override { table_.setText(1, 1, "before " + text_); }
    std::size_t bytes() const override { return weight_; }
    std::unique_ptr<GridStep> takeOver() override {
        return std::make_unique<WeighedStep>(table_, std::move(text_), weight_);
    }

  private:
    CellTable& table_;
    std::string text_;
    std::size_t weight_;
    bool done_ = false;
};

// Steps of other kinds are weighed and taken over alike: the oldest go, the rest still undo.
TEST(GridUndo, StepsOfOtherKindsCountTowardsTheLimit) {
    History h(std::size_t{10} << 20);
    for (const char* text : {"a", "b", "c", "d"}) {
        h.table.setText(1, 1, text);
        h.history.push(new WeighedStep(h.table, text, std::size_t{4} << 20));
    }
    QUndoStack* stack = h.history.stack();
    ASSERT_EQ(stack->count(), 2);
    EXPECT_EQ(h.table.text(1, 1), "d");  // taking over wrote nothing
    stack->undo();
    EXPECT_EQ(h.table.text(1, 1), "before d");
    stack->undo();
    EXPECT_EQ(h.table.text(1, 1), "before c");
    stack->redo();
    EXPECT_EQ(h.table.text(1, 1), "c");
}

}  // namespace
}  // namespace netrel::ui
