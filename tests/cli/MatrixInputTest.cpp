/*
 * Checks the steps that turn matrix text into rows of fields: reading a stream while counting its
 * lines, cutting the text into lines, cutting a line at its tabs, and requiring as many fields in
 * each row as there are lines. The cases centre on the edges of these rules: empty input, a
 * missing final newline, carriage returns and empty fields. Expected values are written out in
 * full, since a field has to come through unchanged.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "MatrixInput.h"

namespace netrel::cli {
namespace {

using Texts = std::vector<std::string_view>;

MatrixText Read(const std::string& input, long long keepLines = 1000) {
    std::istringstream in(input);
    return ReadMatrixText(in, keepLines);
}

TEST(ReadMatrixText, CountsLinesWithOrWithoutAFinalNewline) {
    // A newline ends a line, and text after the last newline counts as one more: "a\nb" and
    // "a\nb\n" both have two lines, while empty input has none.
    const std::vector<std::pair<std::string, long long>> cases = {
        {"", 0},       {"\n", 1},     {"a", 1},          {"a\n", 1},    {"a\nb", 2},
        {"a\nb\n", 2}, {"\n\n\n", 3}, {"a\r\nb\r\n", 2}, {"a\n\nb", 3}, {"\t\n\t\n\t", 3},
    };
    for (const auto& [input, lines] : cases) {
        const MatrixText read = Read(input);
        EXPECT_EQ(read.lineCount, lines) << '"' << input << '"';
        EXPECT_EQ(read.text, input);
    }
}

// The limit is inclusive: three lines are kept under a limit of 3, and a fourth empties the text
// while the count goes on.
TEST(ReadMatrixText, DropsTheTextOnceTheLinesPassTheLimit) {
    EXPECT_EQ(Read("1\n2\n3", 3).text, "1\n2\n3");
    const MatrixText beyond = Read("1\n2\n3\n4", 3);
    EXPECT_EQ(beyond.lineCount, 4);
    EXPECT_EQ(beyond.text, "");
}

TEST(ReadMatrixText, CountsAcrossReadsOfALargeInput) {
    // Lines of 7 characters straddle the boundaries of every read.
    std::string input;
    for (int i = 0; i < 100000; ++i)
        input += "\t1\t\r\n";
    // The unterminated last line brings the count to 100001. This is far beyond the default limit
    // of 1000, so the count must be right even though the text is dropped.
    input += "last";
    const MatrixText read = Read(input);
    EXPECT_EQ(read.lineCount, 100001);
    EXPECT_EQ(read.text, "");
    EXPECT_EQ(Read(input, 200000).text.size(), input.size());
}

// One carriage return goes from the end of each line, even from a last line without a newline.
// "a\r\r" therefore keeps one, and those at the start of "\r\rb" stay.
TEST(SplitLines, RemovesTheNewlineAndOneCarriageReturn) {
    const std::vector<std::pair<std::string_view, Texts>> cases = {
        {"", {}},
        {"\n", {""}},
        {"\r\n", {""}},
        {"a\tb\nc\td", {"a\tb", "c\td"}},
        {"a\tb\nc\td\n", {"a\tb", "c\td"}},
        {"a\r\nb\r", {"a", "b"}},
        {"a\r\r\n\r\rb", {"a\r", "\r\rb"}},
        {"\n\n", {"", ""}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(SplitLines(text), lines) << '"' << text << '"';
}

// A line has one field more than it has tabs, so an empty line still has one empty field. Spaces
// are part of the field.
TEST(SplitFields, KeepsEveryFieldExactlyAsWritten) {
    const std::vector<std::pair<std::string_view, Texts>> cases = {
        {"", {""}},
        {"\t", {"", ""}},
        {" 1 \t\t x", {" 1 ", "", " x"}},
        {"1\t\t", {"1", "", ""}},
    };
    for (const auto& [line, fields] : cases)
        EXPECT_EQ(SplitFields(line), fields) << '"' << line << '"';
}

TEST(SplitRows, GivesOneRowOfFieldsALine) {
    // The first row ends in a tab and a carriage return: its third field is empty only because the
    // return is removed before the fields are cut.
    const auto rows = SplitRows("0\t1\t\r\n1\t0\t1\n\t1\t0");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (Texts{"0", "1", ""}));
    EXPECT_EQ(rows[2], (Texts{"", "1", "0"}));
    EXPECT_TRUE(SplitRows("").empty());
    EXPECT_EQ(SplitRows("\n"), std::vector<Texts>{{""}});
}

// The expected count is the number of lines, as the matrix is square. "\t\n" is a single line, so
// its two fields are one too many.
TEST(SplitRows, NamesTheFirstLineWithTheWrongFieldCount) {
    const std::vector<std::pair<std::string_view, std::string>> cases = {
        {"0\t1\t\n1\t0\n\t1\t0", "line 2 has 2 fields, expected 3"},
        {"0\t1\t\n1\n\t\t0", "line 2 has 1 field, expected 3"},
        {"\t\n", "line 1 has 2 fields, expected 1"},
        {"0\t\n\n", "line 2 has 1 field, expected 2"},
    };
    for (const auto& [text, message] : cases) {
        try {
            SplitRows(text);
            ADD_FAILURE() << "no error for \"" << text << '"';
        } catch (const MalformedInput& error) {
            // The expected message is a std::string, so the text is compared and not the pointer.
            EXPECT_EQ(error.what(), message);
        }
    }
}

}  // namespace
}  // namespace netrel::cli
