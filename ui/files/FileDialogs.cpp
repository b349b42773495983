/*
 * Wraps Qt's open and save dialogs so that both start in the folder kept in the settings and then
 * store the folder of the path they return. A save path without an extension takes one from its
 * filter. A cancelled dialog gives an empty path, which passes through without touching the
 * settings.
 */
#include "FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace netrel::ui {
namespace {

const QString kFolderKey = QStringLiteral("files/lastFolder");

// The program's settings, under its own name whatever the application object is called.
QSettings Settings() {
    return QSettings(QStringLiteral("netrel"), QStringLiteral("netrel"));
}

}  // namespace

QString WithFilterExtension(const QString& path, const QString& filter) {
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    // The first pattern decides: "(*.tsv *.csv)" gives "tsv", while "(*)" has no match and leaves
    // the path alone.
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.(\w+))"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? path + '.' + match.captured(1) : path;
}

QString LastFolder() {
    const QString folder = Settings().value(kFolderKey).toString();
    // The stored folder may have been removed since it was noted, hence the check on disk.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::currentPath();
}

void RememberFolder(const QString& path) {
    if (!path.isEmpty())
        Settings().setValue(kFolderKey, QFileInfo(path).absolutePath());
}

QString AskOpenFileName(QWidget* parent, const QStringList& filters, QString* chosen) {
    const QString path = QFileDialog::getOpenFileName(parent, {}, LastFolder(),
                                                      filters.join(QStringLiteral(";;")), chosen);
    RememberFolder(path);
    return path;
}

QString AskSaveFileName(QWidget* parent, const QString& caption, const QStringList& filters,
                        QString* chosen) {
    const QString path = QFileDialog::getSaveFileName(parent, caption, LastFolder(),
                                                      filters.join(QStringLiteral(";;")), chosen);
    RememberFolder(path);
    // The filter is read here, so chosen must not be null.
    return WithFilterExtension(path, *chosen);
}

}  // namespace netrel::ui
