#include "FocusFrame.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

namespace netrel::ui {
namespace {

void DrawFrame(QPainter* painter, const QRect& outer) {
    const int w = kFocusFrameWidth;
    painter->fillRect(QRect(outer.left(), outer.top(), outer.width(), w), kFocusFrameColour);
    painter->fillRect(QRect(outer.left(), outer.bottom() - w + 1, outer.width(), w),
                      kFocusFrameColour);
    painter->fillRect(QRect(outer.left(), outer.top(), w, outer.height()), kFocusFrameColour);
    painter->fillRect(QRect(outer.right() - w + 1, outer.top(), w, outer.height()),
                      kFocusFrameColour);
}

// The application's style, with the frame added over what it draws for a focused button and
// under the text of a focused line edit.
class FocusFrameStyle : public QProxyStyle {
  public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        // A button keeps its own outline and bevel; the frame lies just inside them.
        if (element == CE_PushButton && (option->state & State_HasFocus))
            DrawFrame(painter, option->rect.adjusted(2, 2, -2, -2));
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // A frameless editor fills its cell: the frame is the cell's edge.
        if (element == PE_PanelLineEdit && (option->state & State_HasFocus))
            DrawFrame(painter, option->rect);
    }
};

// One style for every framed widget, living as long as the application, which outlives the
// windows.
QStyle* SharedStyle() {
    static QPointer<FocusFrameStyle> style;
    if (!style) {
        style = new FocusFrameStyle;
        style->setParent(qApp);
    }
    return style;
}

}  // namespace

void ShowFocusFrame(QWidget* widget) {
    widget->setStyle(SharedStyle());
}

}  // namespace netrel::ui
