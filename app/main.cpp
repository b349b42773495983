#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <cstdio>
#include <string_view>
#include <vector>

#include "DecimalSeparator.h"
#include "ErrorBox.h"
#include "GraphState.h"
#include "MatrixFiles.h"
#include "QtTranslations.h"
#include "StartOptions.h"
#include "TForm1.h"
#include "WindowPlacement.h"

// Start-up: --help and --version answered without a window; otherwise the decimal separator of
// the user's locale, the application, one graph state for the whole run, the main window, the
// file named on the command line (if any) opened in it, the event loop until the window is
// closed.
int main(int argc, char* argv[]) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (const auto answer = netrel::app::StartAnswer(arguments)) {
        const bool written = std::fputs(answer->c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
        return written ? 0 : 1;
    }
    const char separator = netrel::UserDecimalSeparator();
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(NETREL_VERSION);
    // Qt's dialogs speak the user's language, as the window does.
    netrel::ui::InstallQtTranslations(application, QLocale());
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(NETREL_APP_ID);
    // Qt has taken its own options; what is left is the file to open, if any.
    const QStringList files = QCoreApplication::arguments().mid(1);
    if (files.size() > 1) {
        std::fputs("netrel: one file at the most\nTry 'netrel --help' for more information.\n",
                   stderr);
        return 2;
    }
    const QString title = netrel::ui::ProgramTitle(QCoreApplication::applicationFilePath());
    netrel::GraphState state;
    netrel::ui::TForm1 form(state, separator, title);
    QObject::connect(&form, &netrel::ui::TForm1::closed, &application, &QCoreApplication::quit);
    form.show();
    // A second window of the program opens down and to the right of the first.
    const netrel::ui::WindowSlot slot = netrel::ui::TakeWindowSlot(QDir::tempPath());
    form.centerOnScreen(slot.index);
    // The name exactly as given: a file name need not be valid UTF-8, which a QString would not
    // keep. QApplication has taken its own options out of argv.
    if (!files.isEmpty())
        form.files()->openLocalFile(argv[1], files[0].toStdString());
    return QApplication::exec();
}
