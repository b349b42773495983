#include "GridUndo.h"

#include <algorithm>
#include <map>

namespace netrel::ui {
namespace {

struct CellChange {
    int column, row;
    std::string before, after;
};

constexpr int kTypingId = 1;

// Cell texts written as one step: redo writes the new texts, undo the old ones.
class CellsCommand : public QUndoCommand {
  public:
    CellsCommand(GridModel& model, const std::vector<CellText>& texts, const QString& name)
        : QUndoCommand(name), model_(model) {
        for (const CellText& cell : texts) {
            changes_.push_back({cell.column, cell.row,
                                std::string(model.cellText(cell.column, cell.row)), cell.text});
        }
    }

    void redo() override { write(&CellChange::after); }
    void undo() override { write(&CellChange::before); }

  protected:
    void write(std::string CellChange::*which) {
        std::vector<CellText> texts;
        texts.reserve(changes_.size());
        for (const CellChange& change : changes_)
            texts.push_back({change.column, change.row, change.*which});
        model_.writeTexts(texts);
    }

    GridModel& model_;
    std::vector<CellChange> changes_;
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

}  // namespace

GridUndo::GridUndo(GridModel& model, QObject* parent) : QObject(parent), model_(model) {
    // Undoing or redoing ends the typing step, so that the next keystroke cannot merge into a
    // step that is no longer the last one done.
    connect(&stack_, &QUndoStack::indexChanged, this, [this] { endTyping(); });
}

void GridUndo::type(int column, int row, const std::string& text) {
    const int session = typingSession_;
    stack_.push(
        new TypingCommand(model_, withMirrors({{column, row, text}}), column, row, session));
    typingSession_ = session;  // the push itself moved the index
}

void GridUndo::write(const std::vector<CellText>& texts, const QString& name) {
    endTyping();
    if (!texts.empty())
        stack_.push(new CellsCommand(model_, withMirrors(texts), name));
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
    for (const CellText& cell : texts) {
        if (model_.isDataCell(cell.row, cell.column))  // the mirror: row and column swapped
            cells[{cell.column, cell.row}] = cell.text;
    }
    for (const CellText& cell : texts)
        cells[{cell.row, cell.column}] = cell.text;
    std::vector<CellText> all;
    all.reserve(cells.size());
    for (const auto& [at, text] : cells)
        all.push_back({at.second, at.first, text});
    return all;
}

}  // namespace netrel::ui
