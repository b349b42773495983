// The file readers on arbitrary text: a matrix file, an edge list, or either by the name's kind
// detection. Each either gives a square block of at most 1000 vertices or refuses with an
// Error; a matrix read is written back (TSV and both kinds of CSV) as text that reads as the
// same block and writes as the same bytes again; the clipboard's split never passes its limits.

#include <cstdint>
#include <string>
#include <string_view>

#include "DelimitedText.h"
#include "Error.h"
#include "FuzzCheck.h"
#include "GraphFile.h"
#include "GraphState.h"
#include "MatrixFile.h"

using namespace netrel;

namespace {

constexpr std::string_view kNames[] = {"net.tsv", "net.csv", "net.txt", "net.edges"};
constexpr GraphFileKind kKinds[] = {GraphFileKind::ByName, GraphFileKind::Matrix,
                                    GraphFileKind::EdgeList};

void CheckSquare(const TextBlock& block, std::string_view text) {
    fuzz::Check(!block.empty() && block.size() <= GraphState::kMaxVertexCount,
                "a block of no or too many rows", text);
    for (const auto& row : block)
        fuzz::Check(row.size() == block.size(), "a block that is not square", text);
}

void CheckWrittenBack(const TextBlock& block) {
    for (const int format : {0, 1, 2}) {
        const auto write = [format](const TextBlock& b) {
            return format == 0 ? TabSeparatedText(b)
                               : CommaSeparatedText(b, format == 1 ? ',' : '.');
        };
        const std::string saved = write(block);
        const MatrixBlock read = ParseMatrixText(saved);
        fuzz::Check(read.cells == block, "a written block reads back otherwise", saved);
        fuzz::Check(write(read.cells) == saved, "a block read back writes other bytes", saved);
    }
}

void CheckClipboardSplit(std::string_view text) {
    SplitRules rules;
    rules.maxRows = 7;
    rules.maxFields = 5;
    try {
        const TextBlock block = SplitBlock(text, rules);
        fuzz::Check(block.size() <= rules.maxRows, "more rows than the limit", text);
        for (const auto& row : block)
            fuzz::Check(row.size() <= rules.maxFields, "more fields than the limit", text);
    } catch (const Error& error) {
        fuzz::Check(!error.message().empty(), "an empty message", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Bytes bytes(data, size);
    const unsigned char choice = bytes.byte();
    const std::string_view name = kNames[choice % std::size(kNames)];
    const GraphFileKind kind = kKinds[(choice / std::size(kNames)) % std::size(kKinds)];
    const std::string_view text = bytes.rest();
    CheckClipboardSplit(text);
    try {
        const MatrixBlock block = ParseGraphFile(name, text, kind);
        CheckSquare(block.cells, text);
        CheckWrittenBack(block.cells);
    } catch (const Error& error) {
        fuzz::Check(error.message().starts_with(name), "an error that does not name the file",
                    error.message());
    }
    return 0;
}
