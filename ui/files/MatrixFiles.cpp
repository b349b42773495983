/*
 * Connects the window's open, save and export actions and its file drops to reading and writing
 * graph files. Opening settles on a path and a kind, reads inside a step given to run_, and emits
 * newMatrixRead if the step completed. Saving turns the table into text, writes it inside such a
 * step and emits saved. Failures leave a step as exceptions, so a false result from run_ is what
 * keeps the signals from being sent. File names come from choose_, which shows the dialogs unless
 * it is replaced.
 */
#include "MatrixFiles.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QSaveFile>
#include <QWidget>

#include "Error.h"
#include "FileDialogs.h"
#include "GraphFileBlock.h"
#include "MatrixFile.h"
#include "Messages.h"
#include "WorkerStep.h"

namespace netrel::ui {
namespace {

const std::string kUtf8ByteOrderMark = "\xEF\xBB\xBF";

QString SupportedFilter() {
    return QObject::tr(
        "Все поддерживаемые файлы (*.tsv *.csv *.txt *.edges *.graphml *.gml *.net *.dimacs *.dot "
        "*.gv)");
}
QString GraphFormatFilter() {
    return QObject::tr("Граф (*.graphml *.gml *.net *.dimacs *.dot *.gv)");
}
QString MatrixFilter() {
    return QObject::tr("Матрица смежности (*.tsv *.csv *.txt)");
}
QString EdgeListFilter() {
    return QObject::tr("Список рёбер (*.edges *.txt)");
}
QString AnyFileFilter() {
    return QObject::tr("Все файлы (*)");
}

QString AskWithDialog(QWidget* parent, bool saving, const QStringList& filters, QString* chosen) {
    return saving ? AskSaveFileName(parent, {}, filters, chosen)
                  : AskOpenFileName(parent, filters, chosen);
}

// The one local file a drag carries, empty if it carries anything else.
QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls()[0].isLocalFile())
        return {};
    return data->urls()[0].toLocalFile();
}

// Gives the path in the file system's own encoding, used to open the file. The UTF-8 form, used in
// messages and to tell the format, is made separately in openFile.
std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace

// The table and the state are kept by reference and read at each save, so both must outlive this
// object.
MatrixFiles::MatrixFiles(QWidget* window, const CellTable& table, const GraphState& state,
                         char separator, Runner run)
    : QObject(window),
      window_(window),
      table_(table),
      state_(state),
      separator_(separator),
      run_(std::move(run)),
      choose_([window](bool saving, const QStringList& filters, QString* chosen) {
          return AskWithDialog(window, saving, filters, chosen);
      }) {
    open = new QAction(tr("Открыть…"), this);
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    save = new QAction(tr("Сохранить…"), this);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    exportCsv = new QAction(tr("Экспорт в CSV…"), this);
    for (QAction* action : {open, save, exportCsv}) {
        action->setShortcutContext(Qt::WindowShortcut);
        // A shortcut works only when its action belongs to a widget; adding the actions to the
        // window makes the keys work even if no menu or toolbar shows them.
        window->addAction(action);
    }
    connect(open, &QAction::triggered, this, &MatrixFiles::openChosen);
    connect(save, &QAction::triggered, this, [this] { saveChosen(false); });
    connect(exportCsv, &QAction::triggered, this, [this] { saveChosen(true); });
    window->setAcceptDrops(true);
    // Drag and drop events are delivered to the window, so they are caught by filtering its
    // events.
    window->installEventFilter(this);
}

// "All supported files" at first: the name then tells the kind, as for a dropped file; a filter
// of one kind chosen explicitly reads the file as that kind.
void MatrixFiles::openChosen() {
    QString filter = SupportedFilter();
    const QString path = choose_(
        false,
        {SupportedFilter(), MatrixFilter(), EdgeListFilter(), GraphFormatFilter(), AnyFileFilter()},
        &filter);
    if (path.isEmpty())
        return;
    // The filter comes back as its text, so it is compared with the same translated strings that
    // were offered. The graph, "all supported" and "all files" filters all end up as ByName.
    openFile(path, filter == MatrixFilter()     ? GraphFileKind::Matrix
                   : filter == EdgeListFilter() ? GraphFileKind::EdgeList
                                                : GraphFileKind::ByName);
}

void MatrixFiles::openFile(const QString& path, GraphFileKind kind) {
    openLocalFile(LocalPath(path), path.toStdString(), kind);
}

