#include <gtest/gtest.h>

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <fstream>

#include <sys/stat.h>

#include "BevelPanel.h"
#include "FileDialogs.h"
#include "GridCommands.h"
#include "GridModel.h"
#include "GridNote.h"
#include "MatrixFiles.h"
#include "StringGrid.h"
#include "WindowDriver.h"

namespace netrel::ui {
namespace {

using testing::Press;
using testing::WindowDriver;

QString ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Answers the file dialogs with the path and, when opening, the filter whose text starts so.
void Answer(WindowDriver& w, const QString& path, const QString& filterStart = {}) {
    w.form.files()->setChooser(
        [path, filterStart](bool, const QStringList& filters, QString* chosen) {
            for (const QString& filter : filters) {
                if (!filterStart.isEmpty() && filter.startsWith(filterStart))
                    *chosen = filter;
            }
            return path;
        });
}

QString DataBlock(const WindowDriver& w) {
    QString text;
    const CellTable& cells = w.form.cells();
    for (int row = 1; row < cells.rowCount(); ++row) {
        for (int column = 1; column < cells.columnCount(); ++column) {
            text += QString::fromStdString(std::string(cells.text(column, row)));
            text += column + 1 < cells.columnCount() ? '\t' : '\n';
        }
    }
    return text;
}

// Ctrl+S writes the matrix tab-separated; Ctrl+O of that file builds it again.
TEST(MatrixFiles, SaveAndOpenMatrixRoundTrip) {
    QTemporaryDir directory;
    const QString path = directory.filePath("net.tsv");
    WindowDriver w;
    w.enterGraph(3, {{1, 2}, {2, 3}});
    w.typeIntoCell(3, 1, "7");
    Answer(w, path);
    Press(w.form, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadAll(path), "0\t1\t7\n1\t0\t1\n\t1\t0\n");

    WindowDriver other;
    other.enterGraph(5, {{1, 5}});
    other.click(other.form.BitBtn3);  // in the prompt
    other.clickCell(1, 1);
    Answer(other, path, QStringLiteral("Матрица"));
    Press(other.form, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(other.form.Edit1->text(), "3");
    EXPECT_EQ(DataBlock(other), "0\t1\t7\n1\t0\t1\n\t1\t0\n");
    EXPECT_TRUE(other.form.BitBtn3->isVisible());
    EXPECT_FALSE(other.form.Panel2->isVisible());
    EXPECT_TRUE(other.boxes.boxes().empty());
}

// An edge list becomes its adjacency matrix, from the dialog's filter or, dropped on the
// window, from its name.
TEST(MatrixFiles, OpenAndDropAnEdgeList) {
    QTemporaryDir directory;
    const QString path = directory.filePath("ring.txt");
    WriteAll(path, "# a ring\nN=4\n1 2\n2 3\n3 4\n4 1 2\n");
    const QString expected = "0\t1\t\t2\n1\t0\t1\t\n\t1\t0\t1\n2\t\t1\t0\n";

    WindowDriver w;
    w.clickCell(1, 1);
    Answer(w, path, QStringLiteral("Список"));
    Press(w.form, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(DataBlock(w), expected);

    WindowDriver dropped;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = dropped.form.SG1->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&dropped.form, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&dropped.form, &drop);
    EXPECT_EQ(DataBlock(dropped), expected);
    EXPECT_EQ(dropped.form.Edit1->text(), "4");
}

// Export writes the probability table semicolon-separated where the decimal separator is a
// comma, after a UTF-8 byte-order mark (spreadsheets then read Cyrillic names right), and
// reads back as the same table.
TEST(MatrixFiles, ExportCsvInACommaLocale) {
    QTemporaryDir directory;
    const QString path = directory.filePath("table.csv");
    WindowDriver w;
    w.enterGraph(3, {{1, 2}, {2, 3}});
    w.showProbabilities("0,5");
    const QString table = DataBlock(w);
    EXPECT_EQ(table, "1\t0,5\t0,25\n0,5\t1\t0,5\n0,25\t0,5\t1\n");
    Answer(w, path);
    w.form.files()->exportCsv->trigger();
    EXPECT_EQ(Bytes(path),
              "\xEF\xBB\xBF"
              "1;0,5;0,25\n0,5;1;0,5\n0,25;0,5;1\n");

    WindowDriver other;
    other.form.files()->openFile(path);
    EXPECT_EQ(DataBlock(other), table);
}

// A file that cannot be read or is malformed gives an error box naming it and the line, and
// changes nothing; a failed save leaves no file behind.
TEST(MatrixFiles, BadFilesChangeNothing) {
    QTemporaryDir directory;
    const QString malformed = directory.filePath("bad.csv");
    WriteAll(malformed, "0,1\n1,0,1\n");
    const QString missing = directory.filePath("missing.edges");
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {malformed, malformed + ": row 2, column 3: '1' is beyond the 2 columns of the matrix."},
        {missing, missing + ": cannot be read (No such file or directory)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        WindowDriver w;
        w.enterGraph(2, {{1, 2}});
        w.clickCell(1, 1);
        Answer(w, c.path);
        Press(w.form, Qt::Key_O, Qt::ControlModifier);
        ASSERT_EQ(w.boxes.boxes().size(), 1u);
        EXPECT_EQ(w.boxes.boxes()[0].text, c.message);
        EXPECT_EQ(DataBlock(w), "0\t1\n1\t0\n");
        EXPECT_EQ(w.form.Edit1->text(), "2");
        EXPECT_TRUE(w.form.BitBtn3->isVisible());
        EXPECT_TRUE(w.form.gridCommands()->undo->isEnabled());  // the history is kept
    }

    WindowDriver w;
    const QString nowhere = directory.filePath("no/such/folder/net.tsv");
    w.form.files()->saveFile(nowhere, false);
    ASSERT_EQ(w.boxes.boxes().size(), 1u);
    EXPECT_TRUE(w.boxes.boxes()[0].text.startsWith(nowhere + ": cannot be written"));
    EXPECT_FALSE(QFile::exists(nowhere));
}

void Build(WindowDriver& w, int n) {
    w.typeInto(w.form.Edit1, QString::number(n));
    w.click(w.form.BitBtn1);
}

QString Note(const WindowDriver& w) {
    const auto* note = w.form.SG1->findChild<GridNote*>();
    return note->isVisible() ? note->text() : QString();
}

// Whatever the cells hold, Save then Open gives the same grid, and saving that again the same
// bytes, TSV and CSV alike.
TEST(MatrixFiles, SaveOpenSaveKeepsAnyTexts) {
    const std::vector<std::string> texts{"a\tb",      "\"\r  \"\"\"\"x01\"\"0 ",
                                         "1;19-0x,9", "line\nbreak\r",
                                         "жёлтый €",  "",
                                         " 1 ",       "\"",
                                         "0"};
    QTemporaryDir directory;
    for (const bool csv : {false, true}) {
        SCOPED_TRACE(csv ? "csv" : "tsv");
        const QString path = directory.filePath(csv ? "t.csv" : "t.tsv");
        const QString again = directory.filePath(csv ? "again.csv" : "again.tsv");
        WindowDriver w;
        Build(w, 3);
        std::vector<CellText> cells;
        for (std::size_t i = 0; i < texts.size(); ++i)
            cells.push_back({static_cast<int>(i % 3) + 1, static_cast<int>(i / 3) + 1, texts[i]});
        w.form.SG1->gridModel()->writeTexts(cells);
        w.form.files()->saveFile(path, csv);

        WindowDriver other;
        other.form.files()->openFile(path);
        EXPECT_TRUE(other.boxes.boxes().empty());
        EXPECT_EQ(DataBlock(other), DataBlock(w));
        other.form.files()->saveFile(again, csv);
        EXPECT_EQ(Bytes(again), Bytes(path));
    }
}

// The grid of N = 2 cleared and given one link, saved, comes back with both vertices (it was
// once taken for one vertex with headers). Being a matrix of 0, 1 and empty cells, it is then
// read conventionally, which the note tells and Ctrl+Z takes back.
TEST(MatrixFiles, SavedGridReopensWithEveryVertex) {
    QTemporaryDir directory;
    const QString path = directory.filePath("n2.tsv");
    WindowDriver w;
    Build(w, 2);
    w.clickCell(1, 1);
    Press(w.form, Qt::Key_A, Qt::ControlModifier);
    Press(w.form, Qt::Key_Delete);
    w.typeIntoCell(2, 1, "1");
    w.typeIntoCell(1, 2, "1");
    Answer(w, path);
    Press(w.form, Qt::Key_S, Qt::ControlModifier);
    Answer(w, path, QStringLiteral("Матрица"));
    Press(w.form, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(w.form.Edit1->text(), "2");
    EXPECT_EQ(DataBlock(w), "0\t1\n1\t0\n");
    EXPECT_TRUE(Note(w).contains(QStringLiteral("пустые ячейки диагонали")));
    Press(w.form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(DataBlock(w), "\t1\n1\t\n");
    // The open replaced a matrix with links: one more step back is the grid before it.
    EXPECT_TRUE(w.form.gridCommands()->undo->isEnabled());
}

// A header row and column are dropped with a note saying so; a spreadsheet's matrix with 0 for
// no link and a blank diagonal is read conventionally.
TEST(MatrixFiles, HeadersAndTheConventionalReadingAreNoted) {
    QTemporaryDir directory;
    const QString headers = directory.filePath("headers.tsv");
    WriteAll(headers, "v\t1\t2\n1\t0\t5\n2\t5\t0\n");
    WindowDriver w;
    w.form.files()->openFile(headers);
    EXPECT_EQ(DataBlock(w), "0\t5\n5\t0\n");
    EXPECT_EQ(Note(w), QStringLiteral("Первая строка и первый столбец содержат номера вершин и "
                                      "прочитаны как заголовки."));

    const QString sheet = directory.filePath("sheet.csv");
    WriteAll(sheet, "\xEF\xBB\xBF;1;2;3\r\n1;;1;0\r\n2;1;;1\r\n3;0;1;\r\n");
    WindowDriver other;
    other.form.files()->openFile(sheet);
    EXPECT_EQ(DataBlock(other), "0\t1\t\n1\t0\t1\n\t1\t0\n");
    EXPECT_TRUE(Note(other).startsWith(QStringLiteral("Первая строка")));
    EXPECT_TRUE(Note(other).contains(QStringLiteral("0 вне диагонали прочитаны как отсутствие")));
    Press(other.form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(DataBlock(other), "\t1\t0\n1\t\t1\n0\t1\t\n");
}

// A pipe or a folder is refused at once with an error box, never waited on; an empty grid is
// not saved as a file that could not be opened again.
TEST(MatrixFiles, RefusesPipesAndEmptySaves) {
    QTemporaryDir directory;
    const QString pipe = directory.filePath("f.tsv");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& path : {pipe, directory.path()}) {
        WindowDriver w;
        Build(w, 2);
        w.form.files()->openFile(path);
        ASSERT_EQ(w.boxes.boxes().size(), 1u);
        EXPECT_EQ(w.boxes.boxes()[0].text,
                  path + ": not a regular file (a pipe, a device or a folder cannot be opened)");
        EXPECT_EQ(w.form.Edit1->text(), "2");
    }

    WindowDriver empty;
    Build(empty, 0);
    const QString path = directory.filePath("empty.tsv");
    empty.form.files()->saveFile(path, false);
    ASSERT_EQ(empty.boxes.boxes().size(), 1u);
    EXPECT_EQ(empty.boxes.boxes()[0].text, "the grid has no cells to save.");
    EXPECT_FALSE(QFile::exists(path));
}

// A name given on the command line is opened by its bytes, which need not be valid UTF-8.
TEST(MatrixFiles, OpensAFileNameThatIsNotUtf8) {
    QTemporaryDir directory;
    const std::string path = QFile::encodeName(directory.path()).toStdString() + "/net\xff.tsv";
    std::ofstream(path, std::ios::binary) << "0\t2\n2\t0\n";
    WindowDriver w;
    w.form.files()->openLocalFile(path, "net.tsv");
    EXPECT_TRUE(w.boxes.boxes().empty());
    EXPECT_EQ(DataBlock(w), "0\t2\n2\t0\n");
}

// The open dialog starts with "all supported files", under which the name tells the kind; a
// name saved without an extension gets the filter's.
TEST(MatrixFiles, DialogsFollowTheNameRuleAndAddTheExtension) {
    QTemporaryDir directory;
    const QString edges = directory.filePath("net.edges");
    WriteAll(edges, "1 2\n2 3\n");
    WindowDriver w;
    Answer(w, edges);
    Press(w.form, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(w.boxes.boxes().empty());
    EXPECT_EQ(DataBlock(w), "0\t1\t\n1\t0\t1\n\t1\t0\n");

    Answer(w, directory.filePath("saved"));
    Press(w.form, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadAll(directory.filePath("saved.tsv")), "0\t1\t\n1\t0\t1\n\t1\t0\n");
    w.form.files()->exportCsv->trigger();
    EXPECT_EQ(Bytes(directory.filePath("saved.csv")),
              "\xEF\xBB\xBF"
              "0;1;\n1;0;1\n;1;0\n");
    EXPECT_FALSE(QFile::exists(directory.filePath("saved")));

    const struct {
        const char* path;
        const char* filter;
        const char* named;
    } cases[] = {
        {"/a/net", "TSV (*.tsv)", "/a/net.tsv"},
        {"/a/net.csv", "TSV (*.tsv)", "/a/net.csv"},
        {"/a.d/graph", "Рисунок PNG (*.png)", "/a.d/graph.png"},
        {"", "TSV (*.tsv)", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithFilterExtension(c.path, QString::fromUtf8(c.filter)), c.named);
}

TEST(MatrixFiles, DialogsStartInTheFolderLastUsed) {
    QStandardPaths::setTestModeEnabled(true);  // the settings of a test user
    QTemporaryDir directory;
    RememberFolder(directory.filePath("net.tsv"));
    EXPECT_EQ(LastFolder(), directory.path());
    RememberFolder(directory.filePath("gone/net.tsv"));  // a folder since removed
    EXPECT_EQ(LastFolder(), QDir::currentPath());
    QStandardPaths::setTestModeEnabled(false);
}

}  // namespace
}  // namespace netrel::ui
