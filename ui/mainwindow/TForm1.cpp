#include "TForm1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "ActionProgress.h"
#include "AdjacencyMatrix.h"
#include "AppIcon.h"
#include "BevelPanel.h"
#include "Error.h"
#include "ErrorBox.h"
#include "FocusFrame.h"
#include "Fonts.h"
#include "GridCommands.h"
#include "GridContextMenu.h"
#include "GridUndo.h"
#include "HelpWindow.h"
#include "IntegerText.h"
#include "KeyboardConventions.h"
#include "MatrixFile.h"
#include "MatrixFiles.h"
#include "MenuHint.h"
#include "PairPictures.h"
#include "ProbabilityTable.h"
#include "ShortestDistances.h"
#include "ShortestPathCounts.h"
#include "StayOnTop.h"
#include "StringGrid.h"
#include "UnsavedEdits.h"
#include "WindowAccessibleTexts.h"
#include "WindowPlacement.h"
#include "WindowShortcuts.h"
#include "WindowSteps.h"
#include "ZeroIsNoLink.h"

namespace netrel::ui {

TForm1::TForm1(GraphState& state, char separator, QString title, QWidget* parent)
    // An ordinary top-level window (task bar, Alt+Tab, minimise, maximise, the focus on opening)
    // that stays above other programs' windows unless the user turned that off.
    : QWidget(parent, Qt::Window | (StaysOnTopAsRemembered() ? Qt::WindowStaysOnTopHint
                                                             : Qt::WindowFlags())),
      state_(state),
      separator_(separator),
      title_(std::move(title)) {
    InstallFontSubstitutes();
    createControls();
    setTabOrder();
    setWindowIcon(ApplicationIcon());
    WindowAccessibleTexts::describe(*this);
    SG1->setFocus();
}

// The grid shows the cell table, a member that dies before the base class deletes the children:
// the grid goes first.
TForm1::~TForm1() {
    delete SG1;
}

void TForm1::createControls() {
    placeControls();
    for (QPushButton* button : {BitBtn1, BitBtn3, Button2, Button1}) {
        PressOnEnter(button);
        ShowFocusFrame(button);
    }
    for (QLineEdit* edit : {Edit1, Edit2})
        KeepAltKeysOutOfText(edit);
    PressOnEnter(Edit2, Button2);
    PressOnEscape(Panel2, Button1);  // Esc leaves the prompt, as "Выход" does

    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    commands_ = new GridCommands(SG1);
    files_ =
        new MatrixFiles(this, table_, state_, separator_,
                        [this](const QString& label, const std::function<void(Progress&)>& step) {
                            return runAction(label, step);
                        });
    connect(commands_, &GridCommands::newMatrixPasted, this, &TForm1::pasteNewMatrix);
    SG1->history()->setLongStepRunner(
        [this](const QString& label, const std::function<void(Progress&)>& step) {
            runGridStep(label, step);
        });
    // A matrix read from a file, and one just saved, are in a file: closing loses nothing.
    connect(files_, &MatrixFiles::newMatrixRead, this, [this](const MatrixBlock& block) {
        if (takeNewMatrix(block))
            edits_->markSaved();
    });
    edits_ = new UnsavedEdits(SG1->history()->stack(), this);
    connect(files_, &MatrixFiles::saved, edits_, &UnsavedEdits::markSaved);
    connect(SG1->gridModel(), &GridModel::textTyped, edits_, &UnsavedEdits::markEdited);
    pictures_ = new PairPictures(this, table_, state_, SG1, Edit2, separator_, title_);
    pictures_->setComputeCaption(BitBtn3->text());
    // Over the matrix being entered; once computed, a cell's tooltip is the story of its pair.
    HintMenuOnce(SG1, [this](int column, int row) {
        return pictures_->showsMatrix() ? pictures_->describeCell(column, row) : QString();
    });
    createSteps();
    QAction* help = CreateHelpAction(this, [this] { return menuCommands_; });
    menuCommands_ = ContextMenuCommands(*commands_, *steps_, *files_, *pictures_, help);
    menuCommands_ << nullptr << CreateStayOnTopAction(this);
    InstallContextMenu(SG1, menuCommands_);
}

void TForm1::createSteps() {
    WindowSteps::Window window{
        [this] { return stage(); },
        [this](WindowStage stage) { showStage(stage); },
        [this] { return Edit1->text(); },
        [this] { return Edit2->text(); },
        [this](const QString& nText, const QString& pText) {
            Edit1->setText(nText);
            Edit2->setText(pText);
        },
        [this] { SG1->reload(); },
        [this] { return pictures_->computedGraph(); },
        [this] { return pictures_->tableProbability(); },
        [this](std::shared_ptr<const ComputedGraph> graph, std::optional<double> tableP) {
            pictures_->restoreGraph(std::move(graph), tableP);
        },
    };
    steps_ = new WindowSteps(this, table_, state_, *SG1->history(), std::move(window));
    addAction(steps_->otherProbability);
    explainOtherProbability();
}

// Ctrl+P works from a probability table only; elsewhere the key says why rather than nothing:
// in the prompt p is typed where the focus goes, before a compute a note says what comes first.
void TForm1::explainOtherProbability() {
    ExplainWhileDisabled(this, steps_->otherProbability, [this] {
        if (stage() == WindowStage::Prompt)
            return focusProbability();
        commands_->showNote(tr("Другое p (Ctrl+P) берётся из таблицы вероятностей: сначала "
                               "вычислите параметры («%1»), затем введите p.")
                                .arg(BitBtn3->text()));
    });
}

WindowStage TForm1::stage() const {
    if (StaticText10->text() == ProbabilityHeading())
        return WindowStage::Result;
    if (BitBtn1->isVisibleTo(this))
        return WindowStage::Start;
    return Panel2->isVisibleTo(this) ? WindowStage::Prompt : WindowStage::Entry;
}

// Shows the state as the actions leave it; the keyboard focus goes where the state is used:
// the p box in the prompt, the grid otherwise.
void TForm1::showStage(WindowStage stage) {
    const bool result = stage == WindowStage::Result;
    const bool build = result || stage == WindowStage::Start;
    StaticText10->setText(result ? ProbabilityHeading() : MatrixHeading());
    BitBtn1->setVisible(build);
    BitBtn3->setVisible(!build);
    Panel2->setVisible(stage == WindowStage::Prompt);
    if (stage == WindowStage::Prompt) {
        pictures_->promptShown();
        focusProbability();
        return;
    }
    if (result)
        pictures_->probabilitiesShown();
    else
        pictures_->matrixShown();
    SG1->setFocus();
}

// The p box is ready for a new number: typing replaces the old one, Enter presses "OK".
void TForm1::focusProbability() {
    Edit2->setFocus();
    Edit2->selectAll();
}

void TForm1::setTabOrder() {
    QWidget* order[] = {SG1, BitBtn1, Edit1, Edit2, Button2, Button1, BitBtn3};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm1::centerOnScreen(int cascade) {
    if (const QScreen* screen = this->screen()) {
        const QRect frame = frameGeometry();
        move(CascadedCentre(frame.size(), screen->availableGeometry(), cascade) + pos() -
             frame.topLeft());
    }
}

// The one place where the actions' errors end: the grid shows what the action left in the
// table, and the message goes to an error box; the window carries on from there. An action the
// user cancelled in its progress dialog ends the same way, without a box. Tells whether the
// action completed.
bool TForm1::runAction(const QString& label, const std::function<void(ActionProgress&)>& action) {
    std::string failure;
    bool completed = false;
    // Large graphs of weighted links take seconds; the cursor says so meanwhile.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ActionProgress progress(this, label);
        action(progress);
        completed = true;
    } catch (const Cancelled&) {
        // the user's choice: nothing to report
    } catch (const Error& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    SG1->reload();
    steps_->refresh();
    QGuiApplication::restoreOverrideCursor();
    if (!failure.empty())
        ShowErrorBox(this, title_, failure);
    closeIfAsked();
    return completed;
}

// The close that came during an action follows once the action has ended (after the caller
// has finished with it).
void TForm1::closeIfAsked() {
    if (closeAsked_ && !ActionProgress::isRunning()) {
        closeAsked_ = false;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

// A grid command on a large block: the progress dialog of long actions, without "Отмена", and
// the wait cursor; the command's own texts and notes say the rest.
void TForm1::runGridStep(const QString& label, const std::function<void(Progress&)>& step) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ActionProgress progress(this, label, false);
        step(progress);
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        closeIfAsked();
        throw;
    }
    QGuiApplication::restoreOverrideCursor();
    closeIfAsked();
}

// A hidden control cannot keep the keyboard focus; it stays with the window itself rather than
// moving on to the next control. The window's own record of its focused control counts, so that
// this holds also while an error box has the window inactive.
void TForm1::hideKeepingWindowFocus(QWidget* control) {
    QWidget* focused = focusWidget();
    const bool hadFocus = focused && (focused == control || control->isAncestorOf(focused));
    control->hide();
    if (hadFocus)
        setFocus();
}

void TForm1::BitBtn1Click() {
    WindowPicture before = steps_->picture();
    if (build())
        steps_->built(std::move(before));
}

bool TForm1::build() {
    const bool built =
        runAction(tr("Построение матрицы смежности…"), [this](ActionProgress& progress) {
            BuildAdjacencyTemplate(table_, state_, Edit1->text().toStdString(), &progress);
            pictures_->matrixReplaced();
            hideKeepingWindowFocus(BitBtn1);
            BitBtn3->show();
            StaticText10->setText(MatrixHeading());
            pictures_->matrixShown();
        });
    // A build stopped half way (Отмена) has rewritten part of the grid: the graph of the last
    // compute no longer belongs to it. A refused N changed nothing.
    if (!built && ParseInteger(Edit1->text().toStdString()))
        pictures_->matrixReplaced();
    return built;
}

// A compute takes the matrix as it stands, and leaving the prompt goes back to it: the edits
// before are no longer undone, so that the matrix on show stays the one D and C come from. (The
// steps that replace the table as a whole are kept by the window's steps.)
void TForm1::clearEditHistory() {
    SG1->history()->clear();
}

void TForm1::pasteNewMatrix(const TextBlock& rows) {
    MatrixBlock block;
    if (runAction(tr("Вставка матрицы…"),
                  [&](ActionProgress&) { block = SquareMatrixBlock(rows); }) &&
        takeNewMatrix(block))
        edits_->markEdited();
}

bool TForm1::loadNewMatrix(const TextBlock& block) {
    WindowPicture before = steps_->picture();
    if (Panel2->isVisible())
        Button1Click();
    Edit1->setText(QString::number(block.size()));
    if (!build())
        return false;
    std::vector<CellText> texts;
    for (std::size_t i = 0; i < block.size(); ++i) {
        for (std::size_t j = 0; j < block[i].size(); ++j)
            texts.push_back({static_cast<int>(j) + 1, static_cast<int>(i) + 1, block[i][j]});
    }
    SG1->history()->runLong(tr("Вставка матрицы…"), texts.size(),
                            [&] { SG1->gridModel()->writeTexts(texts); });
    steps_->built(std::move(before));
    return true;
}

// The block as read comes first, so that Ctrl+Z brings it back after the conventional reading
// of a matrix of 0, 1 and empty cells, which is its own step; the note says what was done.
bool TForm1::takeNewMatrix(const MatrixBlock& block) {
    if (!loadNewMatrix(block.cells))
        return false;
    if (!block.names.empty())
        state_.names = std::make_shared<const std::vector<std::string>>(block.names);
    QStringList notes = MatrixFiles::ReadingNotes(block);
    if (IsZeroOneBlock(block.cells)) {
        std::vector<CellText> texts;
        for (const BlockCellChange& change : ZeroIsNoLinkChanges(block.cells))
            texts.push_back({static_cast<int>(change.column) + 1, static_cast<int>(change.row) + 1,
                             change.text});
        if (!texts.empty()) {
            SG1->history()->writeUnmirrored(texts, tr("Чтение 0 как отсутствия ребра"));
            notes << tr(
                "Матрица из 0, 1 и пустых ячеек: 0 вне диагонали прочитаны как "
                "отсутствие ребра, пустые ячейки диагонали — как 0 (Ctrl+Z отменяет).");
        }
    }
    if (!notes.isEmpty())
        commands_->showNote(notes.join(QLatin1Char(' ')));
    return true;
}

void TForm1::BitBtn3Click() {
    clearEditHistory();
    const bool computed =
        runAction(tr("Вычисление параметров асимтотики…"), [this](ActionProgress& progress) {
            progress.beginStep(0, 3);
            showUnreadableCell();
            ReadAdjacencyMatrix(table_, state_, &progress);
            progress.beginStep(1, 3);
            ComputeDistances(state_, &progress);
            progress.beginStep(2, 3);
            CountShortestPaths(state_, &progress);
            pictures_->computed(state_);
            Panel2->show();
        });
    // Without vertices the computation can never succeed: the build button comes back, so that
    // a new N can be built.
    if (!computed && state_.N() <= 0)
        returnToBuild();
    if (computed)
        focusProbability();
}

// The read that follows stops at the first cell that is no integer: the grid's current cell
// goes there first, in view, so that the error box's message points at a cell the user sees.
void TForm1::showUnreadableCell() {
    if (const auto cell = FirstUnreadableCell(table_, state_.N())) {
        SG1->setCurrentCell(cell->first, cell->second);
        SG1->scrollTo(SG1->currentIndex());
    }
}

void TForm1::returnToBuild() {
    BitBtn1->show();
    hideKeepingWindowFocus(BitBtn3);
}

void TForm1::Button2Click() {
    WindowPicture before = steps_->picture();
    const bool whole =
        runAction(tr("Вычисление вероятностей связности…"), [this](ActionProgress& progress) {
            StaticText10->setText(ProbabilityHeading());
            BitBtn1->show();
            hideKeepingWindowFocus(BitBtn3);
            hideKeepingWindowFocus(Panel2);
            FillProbabilityTable(table_, state_, Edit2->text().toStdString(), separator_,
                                 &progress);
        });
    // The window is in the result state whether or not the table was written: the inspector
    // follows it, with p only for a whole table.
    pictures_->tabulated(whole);
    steps_->tabulated(std::move(before));
}

void TForm1::Button1Click() {
    clearEditHistory();
    hideKeepingWindowFocus(Panel2);
    pictures_->matrixShown();
    steps_->refresh();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (ActionProgress::isRunning()) {
        closeAsked_ = true;
        ActionProgress::cancelRunning();
        event->ignore();
        return;
    }
    if (!edits_->mayClose(this, title_, [this] { return files_->saveChosen(false); })) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    emit closed();
}

}  // namespace netrel::ui
