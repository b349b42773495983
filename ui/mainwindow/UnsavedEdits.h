#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QUndoStack;
class QWidget;

namespace netrel::ui {

// Whether the grid holds edits that no file has: cells typed, pasted, cleared, read by a
// convention, or such a step undone or redone, since the window started or a file was opened
// or saved. The steps that change the window as a whole (a build, a table, back to the matrix)
// are no edits of their own: they only show what was entered or computed before.
class UnsavedEdits : public QObject {
    Q_OBJECT
  public:
    UnsavedEdits(QUndoStack* history, QObject* parent);

    bool any() const { return any_; }
    void markEdited() { any_ = true; }
    void markSaved() { any_ = false; }

    // Before the window closes with edits not saved, asks "Сохранить изменения в матрице?":
    // "Сохранить" runs save (which tells whether it saved), "Не сохранять" closes, "Отмена"
    // keeps the window. Tells whether the window may close.
    bool mayClose(QWidget* window, const QString& title, const std::function<bool()>& save);

  private:
    void stepMoved(int index);

    QUndoStack* history_;
    int lastIndex_ = 0;
    bool any_ = false;
};

}  // namespace netrel::ui
