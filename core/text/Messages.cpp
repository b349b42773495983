/*
 * Builds the wording of the errors, refusals and notes shown to the user. Each function returns a
 * new string and throws no Error of its own, leaving it to the caller to raise, print or wrap the
 * text. Integers go through IntegerToText, and many messages through Substitute, which fills one
 * gap in a fixed pattern. Predicted costs are rounded up while limits are shown exactly, so that a
 * refusal never seems to contradict itself. InFile, AtLine and AtPlace put a place before a
 * finished problem text, and ShownMessage may close a message with a period.
 */
#include "Messages.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "IntegerText.h"

namespace netrel::messages {

namespace {

// Puts the subject in place of the first "%s" of the pattern.
std::string Substitute(std::string_view pattern, std::string_view subject) {
    // The pattern must hold "%s", since both pieces are cut around the place found. Only the
    // pattern is searched, so a "%s" inside the subject, which may be the user's own text, stays
    // as it is.
    const auto at = pattern.find("%s");
    std::string result(pattern.substr(0, at));
    result += subject;
    result += pattern.substr(at + 2);
    return result;
}

// An amount of memory: whole mebibytes, rounded up ("3 MiB"), or bytes below one.
std::string Mebibytes(long long bytes) {
    const long long mebibyte = 1LL << 20;
    if (bytes < mebibyte)
        return IntegerToText(bytes) + " bytes";
    // Adding one byte less than a mebibyte before the division rounds up: 2097153 bytes give "3
    // MiB", while exactly 2097152 give "2 MiB".
    return IntegerToText((bytes + mebibyte - 1) / mebibyte) + " MiB";
}

// Seconds to a tenth, rounded up: "75.3 s".
std::string Seconds(double seconds) {
    // The cap comes before the cast: a huge or infinite prediction becomes 1e16 tenths, which fits
    // a long long, where casting the raw value would be undefined. An ordinary 75.21 becomes
    // 752.1, then 753 tenths, shown as "75.3 s".
    const auto tenths = static_cast<long long>(std::ceil(std::min(seconds, 1e15) * 10));
    return IntegerToText(tenths / 10) + "." + IntegerToText(tenths % 10) + " s";
}

// A limit as the user gave it, never rounded: a prediction rounded up beside a limit rounded up
// could read as equal to it ("about 0.1 s, more than the time budget of 0.1 s"). Whole seconds
// keep their tenth ("60.0 s").
std::string LimitSeconds(double seconds) {
    char text[32];
    // Without a precision, to_chars writes the shortest digits that read back as the same double,
    // so 0.1 stays "0.1" and 0.125 stays "0.125".
    const auto [end, error] = std::to_chars(text, text + sizeof text, seconds);
    std::string digits(text, error == std::errc{} ? end : text);
    // A text with an exponent, such as "1e+20", must not get ".0" after it; "60" has neither point
    // nor exponent and becomes "60.0".
    if (digits.find_first_of(".e") == std::string::npos)
        digits += ".0";
    return digits + " s";
}

// A memory limit: whole mebibytes when it is a whole number of them, otherwise its bytes.
std::string LimitBytes(long long bytes) {
    const long long mebibyte = 1LL << 20;
    // 4194304 bytes show as "4 MiB", but 1572864, one and a half mebibytes, as "1572864 bytes":
    // rounding would show a limit that was never set.
    if (bytes >= mebibyte && bytes % mebibyte == 0)
        return IntegerToText(bytes / mebibyte) + " MiB";
    return IntegerToText(bytes) + " bytes";
}

}  // namespace

std::string IntegerOverflowAt(std::string_view i, std::string_view j) {
    // The vertices come as text, so a caller can pass names as well as numbers. The figure is the
    // largest signed 64-bit value.
    return std::string(kIntegerOverflow) + ": the shortest paths from " + std::string(i) + " to " +
           std::string(j) + " number more than 9223372036854775807";
}

std::string InvalidInteger(std::string_view text) {
    // The text is quoted whole, not shortened as QuotedCell would do, and keeps its NUL bytes,
    // since it travels with its length.
    return Substitute("'%s' is not a valid integer value", text);
}

std::string InvalidFloat(std::string_view text) {
    return Substitute("'%s' is not a valid floating point value", text);
}

std::string VertexCountTooLarge(long long count) {
    // The maximum stands in the wording itself, here and in several messages below, so a change of
    // the limit has to be carried into each of them by hand.
    return Substitute("'%s' exceeds the maximum vertex count of 1000", IntegerToText(count));
}

std::string ExactFrontierTooWide(int limit) {
    return Substitute(
        "The exact connectivity probability is refused: every edge order tried keeps more than "
        "%s vertices on its frontier, the limit",
        IntegerToText(limit));
}

std::string ExactMemoryOver(long long predictedBytes, long long limitBytes) {
    // The prediction is rounded up and the limit is exact, so a prediction above a limit of whole
    // mebibytes also reads as larger: 4194305 bytes against 4194304 give "5 MiB" and "4 MiB".
    return "The exact connectivity probability is refused: its states would take about " +
           Mebibytes(predictedBytes) + " of memory, more than the limit of " +
           LimitBytes(limitBytes);
}

std::string ExactTimeOver(double predictedSeconds, double limitSeconds) {
    // A prediction of 0.12 s against a budget of 0.1 s reads "0.2 s, more than the time budget of
    // 0.1 s"; rounding to the nearest tenth would show both as 0.1.
    return "The exact connectivity probability is refused: it would take about " +
           Seconds(predictedSeconds) + ", more than the time budget of " +
           LimitSeconds(limitSeconds);
}

std::string ExactCountingOver(double countingSeconds) {
    // No limit is named here, unlike in ExactTimeOver: the time given is for the counting alone,
    // without which the full cost cannot be predicted.
    return "The exact connectivity probability is refused: counting its states alone would take "
           "more than " +
           Seconds(countingSeconds) + ", too long to predict its cost";
}

std::string ExactRunTooLong(double predictedSeconds, double limitSeconds) {
    // The advice names command-line options literally, so renaming --pair, --time-budget or
    // --no-exact means changing this text too.
    return "The exact connectivity probability is refused: the pairs asked for would take "
           "about " +
           Seconds(predictedSeconds) + ", more than the time budget of " +
           LimitSeconds(limitSeconds) +
           "; ask for fewer pairs with --pair, allow more time with --time-budget, or leave the "
           "exact values out with pairs --no-exact";
}

std::string ImportanceMemoryOver(long long limitBytes) {
    // Only the limit is given, as the function receives no predicted size to set beside it.
    return "The importance of the links is refused: the states it keeps would take more than the "
           "memory limit of " +
           LimitBytes(limitBytes);
}

std::string ImportanceTooLong(double predictedSeconds, double limitSeconds) {
    return "The importance of the links is refused: its exact computations would take about " +
           Seconds(predictedSeconds) + ", more than the time budget of " +
           LimitSeconds(limitSeconds);
}

namespace {

std::string Cell(long long row, long long column, std::string_view text) {
    // An empty cell gets its own wording instead of a bare pair of quotes: "row 2, column 3 is
    // empty" against "row 2, column 3 holds '5'". Both forms read on into the clauses the callers
    // append.
    return "row " + IntegerToText(row) + ", column " + IntegerToText(column) +
           (text.empty() ? std::string(" is empty") : " holds '" + std::string(text) + "'");
}

}  // namespace

std::string NotPlainDiagonal(long long vertex, std::string_view text) {
    // A diagonal cell has the same row and column, so the vertex number serves as both.
    return Cell(vertex, vertex, text) + ", where the diagonal of a plain adjacency matrix holds 0";
}

std::string NotPlainValue(long long row, long long column, std::string_view text) {
    return Cell(row, column, text) +
           ", where a plain adjacency matrix holds 1 or nothing off the diagonal";
}

std::string NotPlainOneSided(long long row, long long column, std::string_view text,
                             std::string_view mirror) {
    // The mirror cell is named with row and column exchanged: "row 2, column 3 holds '1' but row
    // 3, column 2 is empty". The mirror argument must therefore be the text found at (column,
    // row).
    return Cell(row, column, text) + " but " + Cell(column, row, mirror) +
           ": a plain adjacency matrix is the same on both sides of the diagonal";
}

std::string ExactNeedsPlainGraph(std::string_view reason) {
    // The reason ends the sentence after a colon, so it should be a clause without a capital or a
    // closing period, as the cell messages above are.
    return Substitute("The exact connectivity probability needs a plain adjacency matrix: %s",
                      reason);
}

std::string ApproxNeedsPlainGraph(std::string_view reason) {
    return Substitute("The estimated connectivity probability needs a plain adjacency matrix: %s",
                      reason);
}

std::string ImportanceNeedsPlainGraph(std::string_view reason) {
    return Substitute("The importance of the links needs a plain adjacency matrix: %s", reason);
}

std::string PairsNeedPlainGraph(std::string_view reason) {
    return Substitute(
        "W, corrected, exact and approx are left empty, the matrix not being plain: %s", reason);
}

std::string SecondOrderBeyondRange(long long i, long long j, long long pairs) {
    // Converting to std::string picks the text overload below; passing the integers on unchanged
    // would make this function call itself without end.
    return SecondOrderBeyondRange(IntegerToText(i), IntegerToText(j), pairs);
}

std::string SecondOrderBeyondRange(std::string_view i, std::string_view j, long long pairs) {
    std::string note =
        "W exceeds 9223372036854775807 for the pair " + std::string(i) + " " + std::string(j);
    // pairs counts the named pair as well: 1 adds nothing, 2 adds "and 1 other pair", and 5 adds
    // "and 4 other pairs".
    if (pairs > 1)
        note += " and " + IntegerToText(pairs - 1) + (pairs == 2 ? " other pair" : " other pairs");
    return note + "; W and corrected are left empty there";
}

std::string ProbabilityBelowPrecision(std::string_view text) {
    // The figure is the smallest normal double; smaller values are subnormal and hold fewer
    // significant bits. The text is quoted as typed, since a converted value could already have
    // lost digits.
    return Substitute(
        "The link probability '%s' is below 2.2250738585072014E-308, the smallest that keeps its "
        "precision",
        text);
}

std::string FieldCount(long long line, long long fields, long long expected) {
    return "line " + IntegerToText(line) + " has " + IntegerToText(fields) +
           (fields == 1 ? " field" : " fields") + ", expected " + IntegerToText(expected);
}

std::string AtLine(long long line, std::string_view problem) {
    return "line " + IntegerToText(line) + ": " + std::string(problem);
}

std::string InFile(std::string_view path, std::string_view problem) {
    return std::string(path) + ": " + std::string(problem);
}

std::string NotSquare(long long rows, long long columns) {
    return "the block is not square: " + IntegerToText(rows) + " rows of " +
           IntegerToText(columns) + " cells";
}

std::string TooManyRows(long long limit) {
    // The limit passed in fills the first number only; the 1000 after it is fixed text.
    return Substitute("more than %s rows, beyond the maximum vertex count of 1000",
                      IntegerToText(limit));
}

std::string TooManyFields(long long limit) {
    return Substitute("more than %s cells in a row, beyond the maximum vertex count of 1000",
                      IntegerToText(limit));
}

std::string UnclosedQuote(std::string_view opening) {
    // The opening text may run on to the end of the input when a quote is never closed; QuotedCell
    // keeps the message short.
    return "the quote that opens " + QuotedCell(opening) + " is never closed";
}

namespace {

std::string RowAndLine(long long row, long long line) {
    std::string text = "row " + IntegerToText(row);
    if (line != row)
        text += " (line " + IntegerToText(line) + ")";
    return text;
}

}  // namespace

std::string RowCellCount(long long row, long long line, long long cells, long long expected) {
    return RowAndLine(row, line) + " has " + IntegerToText(cells) +
           (cells == 1 ? " cell" : " cells") + ", expected " + IntegerToText(expected);
}

std::string CellBeyondRow(long long row, long long column, long long line, std::string_view text) {
    // The column counts from 1 and must be the first one past the matrix for the width to come out
    // right: a cell in column 5 is "beyond the 4 columns".
    return RowAndLine(row, line) + ", column " + IntegerToText(column) + ": " + QuotedCell(text) +
           " is beyond the " + IntegerToText(column - 1) + " columns of the matrix";
}

std::string QuotedCell(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::size_t cut = std::min(text.size(), kShown);
    // text[cut] is the first byte left out. If it continues a UTF-8 character, the cut steps back
    // until that byte starts one: with a two-byte character at bytes 39 and 40, the cut moves from
    // 40 to 39 and the whole character is dropped. The first test keeps a short text from being
    // read past its end, and the second stops at 0 for a text of nothing but continuation bytes.
    while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;  // not inside a UTF-8 sequence
    std::string quoted;
    // Five more than the bytes shown: two quotes and three dots.
    quoted.reserve(cut + 5);
    quoted += '\'';
    quoted.append(text.data(), cut);
    if (cut < text.size())
        quoted += "...";
    quoted += '\'';
    return quoted;
}

std::string EdgeFieldCount(long long fields) {
    // The count is of the fields found; two and three are the numbers the wording accepts.
    return "expected 'u v' or 'u v w', found " + IntegerToText(fields) +
           (fields == 1 ? " field" : " fields");
}

std::string NotAVertexNumber(std::string_view text) {
    return QuotedCell(text) + " is not a vertex number (1 to 1000)";
}

std::string VertexAboveCount(long long vertex, long long count) {
    return "vertex " + IntegerToText(vertex) + " is above N=" + IntegerToText(count);
}

std::string LinkToItself(long long vertex) {
    // The number goes on as text, so both overloads share one wording and the text one can take a
    // name.
    return LinkToItself(IntegerToText(vertex));
}

std::string LinkToItself(std::string_view vertex) {
    return Substitute("a link from vertex %s to itself", vertex);
}

std::string LinkGivenAgain(long long u, long long v, long long firstLine) {
    // Numbered vertices are reported with a line, hence the fixed true; callers whose links have
    // no lines use the overload below, which says "as link" instead.
    return LinkGivenAgain(IntegerToText(u), IntegerToText(v), true, firstLine);
}

std::string LinkGivenAgain(std::string_view u, std::string_view v, bool onLines, long long first) {
    return "the link " + std::string(u) + " " + std::string(v) + " is given again (first " +
           (onLines ? "on line " : "as link ") + IntegerToText(first) + ")";
}

std::string AtPlace(bool onLine, long long place, std::string_view problem) {
    // The place is a line number or the link's position in a list, and the caller has to pass the
    // flag that matches it.
    return onLine ? AtLine(place, problem)
                  : "link " + IntegerToText(place) + ": " + std::string(problem);
}

std::string UnreadableGraph(std::string_view reason) {
    std::string text(reason);
    // The reason is set inside parentheses, so its closing newlines, periods and spaces go first:
    // "bad header.\n" becomes "bad header". A reason of only such characters ends empty, which the
    // loop's first test allows for.
    while (!text.empty() && (text.back() == '\n' || text.back() == '.' || text.back() == ' '))
        text.pop_back();
    return Substitute("cannot be read as a graph (%s)", text);
}

std::string NoSuchVertex(std::string_view text) {
    return Substitute("the graph has no vertex '%s'", text);
}

std::string NotAPairOfVertices(std::string_view text) {
    return Substitute("'%s' is not a pair 'I,J' of vertices of the graph", text);
}

std::string PairFieldCount(std::size_t fields) {
    // The count arrives as a size_t and is cast to the signed type IntegerToText takes.
    return "expected a pair 'I J', found " + IntegerToText(static_cast<long long>(fields)) +
           (fields == 1 ? " field" : " fields");
}

std::string ExactBeyondGrid(long long vertices) {
    return Substitute(
        "The exact connectivity probability is left out: the graph has %s vertices, more than "
        "the 1000 of the exact method",
        IntegerToText(vertices));
}

std::string ApproxRunSpent(long long pairs, double budgetSeconds) {
    return "note: approx is left empty for " + IntegerToText(pairs) +
           " pairs: the estimates took the run's time budget of " + LimitSeconds(budgetSeconds) +
           "; ask for fewer pairs with --pair or allow more time with --time-budget";
}

std::string ApproxSuspectTails(long long estimates) {
    // Noun, verb and possessive change together, so each branch holds the whole phrase up to the
    // words both share: "1 estimate rests on a suspect tail of its" or "3 estimates rest on a
    // suspect tail of their".
    return "note: " + IntegerToText(estimates) +
           (estimates == 1 ? " estimate rests on a suspect tail of its"
                           : " estimates rest on a suspect tail of their") +
           " sample weights (approx_suspect 1): the guide along the "
           "shortest paths misses much of the probability there, and the interval reaches up to "
           "what samples not yet seen could add; allow more time with --approx-time, or ask for "
           "the exact value";
}

std::string ImportanceBeyondGrid(long long vertices) {
    // The "%" of "95 %" must keep the space after it: Substitute fills the first "%s", and an
    // earlier one would take the vertex count.
    return Substitute(
        "The importance is estimated by sampling, importance_rel_err holding its relative 95 % "
        "half-width: the graph has %s vertices, more than the 1000 of the exact method",
        IntegerToText(vertices));
}

std::string ImportanceEstimated(std::string_view refusal) {
    // The refusal is a full message, such as the one ImportanceTooLong builds, and goes last so
    // that its own clauses do not break the sentence.
    return Substitute(
        "The importance is estimated by sampling, importance_rel_err holding its relative 95 % "
        "half-width, the exact one being refused: %s",
        refusal);
}

std::string WholeTableBeyondGrid(long long vertices) {
    return Substitute(
        "The graph has %s vertices, more than the 1000 of a table of every pair; ask for summary, "
        "--source, --pair, --pairs-file or --top",
        IntegerToText(vertices));
}

std::string SparseVertexCountTooLarge(long long count) {
    // The number is quoted in the same way as in VertexCountTooLarge, but the limit is that of the
    // sparse graphs, ten million, also fixed in the wording.
    return Substitute("'%s' vertices exceed the largest graph of 10000000 vertices",
                      IntegerToText(count));
}

std::string NotAVertexCount(std::string_view text) {
    return Substitute("'%s' is not a vertex count (1 to 10000000)", text);
}

std::string BadVertexName(std::string_view text) {
    // The control characters shown as "\x00": a NUL would end the message where it is printed.
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The byte is unsigned, so those of UTF-8 characters, 0x80 and above, pass unchanged; as a
        // signed char they would be negative and be escaped as control characters. 0x7F is the one
        // control character above the space.
        if (byte >= ' ' && byte != 0x7F) {
            shown += c;
            continue;
        }
        constexpr char kDigits[] = "0123456789ABCDEF";
        shown += "\\x";
        // The high half comes first, then the low: a tab, byte 9, gives "\x09", and byte 31 gives
        // "\x1F".
        shown += kDigits[byte >> 4];
        shown += kDigits[byte & 0xF];
    }
    return Substitute(
        "'%s' is not a vertex name: a name is not empty and holds no control "
        "characters",
        shown);
}

