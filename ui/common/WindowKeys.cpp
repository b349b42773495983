/*
 * Gives a window its closing key and lists the keys for the help text. Both take the closing key
 * from WindowKeys::CloseWindow(), so a change there reaches the behaviour and the help together.
 */
#include "WindowKeys.h"

#include <QAction>
#include <QWidget>

namespace netrel::ui {

void CloseOnKey(QWidget* window) {
    auto* close = new QAction(window);
    close->setShortcut(WindowKeys::CloseWindow());
    close->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    // The action sits in no menu, so its shortcut works only once it is added to the window.
    window->addAction(close);
}

QList<KeyUse> WindowKeys::WithoutMenu() {
    // Tab, Enter and Space are written out here, so a change in their handling must be repeated by
    // hand.
    return {
        {{QKeySequence(Qt::Key_Tab), QKeySequence(Qt::SHIFT | Qt::Key_Tab)},
         tr("в таблице — следующая и предыдущая ячейка; на последней (первой) ячейке — "
            "следующий элемент окна")},
        {{QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)},
         tr("из таблицы к другим элементам окна")},
        {{QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Space)},
         tr("нажимает кнопку, на которой фокус; Enter в поле p нажимает «OK»")},
        {{CloseWindow()}, tr("закрывает окно «Граф» и окно справки")},
        {FitPicture(), tr("в окне «Граф» — вписать рисунок в окно")},
        {{LinkImportance()},
         tr("в окне «Граф» — показать или скрыть важность рёбер для выбранной пары")},
    };
}

}  // namespace netrel::ui
