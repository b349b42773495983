#pragma once

#include <QAction>
#include <QObject>
#include <QString>
#include <QUndoCommand>
#include <functional>
#include <memory>
#include <optional>

#include "CellTable.h"
#include "ComputedGraph.h"
#include "GraphState.h"

namespace netrel::ui {

class GridUndo;

// The four visible states of the main window: which button, whether the prompt, which heading.
enum class WindowStage { Start, Entry, Prompt, Result };

// What a step that changes the window as a whole puts back: the grid's table, the vertex count
// and names of the build it belongs to, the state and the texts of the two edit boxes, and the
// graph of the compute its prompt or table comes from (with D and C), so that the inspector and
// the graph window describe what the grid shows. A probability table carries the matrix it
// replaced.
struct WindowPicture {
    std::shared_ptr<const CellTable> table;
    std::shared_ptr<const CellTable> matrix;
    int n = 0;
    VertexNames names;
    WindowStage stage = WindowStage::Start;
    QString nText, pText;
    std::shared_ptr<const ComputedGraph> computed;
    std::optional<double> tableP;  // the p of a whole probability table on show
};

// Keeps the entered matrix within reach: the probability table and a build over a matrix with
// links are steps of the grid's undo history (Ctrl+Z brings the matrix back, Ctrl+Y the table
// again), "Вернуться к матрице" brings the matrix back from the table in the matrix-entry state
// and "Другое p…" (Ctrl+P) in the prompt state, with D and C as computed.
class WindowSteps : public QObject {
    Q_OBJECT
  public:
    // How the window reads and shows its state; the texts of the edit boxes go with it.
    struct Window {
        std::function<WindowStage()> stage;
        std::function<void(WindowStage)> showStage;
        std::function<QString()> nText, pText;
        std::function<void(const QString& nText, const QString& pText)> setTexts;
        std::function<void()> reloadGrid;
        std::function<std::shared_ptr<const ComputedGraph>()> computed;
        std::function<std::optional<double>()> tableP;
        std::function<void(std::shared_ptr<const ComputedGraph>, std::optional<double>)>
            restoreComputed;
    };

    WindowSteps(QObject* parent, CellTable& table, GraphState& state, GridUndo& history,
                Window window);

    QAction* backToMatrix;
    QAction* otherProbability;

    // The window as it is, taken before an action rewrites it.
    WindowPicture picture() const;
    // A build replaced what the picture shows: one step, unless that was an empty template.
    void built(WindowPicture before);
    // "OK" replaced the matrix of the picture by the probability table: one step, whose undo
    // shows the matrix in the matrix-entry state.
    void tabulated(WindowPicture before);
    // The window's state changed: the two actions are usable from the probability table only.
    void refresh();

    // Whether the step of the grid's history is one of these steps of the window as a whole.
    static bool IsWholeWindowStep(const QUndoCommand* step);

  private:
    void show(const WindowPicture& picture);
    void push(WindowPicture before, const QString& name);
    void leaveTable(WindowStage stage, const QString& name);

    CellTable& table_;
    GraphState& state_;
    GridUndo& history_;
    Window window_;
    std::shared_ptr<const CellTable> matrix_;  // under the probability table on show
};

// Whether the table holds any text a template does not: a link, or a diagonal other than "0".
bool HoldsLinks(const CellTable& table);

}  // namespace netrel::ui
