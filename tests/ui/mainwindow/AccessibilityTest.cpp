#include <gtest/gtest.h>

#include <QAccessible>
#include <QMessageBox>

#include "WindowDriver.h"

namespace netrel::ui {
namespace {

using testing::WindowDriver;

// Every accessible object of the window, the window's own included, as a screen reader finds
// them by walking the tree: the grid's cells and headers, and the hidden controls too.
void Walk(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& found) {
    found.push_back(node);
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* child = node->child(i))
            Walk(child, found);
    }
}

// What identifies an accessible object in a failure: its widget's class and name, or its role.
QString Identify(QAccessibleInterface* node) {
    if (QObject* object = node->object())
        return QString("%1 '%2'").arg(object->metaObject()->className(), object->objectName());
    return QString("role %1 at %2").arg(node->role()).arg(node->text(QAccessible::Name));
}

// The focusable objects without a name, and the focusable controls of the window itself (not
// the grid's parts, which its cells describe) without a description, a line each.
std::string Undescribed(TForm1& form) {
    std::vector<QAccessibleInterface*> nodes;
    Walk(QAccessible::queryAccessibleInterface(&form), nodes);
    QStringList missing;
    for (QAccessibleInterface* node : nodes) {
        if (!node->state().focusable)
            continue;
        if (node->text(QAccessible::Name).trimmed().isEmpty())
            missing << Identify(node) + " has no name";
        auto* widget = qobject_cast<QWidget*>(node->object());
        const bool control = widget && widget != &form && !form.SG1->isAncestorOf(widget);
        if (control && node->text(QAccessible::Description).trimmed().isEmpty())
            missing << Identify(node) + " has no description";
    }
    return missing.join('\n').toStdString();
}

QAccessibleTableInterface* GridTable(const TForm1& form) {
    return QAccessible::queryAccessibleInterface(form.SG1)->tableInterface();
}

// The grid's announcement of a data cell, by the cell's table column and row.
std::string CellName(const TForm1& form, int column, int row) {
    QAccessibleInterface* cell = GridTable(form)->cellAt(row - form.cells().fixedRows(),
                                                         column - form.cells().fixedColumns());
    return cell ? cell->text(QAccessible::Name).toStdString() : "no cell";
}

std::string NameOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name).toStdString();
}

// Offscreen there is no accessibility bridge, so a view's reset does not reach the cells the
// accessibility layer keeps, as it does while a screen reader listens: the grid is looked at
// afresh.
void ForgetGrid(const TForm1& form) {
    QAccessible::deleteAccessibleInterface(
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(form.SG1)));
}

// Through every state of the window: at start, entering the matrix, in the prompt, showing the
// probability table.
TEST(Accessibility, EveryFocusableControlHasANameAndEveryControlADescription) {
    WindowDriver w;
    EXPECT_EQ(Undescribed(w.form), "") << "at start";
    w.enterGraph(3, {{1, 2}, {2, 3}});
    EXPECT_EQ(Undescribed(w.form), "") << "entering the matrix";
    w.click(w.form.BitBtn3);
    EXPECT_EQ(Undescribed(w.form), "") << "in the prompt";
    w.typeInto(w.form.Edit2, "0,5");
    w.click(w.form.Button2);
    EXPECT_EQ(Undescribed(w.form), "") << "showing the probability table";
    EXPECT_TRUE(w.boxes.boxes().empty());
}

TEST(Accessibility, TheBoxesAreNamedForWhatTheyHold) {
    WindowDriver w;
    EXPECT_EQ(NameOf(w.form.Edit1), "Число вершин N");
    EXPECT_EQ(NameOf(w.form.SG1), "Матрица смежности");
    EXPECT_EQ(NameOf(w.form.Edit2), "Вероятность работы ребра p");
}

// Row and column differ, so that a swap shows; the announcement follows the cell's text, the
// typed link and then the probability.
TEST(Accessibility, TheGridAnnouncesACellByItsRowColumnAndText) {
    WindowDriver w;
    w.enterGraph(3, {{2, 3}});
    EXPECT_EQ(CellName(w.form, 3, 2), "строка 2, столбец 3: 1");
    EXPECT_EQ(CellName(w.form, 1, 3), "строка 3, столбец 1: ");
    // The open editor is the focused control: it names its cell, its text is its value.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(w.form.SG1->isAncestorOf(editor));
    EXPECT_EQ(NameOf(editor), "строка 2, столбец 3");

    w.click(w.form.BitBtn3);
    w.typeInto(w.form.Edit2, "0,5");
    w.click(w.form.Button2);
    ForgetGrid(w.form);
    EXPECT_EQ(CellName(w.form, 3, 2), "строка 2, столбец 3: 0,5");
}

// What a screen reader reads of the window's error boxes as each one is shown.
class ShownBoxReader : public QObject {
  public:
    struct Reading {
        QAccessible::Role role;
        std::string name, value, button;
    };

    ShownBoxReader() { QApplication::instance()->installEventFilter(this); }
    std::vector<Reading> readings;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(object);
        if (box && event->type() == QEvent::Show) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(box);
            readings.push_back({node->role(), NameOf(box),
                                node->text(QAccessible::Value).toStdString(),
                                NameOf(box->button(QMessageBox::Ok))});
        }
        return false;
    }
};

// An alert, captioned with the program's title, the message as its text, and an OK button
// named by its caption.
TEST(Accessibility, AnErrorBoxIsAnAlertThatReadsItsMessage) {
    WindowDriver w;
    ShownBoxReader reader;
    w.typeInto(w.form.Edit1, "abc");
    w.click(w.form.BitBtn1);
    ASSERT_EQ(reader.readings.size(), 1u);
    const auto& reading = reader.readings.front();
    EXPECT_EQ(reading.role, QAccessible::AlertMessage);
    EXPECT_EQ(reading.name, "netrel");
    EXPECT_EQ(reading.value, "'abc' is not a valid integer value.");
    EXPECT_EQ(reading.button, "OK");
}

}  // namespace
}  // namespace netrel::ui
