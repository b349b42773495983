#pragma once

#include <QWidget>
#include <functional>

#include "CellTable.h"
#include "DelimitedText.h"
#include "GraphState.h"
#include "MatrixFile.h"
#include "Progress.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace netrel::ui {

class ActionProgress;
class BevelPanel;
class GridCommands;
class MatrixFiles;
class PairPictures;
class StringGrid;
class UnsavedEdits;
class WindowSteps;
enum class WindowStage;

// The main window: the adjacency matrix grid, the vertex-count box, the build and compute
// buttons and the probability prompt, and the four actions that lead from one to the next.
class TForm1 : public QWidget {
    Q_OBJECT
  public:
    // The window works on the given graph state; reals are read and written with the separator;
    // error boxes carry the title as their caption.
    TForm1(GraphState& state, char separator, QString title, QWidget* parent = nullptr);
    ~TForm1() override;

    const CellTable& cells() const { return table_; }
    // The pair inspector of the grid and the graph window.
    PairPictures* pictures() const { return pictures_; }
    // Centred on the screen, moved down and to the right by the cascade step for each window
    // of the program already open.
    void centerOnScreen(int cascade = 0);

    GridCommands* gridCommands() const { return commands_; }
    MatrixFiles* files() const { return files_; }
    WindowSteps* steps() const { return steps_; }
    UnsavedEdits* unsavedEdits() const { return edits_; }

    StringGrid* SG1;
    QPushButton* BitBtn1;
    QLineEdit* Edit1;
    QLabel* Panel1;
    QLabel* StaticText1;
    QLabel* StaticText4;
    BevelPanel* Panel2;
    QLineEdit* Edit2;
    QLabel* StaticText2;
    QPushButton* Button2;
    QPushButton* Button1;
    QLabel* StaticText10;
    QPushButton* BitBtn3;

  public slots:
    void BitBtn1Click();
    void BitBtn3Click();
    void Button2Click();
    void Button1Click();

    // The square block becomes the matrix, as if its size were typed into the N box and the
    // build button pressed, and the block then pasted at the first cell. From the probability
    // prompt, the prompt is left first (as "Выход" does).
    // Tells whether the matrix was built.
    bool loadNewMatrix(const TextBlock& block);
    // A block opened from a file or pasted as a new matrix becomes the matrix as loadNewMatrix
    // makes it; a block of 0, 1 and empty cells is then read conventionally (ZeroIsNoLink.h) as
    // a step of its own, and a note under the grid says what was read otherwise than written.
    // Tells whether the matrix was built.
    bool takeNewMatrix(const MatrixBlock& block);
    // A pasted block of rows, with or without vertex-number headers, becomes the matrix; a
    // block that is not square is refused with an error box.
    void pasteNewMatrix(const TextBlock& rows);

  signals:
    void closed();

  protected:
    // A close during a long action stops the action and closes once it has stopped; a close
    // with edits not saved asks whether to save them first.
    void closeEvent(QCloseEvent* event) override;

  private:
    void createControls();
    // The place, font and colour of each control, and the window's own.
    void placeControls();
    static QString MatrixHeading();
    static QString ProbabilityHeading();
    void setTabOrder();
    bool runAction(const QString& label, const std::function<void(ActionProgress&)>& action);
    void runGridStep(const QString& label, const std::function<void(Progress&)>& step);
    void returnToBuild();
    void showUnreadableCell();
    void hideKeepingWindowFocus(QWidget* control);
    bool build();
    void clearEditHistory();
    void createSteps();
    void explainOtherProbability();
    WindowStage stage() const;
    void showStage(WindowStage stage);
    void focusProbability();
    void closeIfAsked();

    CellTable table_;
    GraphState& state_;
    char separator_;
    QString title_;
    GridCommands* commands_ = nullptr;
    MatrixFiles* files_ = nullptr;
    PairPictures* pictures_ = nullptr;
    WindowSteps* steps_ = nullptr;
    UnsavedEdits* edits_ = nullptr;
    bool closeAsked_ = false;       // during an action
    QList<QAction*> menuCommands_;  // the grid's context menu, nullptr for a separator
};

}  // namespace netrel::ui
