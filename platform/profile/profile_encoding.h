#pragma once

#include <string>
#include <string_view>

namespace platform::profile {

// How a settings file's bytes are laid out. Windows' editors and profile functions produce all
// of them; the callers of the profile functions always deal in 8-bit text.
enum class FileEncoding {
    kBytes,        // 8-bit text, no byte-order mark
    kUtf8WithBom,  // EF BB BF, then 8-bit text
    kUtf16Le,      // FF FE, then little-endian 16-bit units
    kUtf16Be,      // FE FF, then big-endian 16-bit units
};

// The order of the two bytes of a UTF-16 file's units.
enum class ByteOrder { kLittleEndian, kBigEndian };

FileEncoding EncodingOf(std::string_view file);

// Conversions between the callers' UTF-8 text and a UTF-16 file's units. Neither ever fails:
// bytes that are no UTF-8 and unpaired surrogates each become U+FFFD, so a damaged file still
// reads as whatever text it holds.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view units);

// The units of a UTF-16 file after its byte-order mark; an odd last byte is left out.
std::u16string Utf16Units(std::string_view bytesAfterMark, ByteOrder order);
void AppendUtf16(std::string& out, std::u16string_view units, ByteOrder order);

}  // namespace platform::profile
