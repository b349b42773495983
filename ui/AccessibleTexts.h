#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

namespace netrel::ui {

class TForm1;

// What a screen reader says of the window's controls, in Russian: a name for each control that
// has no caption of its own and a description of what each control is for. Buttons and labels
// are named by their captions.
class AccessibleTexts {
    Q_DECLARE_TR_FUNCTIONS(AccessibleTexts)
  public:
    static void describe(TForm1& form);

    // A data cell of the grid, by its row and column in the grid's numbering (the vertex
    // numbers): "строка i, столбец j".
    static QString cellName(int row, int column);
    // The cell with its text, as the grid announces it: "строка i, столбец j: text".
    static QString cellAnnouncement(int row, int column, const QString& text);
    // The grid's in-place editor takes its cell's name; its text is its value.
    static void describeCellEditor(QWidget* editor, int row, int column);
};

}  // namespace netrel::ui
