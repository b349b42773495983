#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "GraphState.h"
#include "GraphTexts.h"
#include "GridCommands.h"
#include "StringGrid.h"
#include "TForm1.h"

// The window's three actions at N = 1000, each from the click to the grid's repaint, on the
// real main window offscreen; and the memory the process holds after the whole workflow.
namespace netrel::ui {
namespace {

// Tells when the grid has painted its cells.
class PaintWatcher : public QObject {
  public:
    explicit PaintWatcher(QWidget* viewport) { viewport->installEventFilter(this); }
    void arm() { painted_ = false; }
    bool painted() const { return painted_; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted_ = true;
        return false;
    }

  private:
    bool painted_ = false;
};

class Window {
  public:
    static constexpr int kN = 1000;

    Window() : form_(state_, ',', "netrel"), painted_(form_.SG1->viewport()) {
        form_.show();
        QApplication::setActiveWindow(&form_);
        (void)QTest::qWaitForWindowActive(&form_);
        form_.Edit1->setText(QString::number(kN));
        form_.Edit2->setText("0,9");
    }

    // Clicks the button and processes events until the grid is painted again.
    void clickAndRepaint(QPushButton* button) {
        painted_.arm();
        QTest::mouseClick(button, Qt::LeftButton);
        while (!painted_.painted())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // Types "1" into the cells of a sparse graph through the grid's model, as the cell editor
    // stores each keystroke.
    void typeSparseGraph() {
        QAbstractItemModel* model = form_.SG1->model();
        for (const auto& [u, v] : testing::RandomEdges(kN, 6.0 / (kN - 1), 7)) {
            model->setData(model->index(v - 1, u - 1), "1");
            model->setData(model->index(u - 1, v - 1), "1");
        }
    }

    // Pastes a full N x N block at the first cell, then undoes and redoes it, each to the
    // grid's repaint.
    void pasteFull() {
        QApplication::clipboard()->setText(FullBlockText());
        form_.SG1->setCurrentIndex(form_.SG1->model()->index(0, 0));
        triggerAndRepaint(form_.gridCommands()->paste);
    }
    void undo() { triggerAndRepaint(form_.gridCommands()->undo); }
    void redo() { triggerAndRepaint(form_.gridCommands()->redo); }

    void triggerAndRepaint(QAction* action) {
        painted_.arm();
        action->trigger();
        while (!painted_.painted())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    static QString FullBlockText() {
        QString text;
        for (int i = 0; i < kN; ++i) {
            for (int j = 0; j < kN; ++j)
                text += j == 0 ? QStringLiteral("1") : QStringLiteral("\t1");
            text += u'\n';
        }
        return text;
    }

    void build() { clickAndRepaint(form_.BitBtn1); }
    void compute() { clickAndRepaint(form_.BitBtn3); }
    void showProbabilities() { clickAndRepaint(form_.Button2); }

  private:
    GraphState state_;
    TForm1 form_;
    PaintWatcher painted_;
};

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// One whole workflow in a fresh process: what the user's process holds afterwards.
void BM_WindowWorkflowMemory(benchmark::State& run) {
    for (auto _ : run) {
        Window window;
        window.build();
        window.typeSparseGraph();
        window.compute();
        window.showProbabilities();
        run.counters["resident_MB"] = ResidentMegabytes();
    }
}
BENCHMARK(BM_WindowWorkflowMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Runs the workflow over and over, timing only the given step.
template <void (Window::*kStep)()>
void TimeStep(benchmark::State& run) {
    Window window;
    for (auto _ : run) {
        run.PauseTiming();
        if (kStep != &Window::build)
            window.build();
        window.typeSparseGraph();
        if (kStep == &Window::showProbabilities)
            window.compute();
        run.ResumeTiming();
        (window.*kStep)();
        run.PauseTiming();
        if (kStep == &Window::build)
            window.compute();
        if (kStep != &Window::showProbabilities)
            window.showProbabilities();
        run.ResumeTiming();
    }
}

void BM_WindowBuild(benchmark::State& run) {
    TimeStep<&Window::build>(run);
}
void BM_WindowCompute(benchmark::State& run) {
    TimeStep<&Window::compute>(run);
}
void BM_WindowShowProbabilities(benchmark::State& run) {
    TimeStep<&Window::showProbabilities>(run);
}
BENCHMARK(BM_WindowBuild)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_WindowCompute)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_WindowShowProbabilities)->Unit(benchmark::kMillisecond)->Iterations(10);

// A paste of a full 1000 x 1000 block, its undo and its redo, from the command to the repaint.
void BM_WindowPasteUndoRedo(benchmark::State& run) {
    Window window;
    window.build();
    for (auto _ : run) {
        QElapsedTimer timer;
        timer.start();
        window.pasteFull();
        run.counters["paste_ms"] = static_cast<double>(timer.restart());
        window.undo();
        run.counters["undo_ms"] = static_cast<double>(timer.restart());
        window.redo();
        run.counters["redo_ms"] = static_cast<double>(timer.restart());
        window.undo();
    }
}
BENCHMARK(BM_WindowPasteUndoRedo)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace netrel::ui

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
