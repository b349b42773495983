/*
 * Collects the PNG files at any depth under the :/icons resources into one icon.
 */
#include "AppIcon.h"

#include <QDirIterator>

namespace netrel::ui {

QIcon ApplicationIcon() {
    QIcon icon;
    QDirIterator sizes(":/icons", {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
    while (sizes.hasNext())
        icon.addFile(sizes.next());
    return icon;
}

}  // namespace netrel::ui
