/*
 * Checks how tab-separated text from a stream becomes counted lines and then rows of fields. Read
 * passes a string through ReadMatrixText, and the MatrixText it returns carries the line count,
 * the text kept and the message of a malformed line. SplitRows turns that into fields or throws
 * MalformedInput. The fields are string views, so a test that looks into its rows keeps the
 * MatrixText in a named variable meanwhile.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
    const std::vector<std::pair<std::string, long long>> cases = {
        {"", 0},       {"\n", 1},     {"a", 1},          {"a\n", 1},    {"a\nb", 2},
        {"a\nb\n", 2}, {"\n\n\n", 3}, {"a\r\nb\r\n", 2}, {"a\n\nb", 3}, {"\t\n\t\n\t", 3},
    };
    for (const auto& [input, lines] : cases) {
        const MatrixText read = Read(input);
        EXPECT_EQ(read.lineCount, lines) << '"' << input << '"';
        EXPECT_EQ(read.text.view(), input);
    }
}

TEST(ReadMatrixText, DropsTheTextOnceTheLinesPassTheLimit) {
    EXPECT_EQ(Read("1\n2\n3", 3).text.view(), "1\n2\n3");
    // The limit is inclusive: three lines are kept whole, while the fourth empties the text but is
    // still counted.
    const MatrixText beyond = Read("1\n2\n3\n4", 3);
    EXPECT_EQ(beyond.lineCount, 4);
    EXPECT_EQ(beyond.text.view(), "");
}

TEST(ReadMatrixText, CountsAcrossReadsOfALargeInput) {
    // Lines of 7 characters straddle the boundaries of every read.
    std::string input;
    for (int i = 0; i < 100000; ++i)
        input += "\t1\t\r\n";
    input += "last";
    // The unfinished last line makes the count 100001. That passes the default limit of 1000, so
    // the text is gone, while a limit of 200000 keeps it.
    const MatrixText read = Read(input);
    EXPECT_EQ(read.lineCount, 100001);
    EXPECT_EQ(read.text.view(), "");
    EXPECT_EQ(Read(input, 200000).text.view(), input);
}

TEST(InputText, KeepsItsBytesAsItMovesOntoLargePagesAndGrowsThere) {
    // As a pipe is read: pieces of unknown number, the text moving from its string to a large
    // block and then to a larger one on the way.
    InputText text;
    std::string expected;
    for (int piece = 0; expected.size() < 3 * InputText::kLargeText; ++piece) {
        // Each piece is one byte longer than the one before and has the next letter, so a lost or
        // misplaced piece shows.
        const std::string bytes(10000 + piece, static_cast<char>('a' + piece % 26));
        // Asks for 50 bytes more than are written: only what added() reports may appear in view().
        // The pointer is fetched anew for each piece because growing may move the text.
        char* at = text.room(bytes.size() + 50);
        std::copy(bytes.begin(), bytes.end(), at);
        text.added(bytes.size());
        expected += bytes;
        ASSERT_EQ(text.view(), expected) << piece;
    }
    text.truncate(5);
    EXPECT_EQ(text.view(), expected.substr(0, 5));
    text.clear();
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.view(), "");
}

TEST(SplitLines, RemovesTheNewlineAndOneCarriageReturn) {
    // One carriage return goes at the end of a line, even of a last line without a newline:
    // "a\r\r\n" leaves "a\r", and "\r\rb" stays whole. An empty text has no lines, but "\n" has
    // one empty line.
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

TEST(SplitFields, KeepsEveryFieldExactlyAsWritten) {
    // Each tab separates two fields, so two tabs give three fields and an empty line gives one
    // empty field.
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
    const MatrixText input = Read("0\t1\t\r\n1\t0\t1\n\t1\t0");
    const auto rows = SplitRows(input);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (Texts{"0", "1", ""}));
    EXPECT_EQ(rows[2], (Texts{"", "1", "0"}));
    EXPECT_TRUE(SplitRows(Read("")).empty());
    const MatrixText emptyLine = Read("\n");
    EXPECT_EQ(SplitRows(emptyLine), std::vector<Texts>{{""}});
}

// The message of the malformed-input error that splitting the input raises.
std::string MalformedMessageOf(const MatrixText& input) {
    try {
        SplitRows(input);
    } catch (const MalformedInput& error) {
        return error.what();
    }
    return "no error";
}

// Joins the fields with count - 1 tabs: Fields(3, "1") is "1\t1\t1", and Fields(3) is two tabs.
std::string Fields(int count, const std::string& text = "") {
    std::string line = text;
    for (int i = 1; i < count; ++i)
        line += "\t" + text;
    return line;
}

TEST(SplitRows, NamesTheFirstMalformedLine) {
    // A field of exactly 4096 bytes is still accepted, as the last case shows; one more space, or
    // a second carriage return, makes it too long.
    const std::string longest(kMaxFieldBytes, ' ');
    // The matrix is square, so the expected number of fields is the number of lines: "\t\n" is one
    // line with two fields, expected 1. The earliest bad line is named even if a later one is far
    // too wide, and an overlong field is named before the count of the fields after it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0\t1\t\n1\t0\n\t1\t0", "line 2 has 2 fields, expected 3"},
        {"0\t1\t\n1\n\t\t0", "line 2 has 1 field, expected 3"},
        {"\t\n", "line 1 has 2 fields, expected 1"},
        {"0\t\n\n", "line 2 has 1 field, expected 2"},
        // Lines that no matrix can hold are refused as they are read, in their turn.
        {Fields(1001) + "\n\n", "line 1 has 1001 fields, expected 2"},
        {std::string("\t\n") + Fields(1001), "line 2 has 1001 fields, expected 2"},
        {std::string("\n") + Fields(1001) + "\n", "line 1 has 1 field, expected 2"},
        {"\t" + longest + " \n\t", "line 1 field 2 is longer than 4096 bytes"},
        {"\t\n\t" + longest + "\r\r\n", "line 2 field 2 is longer than 4096 bytes"},
        {"\t\n" + longest + " " + Fields(2000), "line 2 field 1 is longer than 4096 bytes"},
        {"1\t" + longest + "\r\n" + longest + "\t0\r\n", "no error"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_EQ(MalformedMessageOf(Read(text)), message) << text.substr(0, 20);
}

TEST(ReadMatrixText, KeepsNothingOfAMalformedLine) {
    // Lines after the malformed one are still counted though not kept: "more" is the third, which
    // gives the expected 3 in the message.
    const MatrixText wide = Read(std::string("0\t\n") + Fields(200000, "1") + "\nmore");
    EXPECT_EQ(wide.lineCount, 3);
    EXPECT_EQ(wide.text.view(), "0\t\n");
    EXPECT_EQ(wide.malformed, "line 2 has 200000 fields, expected 3");

    const MatrixText deep = Read(std::string(1 << 20, 'x'));
    EXPECT_EQ(deep.text.view(), "");
    EXPECT_EQ(deep.malformed, "line 1 field 1 is longer than 4096 bytes");
}

// A stream whose every read fails the way a read of standard input reports it.
class FailingBuffer : public std::streambuf {
  protected:
    // The stream's own extraction functions catch an exception thrown here and just set badbit,
    // unless its exception mask says otherwise, so ReadMatrixText has to let the failure out
    // itself.
    int_type underflow() override { throw InputFailure("cannot read standard input: gone"); }
};

TEST(ReadMatrixText, ReportsAFailingReadRatherThanAnEnd) {
    FailingBuffer buffer;
    std::istream in(&buffer);
    try {
        ReadMatrixText(in);
        ADD_FAILURE() << "a failing read looked like the end of the input";
    } catch (const InputFailure& error) {
        EXPECT_STREQ(error.what(), "cannot read standard input: gone");
    }
}

}  // namespace
}  // namespace netrel::cli
