/*
 * Drives the real main window by key presses and mouse clicks and checks what the user then sees.
 * Each test makes its own WindowDriver, so it starts with a fresh form and an empty list of error
 * boxes. The usual path is a build from the vertex count, typed cells, a compute that opens the
 * prompt, and a probability that turns the matrix into a table; ExpectState compares the window
 * with one of four fixed states along it. Driver cells are given as (column, row) with the headers
 * at 0, while the core matrices D and C start at 1.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QLabel>

#include "BevelPanel.h"
#include "WindowDriver.h"

namespace netrel::ui {
namespace {

using testing::WindowDriver;

const QString kMatrixHeading = QStringLiteral("Матрица смежности");
const QString kProbabilityHeading = QStringLiteral("Вероятность связности пар вершин графа");

// Which of the build button, compute button and prompt are shown, and the heading.
struct Visible {
    bool build, compute, prompt;
    QString heading;
};

// Uses EXPECT rather than ASSERT, so one wrong control does not hide the others and the calling
// test goes on. isVisible is also false for a child of a hidden parent, so the form itself has to
// be shown.
void ExpectState(const TForm1& form, const Visible& expected) {
    EXPECT_EQ(form.BitBtn1->isVisible(), expected.build);
    EXPECT_EQ(form.BitBtn3->isVisible(), expected.compute);
    EXPECT_EQ(form.Panel2->isVisible(), expected.prompt);
    EXPECT_EQ(form.StaticText10->text(), expected.heading);
}

// In each state just one of the build and compute buttons is shown: they lie on nearly the same
// spot, x 258 and 259 at y 664. The entry and prompt states differ in the prompt alone, the start
// and result states in the heading alone.
const Visible kStart{true, false, false, kMatrixHeading};
const Visible kEntry{false, true, false, kMatrixHeading};
const Visible kPrompt{false, true, true, kMatrixHeading};
const Visible kResult{true, false, false, kProbabilityHeading};

TEST(MainWindow, StartState) {
    WindowDriver w;
    ExpectState(w.form, kStart);
    EXPECT_EQ(w.form.Edit1->text(), "0");
    EXPECT_EQ(w.form.windowTitle(),
              QStringLiteral(
                  "Вычисление вероятностей связности пар вершин графа с низконадежными ребрами"));
    EXPECT_TRUE(w.form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // A 2 x 2 grid: one header row, one header column, one empty cell with the editor open.
    const auto* model = w.form.SG1->model();
    // The model leaves visible headers out of its counts, so the 2 x 2 grid has one row here.
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->columnCount(), 1);
    EXPECT_TRUE(w.form.SG1->horizontalHeader()->isVisible());
    EXPECT_TRUE(w.form.SG1->verticalHeader()->isVisible());
    // currentCell counts the headers, so (1, 1) is index (0, 0) of the model.
    EXPECT_EQ(w.form.SG1->currentCell(), QPoint(1, 1));
    EXPECT_NE(w.form.SG1->indexWidget(w.form.SG1->currentIndex()), nullptr);
    // The focus belongs in the open cell editor. isAncestorOf is false for the grid itself, so
    // focus on the bare grid would fail here.
    EXPECT_TRUE(w.form.SG1->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(w.form.SG1->horizontalHeader()->defaultSectionSize(), 25);
    EXPECT_EQ(w.form.SG1->verticalHeader()->defaultSectionSize(), 25);
}

TEST(MainWindow, LayoutOfTheControls) {
    WindowDriver w;
    const struct {
        QWidget* control;
        QRect geometry;
        const char* family;
        int pixels;
        bool bold;
    } controls[] = {
        {w.form.SG1, {58, 168, 649, 481}, "Times New Roman", 19, true},
        {w.form.BitBtn1, {258, 664, 249, 25}, "Times New Roman", 13, true},
        {w.form.Edit1, {400, 88, 49, 27}, "Times New Roman", 16, true},
        {w.form.Panel1, {2, 16, 761, 41}, "Trebuchet MS", 19, false},
        {w.form.StaticText1, {368, 88, 29, 26}, "Times New Roman", 19, true},
        {w.form.StaticText4, {56, 88, 313, 25}, "Times New Roman", 19, true},
        {w.form.Panel2, {184, 256, 393, 193}, "MS Sans Serif", 11, false},
        {w.form.Edit2, {152, 91, 89, 21}, "MS Sans Serif", 11, true},
        {w.form.StaticText2, {65, 34, 260, 26}, "Times New Roman", 19, true},
        {w.form.Button2, {280, 128, 75, 25}, "MS Sans Serif", 11, false},
        {w.form.Button1, {40, 128, 75, 25}, "MS Sans Serif", 11, false},
        {w.form.StaticText10, {200, 136, 313, 25}, "Times New Roman", 19, true},
        {w.form.BitBtn3, {259, 664, 247, 25}, "MS Sans Serif", 11, true},
    };
    for (const auto& c : controls) {
        // All controls share the checks below, so a failure needs the object name to tell which
        // one it was.
        SCOPED_TRACE(c.control->objectName().toStdString());
        EXPECT_EQ(c.control->geometry(), c.geometry);
        EXPECT_EQ(c.control->font().family(), c.family);
        EXPECT_EQ(c.control->font().pixelSize(), c.pixels);
        EXPECT_EQ(c.control->font().bold(), c.bold);
    }
    EXPECT_EQ(w.form.palette().color(QPalette::Window), QColor(39, 192, 205));
    EXPECT_EQ(w.form.Panel1->palette().color(QPalette::Window), QColor(148, 217, 239));
    EXPECT_EQ(w.form.Panel1->text(), w.form.windowTitle());
    EXPECT_EQ(w.form.Button1->text(), QStringLiteral("Выход"));
    EXPECT_FALSE(w.form.Button1->isDefault() || w.form.Button2->isDefault());
    EXPECT_FALSE(w.form.Button1->autoDefault() || w.form.Button2->autoDefault());
    // Resizing moves nothing.
    w.form.resize(500, 400);
    // The button's y of 664 now lies below the 400 pixel high window, and its geometry must still
    // be the same: positions are fixed, not laid out anew.
    EXPECT_EQ(w.form.SG1->geometry(), QRect(58, 168, 649, 481));
    EXPECT_EQ(w.form.BitBtn1->geometry(), QRect(258, 664, 249, 25));
}

TEST(MainWindow, TabOrder) {
    WindowDriver w;
    const QWidget* expected[] = {w.form.BitBtn1, w.form.Edit1};
    QWidget* at = w.form.SG1;
    for (const QWidget* next : expected) {
        at = at->nextInFocusChain();
        // The focus chain also holds hidden widgets and those that take no focus, which Tab would
        // skip. It is circular, so the loop ends because some visible widget accepts focus.
        while (at->focusPolicy() == Qt::NoFocus || !at->isVisible())
            at = at->nextInFocusChain();
        EXPECT_EQ(at, next);
    }
}

TEST(MainWindow, TypicalUseFromBuildToProbabilities) {
    WindowDriver w;
    w.enterGraph(3, {{1, 2}, {2, 3}});
    ExpectState(w.form, kEntry);
    EXPECT_EQ(w.cell(0, 3), "3");
    EXPECT_EQ(w.cell(2, 1), "1");
    EXPECT_EQ(w.cell(3, 1), "");
    w.click(w.form.BitBtn3);
    ExpectState(w.form, kPrompt);
    // Vertices 1 and 3 are joined through 2, hence two edges.
    EXPECT_EQ(w.state.D(1, 3), 2);
    w.typeInto(w.form.Edit2, "0,5");
    w.click(w.form.Button2);
    ExpectState(w.form, kResult);
    // One edge gives 0.5 and the two edges from 1 to 3 give 0.5 * 0.5 = 0.25; a vertex is
    // connected to itself with 1. Texts use the decimal comma.
    const char* expected[3][3] = {{"1", "0,5", "0,25"}, {"0,5", "1", "0,5"}, {"0,25", "0,5", "1"}};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(w.cell(j, i), expected[i - 1][j - 1]);
    }
    EXPECT_EQ(w.form.SG1->model()->headerData(2, Qt::Horizontal).toString(), "3");
    // Model indexes are (row, column) from 0 without the headers, so (0, 2) is the driver's cell
    // (3, 1).
    EXPECT_EQ(w.form.SG1->model()->index(0, 2).data().toString(), "0,25");
    for (const int column : {0, 1, 2})
        EXPECT_EQ(w.form.SG1->columnWidth(column), 70);
    // The vertical header stands for column 0 of the grid and has to widen with the other columns.
    EXPECT_EQ(w.form.SG1->verticalHeader()->width(), 70);
    EXPECT_TRUE(w.boxes.boxes().empty());
    // A new build returns to the template, column width 25.
    w.click(w.form.BitBtn1);
    ExpectState(w.form, kEntry);
    EXPECT_EQ(w.cell(3, 1), "");
    for (const int column : {0, 1, 2})
        EXPECT_EQ(w.form.SG1->columnWidth(column), 25);
    EXPECT_EQ(w.form.SG1->verticalHeader()->width(), 25);
}

TEST(MainWindow, EveryKeystrokeIsStoredAndTabMovesOn) {
    WindowDriver w;
    w.typeInto(w.form.Edit1, "3");
    w.click(w.form.BitBtn1);
    w.typeIntoCell(2, 1, "12");
    EXPECT_EQ(w.cell(2, 1), "12");  // no Enter needed
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClicks(QApplication::focusWidget(), "x");
    EXPECT_EQ(w.cell(2, 1), "x12");  // the cursor stays where the user put it
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The focus widget is fetched again after Tab, since the keys must now reach the editor of
    // cell (3, 1) and not that of the cell just left.
    QTest::keyClicks(QApplication::focusWidget(), "7");
    EXPECT_EQ(w.cell(3, 1), "7");
    // Enter and Escape keep the editor open and the text as typed.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_NE(w.form.SG1->indexWidget(w.form.SG1->currentIndex()), nullptr);
        EXPECT_EQ(w.cell(3, 1), "7");
    }
}

TEST(MainWindow, StateTransitions) {
    WindowDriver w;
    w.enterGraph(4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}});
    w.click(w.form.BitBtn3);
    ExpectState(w.form, kPrompt);
    w.click(w.form.Button1);  // "Выход" only hides the prompt
    ExpectState(w.form, kEntry);
    // On the cycle 1-2-3-4 the opposite vertices 1 and 3 have two shortest paths, through 2 and
    // through 4.
    EXPECT_EQ(w.state.C(1, 3), 2);
    w.click(w.form.BitBtn3);
    ExpectState(w.form, kPrompt);
    // Computing again reads the matrix anew, so counts from the first run do not add up.
    EXPECT_EQ(w.state.C(1, 3), 2);
    // A bad cell in the prompt state: an error, and the prompt stays.
    w.typeIntoCell(3, 1, "x");
    w.click(w.form.BitBtn3);
    ExpectState(w.form, kPrompt);
    ASSERT_EQ(w.boxes.boxes().size(), 1u);
    EXPECT_EQ(w.boxes.boxes()[0].text, "'x' is not a valid integer value.");
    EXPECT_EQ(w.state.D(1, 2), 1);  // read before the bad cell
}

// A cell that is no integer: the message is the conversion's own, and the grid's current cell
// is the first such cell in reading order, scrolled into view.
TEST(MainWindow, ACellErrorShowsItsCell) {
    WindowDriver w;
    w.enterGraph(30, {});
    // Typed first but later in reading order: row 29 comes after row 25, so the error must name
    // 'x', not 'y'.
    w.typeIntoCell(29, 29, "y");
    w.typeIntoCell(28, 25, "x");
    // Goes back to the top left corner, so the error has to do the scrolling. At 25 pixels a cell,
    // column 28 starts at 700 and row 25 at 625, outside the 649 x 481 grid.
    w.clickCell(1, 1);
    w.click(w.form.BitBtn3);
    ASSERT_EQ(w.boxes.boxes().size(), 1u);
    EXPECT_EQ(w.boxes.boxes()[0].text, "'x' is not a valid integer value.");
    EXPECT_EQ(w.form.SG1->currentCell(), QPoint(28, 25));
    const QRect shown = w.form.SG1->visualRect(w.form.SG1->currentIndex());
    EXPECT_TRUE(w.form.SG1->viewport()->rect().contains(shown));
}

TEST(MainWindow, HiddenFocusedControlLeavesTheWindowFocused) {
    WindowDriver w;
    w.typeInto(w.form.Edit1, "2");
    w.form.BitBtn1->setFocus();
    w.click(w.form.BitBtn1);
    // The successful build hides the focused button. Qt would normally pass its focus to the next
    // widget in the tab chain; here the form must hold it.
    EXPECT_EQ(QApplication::focusWidget(), &w.form);
    w.click(w.form.BitBtn3);
    w.form.Button1->setFocus();
    w.click(w.form.Button1);
    EXPECT_EQ(QApplication::focusWidget(), &w.form);
}

TEST(MainWindow, ErrorBoxes) {
    WindowDriver w;
    // Not an integer in the N box: nothing changes.
    w.typeInto(w.form.Edit1, "abc");
    w.click(w.form.BitBtn1);
    ExpectState(w.form, kStart);
    ASSERT_EQ(w.boxes.boxes().size(), 1u);
    // The reference is used up before the next click adds a box, which could move the list's
    // elements.
    const auto& box = w.boxes.boxes()[0];
    EXPECT_EQ(box.caption, "netrel");
    EXPECT_EQ(box.text, "'abc' is not a valid integer value.");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QStringList{"OK"});
    // The form stays on top of other windows, so a box not raised above it could be covered.
    EXPECT_TRUE(box.aboveParent);
    EXPECT_EQ(w.form.SG1->model()->rowCount(), 1);

    // Beyond the vertex limit, also nothing.
    w.typeInto(w.form.Edit1, "1001");
    w.click(w.form.BitBtn1);
    ExpectState(w.form, kStart);
    // 1001 is the first count refused; 1000 itself is built in LargestGridRunsTheWholeWorkflow.
    EXPECT_EQ(w.boxes.boxes().back().text, "'1001' exceeds the maximum vertex count of 1000.");

    // N = 0 builds, then computing divides by zero and leads back to the build.
    w.typeInto(w.form.Edit1, "0");
    w.click(w.form.BitBtn1);
    w.click(w.form.BitBtn3);
    ExpectState(w.form, kStart);
    EXPECT_EQ(w.boxes.boxes().back().text, "Floating point division by zero.");
}

TEST(MainWindow, ErrorBoxShowsATextWithNulWhole) {
    WindowDriver w;
    // Joined from pieces because a plain literal would end at the NUL when converted to QString.
    const QString pasted = QString("x") + QChar(0) + "y";
    QGuiApplication::clipboard()->setText(pasted);
    w.typeInto(w.form.Edit1, "");
    QTest::keyClick(w.form.Edit1, Qt::Key_V, Qt::ControlModifier);
    // Stops here if the line edit changed the pasted text, as the message check would then prove
    // nothing.
    ASSERT_EQ(w.form.Edit1->text(), pasted);
    w.click(w.form.BitBtn1);
    ASSERT_EQ(w.boxes.boxes().size(), 1u);
    EXPECT_EQ(w.boxes.boxes()[0].text, "'" + pasted + "' is not a valid integer value.");
}

TEST(MainWindow, BadProbabilityLeavesTheResultStateWithTheEnteredMatrix) {
    WindowDriver w;
    w.enterGraph(3, {{1, 2}});
    w.showProbabilities("x");
    ExpectState(w.form, kResult);
    EXPECT_EQ(w.cell(2, 1), "1");
    // A filled table would show 1 on the diagonal, so the 0 proves that no probability was
    // written.
    EXPECT_EQ(w.cell(1, 1), "0");
    EXPECT_EQ(w.boxes.boxes().back().text, "'x' is not a valid floating point value.");
    EXPECT_EQ(w.form.SG1->horizontalHeader()->defaultSectionSize(), 25);
    // The probability text stays for the next prompt.
    w.click(w.form.BitBtn1);
    w.click(w.form.BitBtn3);
    EXPECT_EQ(w.form.Edit2->text(), "x");
}

TEST(MainWindow, NoEdgesAtHalf) {
    WindowDriver w;
    w.enterGraph(3, {});
    w.showProbabilities("0,5");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(w.cell(0, i), std::to_string(i));
        EXPECT_EQ(w.cell(i, 0), std::to_string(i));
        // Without edges no two different vertices are connected at any probability, while the
        // diagonal stays 1.
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(w.cell(j, i), i == j ? "1" : "0");
    }
}

TEST(MainWindow, BuildWithZeroLosesTheFixedHeadersForGood) {
    WindowDriver w;
    w.typeInto(w.form.Edit1, "0");
    w.click(w.form.BitBtn1);
    // With N = 0 the grid shrinks to one row and one column, which leaves no room for cells beside
    // fixed headers.
    EXPECT_FALSE(w.form.SG1->horizontalHeader()->isVisible());
    EXPECT_FALSE(w.form.SG1->verticalHeader()->isVisible());
    EXPECT_EQ(w.form.SG1->model()->rowCount(), 1);  // the single cell (0, 0)
    // Computing with N = 0 fails and brings the build button back.
    w.click(w.form.BitBtn3);
    w.typeInto(w.form.Edit1, "2");
    w.click(w.form.BitBtn1);
    EXPECT_FALSE(w.form.SG1->horizontalHeader()->isVisible());
    // Two vertices plus the header row, which the model now counts as an ordinary row.
    EXPECT_EQ(w.form.SG1->model()->rowCount(), 3);
    EXPECT_EQ(w.form.SG1->model()->index(0, 2).data().toString(), "2");  // header as a cell
    w.typeIntoCell(2, 0, "9");
    EXPECT_EQ(w.cell(2, 0), "9");  // the editor opens with its text selected
}

}  // namespace
}  // namespace netrel::ui

namespace netrel::ui {
namespace {

TEST(MainWindow, LargestGridRunsTheWholeWorkflow) {
    testing::WindowDriver w;
    // Both edges end at the last vertex, so the outermost row and column take part: 1 and 2 meet
    // through 1000 at distance 2, giving 0.25, and 999 stays isolated with 0.
    w.enterGraph(1000, {{1, 1000}, {2, 1000}});
    EXPECT_EQ(w.form.SG1->model()->rowCount(), 1000);
    w.click(w.form.BitBtn3);
    EXPECT_EQ(w.state.D(1, 2), 2);
    w.typeInto(w.form.Edit2, "0,5");
    w.click(w.form.Button2);
    EXPECT_EQ(w.cell(1000, 1), "0,5");
    EXPECT_EQ(w.cell(2, 1), "0,25");
    EXPECT_EQ(w.cell(999, 1), "0");
    EXPECT_EQ(w.form.SG1->model()->index(999, 0).data().toString(), "0,5");  // cell (1, 1000)
    EXPECT_TRUE(w.boxes.boxes().empty());
}

}  // namespace
}  // namespace netrel::ui
