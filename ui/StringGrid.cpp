#include "StringGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>

#include "CellDelegate.h"
#include "GridModel.h"

namespace netrel::ui {
namespace {

void SetUpHeader(QHeaderView* header) {
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(1);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Button-face sections with lines between them, text 2 pixels in like the cells; past the
    // last section the grid's own background shows, as beside the last cell.
    header->setStyleSheet(
        "QHeaderView { background-color: palette(base); }"
        "QHeaderView::section {"
        "  background-color: palette(button); color: palette(button-text); border: none;"
        "  border-right: 1px solid palette(dark); border-bottom: 1px solid palette(dark);"
        "  padding-left: 1px; padding-top: 1px; }");
}

}  // namespace

StringGrid::StringGrid(CellTable& table, QWidget* parent)
    : QTableView(parent), table_(table), model_(new GridModel(table, this)) {
    setModel(model_);
    setItemDelegate(new CellDelegate(this));
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);  // a sunken 3-D border
    setLineWidth(2);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetUpHeader(horizontalHeader());
    SetUpHeader(verticalHeader());
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setFixedHeight(kRowHeight);
    applyTableLayout();
    setCurrentCell(1, 1);
}

void StringGrid::applyTableLayout() {
    const int width = table_.defaultColumnWidth();
    horizontalHeader()->setDefaultSectionSize(width);
    horizontalHeader()->setVisible(table_.fixedRows() > 0);
    verticalHeader()->setFixedWidth(width);
    verticalHeader()->setVisible(table_.fixedColumns() > 0);
    updateGeometries();
}

// The header row and column are drawn in the grid's font, like every other cell.
void StringGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        horizontalHeader()->setFont(font());
        verticalHeader()->setFont(font());
    }
}

QPoint StringGrid::currentCell() const {
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return {-1, -1};
    return {model_->tableColumn(index.column()), model_->tableRow(index.row())};
}

void StringGrid::setCurrentCell(int column, int row) {
    const QModelIndex index =
        model_->index(row - table_.fixedRows(), column - table_.fixedColumns());
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    openEditor();
}

void StringGrid::openEditor() {
    const QModelIndex index = currentIndex();
    if (index.isValid() && !indexWidget(index) && state() != QAbstractItemView::EditingState) {
        edit(index);
    }
}

// Keeps the current cell where it was when it still exists (else the first cell), and gives
// the keyboard focus back to whoever held it: reopening the editor must not take it.
void StringGrid::reload() {
    const QPoint cell = currentCell();
    const QPointer<QWidget> focused = QApplication::focusWidget();
    applyTableLayout();
    model_->reload();
    const QModelIndex wanted =
        model_->index(cell.y() - table_.fixedRows(), cell.x() - table_.fixedColumns());
    if (wanted.isValid()) {
        setCurrentCell(cell.x(), cell.y());
    } else {
        setCurrentCell(table_.fixedColumns(), table_.fixedRows());
    }
    if (focused && focused != QApplication::focusWidget() && focused->isVisible() &&
        !isAncestorOf(focused)) {
        focused->setFocus();
    }
}

}  // namespace netrel::ui
