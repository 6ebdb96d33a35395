#pragma once

#include <optional>
#include <string>
#include <string_view>

// A whole settings file as bytes in, bytes out: the format of profile_format.h over any of the
// encodings of profile_encoding.h. Section names, keys and values are UTF-8 (ASCII in practice);
// the caller's section and key lose their leading and trailing spaces, nothing else.
namespace platform::profile {

// The value (unquoted, without the blanks around it) of key in section, or nothing.
std::optional<std::string> ReadValue(std::string_view file, std::string_view section,
                                     std::string_view key);

// The file with key in section set to value, written as given. Every byte that does not belong
// to the changed or added lines is kept, byte-order mark and encoding included.
std::string WriteValue(std::string_view file, std::string_view section, std::string_view key,
                       std::string_view value);

// WriteValue on the file itself: an 8-bit file without a byte-order mark, the usual kind, is
// changed where it is, so that a huge one is not held twice.
void WriteValueInPlace(std::string& file, std::string_view section, std::string_view key,
                       std::string_view value);

// The text without leading and trailing spaces (tabs are kept): the caller's names, and the
// values as the program reads them.
std::string_view TrimSpaces(std::string_view text);

}  // namespace platform::profile
