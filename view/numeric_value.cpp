#include "view/numeric_value.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <system_error>

namespace view {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Whether a number too far from 1 to be held was too small (a negative exponent) or too large.
bool MagnitudeBelowOne(const char* first, const char* last) {
    for (const char* p = first; p < last; ++p) {
        if (*p == 'e' || *p == 'E') {
            return p + 1 < last && p[1] == '-';
        }
    }
    return false;
}

}  // namespace

double NumericValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    // Take exactly the characters of a plain decimal number, so that words such as "inf", "nan"
    // or hexadecimal forms, which strtod would accept, count as no number.
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return 0.0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) {
                ++j;
            }
            i = j;
        }
    }
    // from_chars reads "." as the decimal point whatever the user's locale; out of range it
    // leaves the value alone, and then the sign decides between the infinities and zero.
    const char* first = text.data() + start;
    const char* last = text.data() + i;
    if (*first == '+') {
        ++first;  // from_chars takes no plus sign
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range) {
        const bool negative = *first == '-';
        const bool tiny = MagnitudeBelowOne(first, end);
        if (tiny) {
            return negative ? -0.0 : 0.0;
        }
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    return value;
}

}  // namespace view
