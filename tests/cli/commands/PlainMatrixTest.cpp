#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "Commands.h"
#include "DirectMatrix.h"
#include "OutputText.h"
#include "PlainMatrix.h"
#include "TextArena.h"

// params and table of a plain adjacency matrix straight from the breadth-first search: the same
// bytes as the matrix path, and nothing where the matrix path has something else to say.
namespace netrel::cli {
namespace {

MatrixText Text(const std::string& input) {
    std::istringstream in(input);
    return ReadMatrixText(in);
}

std::string ThroughTheMatrices(const MatrixText& input, const char* p) {
    GraphState state;
    ComputeMatrixState(input, state);
    return ParametersText(state) + "|" + ProbabilityTableText(state, p, ',');
}

std::string Direct(const MatrixText& input, const char* p) {
    std::optional<OutputText> parameters = PlainParametersText(input);
    std::optional<OutputText> table = PlainTableText(input, p, ',');
    EXPECT_TRUE(parameters && table);
    if (!parameters || !table)
        return {};
    return std::move(*parameters).joined() + "|" + std::move(*table).joined();
}

// A random graph as the tab-separated matrix a user types, some vertices left alone.
std::string RandomMatrix(int n, double degree, unsigned seed) {
    std::mt19937 random(seed);
    std::bernoulli_distribution link(degree / n);
    std::vector<std::string> cells(static_cast<std::size_t>(n) * n);
    for (int i = 0; i < n; ++i) {
        cells[i * n + i] = i % 3 == 0 ? "0" : i % 3 == 1 ? "+0" : " 0";
        for (int j = i + 1; j < n; ++j) {
            if (i % 17 != 5 && j % 17 != 5 && link(random))
                cells[i * n + j] = cells[j * n + i] = j % 2 ? "1" : "0x1";
        }
    }
    std::string text;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            text += cells[i * n + j] + (j + 1 < n ? "\t" : "\r\n");
    }
    return text;
}

// Layers of `width` vertices, each joined to all of the next layer: width^(layers - 2) shortest
// paths join a vertex of the first layer to one of the last.
std::string LayeredMatrix(int layers, int width = 2) {
    const int n = width * layers;
    std::string text;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (i == j)
                text += "0";
            else if (std::abs(i / width - j / width) == 1)
                text += "1";
            text += j + 1 < n ? '\t' : '\n';
        }
    }
    return text;
}

TEST(PlainMatrix, SameTextsAsTheMatrixPath) {
    const std::string cases[] = {
        "0\n",
        "0\t1\t\n1\t0\t1\n\t1\t0\n",
        "0\t\n\t0",  // no link, no final newline
        RandomMatrix(40, 3.0, 1),
        RandomMatrix(150, 4.0, 2),  // several batches of sources, shared between threads
        RandomMatrix(300, 1.2, 3),  // many pieces, unreachable pairs
        LayeredMatrix(64),          // counts of up to 19 digits, the widest fields
    };
    for (const std::string& input : cases) {
        SCOPED_TRACE(input.substr(0, 40));
        const MatrixText text = Text(input);
        for (const char* p : {"0,5", "0,001", "1"})
            EXPECT_EQ(Direct(text, p), ThroughTheMatrices(text, p));
    }
}

TEST(PlainMatrix, LeavesEveryOtherInputToTheMatrixPath) {
    const std::string cases[] = {
        "",
        "\t1\n1\t\n",              // empty diagonal
        "0\t1\n\t0\n",             // one-sided link
        "0\t2\n2\t0\n",            // a length
        "0\t0\n0\t0\n",            // a zero off the diagonal
        "0\t320000\n320000\t0\n",  // the no-edge distance written out
        "1\t1\n1\t0\n",            // a self-link
        "0\tx\n1\t0\n",            // no integer
        "0\t1\n1\t0\t1\n",         // a malformed line
        "0\t1\n1\n",               // a short line
    };
    for (const std::string& input : cases) {
        SCOPED_TRACE(input.substr(0, 40));
        const MatrixText text = Text(input);
        EXPECT_FALSE(PlainMatrixGraph(text));
        EXPECT_FALSE(PlainParametersText(text));
        EXPECT_FALSE(PlainTableText(text, "0,5", ','));
    }
    // Plain graphs whose counts go beyond 63 bits: only the search finds that. Across 34 layers
    // of four, 2^62 paths reach the last but one and 2^64 the last, a sum that wraps to 0.
    for (const auto& [layers, width] : {std::pair{65, 2}, std::pair{34, 4}}) {
        const MatrixText layered = Text(LayeredMatrix(layers, width));
        EXPECT_TRUE(PlainMatrixGraph(layered));
        EXPECT_FALSE(PlainParametersText(layered)) << layers;
        EXPECT_FALSE(PlainTableText(layered, "0,5", ',')) << layers;
    }
    EXPECT_TRUE(PlainParametersText(Text(LayeredMatrix(64))));  // 2^62 paths at most
}