std::string FormatReadersMissing(std::string_view reason) {
    return Substitute("cannot be read: the readers of graph formats cannot be loaded (%s)", reason);
}

std::string UnreadableFile(std::string_view reason) {
    return Substitute("cannot be read (%s)", reason);
}

std::string NotAProblemLine(std::string_view text) {
    // QuotedCell brings its own quotes and shortens a long line, so the pattern has none around
    // its "%s".
    return Substitute("%s is not a problem line 'p edge <vertices> <links>'", QuotedCell(text));
}

std::string VertexBeyondDeclared(long long vertex, long long count) {
    return "vertex " + IntegerToText(vertex) + " is beyond the " + IntegerToText(count) +
           " vertices the problem line declares";
}

std::string DeclaredLinksNotThere(long long declared, long long found) {
    // This wording asks for a correction, while DeclaredLinkCountDiffers below reports the same
    // two numbers as a mere note; the choice between them is the caller's.
    return "the problem line declares " + IntegerToText(declared) + " links, but the file holds " +
           IntegerToText(found) + "; correct the count";
}

std::string DeclaredLinkCountDiffers(long long declared, long long found) {
    return "note: the problem line declares " + IntegerToText(declared) + " links; the file has " +
           IntegerToText(found);
}

std::string NodeDeclaredTwice(std::string_view id) {
    return "the node " + QuotedCell(id) + " is declared twice";
}

