#pragma once

#include <string_view>

namespace view {

// The numeric value of a settings text: the decimal number it starts with after leading blanks
// (sign, digits, a decimal point, an exponent), and 0 when it starts with no number. A number too
// large for a double gives an infinity; callers decide what that means.
double NumericValue(std::string_view text);

}  // namespace view
