#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "MatrixFiles.h"
#include "UnsavedEdits.h"
#include "WindowDriver.h"

// Closing the window: edits no file has are not lost without a word.
namespace netrel::ui {
namespace {

using testing::WindowDriver;

const QString kQuestion = QStringLiteral("Сохранить изменения в матрице?");

// Closes the window as its close button does; tells whether it closed.
bool Close(WindowDriver& w) {
    QSignalSpy closed(&w.form, &TForm1::closed);
    w.form.windowHandle()->close();
    return closed.count() == 1;
}

bool Asked(const WindowDriver& w) {
    return !w.boxes.boxes().empty() && w.boxes.boxes().back().text == kQuestion;
}

TEST(Close, NothingTypedClosesAtOnce) {
    WindowDriver w;
    w.typeInto(w.form.Edit1, "3");
    w.click(w.form.BitBtn1);
    EXPECT_TRUE(Close(w));
    EXPECT_TRUE(w.boxes.boxes().empty());
}

TEST(Close, TypedEditsAskAndEachAnswerDoesWhatItSays) {
    QTemporaryDir directory;
    const QString path = directory.filePath("typed.tsv");
    WindowDriver w;
    w.enterGraph(3, {{1, 2}});
    w.form.files()->setChooser([path](bool, const QStringList&, QString*) { return path; });

    EXPECT_FALSE(Close(w));  // the watcher's reject is "Отмена": the window stays
    ASSERT_TRUE(Asked(w));
    QStringList buttons = w.boxes.boxes().back().buttons;  // in the platform's order
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"Не сохранять", "Отмена", "Сохранить"}));
    EXPECT_EQ(w.cell(2, 1), "1");

    w.boxes.answerWith("Сохранить");
    EXPECT_TRUE(Close(w));
    EXPECT_TRUE(QFile::exists(path));

    // Saved: closing again asks nothing; an undone edit is an edit again.
    w.boxes.clear();
    w.form.show();
    EXPECT_TRUE(Close(w));
    EXPECT_TRUE(w.boxes.boxes().empty());
    w.form.show();
    w.activate();
    testing::Press(w.form, Qt::Key_Z, Qt::ControlModifier);
    w.boxes.answerWith("Не сохранять");
    EXPECT_TRUE(Close(w));
    EXPECT_TRUE(Asked(w));
}

// A computed table and a build over the matrix keep the typed matrix unsaved; a matrix opened
// from a file is in its file.
TEST(Close, TablesKeepTheQuestionAndAnOpenedFileNeedsNone) {
    QTemporaryDir directory;
    const QString path = directory.filePath("path.tsv");
    {
        WindowDriver typed;
        typed.enterGraph(3, {{1, 2}, {2, 3}});
        ASSERT_TRUE(typed.form.files()->saveFile(path, false));
        typed.showProbabilities("0,5");
        EXPECT_TRUE(Close(typed));  // saved before the table
        typed.form.show();
        typed.enterGraph(3, {{1, 2}});
        typed.showProbabilities("0,5");
        EXPECT_FALSE(Close(typed));
        EXPECT_TRUE(Asked(typed));
    }
    WindowDriver w;
    w.form.files()->openFile(path);
    w.showProbabilities("0,5");
    w.typeInto(w.form.Edit1, "4");
    w.click(w.form.BitBtn1);
    EXPECT_TRUE(Close(w));
    EXPECT_TRUE(w.boxes.boxes().empty());
}

}  // namespace
}  // namespace netrel::ui
