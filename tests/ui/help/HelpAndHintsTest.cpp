#include <gtest/gtest.h>

#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QTextBrowser>
#include <QToolTip>

#include "GraphScene.h"
#include "GraphTexts.h"
#include "GraphWindow.h"
#include "HelpWindow.h"
#include "MatrixFile.h"
#include "PairPictures.h"
#include "WindowDriver.h"
#include "WindowKeys.h"

// What tells the user what the window can do: the help window, the first tooltip over an empty
// cell, the graph window before any compute.
namespace netrel::ui {
namespace {

using testing::Press;
using testing::WindowDriver;

HelpWindow* FindHelpWindow(const WindowDriver& w) {
    return w.form.findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

QString KeyName(const QKeySequence& key) {
    return key.toString(QKeySequence::NativeText);
}

// F1 and the menu's "Справка" open the one help window, which names every entry of the grid's
// menu with its keys and every key no menu lists.
TEST(HelpWindow, ListsEveryMenuEntryAndKey) {
    WindowDriver w;
    Press(w.form, Qt::Key_F1);
    HelpWindow* help = FindHelpWindow(w);
    ASSERT_NE(help, nullptr) << "F1 opened no help window";
    EXPECT_TRUE(help->isVisible());
    const QString text = help->browser()->toPlainText();
    for (const char* word :
         {"D", "C", "W", "C·p", "точная вероятность", "Когда оценке можно", ".edges", "GraphML",
          // what the estimate's error is and is not, the graph window and its uses
          "настоящую ошибку оценки", "W = 0", "Оценка по выборкам", "95-процентного интервала",
          "Важность рёбер", "Ctrl+щелчок по ребру", "Колесо мыши", "перетаскивание", "Esc"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;

    const auto* menu = w.form.SG1->findChild<QMenu*>("GridContextMenu");
    ASSERT_NE(menu, nullptr);
    QAction* helpEntry = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        EXPECT_TRUE(text.contains(action->text())) << action->text().toStdString();
        for (const QKeySequence& key : action->shortcuts())
            EXPECT_TRUE(text.contains(KeyName(key))) << KeyName(key).toStdString();
        if (action->shortcuts().contains(WindowKeys::Help()))
            helpEntry = action;
    }
    for (const KeyUse& use : WindowKeys::WithoutMenu()) {
        EXPECT_TRUE(text.contains(use.what)) << use.what.toStdString();
        for (const QKeySequence& key : use.keys)
            EXPECT_TRUE(text.contains(KeyName(key))) << KeyName(key).toStdString();
    }

    ASSERT_NE(helpEntry, nullptr) << "no help entry in the grid's menu";
    EXPECT_EQ(helpEntry->text(), QString("Справка"));
    help->close();
    helpEntry->trigger();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(w.form.findChildren<HelpWindow*>().size(), 1);
}

// Every key of the graph window, those of its actions and of its picture, is among the keys the
// help lists (ListsEveryMenuEntryAndKey shows that it lists them all).
TEST(HelpWindow, ListsTheGraphWindowsKeys) {
    WindowDriver w;
    Press(w.form, Qt::Key_G, Qt::ControlModifier);
    GraphWindow* window = w.form.pictures()->graphWindow();
    ASSERT_NE(window, nullptr);
    QList<QKeySequence> keys = WindowKeys::FitPicture();
    for (const QAction* action : window->findChildren<QAction*>())
        keys += action->shortcuts();
    ASSERT_GT(keys.size(), WindowKeys::FitPicture().size());
    QList<QKeySequence> listed;
    for (const KeyUse& use : WindowKeys::WithoutMenu())
        listed += use.keys;
    for (const QKeySequence& key : keys)
        EXPECT_TRUE(listed.contains(key)) << KeyName(key).toStdString();
}

std::string ToolTipOverCell(WindowDriver& w, int column, int row) {
    StringGrid* grid = w.form.SG1;
    const QModelIndex index = grid->model()->index(row - 1, column - 1);
    const QPoint at = grid->visualRect(index).center();
    QToolTip::hideText();
    QHelpEvent event(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &event);
    return QToolTip::text().toStdString();
}

// The hint comes once, over an empty cell; a filled cell does not use it up.
TEST(MenuHint, FirstTooltipOverAnEmptyCellTellsOfTheMenu) {
    WindowDriver w;
    w.typeInto(w.form.Edit1, "3");
    w.click(w.form.BitBtn1);
    const std::string hint = "Правая кнопка мыши открывает меню";
    EXPECT_EQ(ToolTipOverCell(w, 1, 1).find(hint), std::string::npos) << "a cell of 0";
    const std::string first = ToolTipOverCell(w, 2, 1);
    EXPECT_NE(first.find("Ребро 1–2"), std::string::npos) << first;
    EXPECT_NE(first.find(hint), std::string::npos) << first;
    EXPECT_EQ(ToolTipOverCell(w, 3, 1).find(hint), std::string::npos) << "said twice";
}

QString StatusLine(GraphWindow* window) {
    return window->statusLine()->text();
}

// Ctrl+G before a compute asks for one in the button's own words; the window then follows the
// compute and a new matrix at once.
TEST(GraphWindow, AsksForAComputeWhileThereIsNoGraph) {
    WindowDriver w;
    Press(w.form, Qt::Key_G, Qt::ControlModifier);
    GraphWindow* window = w.form.pictures()->graphWindow();
    ASSERT_TRUE(window->isVisible());
    const QString line = "Сначала нажмите «" + w.form.BitBtn3->text() + "»";
    EXPECT_EQ(StatusLine(window).toStdString(), line.toStdString());
    EXPECT_FALSE(window->scene()->items().isEmpty()) << "an empty picture";

    w.enterGraph(3, netrel::testing::RingEdges(3));
    w.click(w.form.BitBtn3);
    EXPECT_TRUE(QTest::qWaitFor([window] { return window->isLaidOut(); }, 10000));
    EXPECT_NE(StatusLine(window).toStdString(), line.toStdString());

    ASSERT_TRUE(w.form.loadNewMatrix({{"0", "1"}, {"1", "0"}}));
    EXPECT_FALSE(window->isLaidOut());
    EXPECT_EQ(StatusLine(window).toStdString(), line.toStdString());
}

}  // namespace
}  // namespace netrel::ui
