/*
 * Builds a cell's spoken position from one translatable pattern and reuses that phrase for the
 * announcement and for the in-place editor's accessible name.
 */
#include "AccessibleTexts.h"

#include <QWidget>

namespace netrel::ui {

QString AccessibleTexts::cellName(int row, int column) {
    return tr("строка %1, столбец %2").arg(row).arg(column);
}

QString AccessibleTexts::cellAnnouncement(int row, int column, const QString& text) {
    return cellName(row, column) + QStringLiteral(": ") + text;
}

void AccessibleTexts::describeCellEditor(QWidget* editor, int row, int column) {
    editor->setAccessibleName(cellName(row, column));
}

}  // namespace netrel::ui
