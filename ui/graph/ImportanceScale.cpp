/*
 * Maps a weight from 0 to 1 to a link's colour and width and draws the legend. Colours and legend
 * share one table of stops, so a change there reaches both.
 */
#include "ImportanceScale.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <array>

namespace netrel::ui {
namespace {

struct Stop {
    double at;
    QColor colour;
};

// Positions must rise strictly from 0 to 1: ImportanceColour() divides by the distance between
// neighbours.
const std::array kStops{Stop{0.0, QColor(190, 200, 215)}, Stop{0.35, QColor(240, 205, 60)},
                        Stop{0.7, QColor(235, 120, 30)}, Stop{1.0, QColor(180, 20, 30)}};

int Between(int a, int b, double t) {
    return static_cast<int>(a + (b - a) * t + 0.5);
}

}  // namespace

QColor ImportanceColour(double weight) {
    weight = std::clamp(weight, 0.0, 1.0);
    // Finds the upper stop of the weight's interval: 0.5 lies between 0.35 and 0.7, so t is about
    // 0.43 and the colour is (238, 169, 47).
    std::size_t k = 1;
    while (k + 1 < kStops.size() && weight > kStops[k].at)
        ++k;
    const Stop& low = kStops[k - 1];
    const Stop& high = kStops[k];
    const double t = (weight - low.at) / (high.at - low.at);
    return QColor(Between(low.colour.red(), high.colour.red(), t),
                  Between(low.colour.green(), high.colour.green(), t),
                  Between(low.colour.blue(), high.colour.blue(), t));
}

double ImportanceWidth(double weight) {
    return 1.2 + 5.0 * std::clamp(weight, 0.0, 1.0);
}

QPixmap ImportanceLegend(QSize size) {
    QPixmap legend(size);
    QPainter painter(&legend);
    QLinearGradient gradient(0, 0, size.width(), 0);
    for (const Stop& stop : kStops)
        gradient.setColorAt(stop.at, stop.colour);
    painter.fillRect(legend.rect(), gradient);
    painter.setPen(Qt::darkGray);
    painter.drawRect(legend.rect().adjusted(0, 0, -1, -1));
    return legend;
}

}  // namespace netrel::ui
