#include <gtest/gtest.h>

#include <string>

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
    table.setText(300, 200, "far");  // grows the store, keeping the others in place
    table.setRowCount(6);
    table.setColumnCount(6);
    EXPECT_EQ(table.text(5, 4), "kept");
    EXPECT_EQ(table.text(0, 0), "corner");
    EXPECT_EQ(table.text(300, 200), "far");
    table.setText(5, 4, "");
    EXPECT_EQ(table.text(5, 4), "");
}

// Texts of any length, in place or in the long store, read back exactly after every kind of
// replacement, and copies keep their own texts.
TEST(CellTable, TextsOfEveryLengthReadBackAfterReplacement) {
    const std::string fifteen(15, 'a'), sixteen(16, 'b'), long1(40, 'c'), long2(25, 'd');
    CellTable table;
    const struct {
        int column, row;
        std::string first, then;
    } cases[] = {
        {1, 1, fifteen, sixteen},  // in place, then long
        {2, 1, sixteen, fifteen},  // long, then in place
        {3, 1, long1, long2},      // long, then a shorter long one in its place
        {4, 1, long2, long1},      // long, then a longer one elsewhere
        {5, 1, long1, ""},        {6, 1, std::string("a\0b", 3), std::string(1000, '\0')},
    };
    for (const auto& c : cases)
        table.setText(c.column, c.row, c.first);
    const CellTable before = table;
    for (const auto& c : cases)
        table.setText(c.column, c.row, c.then);
    for (const auto& c : cases) {
        EXPECT_EQ(table.text(c.column, c.row), c.then) << c.column;
        EXPECT_EQ(before.text(c.column, c.row), c.first) << c.column;
    }
}

// Rewriting a table of long texts over and over reclaims the overwritten ones and keeps the
// texts that were not rewritten.
TEST(CellTable, RewritingLongTextsKeepsTheOthers) {
    CellTable table;
    table.setText(0, 0, "kept, a text longer than a slot");
    for (int round = 0; round < 40; ++round) {
        const std::string text = std::string(20 + round % 7, 'x') + std::to_string(round);
        for (int r = 1; r <= 100; ++r) {
            for (int c = 1; c <= 100; ++c)
                table.setText(c, r, text);
        }
        ASSERT_EQ(table.text(100, 100), text);
        ASSERT_EQ(table.text(1, 1), text);
    }
    EXPECT_EQ(table.text(0, 0), "kept, a text longer than a slot");
    CellTable moved = std::move(table);
    EXPECT_EQ(moved.text(0, 0), "kept, a text longer than a slot");
}

TEST(CellTable, ColumnWidthIsSetForAllColumns) {
    CellTable table;
    table.setDefaultColumnWidth(70);
    EXPECT_EQ(table.defaultColumnWidth(), 70);
}

}  // namespace
}  // namespace netrel
