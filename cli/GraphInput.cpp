/*
 * Brings edge lists and graph files into the tab-separated matrix text that the commands read, and
 * converts finished output to CSV.
 */
#include "GraphInput.h"

#include "DelimitedText.h"
#include "EdgeList.h"
#include "Error.h"
#include "GraphFile.h"
#include "MatrixFile.h"

namespace netrel::cli {
namespace {

constexpr std::string_view kStandardInput = "standard input";

TextBlock ReadBlock(const Invocation& invocation, std::istream& in) {
    // Without a file this is an edge list, as ReadInput has already dealt with a matrix on
    // standard input.
    if (!invocation.file)
        return ParseEdgeList(ReadGraphText(in, kStandardInput));
    return ReadGraphFile(*invocation.file,
                         invocation.edgeList ? GraphFileKind::EdgeList : GraphFileKind::ByName);
}

}  // namespace

MatrixText ReadInput(const Invocation& invocation, std::istream& in) {
    if (!invocation.file && !invocation.edgeList)
        return ReadMatrixText(in);
    // An Error from reading or parsing becomes MalformedInput here; the plain matrix path above
    // stays outside this translation.
    try {
        const TextBlock block = ReadBlock(invocation, in);
        MatrixText text;
        text.lineCount = static_cast<long long>(block.size());
        text.text = TabSeparatedText(block);
        return text;
    } catch (const Error& error) {
        throw MalformedInput(std::string(error.message()));
    }
}

// With a decimal comma the delimiter is a semicolon, so 0,9 stays one cell.
std::string CommaSeparated(std::string_view tabSeparated, char decimalSeparator) {
    return JoinBlock(SplitBlock(tabSeparated, '\t', false), CsvDelimiter(decimalSeparator), true);
}

}  // namespace netrel::cli
