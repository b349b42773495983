#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "EdgeList.h"
#include "ErrorOf.h"
#include "GraphFile.h"
#include "MatrixFile.h"
#include "ZeroIsNoLink.h"

#include <sys/stat.h>

namespace netrel {
namespace {

using testing::ErrorOf;

TEST(DelimitedText, ClipboardLinesAndFields) {
    const SplitRules tabs;
    EXPECT_EQ(SplitBlock("a\tb\r\n\tc\n", tabs), (TextBlock{{"a", "b"}, {"", "c"}}));
    EXPECT_EQ(SplitBlock("x\n\n", tabs), (TextBlock{{"x"}, {""}}));  // one last end only
    EXPECT_EQ(SplitBlock("a\rb\t\"c\"\n", tabs), (TextBlock{{"a\rb", "\"c\""}}));
    EXPECT_TRUE(SplitBlock("", tabs).empty());
    EXPECT_EQ(CsvDelimiter(','), ';');
    EXPECT_EQ(CsvDelimiter('.'), ',');
}

// A file's rows: quoted fields run across delimiters and line ends, any line end counts, and
// blank lines at the end are no rows.
TEST(DelimitedText, FileRowsAndQuotes) {
    SplitRules rules;
    rules.delimiter = ';';
    rules.quoted = true;
    rules.fileLines = true;
    const struct {
        const char* text;
        TextBlock block;
    } cases[] = {
        {"\"a;b\";\"say \"\"1\"\"\";\nplain;\"x\ny\";z\n",
         {{"a;b", "say \"1\"", ""}, {"plain", "x\ny", "z"}}},
        {"0;1\r1;0\r", {{"0", "1"}, {"1", "0"}}},            // old Mac line ends
        {"0;1\r\n1;0\r\n\r\n\n", {{"0", "1"}, {"1", "0"}}},  // blank lines at the end
        {"1\n\n2\n", {{"1"}, {""}, {"2"}}},                  // a blank line between rows is a row
        {"\"\"\n", {{""}}},
        {"a\"b;\"c\"d\n", {{"a\"b", "cd"}}},  // a quote inside, text after one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitBlock(c.text, rules), c.block);
    }
    EXPECT_EQ(ErrorOf([&] { SplitBlock("1;2\n3;\"x\n\n4\n", rules); }),
              "line 2: the quote that opens '\"x\n\n4\n' is never closed");
}

// The first row tells the delimiter; what quoted fields hold does not count.
TEST(DelimitedText, DelimiterOfTheFirstRow) {
    const struct {
        const char* text;
        char delimiter;
    } cases[] = {
        {"a\tb;c,d\n", '\t'},
        {"a,b;c\n", ';'},
        {"a,b\n", ','},
        {"\"a;b\",c\n", ','},
        {"\"a\tb\"\"\t\";c\n", ';'},
        {"x\ny;z\n", '\t'},
        {"\"never closed;\n", '\t'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DetectDelimiter(c.text), c.delimiter);
    }
}

TEST(MatrixFile, ReadsEachDelimiterWithOrWithoutHeaders) {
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
        EXPECT_EQ(ParseMatrixText(c.text).cells, expected);
        EXPECT_EQ(ParseMatrixText(c.text).headersDropped,
                  std::string_view(c.name).find("headers") == 0);
    }
    // A corner that is an integer is a cell: this is a 4-vertex matrix, not headers.
    EXPECT_EQ(ParseMatrixText("0\t1\t2\t3\n1\t0\t1\t1\n2\t1\t0\t1\n3\t1\t1\t0\n").cells.size(), 4u);
}

// Errors name the matrix row counted without the header row, its line where that differs, and
// the column and text of a cell too many.
TEST(MatrixFile, ErrorsNameTheRowAndColumn) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"0\t1\n1\n", "row 2 has 1 cell, expected 2"},
        {"0\t1\n1\t0\t7\n", "row 2, column 3: '7' is beyond the 2 columns of the matrix"},
        {"\t1\t2\n1\t0\t1\n2\t1\t0\tx\n",
         "row 2 (line 3), column 3: 'x' is beyond the 2 columns of the matrix"},
        {"\"a\nb\";2\n1\n", "row 2 (line 3) has 1 cell, expected 2"},
        {"0\t1\n1\t0\n1\t1\n", "the block is not square: 3 rows of 2 cells"},
        {"0\t1\n1\t0\n\n\n", nullptr},  // blank lines at the end are no rows
        {"0;1\r1;0", nullptr},
        {"", "no matrix rows"},
        {"\n\n\n", "no matrix rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ErrorOf([&] { ParseMatrixText(c.text); }), c.message ? c.message : "no error");
    }
}

