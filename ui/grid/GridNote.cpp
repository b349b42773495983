/*
 * Sizes and places the label anew for each text, then lets a single-shot timer or a click hide it.
 */
#include "GridNote.h"

namespace netrel::ui {

GridNote::GridNote(QWidget* over) : QLabel(over) {
    setObjectName("GridNote");
    setWordWrap(true);
    setMargin(4);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    hide();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
}

void GridNote::showText(const QString& text) {
    setText(text);
    const QWidget* over = parentWidget();
    // Leaves 8 pixels at each side: a parent 400 wide gives 384. The wrapped text's height depends
    // on this width.
    const int width = over->width() - 16;
    setFixedWidth(width);
    const int height = heightForWidth(width);
    move(8, over->height() - height - 8);
    setFixedHeight(height);
    show();
    raise();
    // Starting a running timer restarts it, so a new note gets its full time.
    timer_.start(kShownMilliseconds);
}

void GridNote::mousePressEvent(QMouseEvent*) {
    hide();
}

}  // namespace netrel::ui
