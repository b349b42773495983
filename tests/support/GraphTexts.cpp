/*
 * Generates edge lists with vertices numbered from 1 and turns them into the inputs tests need: a
 * filled table, a state read from it, a simple graph or tab-separated text. The random generators
 * take everything from their seed, so a test can name its graph by its arguments. PlainGraph goes
 * through AdjacencyTable and ReadState, so it depends on both sides of each edge being written
 * there.
 */
#include "GraphTexts.h"

#include <algorithm>
#include <random>
#include <set>

#include "AdjacencyMatrix.h"
#include "IntegerText.h"
#include "PlainGraph.h"

namespace netrel::testing {

Edges PathEdges(int n) {
    Edges edges;
    for (int v = 1; v < n; ++v)
        edges.emplace_back(v, v + 1);
    return edges;
}

Edges RingEdges(int n) {
    Edges edges = PathEdges(n);
    // The closing link is new only from n = 3 on: n = 2 would repeat 1-2 and n = 1 would give a
    // loop.
    edges.emplace_back(n, 1);
    return edges;
}

Edges CompleteEdges(int n) {
    Edges edges;
    for (int u = 1; u <= n; ++u) {
        for (int v = u + 1; v <= n; ++v)
            edges.emplace_back(u, v);
    }
    return edges;
}

Edges GridEdges(int rows, int columns) {
    Edges edges;
    // Rows and columns count from 0 but vertices from 1: with 4 columns, row 1, column 2 is vertex
    // 1 * 4 + 2 + 1 = 7.
    const auto id = [columns](int r, int c) { return r * columns + c + 1; };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Linking only to the right and downwards gives each link once.
            if (c + 1 < columns)
                edges.emplace_back(id(r, c), id(r, c + 1));
            if (r + 1 < rows)
                edges.emplace_back(id(r, c), id(r + 1, c));
        }
    }
    return edges;
}

Edges RandomEdges(int n, double probability, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::bernoulli_distribution coin(probability);
    Edges edges;
    for (int u = 1; u <= n; ++u) {
        for (int v = u + 1; v <= n; ++v) {
            // One draw is made for each pair in this fixed order; another loop order would give
            // other graphs for the same seeds.
            if (coin(random))
                edges.emplace_back(u, v);
        }
    }
    return edges;
}

Edges RandomRegularEdges(int n, int degree, std::uint32_t seed) {
    std::mt19937 random(seed);
    for (;;) {  // pair the link ends at random until no pairing gives a loop or a repeat
        std::vector<int> ends;
        for (int v = 1; v <= n; ++v)
            ends.insert(ends.end(), static_cast<std::size_t>(degree), v);
        std::shuffle(ends.begin(), ends.end(), random);
        std::set<std::pair<int, int>> links;
        for (std::size_t k = 0; k + 1 < ends.size(); k += 2) {
            // The smaller end goes first, so 3-5 and 5-3 count as the same link in the set.
            const auto link = std::minmax(ends[k], ends[k + 1]);
            if (link.first == link.second || !links.insert(link).second)
                break;
        }
        // A loop or repeat leaves the set short, so the sizes agree only for a full pairing. With
        // n * degree odd they never agree and the search would not end.
        if (links.size() * 2 == ends.size())
            return Edges(links.begin(), links.end());
    }
}

int LayeredVertexCount(int layers, int width) {
    return layers * width + 2;
}

Edges ChainedEdges(int n, const Edges& edges, int shortest, int longest) {
    Edges chained;
    int next = n;
    for (std::size_t k = 0; k < edges.size(); ++k) {
        // With shortest 2 and longest 4 the chains have 2, 3, 4, 2, ... links in the order of the
        // edges.
        const int links = shortest + static_cast<int>(k) % (longest - shortest + 1);
        int from = edges[k].first;
        // A chain of L links adds L - 1 inner vertices; for L = 1 the loop is skipped and the edge
        // stays as it was.
        for (int l = 1; l < links; ++l) {
            chained.emplace_back(from, ++next);
            from = next;
        }
        chained.emplace_back(from, edges[k].second);
    }
    return chained;
}

int HighestVertex(const Edges& edges) {
    int highest = 0;
    for (const auto& [u, v] : edges)
        highest = std::max({highest, u, v});
    return highest;
}

Edges LayeredEdges(int layers, int width) {
    Edges edges;
    const int last = LayeredVertexCount(layers, width);
    // Vertex 1 is the first end, so layers start at 2. For 3 layers of width 3 they take 2 to 10,
    // and the other end is 11.
    const auto vertex = [width](int layer, int k) { return 2 + layer * width + k; };
    for (int k = 0; k < width; ++k) {
        edges.emplace_back(1, vertex(0, k));
        edges.emplace_back(vertex(layers - 1, k), last);
    }
    for (int layer = 0; layer + 1 < layers; ++layer) {
        for (int a = 0; a < width; ++a) {
            for (int b = 0; b < width; ++b)
                edges.emplace_back(vertex(layer, a), vertex(layer + 1, b));
        }
    }
    return edges;
}

CellTable AdjacencyTable(int n, const Edges& edges) {
    CellTable table;
    GraphState state;
    BuildAdjacencyTemplate(table, state, IntegerToText(n));
    for (const auto& [u, v] : edges) {
        table.setText(u, v, "1");
        table.setText(v, u, "1");
    }
    return table;
}

CellTable TableOf(const std::vector<std::vector<std::string>>& rows) {
    CellTable table;
    const int n = static_cast<int>(rows.size());
    // One row and one column more than n, because the block's indices start at 1.
    table.setRowCount(n + 1);
    table.setColumnCount(n + 1);
    for (int i = 1; i <= n; ++i) {
        // setText takes the column before the row, hence j, i against rows[i - 1][j - 1].
        for (int j = 1; j <= n; ++j)
            table.setText(j, i, rows[i - 1][j - 1]);
    }
    return table;
}

GraphState ReadState(const CellTable& table, int n) {
    GraphState state;
    // The read is given no size of its own, so N has to be set before it.
    state.setN(n);
    ReadAdjacencyMatrix(table, state);
    return state;
}

UnitGraph PlainGraph(int n, const Edges& edges) {
    const CellTable table = AdjacencyTable(n, edges);
    return *ReadPlainGraph(table, ReadState(table, n)).graph;
}

}  // namespace netrel::testing

#include "ShortestDistances.h"
#include "ShortestPathCounts.h"

namespace netrel::testing {

GraphState ComputedState(const CellTable& table, int n) {
    GraphState state = ReadState(table, n);
    // The order matters: paths are counted on the state that already holds the distances.
    ComputeDistances(state);
    CountShortestPaths(state);
    return state;
}

std::string MatrixInputOf(int n, const Edges& edges) {
    std::vector<std::vector<char>> cells(n, std::vector<char>(n, ' '));
    for (int i = 0; i < n; ++i)
        cells[i][i] = '0';
    for (const auto& [u, v] : edges)
        cells[u - 1][v - 1] = cells[v - 1][u - 1] = '1';
    std::string text;
    for (const auto& row : cells) {
        for (int j = 0; j < n; ++j) {
            // A blank adds no character but its separator still follows, so the first row of a
            // 3-vertex path is 0, tab, 1, tab, newline.
            if (row[j] != ' ')
                text += row[j];
            text += j + 1 < n ? '\t' : '\n';
        }
    }
    return text;
}

}  // namespace netrel::testing
