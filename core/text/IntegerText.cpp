/*
 * Turns typed text into integers and integers back into text. ParseInteger strips spaces and a
 * sign, then sends the rest to the hexadecimal or the decimal reader; both give an unsigned 32-bit
 * pattern, to which the sign is applied last. Malformed or out-of-range text gives an empty
 * optional, and only TextToInteger turns that into an Error. ParseVertexNumber is a stricter
 * reader of its own, taking neither spaces, signs nor hexadecimal.
 */
#include "IntegerText.h"

#include <charconv>

#include "Error.h"
#include "Messages.h"

namespace netrel {
namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Length of the hexadecimal prefix at the start of text, 0 if there is none.
std::size_t HexPrefixLength(std::string_view text) {
    // Without a prefix the text goes to the decimal reader, so "1F" is refused while "$1F" gives
    // 31.
    if (text.starts_with("0x") || text.starts_with("0X"))
        return 2;
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        return 1;
    return 0;
}

// The 32-bit pattern of 1..8 significant hexadecimal digits (leading zeros are free).
std::optional<std::uint32_t> ParseHexDigits(std::string_view digits) {
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    int significant = 0;
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        // Counting starts at the first nonzero digit: "000000001F" has two significant digits and
        // passes, "123456789" has nine and is refused.
        if (significant > 0 || digit != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        // At most eight significant digits get here, so the shift never pushes a set bit out.
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return value;
}

// The magnitude of a run of decimal digits, refused above 2^31 (the magnitude of INT32_MIN).
std::optional<std::uint32_t> ParseDecimalDigits(std::string_view digits) {
    constexpr std::uint64_t kLimit = 2147483648ULL;
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Tested after each digit, so value never passes ten times the limit plus nine and cannot
        // wrap, however long the run.
        if (value > kLimit)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::string_view rest = text.substr(pos);
    if (const std::size_t prefix = HexPrefixLength(rest); prefix > 0) {
        const auto pattern = ParseHexDigits(rest.substr(prefix));
        if (!pattern)
            return std::nullopt;
        // Unsigned negation wraps, so "-$80000000" stays the smallest integer, as in 32 bits.
        const std::uint32_t bits = negative ? 0U - *pattern : *pattern;
        return static_cast<std::int32_t>(bits);
    }
    const auto magnitude = ParseDecimalDigits(rest);
    if (!magnitude)
        return std::nullopt;
    // Only the negative side reaches 2^31: "-2147483648" passes, "2147483648" is refused.
    if (!negative && *magnitude > 2147483647U)
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? 0U - *magnitude : *magnitude);
}

std::int32_t TextToInteger(std::string_view text) {
    if (const auto value = ParseInteger(text))
        return *value;
    throw Error(messages::InvalidInteger(text));
}

std::optional<long long> ParseVertexNumber(std::string_view text, long long largest) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The empty test comes first, as text[0] needs a character. A stop before the end means
    // trailing characters, as in "12a"; a number too long for 64 bits sets error.
    if (text.empty() || text[0] == '-' || error != std::errc() || stop != end || value < 1 ||
        value > largest)
        return std::nullopt;
    return value;
}

std::string IntegerToText(long long value) {
    std::string text;
    AppendInteger(text, value);
    return text;
}

void AppendInteger(std::string& out, long long value) {
    if (value >= 0 && value < 10) {  // most distances and counts
        out += static_cast<char>('0' + value);
        return;
    }
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room and its error needs no test.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace netrel
