#pragma once

#include <QLabel>
#include <QTimer>

namespace netrel::ui {

// A short note over the bottom of a widget, in the colours of a tooltip, that goes away by
// itself after a while or when clicked. It asks nothing and blocks nothing.
class GridNote : public QLabel {
    Q_OBJECT
  public:
    static constexpr int kShownMilliseconds = 8000;

    explicit GridNote(QWidget* over);

    void showText(const QString& text);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QTimer timer_;
};

}  // namespace netrel::ui
