/*
 * Gives the main window's controls their accessible names and descriptions in one pass, and ties
 * two labels to the edit boxes they caption.
 */
#include "WindowAccessibleTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "BevelPanel.h"
#include "StringGrid.h"
#include "TForm1.h"

namespace netrel::ui {
namespace {

// An empty name is skipped, not set, so a button passed with {} keeps being announced by its
// caption.
void Describe(QWidget* control, const QString& name, const QString& description) {
    if (!name.isEmpty())
        control->setAccessibleName(name);
    control->setAccessibleDescription(description);
}

}  // namespace

// Reads the form's control pointers directly, so the controls must have been created before the
// call.
void WindowAccessibleTexts::describe(TForm1& form) {
    // The texts are set once and do not follow the window's state, which is why this description
    // covers both the matrix and the probability table that later fills the same grid.
    Describe(form.SG1, tr("Матрица смежности"),
             tr("Ячейка в строке i и столбце j — связь вершин i и j: 1 — ребро, пустая ячейка — "
                "нет ребра. После вычисления таблица показывает вероятности связности пар "
                "вершин."));
    Describe(form.Edit1, tr("Число вершин N"),
             tr("Размер матрицы смежности: число вершин графа, не больше 1000."));
    Describe(form.BitBtn1, {}, tr("Строит пустую матрицу смежности из N строк и N столбцов."));
    Describe(form.BitBtn3, {},
             tr("Вычисляет для каждой пары вершин длину кратчайшего пути и число кратчайших "
                "путей, затем запрашивает вероятность работы ребра."));
    Describe(form.Panel2, tr("Ввод вероятности работы ребра"),
             tr("Вероятность p, с которой работает каждое ребро сети."));
    Describe(form.Edit2, tr("Вероятность работы ребра p"),
             tr("Число с десятичным разделителем, принятым в системе."));
    Describe(form.Button2, {},
             tr("Заполняет таблицу вероятностями связности пар вершин для введённого p."));
    Describe(form.Button1, {}, tr("Закрывает ввод вероятности; матрица смежности остаётся."));
    // A label read together with the box it captions.
    form.StaticText1->setBuddy(form.Edit1);
    form.StaticText2->setBuddy(form.Edit2);
}

}  // namespace netrel::ui
