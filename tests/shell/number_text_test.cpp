#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "shell/number_text.h"

namespace {

struct Case {
    float value;
    const char* text;
};

TEST(SingleText, WritesSevenSignificantDigitsWithoutTrailingZeros) {
    const Case cases[] = {
        {1200.0f, "1200"},  // a position: whole pixels times 15 twips
        {-45.0f, "-45"},    // partly off the left or top edge
        {0.0f, "0"},
        {-0.0f, "0"},
        {1234567.0f, "1234567"},    // seven digits, no thousands separators
        {12345678.0f, "12345680"},  // beyond seven digits: rounded, still no exponent
        {16777217.0f, "16777220"},  // not even a float: 16777216, then rounded
        {0.5f, "0.5"},
        {1.25f, "1.25"},
        {1.0f / 3.0f, "0.3333333"},
        {123.456f, "123.456"},
        {2.5e-5f, "0.000025"},
        {-1234.5f, "-1234.5"},
        {123456.96f, "123457"},  // the rounding carries through the fraction
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shell::SingleText(c.value), c.text) << "value " << c.value;
    }
}

TEST(SingleText, KeepsThePointWhateverTheLocale) {
    // The settings are read back with "." as the decimal point, so a comma locale must not leak
    // into the file.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
#ifdef KOBANTO_COMMA_LOCALE_PATH
    // The locale built with the tests; the C library looks there alone while LOCPATH is set.
    ::setenv("LOCPATH", KOBANTO_COMMA_LOCALE_PATH, 1);
#endif
    // POSIX names, then the Windows C runtime's.
    bool set = false;
    for (const char* name :
         {"de_DE.UTF-8", "fr_FR.UTF-8", "German_Germany.1252", "French_France.1252"}) {
        if (!set && std::setlocale(LC_NUMERIC, name)) {
            set = true;
        }
    }
#ifdef KOBANTO_COMMA_LOCALE_PATH
    ASSERT_TRUE(set) << "the locale built in " KOBANTO_COMMA_LOCALE_PATH " is not found";
#endif
    if (!set) {
        GTEST_SKIP() << "no comma locale installed";
    }
    ASSERT_EQ(std::localeconv()->decimal_point, std::string(",")) << "not a comma locale";
    EXPECT_EQ(shell::SingleText(1.5f), "1.5");
    std::setlocale(LC_NUMERIC, saved.c_str());
#ifdef KOBANTO_COMMA_LOCALE_PATH
    ::unsetenv("LOCPATH");
#endif
}

}  // namespace
