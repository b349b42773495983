// The main window's look: the place, font and colour of each control.
#include "TForm1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "BevelPanel.h"
#include "StringGrid.h"

namespace netrel::ui {
namespace {

const QString kCaption =
    QStringLiteral("Вычисление вероятностей связности пар вершин графа с низконадежными ребрами");
const QString kMatrixHeading = QStringLiteral("Матрица смежности");
const QString kProbabilityHeading = QStringLiteral("Вероятность связности пар вершин графа");
const QColor kWindowColour(39, 192, 205);
const QColor kBannerColour(148, 217, 239);
// The rectangles below are fixed numbers that have to fit this size: the lowest buttons end at 664
// + 25 = 689 of 700, and the banner at 2 + 761 = 763 of 766.
constexpr QSize kClientSize(766, 700);  // the outer 774 x 726 less a thin tool-window frame

// The height is set in pixels, not points, so that the text keeps its proportion to the pixel
// rectangles it has to fit.
QFont Font(const QString& family, int pixelHeight, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont TimesBold(int pixelHeight) {
    return Font("Times New Roman", pixelHeight, true);
}

// Returns the widget in its own type, so that one expression can create it, place it and store it
// in a typed member. The geometry counts from the parent's corner.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, QRect geometry, const QFont& font) {
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    widget->setFont(font);
    return widget;
}

// Changes one role in a copy of the present palette, so a second call keeps the colour set by the
// first, as for Panel1. Without the auto-fill a child widget would not paint its own Window
// colour.
void Colour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel* StaticText(QWidget* parent, const char* name, const QString& text, QRect geometry,
                   Qt::Alignment alignment) {
    auto* label = Place(new QLabel(text, parent), name, geometry, TimesBold(19));
    label->setAlignment(alignment);
    return label;
}

}  // namespace

QString TForm1::MatrixHeading() {
    return kMatrixHeading;
}

QString TForm1::ProbabilityHeading() {
    return kProbabilityHeading;
}

// Creates the controls as well as placing them. Their pointers have no initial value in the class,
// so this must run before any code that uses them.
void TForm1::placeControls() {
    setObjectName("Form1");
    setWindowTitle(kCaption);
    resize(kClientSize);
    // Set before the controls because font() below hands this font to Panel2 and its two buttons.
    setFont(Font("MS Sans Serif", 11, false));
    Colour(this, QPalette::Window, kWindowColour);
    SG1 = Place(new StringGrid(table_, this), "SG1", {58, 168, 649, 481}, TimesBold(19));
    BitBtn1 = Place(new QPushButton(QStringLiteral("Построение матрицы Смежности"), this),
                    "BitBtn1", {258, 664, 249, 25}, TimesBold(13));
    Edit1 =
        Place(new QLineEdit(QStringLiteral("0"), this), "Edit1", {400, 88, 49, 27}, TimesBold(16));
    Panel1 = Place(new QLabel(kCaption, this), "Panel1", {2, 16, 761, 41},
                   Font("Trebuchet MS", 19, false));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Colour(Panel1, QPalette::Window, kBannerColour);
    Colour(Panel1, QPalette::WindowText, Qt::black);
    StaticText1 = StaticText(this, "StaticText1", "N=", {368, 88, 29, 26}, Qt::AlignLeft);
    StaticText4 = StaticText(this, "StaticText4", QStringLiteral("Размер матрицы смежности (NxN):"),
                             {56, 88, 313, 25}, Qt::AlignHCenter | Qt::AlignTop);

    // Made before its children, whose places count from its corner: Edit2 at (152, 91) appears at
    // (184 + 152, 256 + 91) = (336, 347) in the window.
    Panel2 = Place(new BevelPanel(7, 4, 7, this), "Panel2", {184, 256, 393, 193}, font());
    Colour(Panel2, QPalette::Window, kWindowColour);
    Edit2 =
        Place(new QLineEdit(Panel2), "Edit2", {152, 91, 89, 21}, Font("MS Sans Serif", 11, true));
    StaticText2 = StaticText(Panel2, "StaticText2", QStringLiteral("Вероятность связности ребра"),
                             {65, 34, 260, 26}, Qt::AlignHCenter | Qt::AlignTop);
    Button2 = Place(new QPushButton("OK", Panel2), "Button2", {280, 128, 75, 25}, font());
    Button1 = Place(new QPushButton(QStringLiteral("Выход"), Panel2), "Button1", {40, 128, 75, 25},
                    font());
    Panel2->hide();

    StaticText10 = StaticText(this, "StaticText10", kMatrixHeading, {200, 136, 313, 25},
                              Qt::AlignHCenter | Qt::AlignTop);
    // Lies almost exactly over BitBtn1 (x 259 against 258, the same y 664), so it starts hidden
    // and leaves that place to BitBtn1.
    BitBtn3 = Place(new QPushButton(QStringLiteral("Вычисление параметров асимтотики"), this),
                    "BitBtn3", {259, 664, 247, 25}, Font("MS Sans Serif", 11, true));
    BitBtn3->hide();
    Panel2->raise();  // the prompt lies over the grid
}

}  // namespace netrel::ui
