/*
 * Keeps one window flag and one stored setting in step through a checkable action. The stored
 * value is read when a window is made; the action then starts from the window's actual flag, and
 * each toggle changes the window first and the setting second.
 */
#include "StayOnTop.h"

#include <QAction>
#include <QSettings>
#include <QWidget>

namespace netrel::ui {
namespace {

const char* const kKey = "window/stayOnTop";

QSettings Settings() {
    return QSettings(QStringLiteral("netrel"), QStringLiteral("netrel"));
}

// Changing the flag of a shown window hides it: it is shown again where it was.
void SetStaysOnTop(QWidget* window, bool on) {
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    // Both are read before the flag changes, as the change hides the window.
    const bool shown = window->isVisible();
    const QPoint at = window->pos();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) {
        window->move(at);
        window->show();
    }
}

}  // namespace

bool StaysOnTopAsRemembered() {
    return Settings().value(kKey, true).toBool();
}

QAction* CreateStayOnTopAction(QWidget* window) {
    auto* action = new QAction(QObject::tr("Поверх всех окон"), window);
    action->setObjectName("stayOnTopAction");
    action->setCheckable(true);
    action->setChecked(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Connected after setChecked(), so the initial state writes no setting.
    QObject::connect(action, &QAction::toggled, window, [window](bool on) {
        SetStaysOnTop(window, on);
        Settings().setValue(kKey, on);
    });
    return action;
}

}  // namespace netrel::ui
