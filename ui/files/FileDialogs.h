#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace netrel::ui {

// What every file dialog of the program shares: it starts in the folder last used (kept in the
// user's settings from one run to the next), and a name saved without an extension gets that of
// the filter it was saved under.

// The path with the extension of the filter's first pattern ("TSV (*.tsv)" gives ".tsv") when
// its file name has none; otherwise the path as it is.
QString WithFilterExtension(const QString& path, const QString& filter);

// The folder the next dialog starts in: the one last used, else the current folder.
QString LastFolder();
// Notes the folder of a path chosen in a dialog.
void RememberFolder(const QString& path);

// The system's dialogs, started in the last folder, which they then remember. The filter
// chosen comes back in `chosen`, which names the filter selected at start. A name saved
// without an extension gets the chosen filter's.
QString AskOpenFileName(QWidget* parent, const QStringList& filters, QString* chosen);
QString AskSaveFileName(QWidget* parent, const QString& caption, const QStringList& filters,
                        QString* chosen);

}  // namespace netrel::ui
