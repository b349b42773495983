#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

namespace netrel::ui {

// What a screen reader says of the grid's cells, in Russian.
class AccessibleTexts {
    Q_DECLARE_TR_FUNCTIONS(AccessibleTexts)
  public:
    // A data cell of the grid, by its row and column in the grid's numbering (the vertex
    // numbers): "строка i, столбец j".
    static QString cellName(int row, int column);
    // The cell with its text, as the grid announces it: "строка i, столбец j: text".
    static QString cellAnnouncement(int row, int column, const QString& text);
    // The grid's in-place editor takes its cell's name; its text is its value.
    static void describeCellEditor(QWidget* editor, int row, int column);
};

}  // namespace netrel::ui
