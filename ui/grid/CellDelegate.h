#pragma once

#include <QStyledItemDelegate>

class QFontMetrics;
class QLineEdit;

namespace netrel::ui {

// Edits a cell in place, storing every keystroke in the cell at once, and draws a cell's text
// left-aligned 2 pixels in from its left and top edges, ending in an ellipsis where it does not
// fit. The editor shows its text in the same font at the same place.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    static constexpr int kTextInset = 2;

    // Selects the whole text with the cursor at its start, so that typing replaces it and a
    // text wider than the cell shows its beginning, not its tail.
    static void SelectFromStart(QLineEdit* editor);
    // The text as a cell of the given inner width shows it: whole, or cut with an ellipsis.
    static QString ShownText(const QString& text, const QFontMetrics& metrics, int width);

    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  signals:
    // Ctrl+Tab (forward) or Ctrl+Shift+Tab (backward) in the editor: the focus leaves the grid.
    void leaveRequested(bool forward);
    void editorCreated(QLineEdit* editor);

  protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
};

}  // namespace netrel::ui
