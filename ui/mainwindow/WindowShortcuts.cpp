#include "WindowShortcuts.h"

#include <QAction>

#include "GridCommands.h"
#include "MatrixFiles.h"
#include "PairPictures.h"
#include "WindowSteps.h"

namespace netrel::ui {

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

}  // namespace netrel::ui
