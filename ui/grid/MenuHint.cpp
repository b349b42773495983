/*
 * Adds one hint about the grid's menu to the tooltip of an empty cell. An event filter on the
 * grid's viewport takes the tooltip event, asks describe for the cell's text and shows it with the
 * hint. After that first time, and whenever a condition fails, the event goes on to the usual
 * handling.
 */
#include "MenuHint.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolTip>

#include "GridModel.h"
#include "StringGrid.h"

namespace netrel::ui {
namespace {

// Watches the grid's tooltips ahead of the pair inspector, which shows every other one.
class MenuHint : public QObject {
    Q_DECLARE_TR_FUNCTIONS(MenuHint)
  public:
    MenuHint(StringGrid* grid, std::function<QString(int, int)> describe)
        : QObject(grid), grid_(grid), describe_(std::move(describe)) {
        // Qt calls the filter installed last first, so this has to be installed after those it
        // must precede.
        grid->viewport()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (shown_ || event->type() != QEvent::ToolTip)
            return QObject::eventFilter(watched, event);
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = grid_->indexAt(help->pos());
        const auto* model = qobject_cast<const GridModel*>(grid_->model());
        if (!index.isValid() || !model || !index.data().toString().isEmpty())
            return QObject::eventFilter(watched, event);
        const QString text =
            describe_(model->tableColumn(index.column()), model->tableRow(index.row()));
        if (text.isEmpty())
            return QObject::eventFilter(watched, event);
        shown_ = true;
        QToolTip::showText(
            help->globalPos(),
            text + '\n' + tr("Правая кнопка мыши открывает меню таблицы; F1 — справка."),
            grid_->viewport());
        // Stops the event, or a later handler could replace this tooltip.
        return true;
    }

  private:
    StringGrid* grid_;
    std::function<QString(int, int)> describe_;
    bool shown_ = false;
};

}  // namespace

void HintMenuOnce(StringGrid* grid, std::function<QString(int column, int row)> describe) {
    // The grid, as parent, deletes the filter.
    new MenuHint(grid, std::move(describe));
}

}  // namespace netrel::ui
