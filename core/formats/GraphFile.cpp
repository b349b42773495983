/*
 * Reads a graph file into memory and parses it as an edge list or a matrix. The reading half
 * checks the path, limits the size, drops the byte-order mark and insists on UTF-8, so the parsers
 * get text that has passed these checks. The parsing half picks the parser by the kind asked for
 * or by the file name, and tries both where the name leaves it open. The inner functions raise
 * errors without the file name, which the outer ones add once.
 */
#include "GraphFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "EdgeList.h"
#include "Error.h"
#include "MatrixFile.h"
#include "Messages.h"

namespace netrel {
namespace {

// A 1000 x 1000 matrix of 11-digit weights with separators stays well below this.
constexpr std::size_t kMaxFileBytes = 64u << 20;

// The length of the valid UTF-8 sequence at the start of the text, 0 if it is not valid.
std::size_t Utf8SequenceLength(std::string_view text) {
    // The text must not be empty, as the lead byte is read at once. Leads C0 and C1 could only
    // start overlong forms and those from F5 up only code points beyond Unicode, so they get
    // length 0.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    // A sequence cut off by the end of the text stops here, before the loop would read past it.
    if (length == 0 || length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    }
    // Overlong forms, surrogates and code points above U+10FFFF.
    if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) ||
        (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
        return 0;
    return length;
}

// The line of the first byte that is not valid UTF-8, nothing when every byte is.
std::optional<long long> FirstInvalidUtf8Line(std::string_view text) {
    long long line = 1;
    while (!text.empty()) {
        const std::size_t length = Utf8SequenceLength(text);
        if (length == 0)
            return line;
        // For "a", a line feed and the byte FF, the line feed raises line to 2 and FF then has
        // length 0, so the result is 2.
        line += text[0] == '\n';
        text.remove_prefix(length);
    }
    return std::nullopt;
}

bool EndsWith(std::string_view path, std::string_view suffix) {
    // Without this test the iterator below would start before the path.
    if (path.size() < suffix.size())
        return false;
    return std::equal(suffix.begin(), suffix.end(), path.end() - suffix.size(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

template <typename Parse>
std::optional<MatrixBlock> Attempt(Parse parse, std::string& failure, long long& failedLine) {
    try {
        return parse();
    } catch (const TextError& error) {
        failure = error.message();
        failedLine = error.line();
    } catch (const Error& error) {
        failure = error.message();
        failedLine = 0;
    }
    return std::nullopt;
}

// A text file with either kind: the kind it reads as; both is an error, and where it reads as
// neither the error of the kind that read further (the edge list's on a tie: its messages say
// more about one line).
MatrixBlock ParseTextFile(std::string_view text, Progress* progress) {
    std::string edgeFailure, matrixFailure;
    long long edgeLine = 0, matrixLine = 0;
    // Both parsers run even if the first succeeds, since only then can an ambiguous file be
    // noticed.
    const auto edges =
        Attempt([&] { return MatrixBlock{ParseEdgeList(text)}; }, edgeFailure, edgeLine);
    const auto matrix =
        Attempt([&] { return ParseMatrixText(text, progress); }, matrixFailure, matrixLine);
    if (edges && matrix)
        throw Error(messages::kAmbiguousFile);
    if (edges)
        return *edges;
    if (matrix)
        return *matrix;
    throw Error(matrixLine > edgeLine ? matrixFailure : edgeFailure);
}

MatrixBlock ParseByKind(std::string_view path, std::string_view text, GraphFileKind kind,
                        Progress* progress) {
    // KindOfName may answer ByName again, for "*.txt"; that case leaves the switch and tries both
    // kinds.
    if (kind == GraphFileKind::ByName)
        kind = KindOfName(path);
    switch (kind) {
        case GraphFileKind::EdgeList:
            return MatrixBlock{ParseEdgeList(text)};
        case GraphFileKind::Matrix:
            return ParseMatrixText(text, progress);
        case GraphFileKind::ByName:
            break;
    }
    return ParseTextFile(text, progress);
}

}  // namespace

std::string ReadGraphText(std::istream& in, std::string_view name) {
    std::string text;
    char buffer[1 << 16];
    // The last block is usually short: read() then fails, but gcount() still tells how much
    // arrived. Of 70000 bytes the first pass takes 65536 and the second 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after every block, so an endless stream is stopped at most one block beyond the
        // limit.
        if (text.size() > kMaxFileBytes)
            throw Error(messages::InFile(name, messages::kFileTooLarge));
    }
    if (in.bad())
        throw Error(messages::InFile(name, messages::UnreadableFile(std::strerror(errno))));
    // Left in place, the mark would stick to the first word, and an edge list would refuse it as a
    // vertex number.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    if (const auto line = FirstInvalidUtf8Line(text))
        throw Error(messages::InFile(name, messages::AtLine(*line, messages::kNotUtf8)));
    return text;
}

void RequireReadableFile(const std::string& path) {
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &status) != 0)
        throw Error(messages::UnreadableFile(std::strerror(errno)));
    if (!S_ISREG(status.st_mode))
        throw Error(messages::kNotRegularFile);
    if (::access(path.c_str(), R_OK) != 0)
        throw Error(messages::UnreadableFile(std::strerror(errno)));
}

std::string ReadGraphFileText(const std::string& path) {
    try {
        RequireReadableFile(path);
    } catch (const Error& error) {
        // RequireReadableFile leaves the file out of its message, so the name is added here.
        throw Error(messages::InFile(path, error.message()));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error(messages::InFile(path, messages::UnreadableFile(std::strerror(errno))));
    return ReadGraphText(in, path);
}

bool IsValidUtf8(std::string_view text) {
    return !FirstInvalidUtf8Line(text);
}

GraphFileKind KindOfName(std::string_view path) {
    if (EndsWith(path, ".edges"))
        return GraphFileKind::EdgeList;
    if (EndsWith(path, ".txt"))
        return GraphFileKind::ByName;
    return GraphFileKind::Matrix;
}

MatrixBlock ParseGraphFile(std::string_view path, std::string_view text, GraphFileKind kind,
                           Progress* progress) {
    try {
        return ParseByKind(path, text, kind, progress);
    } catch (const Error& error) {
        throw Error(messages::InFile(path, error.message()));
    }
}

MatrixBlock ReadGraphFile(const std::string& path, GraphFileKind kind, Progress* progress) {
    // The text is read outside the try of ParseGraphFile; its errors already name the file and
    // would otherwise name it twice.
    return ParseGraphFile(path, ReadGraphFileText(path), kind, progress);
}

}  // namespace netrel
