#include <gtest/gtest.h>

#include <QClipboard>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include "ActionProgress.h"
#include "BevelPanel.h"
#include "GraphTexts.h"
#include "GridCommands.h"
#include "MatrixFiles.h"
#include "UnsavedEdits.h"
#include "WindowDriver.h"

// A long action shows a progress dialog that keeps every other input away; its "Отмена" ends
// the action where it stands, without an error box, and so does the window's close button,
// which then closes the window. The dialog is made to appear at once and to take every report.
namespace netrel::ui {
namespace {

using testing::WindowDriver;

// Presses "Отмена" in the progress dialog once its bar reaches the given value, noting what the
// dialog showed.
class Canceller : public QObject {
  public:
    explicit Canceller(int atValue) : atValue_(atValue) {
        connect(&timer_, &QTimer::timeout, this, [this] { cancelWhenDue(); });
        timer_.start(0);
    }
    QString caption, label, button;
    bool windowBlocked = true;

  private:
    void cancelWhenDue() {
        auto* dialog = ActionProgress::shownDialog();
        if (!dialog || !dialog->isVisible() || dialog->value() < atValue_ || !caption.isEmpty())
            return;
        caption = dialog->windowTitle();
        label = dialog->labelText();
        // A window blocked by a modal dialog would never see its close button pressed.
        windowBlocked = QGuiApplication::modalWindow() != nullptr;
        auto* cancel = dialog->findChild<QPushButton*>();
        button = cancel->text();
        QTest::mouseClick(cancel, Qt::LeftButton);
    }

    int atValue_;
    QTimer timer_;
};

class ProgressDialog : public ::testing::Test {
  protected:
    void TearDown() override { ActionProgress::timing = {}; }

    // The next actions show the dialog at once and process events at every report.
    static void reportEverything() { ActionProgress::timing = {0, 0}; }
    static void reportAsUsual() { ActionProgress::timing = {}; }

    // A path of n vertices with every link typed as 2: the weighted procedure, whose passes
    // and products report row by row.
    void enterWeightedPath(WindowDriver& w, int n) {
        w.typeInto(w.form.Edit1, QString::number(n));
        w.click(w.form.BitBtn1);
        for (const auto& [u, v] : netrel::testing::PathEdges(n)) {
            w.typeIntoCell(u, v, "2");
            w.typeIntoCell(v, u, "2");
        }
    }
};

// Cancelled in each step of the compute action: the prompt stays hidden, D and C hold what the
// completed steps left.
TEST_F(ProgressDialog, CancelInEachStepOfTheComputation) {
    const int n = 70;
    const struct {
        int atValue;       // of 1000, a third per step
        std::int32_t d13;  // -1: either value
        std::int64_t c12, c13;
    } cases[] = {
        {0, 320000, 2, 0},  // reading: row 1 only
        {340, -1, 2, 0},    // distances
        {670, 4, 2, 0},     // counts: C as read
    };
    for (const auto& c : cases) {
        WindowDriver w;
        enterWeightedPath(w, n);
        Canceller canceller(c.atValue);
        reportEverything();
        w.click(w.form.BitBtn3);
        reportAsUsual();
        EXPECT_EQ(canceller.caption, w.form.windowTitle()) << c.atValue;
        EXPECT_EQ(canceller.label, QStringLiteral("Вычисление параметров асимтотики…"));
        EXPECT_EQ(canceller.button, QStringLiteral("Отмена"));
        EXPECT_FALSE(canceller.windowBlocked);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(w.boxes.boxes().empty());
        EXPECT_FALSE(w.form.Panel2->isVisible());
        EXPECT_TRUE(w.form.BitBtn3->isVisible());
        EXPECT_EQ(w.state.C(1, 2), c.c12) << c.atValue;
        EXPECT_EQ(w.state.C(1, 3), c.c13) << c.atValue;
        EXPECT_EQ(w.state.C(n, n - 1), c.atValue == 0 ? 0 : 2) << c.atValue;  // read or not
        if (c.d13 >= 0) {
            EXPECT_EQ(w.state.D(1, 3), c.d13) << c.atValue;
        }
        // The window goes on: computed again without a cancel, it reaches the prompt.
        w.click(w.form.BitBtn3);
        EXPECT_TRUE(w.form.Panel2->isVisible());
        EXPECT_EQ(w.state.C(1, 3), 32);  // weighted walks of length 4
    }
}

// The close button pressed while a compute runs: the keys typed meanwhile do not arrive, the
// compute stops, and the window closes without a second press.
TEST_F(ProgressDialog, TheCloseButtonStopsALongActionAndCloses) {
    WindowDriver w;
    enterWeightedPath(w, 70);
    w.form.unsavedEdits()->markSaved();  // nothing to ask about
    QSignalSpy closed(&w.form, &TForm1::closed);
    bool pressed = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (pressed || !ActionProgress::shownDialog())
            return;
        pressed = true;
        QTest::keyClick(w.form.Edit1, Qt::Key_7);
        w.form.windowHandle()->close();
    });
    look.start(0);
    reportEverything();
    w.click(w.form.BitBtn3);
    reportAsUsual();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(w.form.Edit1->text(), "70");
    EXPECT_FALSE(w.form.Panel2->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }, 5000));
    EXPECT_FALSE(w.form.isVisible());
    EXPECT_TRUE(w.boxes.boxes().empty());
}

