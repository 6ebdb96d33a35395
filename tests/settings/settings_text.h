#pragma once

#include <string>
#include <string_view>

namespace settings_test {

// The settings file's bytes without the line of the save's mark ("SAVE=", which counts the saves
// and tells whose values the file holds), in any of the file encodings: what the file holds for
// the player, to compare with what a test expects. The mark itself is checked on its own.
std::string Unmarked(std::string_view file);

// Unmarked(ReadFile(path)); "<missing>" when there is no file.
std::string ReadUnmarked(const std::string& path);

// A UTF-16 file as Windows' Notepad saves one: the byte-order mark, then the units, little-endian
// ("Unicode") or big-endian ("Unicode big endian").
std::string Utf16File(std::u16string_view text, bool bigEndian = false);

}  // namespace settings_test
