#pragma once

#include <string>

namespace shell {

// The text a window position is stored as: the single-precision value rounded to seven
// significant digits, trailing zeros of the fraction dropped and no decimal point when the value
// is whole; no thousands separators, no leading space, "-" in front of a negative value. The
// decimal point is always "." whatever the user's locale, since that is what the settings are
// read back with. Whole values of up to seven digits come out exactly ("1200", "-45").
std::string SingleText(float value);

}  // namespace shell
