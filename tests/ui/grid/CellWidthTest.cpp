#include <gtest/gtest.h>

#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

#include "CellDelegate.h"
#include "GraphTexts.h"
#include "WindowDriver.h"

// Texts wider than their cells: never shown cut as if whole, the column widened by the user and
// kept so, the whole text in the tooltip.
namespace netrel::ui {
namespace {

using testing::WindowDriver;

QString Shown(const WindowDriver& w, int column, int row) {
    StringGrid* grid = w.form.SG1;
    const QModelIndex index = grid->model()->index(row - 1, column - 1);
    const QFontMetrics metrics(grid->font());
    return CellDelegate::ShownText(index.data().toString(), metrics,
                                   grid->columnWidth(column - 1) - CellDelegate::kTextInset);
}

int EdgeOf(QHeaderView* header, int section) {
    return header->sectionViewportPosition(section) + header->sectionSize(section) - 1;
}

// A path of four vertices at p = 0,05: the ends read 0,000125, wider than the 70 pixels of a
// result column.
TEST(CellWidth, ACutNumberEndsInAnEllipsisAndTheTooltipHasItWhole) {
    WindowDriver w;
    w.enterGraph(4, netrel::testing::PathEdges(4));
    w.showProbabilities("0,05");
    ASSERT_EQ(w.cell(4, 1), "0,000125");
    EXPECT_EQ(w.form.SG1->columnWidth(3), 70);
    const QString shown = Shown(w, 4, 1);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(QString("0,000125").startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_EQ(Shown(w, 2, 1), "0,05");  // a text that fits is shown whole

    StringGrid* grid = w.form.SG1;
    const QModelIndex index = grid->model()->index(0, 3);
    const QPoint at = grid->visualRect(index).center();
    QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &help);
    EXPECT_TRUE(QToolTip::text().contains("0,000125")) << QToolTip::text().toStdString();
}

TEST(CellWidth, DraggingAndDoubleClickingTheHeaderEdgeWidenTheColumnForGood) {
    WindowDriver w;
    w.enterGraph(4, netrel::testing::PathEdges(4));
    w.showProbabilities("0,05");
    QHeaderView* header = w.form.SG1->horizontalHeader();
    QWidget* edges = header->viewport();

    // A double click on the right edge of column 4 fits it to its widest text.
    QTest::mouseDClick(edges, Qt::LeftButton, {}, QPoint(EdgeOf(header, 3), 5));
    EXPECT_GT(w.form.SG1->columnWidth(3), 70);
    EXPECT_EQ(Shown(w, 4, 1), "0,000125");

    // Column 2 dragged 40 pixels wider.
    const int edge = EdgeOf(header, 1);
    QTest::mousePress(edges, Qt::LeftButton, {}, QPoint(edge, 5));
    QTest::mouseMove(edges, QPoint(edge + 20, 5));
    QTest::mouseMove(edges, QPoint(edge + 40, 5));
    QTest::mouseRelease(edges, Qt::LeftButton, {}, QPoint(edge + 40, 5));
    EXPECT_EQ(w.form.SG1->columnWidth(1), 110);

    // Texts typed or undone keep the widths; a new table starts from its own width.
    w.typeIntoCell(3, 3, "7");
    w.form.SG1->reload();
    EXPECT_EQ(w.form.SG1->columnWidth(1), 110);
    w.typeInto(w.form.Edit1, "4");
    w.click(w.form.BitBtn1);
    EXPECT_EQ(w.form.SG1->columnWidth(1), 25);
}

}  // namespace
}  // namespace netrel::ui
