#pragma once

#include <QCoreApplication>
#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QWidget;

namespace netrel::ui {

class GridCommands;
class MatrixFiles;
class PairPictures;
class WindowSteps;

// The window's commands in the order of the grid's context menu, nullptr for a separator. The
// menu is made from this list and the help window reads it, so that the two never differ.
QList<QAction*> ContextMenuCommands(const GridCommands& grid, const WindowSteps& steps,
                                    const MatrixFiles& files, const PairPictures& pictures,
                                    QAction* help);

// The window closes on WindowKeys::CloseWindow().
void CloseOnKey(QWidget* window);

// A key that works without a menu entry, and what it does there.
struct KeyUse {
    QList<QKeySequence> keys;
    QString what;
};

// The keys that no menu lists: those of the help and of the graph window, as the code that
// handles them takes them from here, and the keys of the grid and the controls that Qt's own
// widgets handle.
class WindowKeys {
    Q_DECLARE_TR_FUNCTIONS(WindowKeys)
  public:
    static QKeySequence Help() { return QKeySequence(Qt::Key_F1); }
    static QKeySequence CloseWindow() { return QKeySequence(Qt::Key_Escape); }
    static QList<QKeySequence> FitPicture() {
        return {QKeySequence(Qt::Key_F), QKeySequence(Qt::Key_Home)};
    }
    static QKeySequence LinkImportance() { return QKeySequence(Qt::Key_I); }

    // Every key that no menu lists, for the help window.
    static QList<KeyUse> WithoutMenu();
};

}  // namespace netrel::ui
