#pragma once

#include <QGraphicsView>

namespace netrel::ui {

// A view of the graph picture: the wheel zooms about the mouse, dragging the background pans,
// and F (or Home) fits the whole picture into the view.
class GraphView : public QGraphicsView {
    Q_OBJECT
  public:
    explicit GraphView(QGraphicsScene* scene, QWidget* parent = nullptr);

    void fitAll();

  protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace netrel::ui
