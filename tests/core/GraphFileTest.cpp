/*
 * Pins down how text becomes a block of cells for an adjacency matrix, and how a grid goes back to
 * text. The tests climb in layers: splitting and joining delimited lines, the matrix and edge list
 * readers on strings, the choice between the two, and finally real files on disk. Blocks are
 * compared as strings, so an empty cell and "0" are different results. Failures are compared by
 * their whole message through ErrorOf, so rewording a message breaks these tests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "EdgeList.h"
#include "ErrorOf.h"
#include "GraphFile.h"
#include "MatrixFile.h"

namespace netrel {
namespace {

using testing::ErrorOf;

TEST(DelimitedText, LinesFieldsAndQuotes) {
    // The tab that opens the second line leaves an empty first field, which must be kept or later
    // cells would slip a column to the left.
    EXPECT_EQ(SplitBlock("a\tb\r\n\tc\n", '\t', false), (TextBlock{{"a", "b"}, {"", "c"}}));
    EXPECT_EQ(SplitBlock("x\n\n", '\t', false), (TextBlock{{"x"}, {""}}));  // one last end only
    EXPECT_TRUE(SplitBlock("", '\t', false).empty());
    // Comma-separated cells may be quoted, a doubled quote standing for one.
    const TextBlock quoted{{"a;b", "say \"1\"", ""}, {"plain", "x\ny", "z"}};
    const std::string text = JoinBlock(quoted, ';', true);
    EXPECT_EQ(text, "\"a;b\";\"say \"\"1\"\"\";\nplain;\"x\ny\";z\n");
    EXPECT_EQ(SplitDelimited("\"a;b\";\"say \"\"1\"\"\";", ';', true), quoted[0]);
    // A comma as argument rules the comma out as delimiter, so semicolons part the fields; with a
    // point the comma is free.
    EXPECT_EQ(CsvDelimiter(','), ';');
    EXPECT_EQ(CsvDelimiter('.'), ',');
}

TEST(MatrixFile, ReadsEachDelimiterWithOrWithoutHeaders) {
    // Each case spells this one matrix: link 1-2 of weight 1, link 2-3 of weight 5, and an empty
    // cell where 1 and 3 have no link. Header cells must be gone from the result.
    const TextBlock expected{{"0", "1", ""}, {"1", "0", "5"}, {"", "5", "0"}};
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"tabs", "0\t1\t\n1\t0\t5\n\t5\t0\n"},
        {"semicolons, CRLF", "0;1;\r\n1;0;5\r\n;5;0\r\n"},
        {"commas, quoted, no last line end", "0,\"1\",\n1,0,5\n,5,0"},
        {"headers", "\t1\t2\t3\n1\t0\t1\t\n2\t1\t0\t5\n3\t\t5\t0\n"},
        {"headers with a label", "v;1;2;3\n1;0;1;\n2;1;0;5\n3;;5;0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseMatrixText(c.text), expected);
    }
    // A corner that is an integer is a cell: this is a 4-vertex matrix, not headers.
    EXPECT_EQ(ParseMatrixText("0\t1\t2\t3\n1\t0\t1\t1\n2\t1\t0\t1\n3\t1\t1\t0\n").size(), 4u);
}

TEST(MatrixFile, ErrorsNameTheLine) {
    EXPECT_EQ(ErrorOf([] { ParseMatrixText("0\t1\n1\n"); }), "line 2 has 1 field, expected 2");
    EXPECT_EQ(ErrorOf([] { ParseMatrixText("0\t1\n1\t0\n1\t1\n"); }),
              "line 1 has 2 fields, expected 3");
    EXPECT_EQ(ErrorOf([] { ParseMatrixText(""); }), "no matrix rows");
    const std::string tooLarge(1000, '\n');
    EXPECT_EQ(ErrorOf([&] { ParseMatrixText(tooLarge + "x"); }),
              "'1001' exceeds the maximum vertex count of 1000");
}

TEST(MatrixFile, WritesTheDataBlock) {
    CellTable grid;
    grid.setRowCount(3);
    grid.setColumnCount(3);
    grid.setText(1, 0, "1");  // header: not written
    // The column comes first and row 0 and column 0 are headers, so the 3 x 3 grid yields a 2 x 2
    // block.
    grid.setText(1, 1, "0,5");
    grid.setText(2, 1, "a;b");
    grid.setText(2, 2, "1");
    const TextBlock block = GridDataBlock(grid);
    EXPECT_EQ(TabSeparatedText(block), "0,5\ta;b\n\t1\n");
    EXPECT_EQ(CommaSeparatedText(block, ','), "0,5;\"a;b\"\n;1\n");
    EXPECT_EQ(CommaSeparatedText(block, '.'), "\"0,5\",a;b\n,1\n");
    EXPECT_EQ(ParseMatrixText(CommaSeparatedText(block, ',')), block);
}

TEST(EdgeList, ReadsLinksWeightsCommentsAndTheVertexCount) {
    // A missing weight reads as "1", the highest vertex number sets the size, and unlinked pairs
    // stay empty while the diagonal is "0".
    EXPECT_EQ(ParseEdgeList("# a triangle's side\n1 2\n\n2\t3   7  # weighted\n"),
              (TextBlock{{"0", "1", ""}, {"1", "0", "7"}, {"", "7", "0"}}));
    EXPECT_EQ(
        ParseEdgeList("# four vertices\nN=4\n1 2\n"),
        (TextBlock{{"0", "1", "", ""}, {"1", "0", "", ""}, {"", "", "0", ""}, {"", "", "", "0"}}));
    EXPECT_EQ(ParseEdgeList("N = 2\n").size(), 2u);
}

TEST(EdgeList, ErrorsNameTheLine) {
    // Comment lines count in the line numbers, and 2 1 repeats 1 2 because links have no
    // direction. In the last case N=3 follows a link, so it is read as a link line with one field.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1 2\n3\n", "line 2: expected 'u v' or 'u v w', found 1 field"},
        {"1 2 3 4\n", "line 1: expected 'u v' or 'u v w', found 4 fields"},
        {"0 1\n", "line 1: '0' is not a vertex number (1 to 1000)"},
        {"1 1001\n", "line 1: '1001' is not a vertex number (1 to 1000)"},
        {"1 x\n", "line 1: 'x' is not a vertex number (1 to 1000)"},
        {"N=3\n1 4\n", "line 2: vertex 4 is above N=3"},
        {"2 2\n", "line 1: a link from vertex 2 to itself"},
        {"1 2\n# again\n2 1\n", "line 3: the link 2 1 is given again (first on line 1)"},
        {"1 2 x\n", "line 1: 'x' is not a valid integer value"},
        {"N=1001\n", "line 1: '1001' exceeds the maximum vertex count of 1000"},
        {"N=x\n", "line 1: 'x' is not a valid integer value"},
        {"# nothing\n", "no links and no N=<n> line"},
        {"1 2\nN=3\n", "line 2: expected 'u v' or 'u v w', found 1 field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ErrorOf([&] { ParseEdgeList(c.text); }), c.message);
    }
}

// The name tells the kind; a *.txt file is whichever it reads as, and an error if both.
TEST(GraphFile, KindByName) {
    // Two rows of two cells, and equally two links: 2 x 2 as a matrix, 3 vertices as an edge list.
    const std::string links = "1\t2\n2\t3\n";
    EXPECT_EQ(ParseGraphFile("n.edges", links, GraphFileKind::ByName).size(), 3u);
    EXPECT_EQ(ParseGraphFile("n.tsv", links, GraphFileKind::ByName),
              (TextBlock{{"1", "2"}, {"2", "3"}}));
    EXPECT_EQ(ParseGraphFile("n.txt", "1 2\n2 3\n3 1\n", GraphFileKind::ByName).size(), 3u);
    EXPECT_EQ(ParseGraphFile("n.TXT", "0;1\n1;0\n", GraphFileKind::ByName).size(), 2u);
    EXPECT_EQ(ErrorOf([&] { ParseGraphFile("n.txt", links, GraphFileKind::ByName); }),
              "n.txt: reads both as an adjacency matrix and as an edge list; name an edge list "
              "*.edges and a matrix *.tsv or *.csv");
    // Neither reading succeeds here, and the edge list's error is the one reported.
    EXPECT_EQ(ErrorOf([&] { ParseGraphFile("n.txt", "1 2\n2 2\n", GraphFileKind::ByName); }),
              "n.txt: line 2: a link from vertex 2 to itself");
    // An explicit kind overrides the extension.
    EXPECT_EQ(ParseGraphFile("n.tsv", links, GraphFileKind::EdgeList).size(), 3u);
}

TEST(GraphFile, ReadingNamesTheFile) {
    const auto directory = std::filesystem::temp_directory_path() / "netrel-graph-file-test";
    std::filesystem::create_directories(directory);
    const std::string path = (directory / "bad.edges").string();
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // read. The literal is split because a hex escape would otherwise swallow the digit 1. \xC3
    // opens a two-byte character that the line end cuts short.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF"
                                             "1 2\n2 \xC3\n";
    EXPECT_EQ(ErrorOf([&] { ReadGraphFile(path, GraphFileKind::ByName); }),
              path + ": line 2: not valid UTF-8 text");
    // Opening the path again replaces the earlier content.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF"
                                             "1 2\n# \xC3\xA9t\xC3\xA9\n";
    EXPECT_EQ(ReadGraphFile(path, GraphFileKind::ByName).size(), 2u);
    const std::string missing = (directory / "missing.tsv").string();
    EXPECT_EQ(ErrorOf([&] { ReadGraphFile(missing, GraphFileKind::ByName); }),
              missing + ": cannot be read (No such file or directory)");
    std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace netrel
