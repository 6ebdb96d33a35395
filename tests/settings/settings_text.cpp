#include "tests/settings/settings_text.h"

#include "tests/settings/temp_folder.h"

namespace settings_test {
namespace {

// The code unit at `i` of a file laid out in units of `width` bytes, of which byte `low` is the
// low one.
char16_t UnitAt(std::string_view file, std::size_t i, std::size_t width, std::size_t low) {
    if (width == 1) {
        return static_cast<unsigned char>(file[i]);
    }
    const auto lo = static_cast<unsigned char>(file[i + low]);
    const auto hi = static_cast<unsigned char>(file[i + 1 - low]);
    return static_cast<char16_t>(lo | (hi << 8));
}

}  // namespace

std::string Unmarked(std::string_view file) {
    std::size_t width = 1;
    std::size_t low = 0;
    std::size_t start = 0;
    if (file.starts_with("\xFF\xFE")) {
        width = 2;
        start = 2;
    } else if (file.starts_with("\xFE\xFF")) {
        width = 2;
        low = 1;
        start = 2;
    }
    constexpr std::u16string_view kMark = u"SAVE=";
    const std::size_t units = (file.size() - start) / width;
    const auto unit = [&](std::size_t k) { return UnitAt(file, start + k * width, width, low); };
    for (std::size_t line = 0; line < units;) {
        std::size_t end = line;
        while (end < units && unit(end) != u'\r' && unit(end) != u'\n') {
            ++end;
        }
        std::size_t next = end;
        if (next < units) {
            next += unit(next) == u'\r' && next + 1 < units && unit(next + 1) == u'\n' ? 2 : 1;
        }
        bool marked = end - line >= kMark.size();
        for (std::size_t k = 0; marked && k < kMark.size(); ++k) {
            marked = unit(line + k) == kMark[k];
        }
        if (marked) {
            std::string out(file.substr(0, start + line * width));
            out += file.substr(start + next * width);
            return out;
        }
        line = next;
    }
    return std::string(file);
}

std::string ReadUnmarked(const std::string& path) {
    return Unmarked(ReadFile(path));
}

std::string Utf16File(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

}  // namespace settings_test
