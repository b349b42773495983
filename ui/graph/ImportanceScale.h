#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

namespace netrel::ui {

// The scale the graph window paints links by their importance for a pair: the weight is the
// link's importance over the largest of the pair, from 0 (a pale blue-grey, thin) to 1 (a deep
// red, thick), through yellow and orange, so that the few links that matter stand out.
QColor ImportanceColour(double weight);
double ImportanceWidth(double weight);

// The scale from 0 on the left to 1 on the right, for the legend.
QPixmap ImportanceLegend(QSize size);

}  // namespace netrel::ui
