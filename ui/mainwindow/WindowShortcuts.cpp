/*
 * Puts the window's actions into one ordered list for the context menu, and lets the key of a
 * disabled action run an explanation instead.
 */
#include "WindowShortcuts.h"

#include <QAction>
#include <QShortcut>
#include <QWidget>

#include "GridCommands.h"
#include "MatrixFiles.h"
#include "PairPictures.h"
#include "WindowSteps.h"

namespace netrel::ui {

// The list only points to the actions, and the grid's own commands come first.
QList<QAction*> ContextMenuCommands(const GridCommands& grid, const WindowSteps& steps,
                                    const MatrixFiles& files, const PairPictures& pictures,
                                    QAction* help) {
    return grid.menuActions() + QList<QAction*>{nullptr,
                                                steps.backToMatrix,
                                                steps.otherProbability,
                                                nullptr,
                                                files.open,
                                                files.save,
                                                files.exportCsv,
                                                nullptr,
                                                pictures.graphAction(),
                                                help};
}

void ExplainWhileDisabled(QWidget* window, QAction* action, std::function<void()> explain) {
    // The key and its context are copied here once, so the action must already have its shortcut.
    auto* shortcut = new QShortcut(action->shortcut(), window);
    shortcut->setContext(action->shortcutContext());
    // The two are enabled in turn, never together: Qt treats a key claimed by two enabled
    // shortcuts as ambiguous and would trigger neither.
    const auto follow = [action, shortcut] { shortcut->setEnabled(!action->isEnabled()); };
    QObject::connect(action, &QAction::changed, shortcut, follow);
    // The signal reports later changes only, so the starting state is set by hand.
    follow();
    QObject::connect(shortcut, &QShortcut::activated, window, std::move(explain));
}

}  // namespace netrel::ui
