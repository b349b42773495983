#pragma once

class QCoreApplication;
class QLocale;
class QTranslator;

namespace netrel::ui {

// Installs Qt's own translations (the buttons and labels of its file dialogs and message boxes)
// for the locale, from the folder where Qt keeps them; the window's own texts are written in
// Russian and need none. Gives the installed translator, owned by the application (deleting it
// uninstalls it), or nullptr when Qt has no translation for the locale.
QTranslator* InstallQtTranslations(QCoreApplication& application, const QLocale& locale);

}  // namespace netrel::ui