// Cancelled while the table is written: the rows written stay, the column width is kept.
TEST_F(ProgressDialog, CancelWhileShowingProbabilities) {
    WindowDriver w;
    w.enterGraph(5, netrel::testing::PathEdges(5));
    w.click(w.form.BitBtn3);
    w.typeInto(w.form.Edit2, "0,5");
    Canceller canceller(0);
    reportEverything();
    w.click(w.form.Button2);
    reportAsUsual();
    EXPECT_EQ(canceller.label, QStringLiteral("Вычисление вероятностей связности…"));
    EXPECT_TRUE(w.boxes.boxes().empty());
    EXPECT_EQ(w.cell(2, 1), "0,5");  // row 1 written
    EXPECT_EQ(w.cell(3, 2), "1");    // row 2 as typed
    EXPECT_EQ(w.form.cells().defaultColumnWidth(), 25);
    EXPECT_TRUE(w.form.BitBtn1->isVisible());
}

// A large file is read on a worker thread under the progress dialog; "Отмена" stops the reading
// and the grid stays as it was, without an error box.
TEST_F(ProgressDialog, CancelWhileReadingAFile) {
    QTemporaryDir directory;
    const QString path = directory.filePath("large.tsv");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray cell(60, '1');
        QByteArray row;
        for (int j = 0; j < 1000; ++j)
            row += (j ? "\t" : "") + cell;
        row += '\n';
        for (int i = 0; i < 1000; ++i)
            file.write(row);
    }
    WindowDriver w;
    w.enterGraph(2, {{1, 2}});
    reportEverything();
    Canceller canceller(0);
    w.form.files()->openFile(path);
    EXPECT_EQ(canceller.label, QStringLiteral("Чтение файла…"));
    EXPECT_EQ(canceller.button, QStringLiteral("Отмена"));
    EXPECT_EQ(w.form.Edit1->text(), "2");
    EXPECT_EQ(w.cell(2, 1), "1");
    EXPECT_TRUE(w.boxes.boxes().empty());
}

// Notes the label of every progress dialog shown, and whether it offered "Отмена".
class DialogWatcher : public QObject {
  public:
    DialogWatcher() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* dialog = ActionProgress::shownDialog();
            if (!dialog || !dialog->isVisible() || labels.contains(dialog->labelText()))
                return;
            labels << dialog->labelText();
            if (dialog->findChild<QPushButton*>() != nullptr)
                cancellable << dialog->labelText();
        });
        timer_.start(0);
    }
    QStringList labels;
    QStringList cancellable;

  private:
    QTimer timer_;
};

// Paste, clear, undo and redo of a large block with symmetric entry on, and a large paste as a
// new matrix, run under the progress dialog, which cannot cancel them half way; the window
// paints meanwhile, and the grid ends as without the dialog.
TEST_F(ProgressDialog, LargeGridCommandsShowTheDialog) {
    WindowDriver w;
    w.typeInto(w.form.Edit1, "300");
    w.click(w.form.BitBtn1);
    w.form.gridCommands()->symmetric->setChecked(true);
    QString block;
    for (int i = 0; i < 200; ++i)
        block += QStringLiteral("7\t").repeated(199) + QStringLiteral("7\n");
    QApplication::clipboard()->setText(block);
    w.clickCell(1, 1);
    reportEverything();
    DialogWatcher watcher;
    GridCommands& commands = *w.form.gridCommands();
    commands.paste->trigger();
    EXPECT_EQ(w.cell(250, 1), "");
    EXPECT_EQ(w.cell(200, 1), "7");
    EXPECT_EQ(w.cell(1, 200), "7");
    commands.undo->trigger();
    EXPECT_EQ(w.cell(200, 1), "");
    commands.redo->trigger();
    EXPECT_EQ(w.cell(1, 200), "7");
    commands.selectAll->trigger();
    commands.clear->trigger();
    EXPECT_EQ(w.cell(1, 1), "");
    commands.pasteAsNewMatrix->trigger();  // 200 rows of 200
    EXPECT_EQ(w.form.Edit1->text(), "200");
    EXPECT_EQ(watcher.labels,
              (QStringList{QStringLiteral("Вставка…"), QStringLiteral("Отмена правки…"),
                           QStringLiteral("Повтор правки…"), QStringLiteral("Очистка…"),
                           QStringLiteral("Построение матрицы смежности…"),
                           QStringLiteral("Вставка матрицы…")}));
    // Only the build offers "Отмена".
    EXPECT_EQ(watcher.cancellable, QStringList{QStringLiteral("Построение матрицы смежности…")});
    EXPECT_TRUE(w.boxes.boxes().empty());
}

}  // namespace
}  // namespace netrel::ui
