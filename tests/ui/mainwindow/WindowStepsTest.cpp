#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QMenu>

#include "BevelPanel.h"
#include "GraphTexts.h"
#include "GraphWindow.h"
#include "GridCommands.h"
#include "PairPictures.h"
#include "WindowDriver.h"
#include "WindowSteps.h"

namespace netrel::ui {
namespace {

using testing::Press;
using testing::Type;
using testing::WindowDriver;

// The data block of an n-vertex grid as tab-separated rows.
QString Block(const WindowDriver& w, int n) {
    QString text;
    for (int row = 1; row <= n; ++row) {
        for (int column = 1; column <= n; ++column) {
            text += QString::fromStdString(w.cell(column, row));
            text += column < n ? '\t' : '\n';
        }
    }
    return text;
}

WindowStage Stage(const TForm1& form) {
    if (form.Panel2->isVisible())
        return WindowStage::Prompt;
    if (form.BitBtn3->isVisible())
        return WindowStage::Entry;
    return form.StaticText10->text() == QStringLiteral("Матрица смежности") ? WindowStage::Start
                                                                            : WindowStage::Result;
}

// The probability table of a path of three vertices for p, computed from scratch.
QString PathTable(const QString& p) {
    WindowDriver w;
    w.enterGraph(3, {{1, 2}, {2, 3}});
    w.showProbabilities(p);
    return Block(w, 3);
}

// After a compute the p box has the focus with its text selected: digits typed at once
// replace the old p and Enter presses "OK".
TEST(WindowSteps, ComputeLeavesTheProbabilityReadyForTyping) {
    WindowDriver w;
    w.enterGraph(3, {{1, 2}, {2, 3}});
    w.click(w.form.BitBtn3);
    w.typeInto(w.form.Edit2, "0,9");
    w.click(w.form.Button1);
    w.click(w.form.BitBtn3);
    EXPECT_EQ(QApplication::focusWidget(), w.form.Edit2);
    EXPECT_EQ(w.form.Edit2->selectedText(), "0,9");
    Type(w.form, "0,5");
    Press(w.form, Qt::Key_Return);
    EXPECT_EQ(Stage(w.form), WindowStage::Result);
    EXPECT_EQ(Block(w, 3), PathTable("0,5"));
    EXPECT_TRUE(w.boxes.boxes().empty());
}

// From the table, Ctrl+Z and "Вернуться к матрице" bring back the matrix in the matrix-entry
// state; Ctrl+Y shows the table again. A bad p leaves the same way back.
TEST(WindowSteps, TheMatrixComesBackFromTheTable) {
    for (const QString p : {"0,5", "x"}) {
        SCOPED_TRACE(p.toStdString());
        WindowDriver w;
        w.enterGraph(3, {{1, 2}, {2, 3}});
        w.typeIntoCell(3, 1, "");  // an edit before the compute stays in the matrix
        const QString matrix = Block(w, 3);
        w.showProbabilities(p);
        const QString table = Block(w, 3);
        EXPECT_EQ(Stage(w.form), WindowStage::Result);
        w.activate();  // after the error box of the bad p

        Press(w.form, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Stage(w.form), WindowStage::Entry);
        EXPECT_EQ(Block(w, 3), matrix);
        EXPECT_EQ(w.form.SG1->horizontalHeader()->defaultSectionSize(), 25);
        Press(w.form, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Stage(w.form), WindowStage::Result);
        EXPECT_EQ(Block(w, 3), table);

        w.form.steps()->backToMatrix->trigger();
        EXPECT_EQ(Stage(w.form), WindowStage::Entry);
        EXPECT_EQ(Block(w, 3), matrix);
        EXPECT_FALSE(w.form.steps()->backToMatrix->isEnabled());
    }
}

// Ctrl+P from the table reopens the prompt over the matrix with D and C as computed: a second
// p needs no compute.
TEST(WindowSteps, AnotherProbabilityWithoutRecomputing) {
    const QString half = PathTable("0,5"), quarter = PathTable("0,25");
    WindowDriver w;
    w.enterGraph(3, {{1, 2}, {2, 3}});
    w.showProbabilities("0,5");
    EXPECT_FALSE(w.form.BitBtn3->isVisible());
    Press(w.form, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(Stage(w.form), WindowStage::Prompt);
    EXPECT_EQ(QApplication::focusWidget(), w.form.Edit2);
    EXPECT_EQ(w.form.Edit2->selectedText(), "0,5");
    Type(w.form, "0,25");
    Press(w.form, Qt::Key_Return);
    EXPECT_EQ(Block(w, 3), quarter);
    // Back through both tables to the matrix.
    Press(w.form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Stage(w.form), WindowStage::Entry);
    Press(w.form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Stage(w.form), WindowStage::Result);
    EXPECT_EQ(Block(w, 3), half);
    EXPECT_TRUE(w.boxes.boxes().empty());
}

// A build over a matrix with links is one step: Ctrl+Z brings back the matrix, its N and its
// state, and computing it gives its own table. A build over an empty template is no step.
TEST(WindowSteps, ABuildOverAMatrixIsUndoable) {
    WindowDriver w;
    w.typeInto(w.form.Edit1, "3");
    w.click(w.form.BitBtn1);
    EXPECT_FALSE(w.form.gridCommands()->undo->isEnabled());
    w.enterGraph(3, {{1, 2}, {2, 3}});
    const QString matrix = Block(w, 3);
    w.showProbabilities("0,5");
    w.typeInto(w.form.Edit1, "5");
    w.click(w.form.BitBtn1);
    EXPECT_EQ(w.cell(5, 0), "5");
    Press(w.form, Qt::Key_Z, Qt::ControlModifier);  // back to the table
    EXPECT_EQ(Stage(w.form), WindowStage::Result);
    Press(w.form, Qt::Key_Z, Qt::ControlModifier);  // back to the matrix
    EXPECT_EQ(Stage(w.form), WindowStage::Entry);
    EXPECT_EQ(w.form.Edit1->text(), "3");
    EXPECT_EQ(w.state.N(), 3);
    EXPECT_EQ(w.cell(4, 0), "");
    EXPECT_EQ(Block(w, 3), matrix);
    w.showProbabilities("0,5");
    EXPECT_EQ(Block(w, 3), PathTable("0,5"));
}

// A mistyped p leaves the matrix under the result heading; a build, Ctrl+Z back to it, Ctrl+P and
// a good p then show a table that the inspector and the graph window describe as a table of
// the computed graph, not as a matrix of links. Redo and undo across the build take the graph
// away and bring it back with the grid.
TEST(WindowSteps, RoutesBackLeaveTheInspectorAndGraphWindowWithTheGrid) {
    WindowDriver w;
    w.enterGraph(6, netrel::testing::RingEdges(6));
    w.click(w.form.BitBtn3);
    w.typeInto(w.form.Edit2, "0.1");
    w.click(w.form.Button2);
    ASSERT_EQ(w.boxes.boxes().size(), 1u);
    w.typeInto(w.form.Edit1, "6");
    w.click(w.form.BitBtn1);
    GraphWindow* graph = w.form.pictures()->graphWindow();
    w.form.pictures()->graphAction()->trigger();
    EXPECT_FALSE(graph->hasGraph());
    GridCommands* commands = w.form.gridCommands();
    commands->undo->trigger();
    EXPECT_EQ(Stage(w.form), WindowStage::Result);
    EXPECT_TRUE(graph->hasGraph());
    commands->redo->trigger();
    EXPECT_FALSE(graph->hasGraph());
    EXPECT_EQ(w.form.pictures()->describeCell(3, 1).toStdString(), "Ребро 1–3: ");
    commands->undo->trigger();
    EXPECT_TRUE(graph->hasGraph());

    w.form.steps()->otherProbability->trigger();  // Ctrl+P
    ASSERT_EQ(Stage(w.form), WindowStage::Prompt);
    w.typeInto(w.form.Edit2, "0,1");
    Press(w.form, Qt::Key_Return);
    ASSERT_EQ(Stage(w.form), WindowStage::Result);
    EXPECT_EQ(w.cell(3, 1), "0,01");
    const std::string story = w.form.pictures()->describeCell(3, 1).toStdString();
    EXPECT_NE(story.find("Пара 1–3, p = 0,1"), std::string::npos) << story;
    EXPECT_NE(story.find("оценка C·p^D = 0,01"), std::string::npos) << story;
    EXPECT_TRUE(graph->hasGraph());
    graph->close();
}

}  // namespace
}  // namespace netrel::ui
