#pragma once

#include <QCoreApplication>
#include <QKeySequence>
#include <QList>
#include <QString>

class QWidget;

namespace netrel::ui {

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
