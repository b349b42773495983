#pragma once

#include <string>
#include <string_view>

// The one home of every message text the tool shows.
namespace netrel::messages {

inline constexpr std::string_view kDivisionByZero = "Floating point division by zero";
inline constexpr std::string_view kInvalidOperation = "Invalid floating point operation";
inline constexpr std::string_view kFloatOverflow = "Floating point overflow";
inline constexpr std::string_view kIntegerOverflow = "Integer overflow";
// The integer-overflow error of one pair's count in a graph too large to stop at the first.
std::string IntegerOverflowAt(std::string_view i, std::string_view j);
inline constexpr std::string_view kExactProbabilityRange =
    "The exact connectivity probability needs a link probability from 0 to 1";
inline constexpr std::string_view kApproxProbabilityRange =
    "The estimated connectivity probability needs a link probability from 0 to 1";
inline constexpr std::string_view kNegativeProbability =
    "P is a link probability: a negative P has no estimate C * P^D; give P from 0 to 1";
inline constexpr std::string_view kPictureNotWritten = "the picture could not be written";

std::string InvalidInteger(std::string_view text);
std::string InvalidFloat(std::string_view text);
std::string VertexCountTooLarge(long long count);
std::string ExactFrontierTooWide(int limit);
std::string ExactMemoryOver(long long predictedBytes, long long limitBytes);
std::string ExactTimeOver(double predictedSeconds, double limitSeconds);
// A graph whose states could not even be counted within the counting's share of the budget.
std::string ExactCountingOver(double countingSeconds);
// A run of netrel-cli whose exact values all together are predicted to take too long.
std::string ExactRunTooLong(double predictedSeconds, double limitSeconds);

// Why a matrix is not a plain adjacency matrix (0 on the diagonal, 1 or empty off it, the same
// on both sides), naming the first offending cell by its row and column from 1.
std::string NotPlainDiagonal(long long vertex, std::string_view text);
std::string NotPlainValue(long long row, long long column, std::string_view text);
std::string NotPlainOneSided(long long row, long long column, std::string_view text,
                             std::string_view mirror);
// The refusal of the exact method, and the note of `pairs`, for such a matrix.
std::string ExactNeedsPlainGraph(std::string_view reason);
std::string ApproxNeedsPlainGraph(std::string_view reason);
// The importance of the links of a pair: one exact computation for each link that can matter.
std::string ImportanceTooLong(double predictedSeconds, double limitSeconds);
std::string ImportanceNeedsPlainGraph(std::string_view reason);
std::string ImportanceMemoryOver(long long limitBytes);
std::string ImportanceBeyondGrid(long long vertices);
// Tells why the importance shown is an estimate.
std::string ImportanceEstimated(std::string_view refusal);
std::string PairsNeedPlainGraph(std::string_view reason);
// The note of `pairs` on W beyond the signed 64-bit range: the first pair (i < j) and how many.
std::string SecondOrderBeyondRange(long long i, long long j, long long pairs);
std::string SecondOrderBeyondRange(std::string_view i, std::string_view j, long long pairs);
// A link probability that is not 0 but too small to be held as a normal double.
std::string ProbabilityBelowPrecision(std::string_view text);

// Reading matrix and edge-list text: what is wrong, and where.
std::string FieldCount(long long line, long long fields, long long expected);
std::string AtLine(long long line, std::string_view problem);
std::string InFile(std::string_view path, std::string_view problem);
std::string NotSquare(long long rows, long long columns);
inline constexpr std::string_view kNoMatrixRows = "no matrix rows";
inline constexpr std::string_view kNoEdges = "no links and no N=<n> line";
inline constexpr std::string_view kNotUtf8 = "not valid UTF-8 text";
inline constexpr std::string_view kNotRegularFile =
    "not a regular file (a pipe, a device or a folder cannot be opened)";
inline constexpr std::string_view kFileTooLarge = "too large for a graph of at most 1000 vertices";
inline constexpr std::string_view kAmbiguousFile =
    "reads both as an adjacency matrix and as an edge list; name an edge list *.edges and a "
    "matrix *.tsv or *.csv";
std::string TooManyRows(long long limit);
std::string TooManyFields(long long limit);
std::string UnclosedQuote(std::string_view opening);
std::string RowCellCount(long long row, long long line, long long cells, long long expected);
std::string CellBeyondRow(long long row, long long column, long long line, std::string_view text);
inline constexpr std::string_view kMissingAfterWriting =
    "the file is missing or short after writing";
inline constexpr std::string_view kNothingToSave = "the grid has no cells to save";
std::string EdgeFieldCount(long long fields);
std::string NotAVertexNumber(std::string_view text);
std::string VertexAboveCount(long long vertex, long long count);
std::string LinkToItself(long long vertex);
std::string LinkToItself(std::string_view vertex);
std::string LinkGivenAgain(long long u, long long v, long long firstLine);
std::string LinkGivenAgain(std::string_view u, std::string_view v, bool onLines, long long first);

// Reading edge lists and graph formats of any size: a problem at a line, or at the k-th link of
// a format that keeps no lines.
std::string AtPlace(bool onLine, long long place, std::string_view problem);
std::string SparseVertexCountTooLarge(long long count);
std::string NotAVertexCount(std::string_view text);
std::string BadVertexName(std::string_view text);
std::string UnreadableGraph(std::string_view reason);
std::string FormatReadersMissing(std::string_view reason);
inline constexpr std::string_view kDirectedAsUndirected =
    "note: the links are directed; they are read as undirected, a pair linked both ways as one "
    "link";
std::string NoSuchVertex(std::string_view text);
std::string NotAPairOfVertices(std::string_view text);
std::string PairFieldCount(std::size_t fields);
std::string ExactBeyondGrid(long long vertices);
std::string ApproxRunSpent(long long pairs, double budgetSeconds);
std::string ApproxSuspectTails(long long estimates);
std::string WholeTableBeyondGrid(long long vertices);
inline constexpr std::string_view kSummaryCountsRounded =
    "note: counts above 16777216 are kept to 24 significant bits in the quantiles of C and of "
    "the estimate";
inline constexpr std::string_view kUnclosedQuote = "a quoted name has no closing quote";
inline constexpr std::string_view kLineTooLong = "the line is longer than 65536 bytes";
inline constexpr std::string_view kAnsweredInFileIds =
    "note: the vertex ids are numbers but not all from 1 (a 0, a sign or a leading zero); "
    "the answer gives the file's own ids, as --names does";
inline constexpr std::string_view kWeightsIgnored =
    "note: the links' weights are ignored; every link is one step with the same probability";
std::string UnreadableFile(std::string_view reason);
// What a graph file declares of its own size, checked before a reader allocates by it.
inline constexpr std::string_view kNoProblemLine =
    "no problem line 'p edge <vertices> <links>' before the links";
std::string NotAProblemLine(std::string_view text);
std::string VertexBeyondDeclared(long long vertex, long long count);
std::string DeclaredLinkCountDiffers(long long declared, long long found);
std::string DeclaredLinksNotThere(long long declared, long long found);
inline constexpr char kSecondProblemLine[] = "a second problem line; a file holds one";
inline constexpr std::string_view kEmptyGraphFile = "the file is empty: it holds no graph";
inline constexpr std::string_view kNoVertices = "the graph has no vertices";
inline constexpr std::string_view kSecondGraph =
    "the file holds more than one graph; save each graph in a file of its own";
std::string NodeDeclaredTwice(std::string_view id);
std::string NodeNotDeclared(std::string_view id);
// A value of an attribute that is not a number of the attribute's type.
std::string AttributeValueUnreadable(std::string_view key, std::string_view type,
                                     std::string_view text);
// A name of a vertex that is not valid UTF-8, given as its place among the vertices from 1.
std::string NameNotUtf8(long long vertex);
std::string UnwritableFile(std::string_view reason);

// A cell's text as a message quotes it: in single quotes, cut after 40 bytes (at a character's
// start) with "..." said.
std::string QuotedCell(std::string_view text);

// A message as the user sees it: with "." appended when its last character comes after "."
// in the character set (every message here ends in a letter).
std::string ShownMessage(std::string_view message);

}  // namespace netrel::messages
