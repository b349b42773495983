#include <benchmark/benchmark.h>

#include <string>

#include "Error.h"
#include "MatrixFile.h"

// Reading and writing matrix files: a full 1000 x 1000 matrix, and a file of 64 MiB of line
// ends, which is refused in one pass without a row held for each line.
namespace netrel {
namespace {

TextBlock DenseBlock(std::size_t n) {
    TextBlock block(n, std::vector<std::string>(n, "1"));
    for (std::size_t i = 0; i < n; ++i)
        block[i][i].front() = '0';  // (an assignment of "0" trips a false GCC 12 warning)
    return block;
}

void BM_ReadMatrixFile(benchmark::State& run) {
    const std::string text = run.range(0) ? CommaSeparatedText(DenseBlock(1000), ',')
                                          : TabSeparatedText(DenseBlock(1000));
    for (auto _ : run)
        benchmark::DoNotOptimize(ParseMatrixText(text).cells.size());
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations() * text.size()));
}
BENCHMARK(BM_ReadMatrixFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WriteMatrixFile(benchmark::State& run) {
    const TextBlock block = DenseBlock(1000);
    for (auto _ : run)
        benchmark::DoNotOptimize(CommaSeparatedText(block, ',').size());
}
BENCHMARK(BM_WriteMatrixFile)->Unit(benchmark::kMillisecond);

void BM_RefuseLineEnds(benchmark::State& run) {
    const std::string text(64 << 20, '\n');
    for (auto _ : run) {
        try {
            ParseMatrixText(text);
        } catch (const Error& error) {
            benchmark::DoNotOptimize(error.message().size());
        }
    }
}
BENCHMARK(BM_RefuseLineEnds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace netrel
