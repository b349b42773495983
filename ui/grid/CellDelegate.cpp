#include "CellDelegate.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "AccessibleTexts.h"
#include "FocusFrame.h"
#include "GridModel.h"
#include "KeyboardConventions.h"

namespace netrel::ui {

// The editor takes its font from the grid (no font of its own, so that it follows the grid's
// font whenever that changes). A frameless line edit keeps 2 pixels left and 1 above its text
// line; the margins make up the rest of the cell's inset.
QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    const auto* model = static_cast<const GridModel*>(index.model());
    AccessibleTexts::describeCellEditor(editor, model->tableRow(index.row()),
                                        model->tableColumn(index.column()));
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    editor->setTextMargins(kTextInset - 2, kTextInset - 1, 0, 0);
    KeepAltKeysOutOfText(editor);
    ShowFocusFrame(editor);
    connect(editor, &QLineEdit::textEdited, this,
            [this, editor] { emit const_cast<CellDelegate*>(this)->commitData(editor); });
    // The grid's own context menu serves the editor too.
    editor->setContextMenuPolicy(Qt::NoContextMenu);
    emit const_cast<CellDelegate*>(this)->editorCreated(editor);
    return editor;
}

void CellDelegate::SelectFromStart(QLineEdit* editor) {
    const int length = static_cast<int>(editor->text().size());
    editor->setSelection(length, -length);
}

// The model echoes each stored keystroke back; setting the same text again would move the
// cursor to the end, so only a different text is set, shown from its start.
void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = static_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    if (line->text() != text) {
        line->setText(text);
        SelectFromStart(line);
    }
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

void CellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

// The editor stays open on the current cell: when the focus goes elsewhere, and on Enter or
// Escape, which only select the cell's text (every keystroke is stored already, so there is
// nothing to commit or undo). Ctrl+Tab leaves the grid, as in every control that takes Tab.
bool CellDelegate::eventFilter(QObject* editor, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        return false;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        const bool press = event->type() == QEvent::KeyPress;
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            if (press)
                SelectFromStart(static_cast<QLineEdit*>(editor));
            event->accept();
            return true;
        }
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) &&
            keyEvent->modifiers().testFlag(Qt::ControlModifier)) {
            if (press)
                emit leaveRequested(key == Qt::Key_Tab &&
                                    !keyEvent->modifiers().testFlag(Qt::ShiftModifier));
            event->accept();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect,
                      option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    painter->setClipRect(option.rect);
    const QRect textRect = option.rect.adjusted(kTextInset, kTextInset, 0, 0);
    painter->drawText(
        textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
        ShownText(index.data(Qt::DisplayRole).toString(), option.fontMetrics, textRect.width()));
    painter->restore();
}

// A number cut at the border reads as another number ("6,103515" for 6,1035156E-5): a text
// that does not fit ends in an ellipsis, so that it never passes for a whole one.
QString CellDelegate::ShownText(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    return metrics.elidedText(text, Qt::ElideRight, width);
}

// Fitting a column to its contents (a double click on the header's edge) leaves room for the
// inset on both sides and the grid line.
QSize CellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int width = option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
    return {width + 2 * kTextInset + 1, option.fontMetrics.height() + 2 * kTextInset};
}

}  // namespace netrel::ui
