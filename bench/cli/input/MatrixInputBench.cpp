#include <benchmark/benchmark.h>

#include <sstream>

#include "MatrixInput.h"

// Reading netrel-cli's input: malformed input is refused at the speed of a scan, holding
// nothing of it, and the largest matrix is read in one pass.
namespace netrel::cli {
namespace {

void ReadAll(benchmark::State& run, const std::string& input) {
    for (auto _ : run) {
        std::istringstream in(input);
        const MatrixText text = ReadMatrixText(in);
        benchmark::DoNotOptimize(text.lineCount);
    }
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations() * input.size()));
}

// One line of tabs only: far more fields than any line may hold.
void BM_ReadOverwideLine(benchmark::State& run) {
    ReadAll(run, std::string(static_cast<std::size_t>(run.range(0)) << 20, '\t'));
}
BENCHMARK(BM_ReadOverwideLine)->Arg(100)->Unit(benchmark::kMillisecond);

// One field far longer than any cell text may be.
void BM_ReadOverlongField(benchmark::State& run) {
    ReadAll(run, std::string(static_cast<std::size_t>(run.range(0)) << 20, 'x'));
}
BENCHMARK(BM_ReadOverlongField)->Arg(100)->Unit(benchmark::kMillisecond);

// A valid 1000 x 1000 matrix of "1" cells.
void BM_ReadLargestMatrix(benchmark::State& run) {
    std::string line;
    for (int j = 0; j < 1000; ++j)
        line += j + 1 < 1000 ? "1\t" : "1\n";
    std::string input;
    for (int i = 0; i < 1000; ++i)
        input += line;
    ReadAll(run, input);
}
BENCHMARK(BM_ReadLargestMatrix)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace netrel::cli
