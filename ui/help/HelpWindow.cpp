/*
 * Builds the help window as one HTML page, and the action that opens it. Fixed texts on the
 * numbers, the cells, the graph window and the file formats come first; a table of keys, built
 * from the given actions and from WindowKeys::WithoutMenu(), closes the page. The action makes the
 * window at its first trigger, as a child of the window it belongs to, and finds it there at later
 * ones. The page is set once, in the constructor, so shortcuts changed afterwards do not show in
 * it.
 */
#include "HelpWindow.h"

#include <QAction>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "WindowKeys.h"
#include "WindowPlacement.h"

namespace netrel::ui {
namespace {

// Escapes each name because the result goes into HTML, where a less-than key would otherwise open
// a tag. An action without shortcuts gives an empty string, and its row an empty first cell.
QString KeyNames(const QList<QKeySequence>& keys) {
    QStringList names;
    for (const QKeySequence& key : keys)
        names << key.toString(QKeySequence::NativeText).toHtmlEscaped();
    return names.join(QStringLiteral(", "));
}

// Both arguments are inserted as HTML, so callers escape plain text first. The two-argument arg()
// fills both places in one pass, so a percent sign in a key name is not taken for a place.
QString Row(const QString& keys, const QString& what) {
    return QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(keys, what);
}

// The menu's commands in its order, then the keys no menu lists.
QString KeysSection(const QList<QAction*>& commands) {
    QString rows;
    for (const QAction* action : commands) {
        if (action)
            rows += Row(KeyNames(action->shortcuts()),
                        HelpWindow::tr("«%1» (контекстное меню таблицы, правая кнопка мыши)")
                            .arg(action->text().toHtmlEscaped()));
    }
    for (const KeyUse& use : WindowKeys::WithoutMenu())
        rows += Row(KeyNames(use.keys), use.what.toHtmlEscaped());
    return HelpWindow::tr("<h2>Клавиши и меню</h2>") +
           QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\">%1</table>")
               .arg(rows);
}

// The ring example by hand: opposite vertices have D = 2 and C = 2, so the estimate at p = 0.5 is
// 2 · 0.25 = 0.5, while the two disjoint paths give exactly 1 − (1 − 0.25)² = 0.4375. W is 0 in a
// graph without odd cycles because the paths between two given vertices all have lengths of the
// same parity, so none is one edge longer than the shortest.
QString MeaningSection() {
    return HelpWindow::tr(
        "<h2>Что считает программа</h2>"
        "<p>Каждое ребро сети исправно с вероятностью p, независимо от других. Для каждой пары "
        "вершин i, j находятся:</p><ul>"
        "<li><b>D</b> — длина кратчайшего пути между i и j (число рёбер; ребро с другим целым "
        "числом в ячейке имеет эту длину);</li>"
        "<li><b>C</b> — число различных кратчайших путей;</li>"
        "<li><b>оценка C·p<sup>D</sup></b> — главный член вероятности того, что i и j связаны "
        "исправными рёбрами, при малом p;</li>"
        "<li><b>W</b> — число путей на одно ребро длиннее кратчайших; оценка с поправкой второго "
        "порядка — C·p<sup>D</sup> + W·p<sup>D+1</sup>;</li>"
        "<li><b>точная вероятность</b> связности пары — для графов, которые точный метод "
        "успевает сосчитать.</li></ul>"
        "<p>W и точная вероятность считаются для обычной матрицы смежности: 0 на диагонали, 1 "
        "или пусто вне её, одинаково по обе стороны диагонали.</p>"
        "<p><b>Когда оценке можно верить.</b> Оценка верна при малом p. Где известна точная "
        "вероятность или оценка по выборкам с известной погрешностью, подсказка пары говорит "
        "настоящую ошибку оценки: «оценка C·p<sup>D</sup> в 3,3 раза выше точной». Где известно "
        "только W, W·p/C измеряет лишь следующий член, а не всю ошибку; W = 0 (так у всех пар "
        "графа без нечётных циклов: решётки, деревья, чётные кольца) значит только, что "
        "следующий член — порядка p<sup>D+2</sup>, и оценка может ошибаться в разы: у угловых "
        "вершин решётки 12 × 12 при p = 0,5 — в 3,3 раза. На графике окна «Граф» пунктир "
        "отмечает p, начиная с которого оценка отличается от точной вероятности больше чем на "
        "10 %: левее него оценка держится. Пример: у кольца из четырёх вершин при p = 0,5 "
        "оценка для противоположных вершин — 0,5, а точная вероятность — 0,4375.</p>"
        "<p><b>Оценка по выборкам.</b> Где точный метод не успевает (большие графы), вероятность "
        "пары оценивается по случайным выборкам исправных рёбер: «≈ 0,01234 ± 0,8 % (95 %)» — "
        "значение и половина ширины 95-процентного интервала. На графике интервал — полоса "
        "вокруг кривой.</p>");
}

QString GraphSection() {
    return HelpWindow::tr(
        "<h2>Окно «Граф»</h2>"
        "<p>Ctrl+G открывает рисунок графа рядом с главным окном: кратчайшие пути пары текущей "
        "ячейки выделены, под рисунком — график вероятности связности пары от p (оценка, оценка "
        "с поправкой, точная вероятность или полоса интервала оценки по выборкам). Щелчок по "
        "двум вершинам выбирает пару (и ячейку таблицы). Колесо мыши меняет масштаб рисунка, "
        "перетаскивание мышью сдвигает его.</p>"
        "<p><b>Важность рёбер</b> (кнопка на панели окна) окрашивает рёбра по тому, насколько "
        "вероятность связности пары зависит от каждого, и перечисляет важнейшие; для больших "
        "графов важность оценивается по выборкам, с погрешностью.</p>"
        "<p><b>Ctrl+щелчок по ребру</b> выключает его на пробу: строка под списком говорит, что "
        "станет с D, C, оценкой и точной вероятностью пары без него («Без ребра 5–23: …»); "
        "второй Ctrl+щелчок включает ребро обратно.</p>"
        "<p>В поле p клавиша Esc закрывает запрос, как «Выход».</p>");
}

// In a typed matrix an empty cell off the diagonal is no edge and a 0 there is an edge of length
// 0. The text has to keep this apart from the spreadsheet reading of files and pastes, where both
// mean no edge.
QString CellsSection() {
    return HelpWindow::tr(
        "<h2>Тексты ячеек</h2>"
        "<p><b>Матрица смежности.</b> 1 вне диагонали — ребро; другое целое число — длина и "
        "кратность ребра (0 тоже: ребро длины 0); пустая ячейка — ребра нет. 0 на диагонали — "
        "путь вершины к самой себе, его пишет шаблон; пустая ячейка диагонали оставляет вершину "
        "без него, и D теряет смысл. Матрица из файла или вставленная как новая, в которой "
        "только 0, 1 и пустые ячейки, читается как в электронных таблицах: 0 вне диагонали — "
        "нет ребра, пустая ячейка диагонали — 0; заметка под таблицей говорит об этом, Ctrl+Z "
        "возвращает ячейки как были.</p>"
        "<p><b>Таблица вероятностей.</b> Ячейка строки i и столбца j — оценка C·p<sup>D</sup> "
        "пары; на диагонали 1; у пары без пути — 0. Подсказка над ячейкой рассказывает о паре "
        "всё: D, C, оценку, W и точную вероятность.</p>");
}

// The page is HTML, so the angle brackets around n are written as entities; bare ones would be
// taken for a tag and vanish.
QString FilesSection() {
    return HelpWindow::tr(
        "<h2>Файлы</h2><ul>"
        "<li><b>Матрица смежности</b> (.tsv, .csv и другие): N строк по N ячеек, разделённых "
        "табуляцией, точкой с запятой или запятой, в кодировке UTF-8; строка и столбец номеров "
        "вершин в начале допускаются.</li>"
        "<li><b>Список рёбер</b> (.edges): одно ребро в строке, «u v» или «u v w» через пробел "
        "или табуляцию, вершины нумеруются с 1, # начинает комментарий; N — наибольший номер "
        "или первая строка «N=&lt;n&gt;».</li>"
        "<li>Файл .txt читается тем из двух форматов, которым он читается.</li>"
        "<li><b>Графы</b> GraphML, GML, Pajek, DIMACS и DOT — фильтр «Граф» диалога "
        "открытия.</li></ul>"
        "<p>«Сохранить…» пишет таблицу через табуляцию, «Экспорт в CSV…» — через разделитель "
        "CSV; имя без расширения получает расширение выбранного фильтра. Файл можно также "
        "перетащить на окно.</p>");
}

}  // namespace

