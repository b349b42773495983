#pragma once

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "GraphState.h"
#include "ModalBoxWatcher.h"
#include "StringGrid.h"
#include "TForm1.h"

namespace netrel::ui::testing {

// Keys as the keyboard sends them: to the window, which hands them to its focused widget.
inline void Press(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(form.windowHandle(), key, modifiers);
}

inline void Type(TForm1& form, const char* text) {
    for (const char* c = text; *c; ++c)
        QTest::keyClick(form.windowHandle(), *c);
}

// The real main window, shown, with a fresh graph state and "," as the decimal separator,
// driven through mouse and key events as a user would.
class WindowDriver {
  public:
    WindowDriver() : form(state, ',', "netrel") {
        form.show();
        activate();
    }

    // A user's click makes the window active again, after an error box say; the offscreen
    // platform has no window manager to do it.
    void activate() {
        if (QApplication::activeWindow() == &form)
            return;
        QApplication::setActiveWindow(&form);
        (void)QTest::qWaitForWindowActive(&form);
    }

    void typeInto(QLineEdit* edit, const QString& text) {
        activate();
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Clicks a cell of the grid (table coordinates) and types into its editor.
    void typeIntoCell(int column, int row, const QString& text) {
        clickCell(column, row);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    void clickCell(int column, int row) {
        activate();
        StringGrid* grid = form.SG1;
        const int fixedColumns = form.cells().fixedColumns();
        const int fixedRows = form.cells().fixedRows();
        const QModelIndex index = grid->model()->index(row - fixedRows, column - fixedColumns);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }

    std::string cell(int column, int row) const {
        return std::string(form.cells().text(column, row));
    }

    // Builds an n-vertex template and types "1" on both sides for each edge; computing is left to
    // the caller.
    void enterGraph(int n, const std::vector<std::pair<int, int>>& edges) {
        typeInto(form.Edit1, QString::number(n));
        click(form.BitBtn1);
        for (const auto& [u, v] : edges) {
            typeIntoCell(u, v, "1");
            typeIntoCell(v, u, "1");
        }
    }

    // Computes the entered graph and shows its probability table for the text p.
    void showProbabilities(const QString& p) {
        click(form.BitBtn3);
        typeInto(form.Edit2, p);
        click(form.Button2);
    }

    GraphState state;
    TForm1 form;
    ModalBoxWatcher boxes;
};

}  // namespace netrel::ui::testing
