#pragma once

#include <QFrame>

namespace netrel::ui {

// A panel drawn from the edge inwards as a raised outer bevel, a border in the panel colour and
// a raised inner bevel.
class BevelPanel : public QFrame {
    Q_OBJECT
  public:
    BevelPanel(int outerBevel, int border, int innerBevel, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int outerBevel_;
    int border_;
    int innerBevel_;
};

}  // namespace netrel::ui
