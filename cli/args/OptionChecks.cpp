/*
 * Checks the texts given as option values. The Problem functions only judge: they return a message
 * or an empty string and drop the number they parsed. PositiveOption instead returns the number
 * and throws a UsageError on a bad text.
 */
#include "OptionChecks.h"

#include <charconv>
#include <cstdint>

#include "Arguments.h"
#include "IntegerText.h"
#include "RealText.h"

namespace netrel::cli {

std::string TopProblem(const std::string& text) {
    // The limit is written out again in the message, so a change of kMostTopPairs must change
    // both.
    if (!ParseVertexNumber(text, kMostTopPairs))
        return "the --top count is a whole number from 1 to 10000000, not '" + text + "'";
    return {};
}

std::string FormatProblem(const std::string& text) {
    if (text != "tsv" && text != "csv")
        return "the format is tsv or csv, not '" + text + "'";
    return {};
}

namespace {

// A separator must leave the output's tabs and lines intact and the number grammar unambiguous:
// a digit, a sign, an exponent letter or a space would be read as part of the number.
bool IsAllowedSeparator(char c) {
    // Leaves '!' to '~'. A byte above 127 fails whether char is signed (negative) or unsigned (too
    // large).
    const bool printable = c > ' ' && c < '\x7F';
    const bool numeric = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E';
    return printable && !numeric;
}

}  // namespace

std::string SeparatorProblem(const std::string& text) {
    // Comes first so that text[0] exists below. It counts bytes, so a character of several UTF-8
    // bytes is refused too.
    if (text.size() != 1)
        return "the separator must be exactly one character, not '" + text + "'";
    if (!IsAllowedSeparator(text[0]))
        return "the separator must be one printable character that is not a digit, a sign, an "
               "exponent letter, a space or a tab, not '" +
               text + "'";
    return {};
}

double PositiveOption(const std::string& text, std::optional<char> separator, const char* option,
                      double largest) {
    std::optional<long double> value = ParseReal(text, separator.value_or('.'));
    // With ',' as separator, "0,5" is read by the first attempt and "0.5" by this one.
    if (!value)
        value = ParseReal(text, '.');
    // Written as a negated range so that a NaN, which fails every comparison, is refused.
    if (!value || !(*value > 0 && *value <= largest))
        throw UsageError(std::string(option) + " takes a number above 0 and at most " +
                         RealToText(largest, '.') + ", not '" + text + "'");
    return static_cast<double>(*value);
}

std::string ExactMemoryProblem(const std::string& text) {
    if (!ParseVertexNumber(text, kMostExactMemory))
        return "the --exact-memory size is a whole number of bytes from 1 to 1125899906842624, "
               "not '" +
               text + "'";
    return {};
}

std::string SeedProblem(const std::string& text) {
    std::uint64_t seed = 0;
    // For an unsigned type from_chars takes no sign or leading space and reports overflow as an
    // error. It stops quietly at the first other character, so "12x" is caught by comparing end
    // with the end of the text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return "the seed is a whole number from 0 to 18446744073709551615, not '" + text + "'";
    return {};
}

}  // namespace netrel::cli
