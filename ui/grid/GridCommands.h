#pragma once

#include <QAction>
#include <QObject>
#include <optional>

#include "DelimitedText.h"

class QKeyEvent;
class QLineEdit;
class QMouseEvent;

namespace netrel::ui {

class GridNote;
class StringGrid;

// The grid's commands on blocks of cells: select all, copy, cut, paste, paste as a new matrix,
// clear, undo, redo and symmetric entry, each a QAction with its shortcut.
//
// The editor that is always open on the current cell would take these keys for its own text.
// The grid's command wins, except where the editor's meaning is the one that fits:
// - Ctrl+C and Ctrl+X act on the editor's text when part of it (not all) is selected and no
//   block of cells is;
// - Ctrl+V of a single text (no tab, no line break but a last one) goes into the editor at its
//   cursor when no block of cells is selected;
// - Delete and Backspace edit the text unless a block of cells is selected;
// - Shift+Left/Right/Up/Down extend the block of cells (Shift+Home/End select text).
// Undo and redo always act on the grid's history, which holds the typing too.
class GridCommands : public QObject {
    Q_OBJECT
  public:
    explicit GridCommands(StringGrid* grid);

    QAction* selectAll;
    QAction* copy;
    QAction* cut;
    QAction* paste;
    QAction* pasteAsNewMatrix;
    QAction* clear;
    QAction* undo;
    QAction* redo;
    QAction* symmetric;

    // Shows a short note over the bottom of the grid.
    void showNote(const QString& text);

    // The grid actions in the order of the context menu, null standing for a separator.
    QList<QAction*> menuActions() const;

  signals:
    // Ctrl+Shift+V: the clipboard's block is to become a new matrix.
    void newMatrixPasted(const TextBlock& rows);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAction* addAction(const QString& text, const QList<QKeySequence>& keys);
    void watchEditor(QLineEdit* editor);
    QAction* actionFor(const QKeyEvent* key) const;
    bool editorHasPartSelected() const;
    bool dragFromEditor(QWidget* editor, const QMouseEvent* move);

    void copyBlock();
    void cutBlock();
    void pasteBlock();
    void pasteText(const QString& text);
    void clearBlock();
    std::optional<TextBlock> clipboardBlock(const QString& text, std::size_t limit);

    StringGrid* grid_;
    GridNote* note_;
};

}  // namespace netrel::ui