// A wide matrix with one fault far into a row, where the empty fields before it are passed in
// bulk: every fault is found wherever it falls within or after a run of tabs.
TEST(PlainMatrix, FindsAFaultDeepInAWideRow) {
    const int n = 90;
    std::vector<std::string> rows(n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            rows[i] += std::string(i == j                 ? "0"
                                   : std::abs(i - j) == 1 ? "1"
                                                          : "") +
                       (j + 1 < n ? "\t" : "\n");
    }
    const auto join = [](const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line;
        return text;
    };
    ASSERT_TRUE(PlainMatrixGraph(Text(join(rows))));
    // Field `column` of row 40 (from 0), replaced by `cell`; the row's own links are 39 and 41.
    const auto withCell = [&](int column, const std::string& cell) {
        std::vector<std::string> lines = rows;
        std::string& line = lines[40];
        std::size_t start = 0;
        for (int j = 0; j < column; ++j)
            start = line.find('\t', start) + 1;
        const std::size_t end = std::min(line.find('\t', start), line.size() - 1);
        line.replace(start, end - start, cell);
        return join(lines);
    };
    for (int column : {8, 15, 16, 17, 63, 64, 88, 89})
        EXPECT_FALSE(PlainMatrixGraph(Text(withCell(column, "2")))) << column;
    EXPECT_FALSE(PlainMatrixGraph(Text(withCell(64, "1"))));  // a one-sided link
    EXPECT_FALSE(PlainMatrixGraph(Text(withCell(40, ""))));   // an empty diagonal
    EXPECT_FALSE(PlainMatrixGraph(Text(withCell(39, ""))));   // a one-sided link
    EXPECT_TRUE(PlainMatrixGraph(Text(withCell(41, "+1"))));
    // One field more or less in a long row is a malformed line, not a plain matrix.
    for (const char* cell : {"\t", "1\t1"}) {
        SCOPED_TRACE(cell);
        EXPECT_FALSE(PlainMatrixGraph(Text(withCell(70, cell))));
    }
    std::vector<std::string> shorter = rows;
    shorter[40].erase(shorter[40].find("\t\t"), 1);
    EXPECT_FALSE(PlainMatrixGraph(Text(join(shorter))));
}

TEST(PlainMatrix, LeavesARefusedProbabilityToTheMatrixPath) {
    const MatrixText text = Text("0\t1\n1\t0\n");
    for (const char* p : {"x", "", "0", "-0,5"}) {
        EXPECT_FALSE(PlainTableText(text, p, ',')) << p;
        GraphState state;
        ComputeMatrixState(text, state);
        EXPECT_ANY_THROW(ProbabilityTableText(state, p, ',')) << p;
    }
}

TEST(OutputText, WritesEveryPieceInOrderThroughAPipe) {
    // More pieces than one call writes, and more bytes than the pipe holds at once.
    OutputText out(std::string("head\n"));
    for (int piece = 0; piece < 3000; ++piece) {
        TextChunk chunk;
        const std::string text = std::to_string(piece) + std::string(40, 'x') + "\n";
        char* at = std::copy(text.begin(), text.end(), chunk.room(text.size()));
        chunk.commit(at);
        out.append(std::move(chunk));
    }
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::string read;
    std::thread reader([&] {
        char buffer[4096];
        for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
            read.append(buffer, static_cast<std::size_t>(got));
    });
    EXPECT_TRUE(out.writeTo(ends[1]));
    close(ends[1]);
    reader.join();
    close(ends[0]);
    EXPECT_EQ(read, std::move(out).joined());
    EXPECT_FALSE(OutputText(std::string("x")).writeTo(-1));
}

TEST(TextArena, GivesEveryPieceItsOwnRoomUpToTheCapacity) {
    // Two threads fill the arena to the byte, each piece with its own letter: a piece that
    // overlapped another would find its letters overwritten.
    constexpr std::size_t kPieceBytes = 4096 + 3;
    constexpr int kPiecesPerThread = 600;
    TextArena arena(2 * kPiecesPerThread * kPieceBytes);
    std::vector<std::vector<ArenaPiece>> pieces(2);
    auto fill = [&](std::vector<ArenaPiece>& mine, char letter) {
        for (int k = 0; k < kPiecesPerThread; ++k) {
            ArenaPiece& piece = mine.emplace_back(arena);
            char* at = piece.room(kPieceBytes);
            piece.commit(std::fill_n(at, kPieceBytes, letter));
        }
    };
    std::thread other([&] { fill(pieces[1], 'b'); });
    fill(pieces[0], 'a');
    other.join();
    for (int t = 0; t < 2; ++t) {
        for (const ArenaPiece& piece : pieces[static_cast<std::size_t>(t)])
            ASSERT_EQ(piece.text(), std::string(kPieceBytes, t == 0 ? 'a' : 'b'));
    }
    EXPECT_THROW(arena.take(1), std::bad_alloc);
}

}  // namespace
}  // namespace netrel::cli
