#include "shell/number_text.h"

#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace shell {
namespace {

// A whole number in base 10^9, least significant limb first.
using BigNumber = std::vector<std::uint32_t>;

void MultiplyBy(BigNumber& number, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : number) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product % 1'000'000'000u);
        carry = product / 1'000'000'000u;
    }
    if (carry != 0) {
        number.push_back(static_cast<std::uint32_t>(carry));
    }
}

std::string DigitsOf(const BigNumber& number) {
    std::string digits = std::to_string(number.back());
    for (auto limb = number.rbegin() + 1; limb != number.rend(); ++limb) {
        const std::string part = std::to_string(*limb);
        digits.append(9 - part.size(), '0');
        digits += part;
    }
    return digits;
}

// The seven significant digits of a finite positive float, rounded to nearest (ties to even)
// from its exact value, and the power of ten of the first: value ~ d.dddddd x 10^exponent.
// Worked out exactly rather than with std::to_chars, whose floating-point formatting (every
// type, with tables of over 100 KB) would otherwise be the largest part of the Windows image,
// for two numbers written at the end of a session.
std::pair<std::string, int> SevenDigits(float value) {
    int binaryExponent = 0;
    const float fraction = std::frexp(value, &binaryExponent);  // value = fraction x 2^exponent
    const auto mantissa = static_cast<std::uint32_t>(std::ldexp(fraction, 24));  // exact
    int shift = binaryExponent - 24;  // value = mantissa x 2^shift
    BigNumber number{mantissa};
    int decimalExponent = 0;  // value = number x 10^decimalExponent
    for (; shift > 0; --shift) {
        MultiplyBy(number, 2);
    }
    for (; shift < 0; ++shift) {
        MultiplyBy(number, 5);  // x 2^-1 = x 5 / 10
        --decimalExponent;
    }
    std::string digits = DigitsOf(number);
    int exponent = decimalExponent + static_cast<int>(digits.size()) - 1;
    if (digits.size() > 7) {
        const std::string_view rest = std::string_view(digits).substr(7);
        const bool aboveHalf =
            rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != rest.npos);
        const bool half = rest[0] == '5' && !aboveHalf;
        digits.resize(7);
        if (aboveHalf || (half && (digits.back() - '0') % 2 == 1)) {
            std::size_t at = digits.size();
            while (at > 0 && digits[at - 1] == '9') {
                digits[--at] = '0';
            }
            if (at == 0) {
                digits.insert(digits.begin(), '1');  // 9999999.5 -> 10000000
                digits.pop_back();
                ++exponent;
            } else {
                ++digits[at - 1];
            }
        }
    }
    digits.append(7 - digits.size(), '0');
    return {digits, exponent};
}

}  // namespace

std::string SingleText(float value) {
    if (!std::isfinite(value) || value == 0.0f) {
        return "0";  // also for -0; positions are never anything but finite
    }
    const bool negative = std::signbit(value);
    const auto [digits, exponent] = SevenDigits(std::fabs(value));

    std::string text;
    if (exponent >= 6) {
        text = digits + std::string(static_cast<std::size_t>(exponent - 6), '0');
    } else if (exponent >= 0) {
        text = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
               digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return negative ? "-" + text : text;
}

}  // namespace shell
