#pragma once

#include <QColor>

class QWidget;

namespace netrel::ui {

// The frame that marks the control holding the keyboard focus: the window's turquoise darkened
// until it stands out on grey buttons and white cells alike, and wide enough to see at a glance
// (the style's own cue is a faint one-pixel change of the border).
inline const QColor kFocusFrameColour(15, 77, 82);
inline constexpr int kFocusFrameWidth = 2;

// The widget, a push button or a line edit, draws the frame along its inside edges while it has
// the focus and is otherwise drawn by the application's style as before.
void ShowFocusFrame(QWidget* widget);

}  // namespace netrel::ui