// The owner is the Qt parent too, so it deletes this window, and CreateHelpAction can find the
// window among its children.
HelpWindow::HelpWindow(const QList<QAction*>& commands, QWidget* owner)
    : QWidget(owner, kOwnedWindowFlags), browser_(new QTextBrowser) {
    setObjectName("HelpWindow");
    setWindowTitle(tr("Справка"));
    browser_->setHtml(MeaningSection() + CellsSection() + GraphSection() + FilesSection() +
                      KeysSection(commands));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    CloseOnKey(this);
}

// Takes a function, not a list, so that the actions may be created after this call; it is called
// only when the window has to be made.
QAction* CreateHelpAction(QWidget* window, std::function<QList<QAction*>()> commands) {
    auto* action = new QAction(HelpWindow::tr("Справка"), window);
    action->setObjectName("helpAction");
    action->setShortcut(WindowKeys::Help());
    action->setShortcutContext(Qt::WindowShortcut);
    // The shortcut works only once the action is added to a widget; being the window's child is
    // not enough.
    window->addAction(action);
    QObject::connect(action, &QAction::triggered, window, [window, commands = std::move(commands)] {
        auto* help = window->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
        if (!help)
            help = new HelpWindow(commands(), window);
        // A help window still open stays where the user moved it.
        if (!help->isVisible())
            PlaceWindowBeside(help, window, {640, 720});
        help->show();
        // show() does nothing for a window already open, so raising and activating bring it
        // forward.
        help->raise();
        help->activateWindow();
    });
    return action;
}

}  // namespace netrel::ui
