/*
 * Converts real numbers between typed text and extended precision. For reading, Normalise checks
 * the typed grammar and rewrites the text without regard to locale, std::from_chars forms the
 * value, and Magnitude is consulted when that value falls outside the range. For writing,
 * SignificantDigits reduces the absolute value to at most 15 digits and an exponent, and that
 * exponent selects fixed or scientific layout. Nothing is kept between calls, and the caller
 * passes the decimal separator each time.
 */
#include "RealText.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>

#include "Error.h"
#include "IntegerText.h"
#include "Messages.h"

namespace netrel {
namespace {

// The largest exponent value read; a further digit after it makes the text invalid.
constexpr int kExponentCutoff = 500;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The typed number rewritten in the one form std::from_chars reads: sign, digits, ".", digits,
// "e", exponent. Empty when the text does not follow the typed grammar.
std::optional<std::string> Normalise(std::string_view text, char separator) {
    std::size_t pos = 0;
    const auto skipSpaces = [&] {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
    };
    const auto takeDigits = [&](std::string& into) {
        while (pos < text.size() && IsDigit(text[pos]))
            into += text[pos++];
    };
    std::string number;
    skipSpaces();
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        // A plus sign is accepted but not copied, because std::from_chars takes only a minus.
        if (text[pos] == '-')
            number += '-';
        ++pos;
    }
    std::string digits;
    takeDigits(digits);
    const bool hasSeparator = pos < text.size() && text[pos] == separator;
    std::string fraction;
    if (hasSeparator) {
        ++pos;
        takeDigits(fraction);
    }
    // Digits may be missing on one side of the separator or on both: a lone separator becomes
    // "0.0e0". A text with neither digits nor separator, such as a bare sign, is refused.
    if (digits.empty() && !hasSeparator)
        return std::nullopt;
    number += digits.empty() ? "0" : digits;
    number += '.';
    number += fraction.empty() ? "0" : fraction;
    int exponent = 0;
    // The digits of the exponent may be absent: "2E" and "2E-" both read as 2.
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negative = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negative = text[pos] == '-';
            ++pos;
        }
        while (pos < text.size() && IsDigit(text[pos])) {
            // The test comes before the digit is added, so 499 may still grow to 4999, and the
            // next digit is refused. This keeps the int far from overflow however many digits are
            // typed.
            if (exponent >= kExponentCutoff)
                return std::nullopt;
            exponent = exponent * 10 + (text[pos++] - '0');
        }
        if (negative)
            exponent = -exponent;
    }
    skipSpaces();
    if (pos != text.size())
        return std::nullopt;
    number += 'e';
    number += IntegerToText(exponent);
    return number;
}

// Position of the decimal point relative to the first significant digit of a normalised
// number, so that the value is about 10^magnitude; used to tell overflow from underflow.
long long Magnitude(std::string_view number) {
    const auto point = number.find('.');
    const auto e = number.find('e');
    const auto first = number.find_first_of("123456789");
    // A first nonzero digit found only after the "e" belongs to the exponent, so the number itself
    // is zero, as in "0.0e5".
    if (first == std::string_view::npos || first > e)
        return LLONG_MIN;
    long long exponent = 0;
    std::from_chars(number.data() + e + 1, number.data() + number.size(), exponent);
    // The shift counts the digits before the point, or minus the zeros after it: "123.0e4" gives 4
    // + 3 = 7, and "0.05e0" gives 0 - 1 = -1.
    const long long shift = first < point ? static_cast<long long>(point - first)
                                          : -static_cast<long long>(first - point - 1);
    return exponent + shift;
}

// Significant digits of |value| (no trailing zeros) with the exponent E of 0.d1d2... x 10^E:
// 18 digits rounded to nearest, then cut to 15 rounding half away from zero on the sixteenth.
struct Digits {
    std::string digits;
    int exponent;
};

