#include "PlainMatrix.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "GraphState.h"
#include "IntegerText.h"
#include "ProbabilityTable.h"
#include "SourceBatchCounts.h"

namespace netrel::cli {
namespace {

constexpr auto kLargestCount = static_cast<std::uint64_t>(INT64_MAX);
// The longest integer field with its separator: 19 digits and a sign.
constexpr std::size_t kIntegerRoom = 21;

using Chunks = std::vector<TextChunk>;

char* WriteInteger(char* at, std::int64_t value) {
    if (value >= 0 && value < 10) {  // most distances and counts
        *at = static_cast<char>('0' + value);
        return at + 1;
    }
    return std::to_chars(at, at + kIntegerRoom, value).ptr;
}

// One row of integer fields, tab-separated, ending in "\n"; field(v) gives column v. The chunks
// have room for every row of the longest fields, so one check serves the row.
template <typename Field>
void WriteIntegerRow(TextChunk& chunk, int n, Field field) {
    char* at = chunk.room(static_cast<std::size_t>(n) * kIntegerRoom);
    for (int v = 1; v <= n; ++v) {
        at = WriteInteger(at, field(v));
        *at++ = '\t';
    }
    at[-1] = '\n';
    chunk.commit(at);
}

// Chunks for the batches of n sources, each with room for its rows of the longest fields: only
// the bytes written take memory, and no chunk is copied to grow.
Chunks ChunksFor(const SourceBatches& batches) {
    const auto bytes = static_cast<std::size_t>(batches.sourcesPerBatch) *
                       static_cast<std::size_t>(batches.vertexCount) * kIntegerRoom;
    Chunks chunks;
    for (int batch = 0; batch < batches.count; ++batch)
        chunks.emplace_back(bytes);
    return chunks;
}

void AppendChunks(OutputText& out, Chunks& chunks) {
    for (TextChunk& chunk : chunks)
        out.append(std::move(chunk));
}

// The distance of the row's source to v as the matrix path has it, unreachable ones at the
// no-edge distance.
std::int32_t Distance(const SourceBatchCounts& batch, int lane, int v) {
    return batch.reaches(lane, v) ? batch.distance(lane, v) : GraphState::kNoEdge;
}

// The count of the row's source to v, 0 when unreachable.
std::uint64_t Count(const SourceBatchCounts& batch, int lane, int v) {
    return batch.reaches(lane, v) ? batch.count(lane, v) : 0;
}

// Whether a count of the row goes beyond 63 bits, the matrix path's error.
bool Overflows(const SourceBatchCounts& batch, int lane, int n) {
    for (int v = 1; v <= n; ++v) {
        if (Count(batch, lane, v) > kLargestCount)
            return true;
    }
    return false;
}

// A copy of the probability texts for each thread at work: their cache is not shared. The
// copies are made beforehand, on the calling thread.
class TextsPool {
  public:
    TextsPool(ProbabilityTexts prototype, int copies) : prototype_(std::move(prototype)) {
        for (int i = 0; i < copies; ++i)
            free_.push_back(std::make_unique<ProbabilityTexts>(prototype_));
    }

    std::unique_ptr<ProbabilityTexts> take() {
        const std::lock_guard lock(lock_);
        if (free_.empty())
            return std::make_unique<ProbabilityTexts>(prototype_);
        auto texts = std::move(free_.back());
        free_.pop_back();
        return texts;
    }
    void give(std::unique_ptr<ProbabilityTexts> texts) {
        const std::lock_guard lock(lock_);
        free_.push_back(std::move(texts));
    }

  private:
    std::mutex lock_;
    ProbabilityTexts prototype_;
    std::vector<std::unique_ptr<ProbabilityTexts>> free_;
};

void WriteTableRow(TextChunk& chunk, ProbabilityTexts& texts, int n, const SourceBatchCounts& batch,
                   int lane) {
    const int source = batch.first() + lane;
    for (int v = 1; v <= n; ++v) {
        const std::string_view field =
            v == source ? std::string_view("1")
                        : texts.text(Distance(batch, lane, v),
                                     static_cast<std::int64_t>(Count(batch, lane, v)));
        char* at = std::copy(field.begin(), field.end(), chunk.room(field.size() + 1));
        *at++ = v < n ? '\t' : '\n';
        chunk.commit(at);
    }
}

}  // namespace

std::optional<OutputText> PlainParametersText(const MatrixText& input) {
    const std::optional<UnitGraph> graph = PlainMatrixGraph(input);
    if (!graph)
        return std::nullopt;
    const int n = graph->vertexCount();
    const SourceBatches batches(n);
    Chunks distances = ChunksFor(batches), counts = ChunksFor(batches);
    std::atomic<bool> overflows{false};
    CountFromAllSources(*graph, batches, [&](int index, const SourceBatchCounts& batch) {
        for (int lane = 0; lane < batch.sourceCount(); ++lane) {
            const int source = batch.first() + lane;
            WriteIntegerRow(distances[index], n, [&](int v) { return Distance(batch, lane, v); });
            overflows = overflows || Overflows(batch, lane, n);
            // The diagonal counts no path.
            WriteIntegerRow(counts[index], n, [&](int v) {
                return v == source ? 0 : static_cast<std::int64_t>(Count(batch, lane, v));
            });
        }
    });
    if (overflows)
        return std::nullopt;
    OutputText out;
    AppendChunks(out, distances);
    out.append("\n");
    AppendChunks(out, counts);
    return out;
}

std::optional<OutputText> PlainTableText(const MatrixText& input, std::string_view p,
                                         char separator) {
    const std::optional<UnitGraph> graph = PlainMatrixGraph(input);
    if (!graph)
        return std::nullopt;
    const int n = graph->vertexCount();
    const SourceBatches batches(n);
    Chunks rows = ChunksFor(batches);
    try {
        TextsPool pool(ProbabilityTexts(p, separator), std::min(batches.cores, batches.count));
        std::atomic<bool> overflows{false};
        CountFromAllSources(*graph, batches, [&](int index, const SourceBatchCounts& batch) {
            std::unique_ptr<ProbabilityTexts> texts = pool.take();
            for (int lane = 0; lane < batch.sourceCount() && !overflows; ++lane) {
                if (Overflows(batch, lane, n))
                    overflows = true;
                else
                    WriteTableRow(rows[index], *texts, n, batch, lane);
            }
            pool.give(std::move(texts));
        });
        if (overflows)
            return std::nullopt;
    } catch (const std::exception&) {
        // A refused p or value: the matrix path raises the error of the first cell, in order.
        return std::nullopt;
    }
    OutputText out;
    AppendChunks(out, rows);
    return out;
}

}  // namespace netrel::cli
