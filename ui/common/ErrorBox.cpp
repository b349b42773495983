/*
 * Turns an executable path into a caption and shows errors in a modal box; the caller passes the
 * caption in.
 */
#include "ErrorBox.h"

#include <QFileInfo>
#include <QMessageBox>

#include "Messages.h"

namespace netrel::ui {

QString ProgramTitle(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName();
    // Without a dot indexOf gives -1 and left(-1) keeps the whole name; "NETREL.v2.exe" gives
    // "NETREL", then "Netrel".
    QString stem = name.left(name.indexOf('.'));
    if (stem.isEmpty())
        return stem;
    return stem.left(1) + stem.mid(1).toLower();
}

void ShowErrorBox(QWidget* parent, const QString& title, const std::string& message) {
    QMessageBox box(QMessageBox::Critical, title,
                    QString::fromStdString(messages::ShownMessage(message)), QMessageBox::Ok,
                    parent);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

}  // namespace netrel::ui