// No text of any shape is split further than a matrix of the maximum size can reach.
TEST(MatrixFile, RefusesShapesBeyondAnyMatrixAsTheyShow) {
    EXPECT_EQ(ErrorOf([] { ParseMatrixText(std::string(1000, '\n') + "x"); }),
              "'1001' exceeds the maximum vertex count of 1000");
    EXPECT_EQ(ErrorOf([] {
                  std::string text;
                  for (int i = 0; i < 5000; ++i)
                      text += "x\n";
                  ParseMatrixText(text);
              }),
              "line 1002: more than 1001 rows, beyond the maximum vertex count of 1000");
    EXPECT_EQ(ErrorOf([] { ParseMatrixText(std::string(5000, ';')); }),
              "line 1: more than 1001 cells in a row, beyond the maximum vertex count of 1000");
    // 64 MiB of line ends is no matrix, found in one pass without a row kept for each.
    EXPECT_EQ(ErrorOf([] { ParseMatrixText(std::string(64 << 20, '\n')); }), "no matrix rows");
}

TEST(MatrixFile, WritesTheDataBlock) {
    CellTable grid;
    grid.setRowCount(3);
    grid.setColumnCount(3);
    grid.setText(1, 0, "1");  // header: not written
    grid.setText(1, 1, "0,5");
    grid.setText(2, 1, "a;b");
    grid.setText(2, 2, "1");
    const TextBlock block = GridDataBlock(grid);
    EXPECT_EQ(TabSeparatedText(block), "0,5\ta;b\n\t1\n");
    EXPECT_EQ(CommaSeparatedText(block, ','), "0,5;\"a;b\"\n;1\n");
    // In the first row a semicolon would be taken for the delimiter: quoted too.
    EXPECT_EQ(CommaSeparatedText(block, '.'), "\"0,5\",\"a;b\"\n,1\n");
    EXPECT_EQ(ErrorOf([] { TabSeparatedText({}); }), "the grid has no cells to save");
}

// The grid of N = 2 after Ctrl+A, Delete and 1 at (1,2) and (2,1), as Save wrote it, is a matrix
// of two vertices, not one vertex with headers. A larger block that would read as having
// headers is written with real ones, so that it reads back whole.
TEST(MatrixFile, SavedBlockLookingLikeHeadersReadsBackWhole) {
    const MatrixBlock two = ParseMatrixText("\t1\n1\t0\n");  // hdr_n2_saved.tsv
    EXPECT_EQ(two.cells, (TextBlock{{"", "1"}, {"1", "0"}}));
    EXPECT_FALSE(two.headersDropped);
    const TextBlock saved{{"", "1", "2"}, {"1", "", "1"}, {"2", "1", ""}};
    const MatrixBlock asHeaders = ParseMatrixText(JoinBlock(saved, '\t', Quoting::None));
    EXPECT_EQ(asHeaders.cells, (TextBlock{{"", "1"}, {"1", ""}}));
    EXPECT_TRUE(asHeaders.headersDropped);
    const std::string text = TabSeparatedText(saved);
    EXPECT_EQ(text, "\t1\t2\t3\n1\t\t1\t2\n2\t1\t\t1\n3\t2\t1\t\n");
    EXPECT_EQ(ParseMatrixText(text).cells, saved);
}

// A header row and column of the same distinct texts are the vertices' names, unless a
// matrix's own first row and column could be meant.
TEST(MatrixFile, ReadsAHeaderOfNames) {
    const struct {
        const char* text;
        std::vector<std::string> names;  // none: no header of names
        std::size_t size;
    } cases[] = {
        {"\tМосква\tТверь\nМосква\t0\t1\nТверь\t1\t0\n", {"Москва", "Тверь"}, 2},
        {"город;A;7\nA;0;1\n7;1;0\n", {"A", "7"}, 2},
        {"vertex\t0\t1\n0\t0\t1\n1\t1\t0\n", {"0", "1"}, 2},  // integers under a label
        {"\tx\nx\t0\n", {}, 2},                               // a 2 x 2 block is always a matrix
        // A symmetric matrix with an empty corner: its first row is no header.
        {"\t5\t7\n5\t\t3\n7\t3\t\n", {}, 3},
        {"\ta\ta\na\t0\t1\na\t1\t0\n", {}, 3},   // names must differ
        {"\ta\tb\nb\t0\t1\na\t1\t0\n", {}, 3},   // and be the same on both sides
        {"0\ta\tb\na\t0\t1\nb\t1\t0\n", {}, 3},  // an integer corner is a cell
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const MatrixBlock block = ParseMatrixText(c.text);
        EXPECT_EQ(block.names, c.names);
        EXPECT_EQ(block.cells.size(), c.size);
        EXPECT_EQ(block.headersDropped, !c.names.empty());
    }
}

