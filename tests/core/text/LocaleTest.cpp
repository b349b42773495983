#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DecimalSeparator.h"
#include "RealText.h"

// Number text must not follow the process's C locale, which the window toolkit sets from the
// user's settings; the decimal separator of those settings is read on its own.
namespace netrel {
namespace {

// A locale with "," as its decimal point, compiled by the build into a folder that LOCPATH names.
class CommaLocale : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        available_ = std::filesystem::exists(std::filesystem::path(NETREL_LOCALE_DIR) / kName /
                                             "LC_NUMERIC");
        setenv("LOCPATH", NETREL_LOCALE_DIR, 1);
    }

    void SetUp() override {
        if (!available_)
            GTEST_SKIP() << "localedef cannot build a de_DE locale here";
    }

    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        unsetenv("LC_ALL");
    }

    static constexpr const char* kName = "de_DE.UTF-8";
    static inline bool available_ = false;
};

TEST_F(CommaLocale, UserSeparatorComesFromTheSettings) {
    setenv("LC_ALL", kName, 1);
    EXPECT_EQ(UserDecimalSeparator(), ',');
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(UserDecimalSeparator(), '.');
}

TEST_F(CommaLocale, ConversionsIgnoreTheProcessLocale) {
    ASSERT_NE(std::setlocale(LC_ALL, kName), nullptr);
    EXPECT_EQ(TextToReal("0.5", '.'), 0.5L);
    EXPECT_EQ(TextToReal("0,25", ','), 0.25L);
    EXPECT_EQ(RealToText(0.25L, '.'), "0.25");
    EXPECT_EQ(RealToText(1.5e-5L, '.'), "1.5E-5");
}

TEST(DecimalSeparatorOf, OneCharacterOrElseAPoint) {
    EXPECT_EQ(DecimalSeparatorOf(","), ',');
    EXPECT_EQ(DecimalSeparatorOf("."), '.');
    EXPECT_EQ(DecimalSeparatorOf(""), '.');
    EXPECT_EQ(DecimalSeparatorOf("\xD9\xAB"), '.');  // a separator of two bytes
}

}  // namespace
}  // namespace netrel