void MatrixFiles::openLocalFile(const std::string& local, const std::string& name,
                                GraphFileKind kind) {
    // Filled by the worker through a reference and used right after run_, which therefore has to
    // finish the step before it returns.
    MatrixBlock block;
    const bool read = run_(tr("Чтение файла…"), [&](Progress& progress) {
        block = RunOnWorker<MatrixBlock>(progress, [&](Progress& worker) {
            // A graph file is told by its name unless a matrix or edge-list filter says
            // otherwise.
            const auto format = GraphFormatOfName(name);
            // With the kind left to the name, "a.gml" goes to the graph format reader; with the
            // matrix filter chosen, the same file is read as text and parsed as a matrix.
            if (format && kind == GraphFileKind::ByName)
                return ReadGraphFormatBlock(local, name, *format, &worker);
            return ParseGraphFile(name, ReadGraphFileText(local), kind, &worker);
        });
    });
    // After a failed or stopped read the block is dropped here, so receivers never see a partial
    // one.
    if (read)
        emit newMatrixRead(block);
}

QStringList MatrixFiles::ReadingNotes(const MatrixBlock& block) {
    QStringList shown;
    // Dropped headers without names mean that they held vertex numbers; with names, the other
    // wording is used.
    if (block.headersDropped && block.names.empty())
        shown << tr(
            "Первая строка и первый столбец содержат номера вершин и прочитаны как "
            "заголовки.");
    else if (block.headersDropped)
        shown << tr(
            "Первая строка и первый столбец содержат имена вершин и прочитаны как "
            "заголовки.");
    // Notes are matched by their exact message text; one that matches neither message adds no
    // line.
    for (const std::string& note : block.notes) {
        if (note == messages::kDirectedAsUndirected)
            shown << tr(
                "Рёбра в файле направлены; они прочитаны как ненаправленные, пара рёбер "
                "в обе стороны — как одно ребро.");
        else if (note == messages::kWeightsIgnored)
            shown << tr("Веса рёбер не учитываются: все рёбра исправны с одной вероятностью.");
    }
    return shown;
}

bool MatrixFiles::saveChosen(bool commaSeparated) {
    QString filter = commaSeparated ? tr("CSV (*.csv)") : tr("TSV (*.tsv)");
    // The chooser may leave the extension off; the name gets the filter's (a test's chooser
    // answers as a user typing a name would).
    const QString path = WithFilterExtension(choose_(true, {filter}, &filter), filter);
    return !path.isEmpty() && saveFile(path, commaSeparated);
}

bool MatrixFiles::saveFile(const QString& path, bool commaSeparated) {
    const bool written = run_(tr("Запись файла…"), [&](Progress&) {
        const std::string name = path.toStdString();
        const TextBlock block = GridDataBlock(table_);
        static const std::vector<std::string> kNoNames;
        // A reference needs something to refer to when the graph has no names; the static empty
        // list serves for that.
        const std::vector<std::string>& names = state_.names ? *state_.names : kNoNames;
        // The byte-order mark has spreadsheets read the CSV as UTF-8, Cyrillic names included.
        const std::string text =
            commaSeparated ? kUtf8ByteOrderMark + CommaSeparatedText(block, separator_, names)
                           : TabSeparatedText(block, names);
        // QSaveFile writes to a temporary file and replaces the target at commit. If an exception
        // leaves this step earlier, its destructor discards the temporary file.
        QSaveFile file(path);
        // Throwing ends the step, so each check below can rely on the earlier ones having passed.
        const auto fail = [&](const std::string& reason) {
            throw Error(messages::InFile(name, messages::UnwritableFile(reason)));
        };
        if (!file.open(QIODevice::WriteOnly))
            fail(file.errorString().toStdString());
        // A short count is a failure too, not just -1: part of the text must not be committed.
        if (file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()))
            fail(file.errorString().toStdString());
        // Buffered data is flushed here and the file renamed into place, so errors such as a full
        // disk may show up only now.
        if (!file.commit())
            fail(file.errorString().toStdString());
        // Whatever went wrong unnoticed, a save that left no file of its size says so.
        if (QFileInfo(path).size() != static_cast<qint64>(text.size()))
            fail(std::string(messages::kMissingAfterWriting));
    });
    if (written)
        emit saved();
    return written;
}

// A file dragged over the window is taken; dropped, it is opened by its name's kind.
bool MatrixFiles::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::DragEnter) {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        if (!DroppedFile(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        // The event is consumed whether or not the file was accepted, so the window's own drag
        // handler does not see it.
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedFile(drop->mimeData());
        // A drop without a single local file is left to the window's own handling.
        if (path.isEmpty())
            return false;
        drop->acceptProposedAction();
        openFile(path);
        return true;
    }
    return false;
}

}  // namespace netrel::ui
