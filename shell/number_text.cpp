#include "shell/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace shell {

std::string SingleText(float value) {
    if (!std::isfinite(value) || value == 0.0f) {
        return "0";  // also for -0; positions are never anything but finite
    }
    // Seven significant digits in scientific form: "d.dddddde±xx", never locale-dependent.
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
    const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const bool negative = sci.front() == '-';
    const std::string_view unsigned_part = negative ? sci.substr(1) : sci;
    const std::size_t e = unsigned_part.find('e');
    std::string digits;
    digits += unsigned_part[0];
    digits += unsigned_part.substr(2, e - 2);  // the six digits after the point
    const int exponent = std::atoi(std::string(unsigned_part.substr(e + 1)).c_str());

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
