#include "UnsavedEdits.h"

#include <QMessageBox>
#include <QPushButton>
#include <QUndoStack>

#include "WindowSteps.h"

namespace netrel::ui {

UnsavedEdits::UnsavedEdits(QUndoStack* history, QObject* parent)
    : QObject(parent), history_(history), lastIndex_(history->index()) {
    connect(history_, &QUndoStack::indexChanged, this, &UnsavedEdits::stepMoved);
}

// The step done is the one below the new index, the step undone the one at it. A cleared
// history (a compute) changes no cell.
void UnsavedEdits::stepMoved(int index) {
    const QUndoCommand* step = index > lastIndex_   ? history_->command(index - 1)
                               : index < lastIndex_ ? history_->command(index)
                                                    : nullptr;
    lastIndex_ = index;
    if (step && !WindowSteps::IsWholeWindowStep(step))
        any_ = true;
}

bool UnsavedEdits::mayClose(QWidget* window, const QString& title,
                            const std::function<bool()>& save) {
    if (!any_)
        return true;
    QMessageBox box(QMessageBox::Question, title, tr("Сохранить изменения в матрице?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, window);
    box.button(QMessageBox::Save)->setText(tr("Сохранить"));
    box.button(QMessageBox::Discard)->setText(tr("Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(tr("Отмена"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);  // above the window, which stays on top
    switch (box.exec()) {
        case QMessageBox::Save:
            return save();
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

}  // namespace netrel::ui
