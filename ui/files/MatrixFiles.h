#pragma once

#include <QAction>
#include <QObject>
#include <functional>

#include "CellTable.h"
#include "DelimitedText.h"
#include "GraphFile.h"
#include "GraphState.h"
#include "MatrixFile.h"
#include "Progress.h"

namespace netrel::ui {

// The window's files: Open (Ctrl+O, or a file dropped on the window) reads an adjacency
// matrix or an edge list and hands its block on as a new matrix; Save (Ctrl+S) writes the
// grid's data block tab-separated, Export writes it comma-separated (semicolon-separated where
// the decimal separator is a comma), each with the vertices' names as headers where the graph
// has names. Writing is atomic: a failed save leaves the file as it was.
class MatrixFiles : public QObject {
    Q_OBJECT
  public:
    // Runs a step that may fail under a label for its progress, showing its error; tells
    // whether it completed.
    using Runner = std::function<bool(const QString& label, const std::function<void(Progress&)>&)>;
    // Asks for a file name: to open when saving is false; the filter chosen tells the kind.
    using Chooser =
        std::function<QString(bool saving, const QStringList& filters, QString* chosenFilter)>;

    // Saving writes the table with the names of the state's vertices as its headers.
    MatrixFiles(QWidget* window, const CellTable& table, const GraphState& state, char separator,
                Runner run);

    // The notes of reading a file (the headers dropped, MatrixBlock::notes), as the window tells
    // them.
    static QStringList ReadingNotes(const MatrixBlock& block);

    QAction* open;
    QAction* save;
    QAction* exportCsv;

    // Reads the file on a worker thread (the window paints and "Отмена" stops it); its block
    // goes to newMatrixRead. A file that is not a regular one is refused before it is opened.
    // Nothing changes when it fails.
    void openFile(const QString& path, GraphFileKind kind = GraphFileKind::ByName);
    // The same for a path as the system gives it, which need not be valid UTF-8 (a name given on
    // the command line); `name` is how messages show it.
    void openLocalFile(const std::string& local, const std::string& name,
                       GraphFileKind kind = GraphFileKind::ByName);
    // Tells whether the file was written.
    bool saveFile(const QString& path, bool commaSeparated);
    // Asks for a name and saves; false when the user gave none or the save failed.
    bool saveChosen(bool commaSeparated);

    // Replaces the file dialogs (for tests).
    void setChooser(Chooser chooser) { choose_ = std::move(chooser); }

  signals:
    void newMatrixRead(const MatrixBlock& block);
    // The grid's data block is in a file now, tab- or comma-separated.
    void saved();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void openChosen();

    QWidget* window_;
    const CellTable& table_;
    const GraphState& state_;
    char separator_;
    Runner run_;
    Chooser choose_;
};

}  // namespace netrel::ui
