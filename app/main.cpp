#include <QApplication>

#include "DecimalSeparator.h"
#include "ErrorBox.h"
#include "GraphState.h"
#include "TForm1.h"

// Start-up: the decimal separator of the user's locale, the application, one graph state for
// the whole run, the main window, the event loop until the window is closed.
int main(int argc, char* argv[]) {
    const char separator = netrel::UserDecimalSeparator();
    QApplication application(argc, argv);
    const QString title = netrel::ui::ProgramTitle(QCoreApplication::applicationFilePath());
    netrel::GraphState state;
    netrel::ui::TForm1 form(state, separator, title);
    QObject::connect(&form, &netrel::ui::TForm1::closed, &application, &QCoreApplication::quit);
    form.show();
    form.centerOnScreen();
    return QApplication::exec();
}