// Saved with names, a block reads back with the same names and cells, whatever the names hold.
TEST(MatrixFile, NamesAreSavedAsHeaders) {
    const TextBlock block{{"0", "1", ""}, {"1", "0", "1"}, {"", "1", "0"}};
    EXPECT_EQ(TabSeparatedText(block, {"Москва", "Тверь", "Казань"}),
              "\tМосква\tТверь\tКазань\nМосква\t0\t1\t\nТверь\t1\t0\t1\nКазань\t\t1\t0\n");
    const std::vector<std::vector<std::string>> nameLists{{"0", "1", "2"},
                                                          {"2", "1", "3"},
                                                          {"a;b", "c,d", "\"q\""},
                                                          {"1", "2", "x"},
                                                          {"Нижний Новгород", "\t", "line\nend"}};
    for (const auto& names : nameLists) {
        for (const char separator : {',', '.'}) {
            for (const std::string& text :
                 {TabSeparatedText(block, names), CommaSeparatedText(block, separator, names)}) {
                SCOPED_TRACE(text);
                const MatrixBlock read = ParseMatrixText(text);
                EXPECT_EQ(read.cells, block);
                EXPECT_EQ(read.names, names);
            }
        }
    }
    // A list that is not one name for each row is no header.
    EXPECT_EQ(TabSeparatedText(block, {"a"}), TabSeparatedText(block));
}

// Save then Open is the identity, and Save, Open, Save the same bytes, for any cell texts, in
// TSV and both kinds of CSV.
TEST(MatrixFile, RandomTextsRoundTrip) {
    const std::vector<std::string> pieces{"",    "0",  "1",    "2",  "-7",   "\t",           ";",
                                          ",",   "\"", "\"\"", "\r", "\n",   "\r\n",         " ",
                                          "x",   "é",  "ж",    "€",  "🙂", "\xEF\xBB\xBF", "0,5",
                                          "a b", "#",  "N=2"};
    std::mt19937 random(20261215);
    const auto text = [&] {
        std::string cell;
        const int parts = std::uniform_int_distribution<int>(0, 4)(random);
        for (int i = 0; i < parts; ++i)
            cell +=
                pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        return cell;
    };
    for (int round = 0; round < 3000; ++round) {
        const auto n = std::uniform_int_distribution<std::size_t>(1, 4)(random);
        TextBlock block(n, std::vector<std::string>(n));
        for (auto& row : block) {
            for (auto& cell : row)
                cell = text();
        }
        if (round % 10 == 0) {  // now and then a block that looks as if it had headers
            for (std::size_t i = 1; i < n; ++i)
                block[0][i] = block[i][0] = std::to_string(i);
        }
        for (const int format : {0, 1, 2}) {
            SCOPED_TRACE(::testing::Message() << "round " << round << " format " << format);
            const auto write = [&](const TextBlock& b) {
                return format == 0 ? TabSeparatedText(b)
                                   : CommaSeparatedText(b, format == 1 ? ',' : '.');
            };
            const std::string saved = write(block);
            const MatrixBlock read = ParseMatrixText(saved);
            ASSERT_EQ(read.cells, block) << saved;
            ASSERT_EQ(write(read.cells), saved);
        }
    }
}

TEST(EdgeList, ReadsLinksWeightsCommentsAndTheVertexCount) {
    EXPECT_EQ(ParseEdgeList("# a triangle's side\n1 2\n\n2\t3   7  # weighted\n"),
              (TextBlock{{"0", "1", ""}, {"1", "0", "7"}, {"", "7", "0"}}));
    EXPECT_EQ(
        ParseEdgeList("# four vertices\nN=4\n1 2\n"),
        (TextBlock{{"0", "1", "", ""}, {"1", "0", "", ""}, {"", "", "0", ""}, {"", "", "", "0"}}));
    EXPECT_EQ(ParseEdgeList("N = 2\n").size(), 2u);
}

