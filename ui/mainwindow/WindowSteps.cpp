#include "WindowSteps.h"

#include "GridUndo.h"

namespace netrel::ui {
namespace {

// Exchanges the window with the picture it holds: undo and redo alike. The window already shows
// the new side when the step is pushed, so the first redo does nothing.
class WholeWindowStep : public GridStep {
  public:
    WholeWindowStep(const QString& name, WindowPicture other,
                    std::function<void(WindowPicture&)> exchange)
        : GridStep(name), other_(std::move(other)), exchange_(std::move(exchange)) {}

    void undo() override { exchange_(other_); }
    void redo() override {
        if (done_)
            exchange_(other_);
        done_ = true;
    }

    // Tables shared with other steps are counted in each.
    std::size_t bytes() const override {
        std::size_t total = sizeof(*this);
        for (const auto& table : {other_.table, other_.matrix})
            total += table ? table->heldBytes() : 0;
        return total;
    }

    std::unique_ptr<GridStep> takeOver() override {
        return std::make_unique<WholeWindowStep>(text(), std::move(other_), std::move(exchange_));
    }

  private:
    WindowPicture other_;
    std::function<void(WindowPicture&)> exchange_;
    bool done_ = false;
};

}  // namespace

bool HoldsLinks(const CellTable& table) {
    for (int row = table.fixedRows(); row < table.rowCount(); ++row) {
        for (int column = table.fixedColumns(); column < table.columnCount(); ++column) {
            const std::string_view text = table.text(column, row);
            const bool diagonal = row - table.fixedRows() == column - table.fixedColumns();
            if (!text.empty() && !(diagonal && text == "0"))
                return true;
        }
    }
    return false;
}

WindowSteps::WindowSteps(QObject* parent, CellTable& table, GraphState& state, GridUndo& history,
                         Window window)
    : QObject(parent),
      backToMatrix(new QAction(tr("Вернуться к матрице"), this)),
      otherProbability(new QAction(tr("Другое p…"), this)),
      table_(table),
      state_(state),
      history_(history),
      window_(std::move(window)) {
    backToMatrix->setObjectName("backToMatrix");
    otherProbability->setObjectName("otherProbability");
    otherProbability->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    otherProbability->setShortcutContext(Qt::WindowShortcut);
    connect(backToMatrix, &QAction::triggered, this,
            [this] { leaveTable(WindowStage::Entry, backToMatrix->text()); });
    connect(otherProbability, &QAction::triggered, this,
            [this] { leaveTable(WindowStage::Prompt, otherProbability->text()); });
    refresh();
}

WindowPicture WindowSteps::picture() const {
    const WindowStage stage = window_.stage();
    return {std::make_shared<const CellTable>(table_),
            stage == WindowStage::Result ? matrix_ : nullptr,
            state_.N(),
            state_.names,
            stage,
            window_.nText(),
            window_.pText(),
            window_.computed(),
            window_.tableP()};
}

void WindowSteps::show(const WindowPicture& picture) {
    table_ = *picture.table;
    matrix_ = picture.matrix;
    // D and C go back with the graph they were computed for: another p from the table brought
    // back tabulates that graph, not the one computed last.
    state_.setN(picture.n);
    if (picture.computed)
        picture.computed->restoreInto(state_);
    state_.names = picture.names;
    window_.restoreComputed(picture.computed, picture.tableP);
    window_.setTexts(picture.nText, picture.pText);
    window_.reloadGrid();
    window_.showStage(picture.stage);
    refresh();
}

void WindowSteps::push(WindowPicture before, const QString& name) {
    auto exchange = [this](WindowPicture& other) {
        WindowPicture current = picture();
        show(other);
        other = std::move(current);
    };
    history_.push(new WholeWindowStep(name, std::move(before), exchange));
}

// An empty template replaced is no loss; the steps before it no longer fit the new table.
void WindowSteps::built(WindowPicture before) {
    if (HoldsLinks(*before.table))
        push(std::move(before), tr("Построение матрицы"));
    else
        history_.clear();
}

void WindowSteps::tabulated(WindowPicture before) {
    matrix_ = before.table;
    before.stage = WindowStage::Entry;
    push(std::move(before), tr("Таблица вероятностей"));
    refresh();
}

// From the probability table back to the matrix it replaced, as a step of its own.
void WindowSteps::leaveTable(WindowStage stage, const QString& name) {
    if (window_.stage() != WindowStage::Result || !matrix_)
        return;
    WindowPicture before = picture();
    WindowPicture matrix = before;
    matrix.table = matrix_;
    matrix.matrix = nullptr;
    matrix.stage = stage;
    show(matrix);
    push(std::move(before), name);
}

bool WindowSteps::IsWholeWindowStep(const QUndoCommand* step) {
    return dynamic_cast<const WholeWindowStep*>(step) != nullptr;
}

void WindowSteps::refresh() {
    const bool onTable = window_.stage() == WindowStage::Result && matrix_;
    backToMatrix->setEnabled(onTable);
    otherProbability->setEnabled(onTable);
}

}  // namespace netrel::ui
