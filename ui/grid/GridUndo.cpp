#include "GridUndo.h"

#include "LongGridStep.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace netrel::ui {
namespace {

struct CellChange {
    int column, row;
    std::string before, after;
};

constexpr int kTypingId = 1;

// The heap bytes of a text beyond the string itself.
std::size_t HeldBytes(const std::string& text) {
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

// Cell texts written as one step: redo writes the new texts, undo the old ones.
class CellsCommand : public GridStep {
  public:
    CellsCommand(GridModel& model, const std::vector<CellText>& texts, const QString& name)
        : GridStep(name), model_(model) {
        changes_.reserve(texts.size());
        for (const CellText& cell : texts) {
            LongGridStep::report(changes_.size(), texts.size());
            changes_.push_back({cell.column, cell.row,
                                std::string(model.cellText(cell.column, cell.row)), cell.text});
        }
    }

    // Takes over the changes of a step already done: the first redo, that of the push, leaves
    // the grid as it is.
    explicit CellsCommand(CellsCommand& done)
        : GridStep(done.text()),
          model_(done.model_),
          changes_(std::move(done.changes_)),
          skipRedo_(true) {}

    void redo() override {
        if (!std::exchange(skipRedo_, false))
            write(&CellChange::after);
    }
    void undo() override { write(&CellChange::before); }

    std::unique_ptr<GridStep> takeOver() override { return std::make_unique<CellsCommand>(*this); }

    std::size_t size() const { return changes_.size(); }

    std::size_t bytes() const override {
        std::size_t total = sizeof(*this) + changes_.capacity() * sizeof(CellChange);
        for (const CellChange& change : changes_)
            total += HeldBytes(change.before) + HeldBytes(change.after);
        return total;
    }

  protected:
    void write(std::string CellChange::*which) {
        std::vector<CellText> texts;
        texts.reserve(changes_.size());
        for (const CellChange& change : changes_) {
            LongGridStep::report(texts.size(), changes_.size());
            texts.push_back({change.column, change.row, change.*which});
        }
        model_.writeTexts(texts);
    }

    GridModel& model_;
    std::vector<CellChange> changes_;
    bool skipRedo_ = false;
};

// The keystrokes in one cell: each merges into the step of the previous keystroke in the same
// cell and session, keeping the texts from before the first.
class TypingCommand : public CellsCommand {
  public:
    TypingCommand(GridModel& model, const std::vector<CellText>& texts, int column, int row,
                  int session)
        : CellsCommand(model, texts, QObject::tr("Ввод")),
          column_(column),
          row_(row),
          session_(session) {}

    int id() const override { return kTypingId; }

    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const TypingCommand*>(other);
        if (next->session_ != session_ || next->column_ != column_ || next->row_ != row_)
            return false;
        for (const CellChange& change : next->changes_) {
            auto same = std::find_if(changes_.begin(), changes_.end(), [&](const CellChange& c) {
                return c.column == change.column && c.row == change.row;
            });
            if (same == changes_.end())
                changes_.push_back(change);
            else
                same->after = change.after;
        }
        return true;
    }

  private:
    int column_, row_, session_;
};

// The stack hands out its steps read-only. A step of another kind is neither weighed nor
// taken over, and no step below it is dropped.
GridStep* StepOf(const QUndoStack& stack, int index) {
    return const_cast<GridStep*>(dynamic_cast<const GridStep*>(stack.command(index)));
}

std::size_t CellCount(const QUndoCommand* step) {
    const auto* cells = dynamic_cast<const CellsCommand*>(step);
    return cells ? cells->size() : 0;
}

}  // namespace

GridUndo::GridUndo(GridModel& model, QObject* parent, std::size_t memoryLimit)
    : QObject(parent), model_(model), memoryLimit_(memoryLimit) {
    // Undoing or redoing ends the typing step, so that the next keystroke cannot merge into a
    // step that is no longer the last one done.
    connect(&stack_, &QUndoStack::indexChanged, this, [this] { endTyping(); });
}

void GridUndo::type(int column, int row, const std::string& text) {
    const int session = typingSession_;
    stack_.push(
        new TypingCommand(model_, withMirrors({{column, row, text}}), column, row, session));
    keepWithinMemoryLimit();
    typingSession_ = session;  // the push itself moved the index
}

void GridUndo::write(const std::vector<CellText>& texts, const QString& name) {
    writeUnmirrored(withMirrors(texts), name);
}

void GridUndo::writeUnmirrored(const std::vector<CellText>& texts, const QString& name) {
    endTyping();
    if (!texts.empty())
        stack_.push(new CellsCommand(model_, texts, name));
    keepWithinMemoryLimit();
    endTyping();
}

void GridUndo::undo() {
    const int index = stack_.index();
    if (index > 0)
        runLong(tr("Отмена правки…"), CellCount(stack_.command(index - 1)),
                [this] { stack_.undo(); });
}

void GridUndo::redo() {
    const int index = stack_.index();
    if (index < stack_.count())
        runLong(tr("Повтор правки…"), CellCount(stack_.command(index)), [this] { stack_.redo(); });
}

void GridUndo::runLong(const QString& label, std::size_t cells,
                       const std::function<void()>& command) const {
    LongGridStep::run(runner_, label, cells, command);
}

std::size_t GridUndo::memoryUse() const {
    std::size_t total = 0;
    for (int k = 0; k < stack_.count(); ++k) {
        if (const GridStep* step = StepOf(stack_, k))
            total += step->bytes();
    }
    return total;
}

// Right after a push, the newest step being the top one. The stack drops no step from its
// bottom but by a count fixed while it is empty, so the steps kept are taken over by new ones,
// already done, in a stack cleared of all.
void GridUndo::keepWithinMemoryLimit() {
    const int count = stack_.count();
    std::size_t total = 0;
    int oldestKept = count;
    while (oldestKept > 0) {
        const GridStep* step = StepOf(stack_, oldestKept - 1);
        if (!step)
            return;
        total += step->bytes();
        if (total > memoryLimit_ && oldestKept < count)
            break;
        --oldestKept;
    }
    if (oldestKept == 0)
        return;
    std::vector<std::unique_ptr<GridStep>> kept;
    for (int k = oldestKept; k < count; ++k)
        kept.push_back(StepOf(stack_, k)->takeOver());
    stack_.clear();
    for (std::unique_ptr<GridStep>& step : kept)
        stack_.push(step.release());
}

void GridUndo::push(GridStep* step) {
    endTyping();
    stack_.push(step);
    keepWithinMemoryLimit();
    endTyping();
}

void GridUndo::clear() {
    stack_.clear();
    endTyping();
}

std::vector<CellText> GridUndo::withMirrors(const std::vector<CellText>& texts) const {
    if (!symmetric_)
        return texts;
    std::map<std::pair<int, int>, std::string> cells;  // (row, column) -> text
    std::size_t done = 0;
    for (const CellText& cell : texts) {
        LongGridStep::report(done++, 2 * texts.size());
        if (model_.isDataCell(cell.row, cell.column))  // the mirror: row and column swapped
            cells[{cell.column, cell.row}] = cell.text;
    }
    for (const CellText& cell : texts) {
        LongGridStep::report(done++, 2 * texts.size());
        cells[{cell.row, cell.column}] = cell.text;
    }
    std::vector<CellText> all;
    all.reserve(cells.size());
    for (const auto& [at, text] : cells)
        all.push_back({at.second, at.first, text});
    return all;
}

}  // namespace netrel::ui
