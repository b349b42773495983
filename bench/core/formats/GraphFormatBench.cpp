#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "GraphFormats.h"
#include "NamedEdgeList.h"

// Reading a dense graph of 1000 named vertices as DOT and as a named edge list, side by side:
// the DOT reading grows with the links alone, as the edge list's does (25k, 100k, 400k links).
namespace netrel {
namespace {

// The same random links as a DOT file and as an edge list, written once for each size.
struct DenseFiles {
    explicit DenseFiles(std::int64_t links) {
        const std::string stem =
            (std::filesystem::temp_directory_path() /
             ("netrel-dense-" + std::to_string(getpid()) + "-" + std::to_string(links)))
                .string();
        dot = stem + ".dot";
        edges = stem + ".edges";
        std::mt19937_64 random(1);
        std::set<std::pair<int, int>> chosen;
        while (static_cast<std::int64_t>(chosen.size()) < links) {
            const int a = static_cast<int>(random() % 1000), b = static_cast<int>(random() % 1000);
            if (a != b)
                chosen.emplace(std::min(a, b), std::max(a, b));
        }
        std::ofstream dotFile(dot), edgeFile(edges);
        dotFile << "graph G {\n";
        for (const auto& [a, b] : chosen) {
            dotFile << 'n' << a << " -- n" << b << ";\n";
            edgeFile << 'n' << a << " n" << b << '\n';
        }
        dotFile << "}\n";
    }
    ~DenseFiles() {
        std::filesystem::remove(dot);
        std::filesystem::remove(edges);
    }
    std::string dot, edges;
};

void BM_ReadDenseDot(benchmark::State& run) {
    const DenseFiles files(run.range(0));
    for (auto _ : run)
        benchmark::DoNotOptimize(ReadGraphFormatFile(files.dot, GraphFormat::Dot).links.size());
    run.SetItemsProcessed(run.iterations() * run.range(0));
}
BENCHMARK(BM_ReadDenseDot)->Arg(25000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_ReadDenseEdgeList(benchmark::State& run) {
    const DenseFiles files(run.range(0));
    for (auto _ : run) {
        std::ifstream in(files.edges, std::ios::binary);
        benchmark::DoNotOptimize(ReadNamedEdgeList(in).links.size());
    }
    run.SetItemsProcessed(run.iterations() * run.range(0));
}
BENCHMARK(BM_ReadDenseEdgeList)
    ->Arg(25000)
    ->Arg(100000)
    ->Arg(400000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace netrel
