#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The private-profile text format, over the code units of a file that has already lost its
// byte-order mark: char for 8-bit files, char16_t for UTF-16 files. Instantiated for both.
//
// The rules are the ones files written by Windows' profile functions depend on:
// - lines end in CR LF, LF or a lone CR;
// - a line whose first non-blank (space or tab) character is ";" is a comment; nothing else is,
//   so "#" lines and text after a value are ordinary text;
// - a line whose first non-blank character is "[" is a section header; the name runs to the first
//   "]" (to the end of the line when there is none) and is trimmed of blanks;
// - any other line holding "=" is an entry: the key before the first "=", the value after it, both
//   trimmed of blanks; a value wholly inside one pair of matching quotes loses that pair;
// - names match without regard to ASCII letter case; only the first section of a name is used,
//   and in it only the first entry of a key; entries before the first header belong to no section.
namespace platform::profile {

// A blank within a line: a space or a tab, in code units of either width.
template <class C>
constexpr bool IsBlank(C c) {
    return c == C(' ') || c == C('\t');
}

// The text without the blanks at its ends.
template <class C>
constexpr std::basic_string_view<C> TrimBlanks(std::basic_string_view<C> text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first])) {
        ++first;
    }
    while (last > first && IsBlank(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

// The value of key in section, or nothing when the section or the entry is missing. The names
// are matched as given; trimming the caller's names is the caller's business.
template <class C>
std::optional<std::basic_string_view<C>> FindValue(std::basic_string_view<C> text,
                                                   std::basic_string_view<C> section,
                                                   std::basic_string_view<C> key);

// The text with key in section set to value, changing as little as possible: an existing entry's
// line is replaced (keeping the file's spelling of the key and the line's ending); a missing entry
// goes right after the last entry of its section (or its header), ending like the line before it;
// a missing section is appended at the end. Lines that need an ending otherwise get the first
// line's, or CR LF when the text has none.
template <class C>
std::basic_string<C> SetValue(std::basic_string_view<C> text, std::basic_string_view<C> section,
                              std::basic_string_view<C> key, std::basic_string_view<C> value);

// SetValue on the text itself, so that a huge file is not held twice (instantiated for char).
template <class C>
void SetValueInPlace(std::basic_string<C>& text, std::basic_string_view<C> section,
                     std::basic_string_view<C> key, std::basic_string_view<C> value);

}  // namespace platform::profile
