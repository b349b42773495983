#include <gtest/gtest.h>

#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLocale>

#include "GraphWindow.h"
#include "PairPictures.h"
#include "ReliabilityPlot.h"
#include "WindowDriver.h"

// The plot's axes write their numbers with the window's decimal separator.
namespace netrel::ui {
namespace {

using testing::WindowDriver;

// The texts the chart shows: its axes' numbers among them.
QStringList ChartTexts(const ReliabilityPlot& plot) {
    QStringList texts;
    for (const QGraphicsItem* item : plot.scene()->items()) {
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item))
            texts << text->toPlainText();
        else if (const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(item))
            texts << simple->text();
    }
    return texts;
}

// The default locale for the length of a test.
class DefaultLocale {
  public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(saved_); }

  private:
    QLocale saved_;
};

// The window in a Russian locale, as the user sees it: 0,001, never 0.001.
TEST(PlotAxes, WriteTheLocalesDecimalComma) {
    const DefaultLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
    WindowDriver w;
    QTest::keyClick(w.form.windowHandle(), Qt::Key_G, Qt::ControlModifier);
    GraphWindow* window = w.form.pictures()->graphWindow();
    ASSERT_TRUE(window->isVisible());
    QTest::qWait(100);  // the chart lays out its axes after the events of the change
    const QStringList texts = ChartTexts(*window->plot());
    EXPECT_TRUE(texts.contains("0,001")) << texts.join(" | ").toStdString();
    EXPECT_FALSE(texts.contains("0.001")) << texts.join(" | ").toStdString();
}

// The window's separator wins over the locale's, whichever way they differ.
TEST(PlotAxes, FollowTheWindowsSeparatorOverTheLocale) {
    const struct {
        QLocale locale;
        char separator;
        const char* shown;
    } cases[] = {
        {QLocale::c(), ',', "0,001"},
        {QLocale(QLocale::Russian, QLocale::Russia), '.', "0.001"},
        {QLocale(QLocale::English, QLocale::UnitedStates), '.', "0.001"},
    };
    for (const auto& c : cases) {
        const DefaultLocale locale(c.locale);
        ReliabilityPlot plot;
        plot.setDecimalSeparator(c.separator);
        plot.resize(600, 400);
        plot.show();
        QTest::qWait(100);
        const QStringList texts = ChartTexts(plot);
        EXPECT_TRUE(texts.contains(c.shown))
            << c.locale.name().toStdString() << ": " << texts.join(" | ").toStdString();
    }
}

}  // namespace
}  // namespace netrel::ui
