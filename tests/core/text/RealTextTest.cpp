/*
 * Checks the conversions between long double and text, and the narrowing to double. The case
 * tables use a comma as the separator, and one extra call each with a point shows that the caller
 * chooses it. Comparisons are exact, so a parsed text must equal the very long double that the
 * compiler makes of the literal.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "ErrorOf.h"
#include "RealText.h"

namespace netrel {
namespace {

using testing::ErrorOf;

TEST(RealToText, GeneralFormatWithFifteenDigits) {
    // The notation is chosen after rounding to fifteen digits: 999999999999999.9 becomes 10^15 and
    // so turns scientific, while 0.000099999999999999999 becomes 0.0001 and stays fixed.
    const struct {
        long double value;
        const char* text;
    } cases[] = {
        // fixed notation from 0.0001 up to below 10^15
        {0.5L, "0,5"},
        {0.25L, "0,25"},
        {0.001L, "0,001"},
        {0.0001L, "0,0001"},
        {3, "3"},
        {1.0L / 3, "0,333333333333333"},
        {2.0L / 3, "0,666666666666667"},
        {123456789012345.0L, "123456789012345"},
        {100, "100"},
        {-2.5L, "-2,5"},
        {0.1L * 0.1L * 2, "0,02"},
        // scientific notation outside it
        {0.00009L, "9E-5"},
        {0.000015L, "1,5E-5"},
        {9.5367431640625e-7L, "9,5367431640625E-7"},
        {2.5e-12L, "2,5E-12"},
        {1234567890123456.0L, "1,23456789012346E15"},
        {1e20L, "1E20"},
        {1e15L, "1E15"},
        {-1e-300L, "-1E-300"},
        {LDBL_MAX, "1,18973149535723E4932"},
        // rounding carries into a new first digit, and across the notation border
        {0.99999999999999999L, "1"},
        {999999999999999.9L, "1E15"},
        {0.000099999999999999999L, "0,0001"},
        // zero and values below the normal extended range
        {0, "0"},
        {-0.0L, "0"},
        {LDBL_MIN / 4, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RealToText(c.value, ','), c.text) << c.text;
    EXPECT_EQ(RealToText(0.25L, '.'), "0.25");
}

TEST(TextToReal, ReadsTheTypedForms) {
    // Digits may be missing on either side of the separator, or on both, and an exponent without
    // digits counts as zero: "1E" is 1 and ",e" is 0.
    const struct {
        const char* text;
        long double value;
    } cases[] = {
        {"0,5", 0.5L},      {" 0,5 ", 0.5L},   {"+,5", 0.5L},       {"5e-1", 0.5L},
        {"5E-1", 0.5L},     {",", 0},          {"5,", 5},           {",5", 0.5L},
        {"-2", -2},         {"1E", 1},         {"1e+", 1},          {"1E+2", 100},
        {"007", 7},         {"1E400", 1e400L}, {"1E-999", 1e-999L}, {"0,00000000001E-4940", 0},
        {"1E0499", 1e499L}, {",e", 0},         {"-,E+", 0},         {"0,1", 0.1L},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToReal(c.text, ','), c.value) << c.text;
    EXPECT_EQ(TextToReal("0.5", '.'), 0.5L);
}

TEST(TextToReal, RefusesEverythingElse) {
    // An exponent needs a digit or a separator before it, so "E5" fails although ",e" is read as
    // 0. "1e4999" lies beyond the LDBL_MAX written above, about 1.19E4932.
    const char* refused[] = {
        "",    " ",   "+",   "-",     "E5",     "0.5",     "1,2,3",  "1 000",
        "0x1", "$1",  "INF", "nan",   "1e5000", "1E-5000", "1E9999", "1e4999",
        "5%",  "1\t", "++1", "1e--1", "e",      "-E1",
    };
    for (const char* text : refused) {
        EXPECT_EQ(ErrorOf([&] { TextToReal(text, ','); }),
                  std::string("'") + text + "' is not a valid floating point value");
    }
}

TEST(StoreDouble, RoundsToDoubleAndRefusesOverflow) {
    EXPECT_EQ(StoreDouble(0.1L), 0.1);
    EXPECT_EQ(StoreDouble(1e-310L), 1e-310);  // denormal doubles survive
    EXPECT_EQ(StoreDouble(1e-400L), 0.0);
    // Too small a value becomes zero without an error; as -0.0 equals 0.0, the sign of that zero
    // is not checked.
    EXPECT_EQ(StoreDouble(-1e-400L), 0.0);
    EXPECT_EQ(ErrorOf([] { StoreDouble(1e400L); }), "Floating point overflow");
    EXPECT_EQ(ErrorOf([] { StoreDouble(-1e309L); }), "Floating point overflow");
}

}  // namespace
}  // namespace netrel