TEST(EdgeList, ErrorsNameTheLine) {
    const struct {
        std::string text;
        std::string message;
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
        {"1 2\r2 3\r3 3\r", "line 3: a link from vertex 3 to itself"},  // old Mac line ends
        {"1 2\r\n2 x\r\n", "line 2: 'x' is not a vertex number (1 to 1000)"},
        {"1 " + std::string(50, '9') + "\n",
         "line 1: '" + std::string(40, '9') + "...' is not a vertex number (1 to 1000)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ErrorOf([&] { ParseEdgeList(c.text); }), c.message);
    }
}

// The name tells the kind; a *.txt file is whichever it reads as, and an error if both.
TEST(GraphFile, KindByName) {
    const std::string links = "1\t2\n2\t3\n";
    const auto cells = [](std::string_view path, std::string_view text) {
        return ParseGraphFile(path, text, GraphFileKind::ByName).cells;
    };
    EXPECT_EQ(cells("n.edges", links).size(), 3u);
    EXPECT_EQ(cells("n.tsv", links), (TextBlock{{"1", "2"}, {"2", "3"}}));
    EXPECT_EQ(cells("n.txt", "1 2\n2 3\n3 1\n").size(), 3u);
    EXPECT_EQ(cells("n.TXT", "0;1\n1;0\n").size(), 2u);
    EXPECT_EQ(ErrorOf([&] { cells("n.txt", links); }),
              "n.txt: reads both as an adjacency matrix and as an edge list; name an edge list "
              "*.edges and a matrix *.tsv or *.csv");
    // Read as neither: the error of the kind that read further.
    EXPECT_EQ(ErrorOf([&] { cells("n.txt", "1 2\n2 2\n"); }),
              "n.txt: line 2: a link from vertex 2 to itself");
    EXPECT_EQ(ErrorOf([&] { cells("n.txt", "0\t1\t\n1\t0\t1\n\t1\n"); }),
              "n.txt: row 3 has 2 cells, expected 3");
    EXPECT_EQ(ParseGraphFile("n.tsv", links, GraphFileKind::EdgeList).cells.size(), 3u);
}

TEST(GraphFile, ReadingNamesTheFile) {
    const auto directory = std::filesystem::temp_directory_path() / "netrel-graph-file-test";
    std::filesystem::create_directories(directory);
    const std::string path = (directory / "bad.edges").string();
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF"
                                             "1 2\n2 \xC3\n";
    EXPECT_EQ(ErrorOf([&] { ReadGraphFile(path, GraphFileKind::ByName); }),
              path + ": line 2: not valid UTF-8 text");
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF"
                                             "1 2\n# \xC3\xA9t\xC3\xA9\n";
    EXPECT_EQ(ReadGraphFile(path, GraphFileKind::ByName).cells.size(), 2u);
    const std::string missing = (directory / "missing.tsv").string();
    EXPECT_EQ(ErrorOf([&] { ReadGraphFile(missing, GraphFileKind::ByName); }),
              missing + ": cannot be read (No such file or directory)");
    // A pipe would keep the reader waiting for a writer: refused before it is opened.
    const std::string pipe = (directory / "pipe.tsv").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string notRegular =
        ": not a regular file (a pipe, a device or a folder cannot be opened)";
    EXPECT_EQ(ErrorOf([&] { ReadGraphFileText(pipe); }), pipe + notRegular);
    EXPECT_EQ(ErrorOf([&] { ReadGraphFileText(directory.string()); }),
              directory.string() + notRegular);
    std::filesystem::remove_all(directory);
}

TEST(ZeroIsNoLink, ConventionalReadingOfZeroOneBlocks) {
    const struct {
        TextBlock block;
        bool zeroOne;
        TextBlock read;
    } cases[] = {
        {{{"", "0", "1"}, {"0", "", "1"}, {"1", "1", "0"}},
         true,
         {{"0", "", "1"}, {"", "0", "1"}, {"1", "1", "0"}}},
        {{{"0", "2"}, {"2", "0"}}, false, {{"0", "2"}, {"2", "0"}}},
        {{{"x", "0"}, {"0", ""}}, false, {{"x", ""}, {"", "0"}}},
        {{{"0", "1"}, {"1", "0"}}, true, {{"0", "1"}, {"1", "0"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsZeroOneBlock(c.block), c.zeroOne);
        TextBlock block = c.block;
        ApplyZeroIsNoLink(block);
        EXPECT_EQ(block, c.read);
    }
}

}  // namespace
}  // namespace netrel
