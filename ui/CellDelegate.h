#pragma once

#include <QStyledItemDelegate>

namespace netrel::ui {

// Edits a cell in place, storing every keystroke in the cell at once, and draws a cell's text
// left-aligned 2 pixels in from its left and top edges, clipped at its border.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    static constexpr int kTextInset = 2;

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

  protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
};

}  // namespace netrel::ui
