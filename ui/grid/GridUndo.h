#pragma once

#include <QObject>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GridModel.h"
#include "LongGridStep.h"

namespace netrel::ui {

// A step of the grid's history that tells the memory it holds and hands its content over to a
// new step when older steps are dropped. A step of any other kind stops the dropping below it.
class GridStep : public QUndoCommand {
  public:
    using QUndoCommand::QUndoCommand;

    // The bytes the step holds, about.
    virtual std::size_t bytes() const = 0;
    // A new step with this one's name and content, which is left empty; it counts as done, so
    // that its first redo, that of the push, leaves the window as it is.
    virtual std::unique_ptr<GridStep> takeOver() = 0;
};

// Every change the user makes to the grid's cells, kept as steps that Ctrl+Z undoes and
// Ctrl+Y redoes. Typing in one cell is one step until the current cell moves (or another step
// comes between); a paste or a clear is one step. With symmetric entry on, whatever is written
// at (column j, row i) of the data block is written at (column i, row j) too; the cells written
// directly win over the mirrored ones, and the diagonal mirrors onto itself.
//
// The steps keep the texts they replace and write, about 70 MB for a clear of a full
// 1000 x 1000 grid: once they hold more than the memory limit, the oldest steps are dropped,
// the newest one always kept.
class GridUndo : public QObject {
    Q_OBJECT
  public:
    static constexpr std::size_t kMemoryLimit = std::size_t{256} << 20;

    GridUndo(GridModel& model, QObject* parent = nullptr, std::size_t memoryLimit = kMemoryLimit);

    QUndoStack* stack() { return &stack_; }

    // A keystroke in the cell's editor left this text in the cell.
    void type(int column, int row, const std::string& text);
    // Writes the texts as one step named for the undo history.
    void write(const std::vector<CellText>& texts, const QString& name);
    // The same without symmetric entry's mirrors: the texts are written exactly where given.
    void writeUnmirrored(const std::vector<CellText>& texts, const QString& name);
    // Undoes or redoes a step, a large one under the window's progress dialog (LongGridStep).
    void undo();
    void redo();
    // Runs a command, under the runner when it writes more than LongGridStep::kLargeCells
    // cells; the window gives the runner.
    void runLong(const QString& label, std::size_t cells,
                 const std::function<void()>& command) const;
    void setLongStepRunner(LongGridStep::Runner runner) { runner_ = std::move(runner); }
    // Pushes a step of its own, done already: its first redo does nothing.
    void push(GridStep* step);
    // The next keystroke starts a new step.
    void endTyping() { ++typingSession_; }
    // Forgets every step: the grid changed as a whole.
    void clear();

    bool symmetric() const { return symmetric_; }
    void setSymmetric(bool on) { symmetric_ = on; }

    // The bytes the steps hold, about.
    std::size_t memoryUse() const;

  private:
    std::vector<CellText> withMirrors(const std::vector<CellText>& texts) const;
    void keepWithinMemoryLimit();

    GridModel& model_;
    std::size_t memoryLimit_;
    QUndoStack stack_;
    LongGridStep::Runner runner_;
    bool symmetric_ = false;
    int typingSession_ = 0;
};

}  // namespace netrel::ui
