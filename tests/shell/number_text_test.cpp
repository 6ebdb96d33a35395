#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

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
        {123456.96f, "123457"},     // the rounding carries through the fraction
        {12345675.0f, "12345680"},  // exactly half way: to the even digit, here up
        {12345665.0f, "12345660"},  // and here down
        {3.4028235e38f, "340282300000000000000000000000000000000"},  // the largest float
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shell::SingleText(c.value), c.text) << "value " << c.value;
    }
}

// A decimal text ("-0.0125", "1.250000e-02") as its sign, its significant digits without
// trailing zeros and the power of ten of the first: "-125", -2 for both. Compared as text, since
// a reading back into a double could itself round.
struct Significant {
    std::string digits;
    int exponent = 0;
    bool operator==(const Significant&) const = default;
};

Significant SignificantOf(std::string_view text) {
    Significant result;
    if (!text.empty() && text.front() == '-') {
        result.digits = "-";
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    int exponent = e == text.npos ? 0 : std::atoi(std::string(text.substr(e + 1)).c_str());
    const std::string_view mantissa = text.substr(0, e);
    const std::size_t point = mantissa.find('.');
    exponent += static_cast<int>(point == mantissa.npos ? mantissa.size() : point) - 1;
    std::string digits;
    for (const char c : mantissa) {
        if (c != '.') {
            digits += c;
        }
    }
    const std::size_t first = digits.find_first_not_of('0');
    exponent -= static_cast<int>(first);
    digits = digits.substr(first);
    digits.erase(digits.find_last_not_of('0') + 1);
    result.digits += digits;
    result.exponent = exponent;
    return result;
}

// The digits are worked out from the float's exact value; the C++ library's own correctly
// rounded formatting says which seven they must be, over floats of every magnitude (subnormal
// to the largest) and both signs.
TEST(SingleText, IsTheCorrectlyRoundedValueOfEveryMagnitude) {
    for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 40009u) {
        for (const std::uint32_t sign : {0u, 0x80000000u}) {
            const std::uint32_t pattern = bits | sign;
            float value = 0;
            std::memcpy(&value, &pattern, sizeof value);
            char buffer[32];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                           std::chars_format::scientific, 6)
                                 .ptr;
            const std::string expected(buffer, end);
            const std::string text = shell::SingleText(value);
            ASSERT_EQ(SignificantOf(text), SignificantOf(expected)) << text << " for " << expected;
        }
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
