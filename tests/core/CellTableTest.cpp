/*
 * Checks a table that keeps its counts, fixed headers and texts apart. Lowering a count loses no
 * text, whereas a fixed header dropped at a count of one stays dropped when the table grows again.
 */
#include <gtest/gtest.h>

#include "CellTable.h"

namespace netrel {
namespace {

TEST(CellTable, StartsAsTwoByTwoWithOneFixedRowAndColumn) {
    const CellTable table;
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.columnCount(), 2);
    EXPECT_EQ(table.fixedRows(), 1);
    EXPECT_EQ(table.fixedColumns(), 1);
    EXPECT_EQ(table.defaultColumnWidth(), 25);
    EXPECT_EQ(table.text(1, 1), "");
    // Reading outside the table, even at a negative index, gives an empty text rather than an
    // error.
    EXPECT_EQ(table.text(-1, 5000), "");
}

TEST(CellTable, CountBelowOneBecomesOneAndFixedHeadersDropForGood) {
    CellTable table;
    table.setRowCount(-7);
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.fixedRows(), 0);
    EXPECT_EQ(table.fixedColumns(), 1);  // columns are independent
    table.setColumnCount(1);
    EXPECT_EQ(table.fixedColumns(), 0);
    table.setRowCount(10);
    table.setColumnCount(10);
    EXPECT_EQ(table.fixedRows(), 0);
    EXPECT_EQ(table.fixedColumns(), 0);
}

TEST(CellTable, GrowingKeepsFixedHeaders) {
    CellTable table;
    // Two is the smallest count that leaves room for a fixed row beside an ordinary one.
    table.setRowCount(2);
    table.setColumnCount(50);
    EXPECT_EQ(table.fixedRows(), 1);
    EXPECT_EQ(table.fixedColumns(), 1);
}

TEST(CellTable, TextsSurviveShrinkingAndGrowing) {
    CellTable table;
    table.setRowCount(6);
    table.setColumnCount(6);
    table.setText(5, 4, "kept");
    table.setText(0, 0, "corner");
    table.setRowCount(2);
    table.setColumnCount(2);
    // The table is 2 by 2 here, so this position lies outside it, yet the text is stored and can
    // be read back.
    table.setText(300, 200, "far");  // grows the store, keeping the others in place
    table.setRowCount(6);
    table.setColumnCount(6);
    EXPECT_EQ(table.text(5, 4), "kept");
    EXPECT_EQ(table.text(0, 0), "corner");
    EXPECT_EQ(table.text(300, 200), "far");
    table.setText(5, 4, "");
    EXPECT_EQ(table.text(5, 4), "");
}

TEST(CellTable, ColumnWidthIsSetForAllColumns) {
    CellTable table;
    table.setDefaultColumnWidth(70);
    EXPECT_EQ(table.defaultColumnWidth(), 70);
}

}  // namespace
}  // namespace netrel
