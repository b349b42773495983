#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class QAction;
class QTextBrowser;

namespace netrel::ui {

// The window "Справка": what the numbers mean and when the estimate holds, what the cells' texts
// mean, the file formats, and every command of the grid's menu and every other key with its
// keys, read from the commands themselves.
class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    // The commands in the menu's order, nullptr for a separator.
    HelpWindow(const QList<QAction*>& commands, QWidget* owner);

    QTextBrowser* browser() const { return browser_; }

  private:
    QTextBrowser* browser_;
};

// The action "Справка" (F1) of the window: it opens the help window beside the window, made when
// first asked for from the commands then given.
QAction* CreateHelpAction(QWidget* window, std::function<QList<QAction*>()> commands);

}  // namespace netrel::ui