Digits SignificantDigits(long double magnitude) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
    const std::string_view text(buffer, result.ptr);  // d.ddddddddddddddddde[+-]x
    std::string digits;
    digits += text[0];
    digits += text.substr(2, 17);
    int exponent = 0;
    const auto e = text.find('e');
    // std::to_chars writes a plus before an exponent that is not negative, and std::from_chars
    // does not read one, so it is stepped over.
    const char* exponentText = text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0);
    std::from_chars(exponentText, text.data() + text.size(), exponent);
    // Moving from d.ddd to 0.dddd raises the exponent by one: 123 is written as 1.23e+02 and
    // becomes digits 123 with exponent 3.
    exponent += 1;
    const bool roundUp = digits[15] >= '5';
    digits.resize(15);
    if (roundUp) {
        int at = 14;
        while (at >= 0 && digits[at] == '9')
            digits[at--] = '0';
        if (at >= 0) {
            ++digits[at];
        } else {
            // All 15 digits were nines and are now zeros. A leading 1 replaces one zero, keeping
            // the length, and the exponent takes the carry: 999999999999999.9 ends as digit 1 with
            // exponent 16, shown as "1E15".
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return {digits, exponent};
}

// The exponent is the number of digits before the separator. With a point as separator, digits
// 1234 and exponent 2 give "12.34", 12 and 4 give "1200", and 5 and -3 give "0.0005".
std::string FixedNotation(const Digits& d, char separator) {
    std::string text;
    if (d.exponent <= 0) {
        text = "0";
        text += separator;
        text.append(static_cast<std::size_t>(-d.exponent), '0');
        text += d.digits;
        return text;
    }
    const auto whole = static_cast<std::size_t>(d.exponent);
    text = d.digits.substr(0, whole);
    if (text.size() < whole)
        text.append(whole - text.size(), '0');
    if (d.digits.size() > whole) {
        text += separator;
        text += d.digits.substr(whole);
    }
    return text;
}

std::string ScientificNotation(const Digits& d, char separator) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) {
        text += separator;
        text += d.digits.substr(1);
    }
    text += 'E';
    // One is taken off to return from 0.d1d2 to d1.d2: digits 15 with exponent -4 give E-5.
    text += IntegerToText(d.exponent - 1);
    return text;
}

}  // namespace

std::optional<long double> ParseReal(std::string_view text, char separator) {
    const auto number = Normalise(text, separator);
    if (!number)
        return std::nullopt;
    long double value = 0;
    const char* begin = number->data();
    const auto [end, error] = std::from_chars(begin, begin + number->size(), value);
    // std::from_chars reports the same error for too large and too small and leaves value unset by
    // the text, so Magnitude has to tell the two apart.
    if (error == std::errc::result_out_of_range) {
        // Below the extended range the value quietly becomes 0; above it the text is invalid.
        if (Magnitude(*number) > 0)
            return std::nullopt;
        return number->front() == '-' ? -0.0L : 0.0L;
    }
    if (error != std::errc() || end != begin + number->size())
        return std::nullopt;
    return value;
}

long double TextToReal(std::string_view text, char separator) {
    const std::optional<long double> value = ParseReal(text, separator);
    if (!value)
        throw Error(messages::InvalidFloat(text));
    return *value;
}

// Overflow is judged after rounding, so a value slightly above the largest double that rounds back
// to it is stored. An infinite input raises too, while a NaN passes through.
double StoreDouble(long double value) {
    const double stored = static_cast<double>(value);
    if (std::isinf(stored))
        throw Error(messages::kFloatOverflow);
    return stored;
}

std::string RealToText(long double value, char separator) {
    // Returning here also keeps a minus sign off negative zero.
    if (value == 0 || std::fabs(value) < LDBL_MIN)
        return "0";
    const Digits d = SignificantDigits(std::fabs(value));
    std::string text = value < 0 ? "-" : "";
    // The range is tested on the rounded digits: 0.0001 has exponent -3 and 10^15 has exponent 16,
    // so the first is fixed and the second scientific.
    text += d.exponent >= -3 && d.exponent <= 15 ? FixedNotation(d, separator)
                                                 : ScientificNotation(d, separator);
    return text;
}

}  // namespace netrel