std::string NodeNotDeclared(std::string_view id) {
    return "a link names the node " + QuotedCell(id) + ", which is not declared";
}

std::string AttributeValueUnreadable(std::string_view key, std::string_view type,
                                     std::string_view text) {
    // The message starts with the value though text is the last parameter. Value and key come from
    // the input and are shortened; the type is inserted as given.
    return "the value " + QuotedCell(text) + " of the key " + QuotedCell(key) +
           " is not a number of its type " + std::string(type) +
           " (a double is within about 1e-308 to 1e308)";
}

std::string NameNotUtf8(long long vertex) {
    // The vertex is given by number, since quoting the name would put the invalid bytes into the
    // message.
    return "the name of vertex " + IntegerToText(vertex) + " is not valid UTF-8 text";
}

std::string UnwritableFile(std::string_view reason) {
    return Substitute("cannot be written (%s)", reason);
}

std::string ShownMessage(std::string_view message) {
    std::string shown(message);
    // One comparison decides by the last byte: letters, digits and UTF-8 bytes lie above '.', so
    // they get a period, while a closing ')', a quote or a period lies at or below it and gets
    // none. The unsigned cast matters for UTF-8 bytes, which would be negative where char is
    // signed. An empty message stays empty.
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.')
        shown += '.';
    return shown;
}

}  // namespace netrel::messages
