#include "platform/profile/profile_format.h"

#include <cstring>

namespace platform::profile {
namespace {

template <class C>
using View = std::basic_string_view<C>;

// One line of the text: its content [begin, end) and its line ending [end, next).
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
    bool HasEnding() const { return next > end; }
};

// Splits the text into lines. For 8-bit text the next CR and the next LF are each found with
// memchr and remembered until passed, so a file of 100 MB without a single CR is still scanned
// once, not once per line.
template <class C>
class LineScanner {
  public:
    explicit LineScanner(View<C> text) : text_(text) {
        if constexpr (sizeof(C) == 1) {
            nextCr_ = Find('\r', 0);
            nextLf_ = Find('\n', 0);
        }
    }

    bool Next(Line& line) {
        if (pos_ >= text_.size()) {
            return false;
        }
        line.begin = pos_;
        line.end = FindBreak(pos_);
        line.next = line.end;
        if (line.next < text_.size()) {
            ++line.next;
            if (text_[line.end] == C('\r') && line.next < text_.size() &&
                text_[line.next] == C('\n')) {
                ++line.next;
            }
        }
        pos_ = line.next;
        return true;
    }

  private:
    std::size_t FindBreak(std::size_t from) {
        if constexpr (sizeof(C) == 1) {
            if (nextCr_ < from) {
                nextCr_ = Find('\r', from);
            }
            if (nextLf_ < from) {
                nextLf_ = Find('\n', from);
            }
            return nextCr_ < nextLf_ ? nextCr_ : nextLf_;
        } else {
            std::size_t i = from;
            while (i < text_.size() && text_[i] != C('\r') && text_[i] != C('\n')) {
                ++i;
            }
            return i;
        }
    }

    std::size_t Find(char wanted, std::size_t from) const {
        const void* hit = std::memchr(text_.data() + from, wanted, text_.size() - from);
        return hit == nullptr ? text_.size()
                              : static_cast<std::size_t>(static_cast<const C*>(hit) - text_.data());
    }

    View<C> text_;
    std::size_t pos_ = 0;
    // The positions of the next CR and LF at or after the last search (the text's size: none).
    std::size_t nextCr_ = 0;
    std::size_t nextLf_ = 0;
};

template <class C>
C FoldAsciiCase(C c) {
    return c >= C('A') && c <= C('Z') ? static_cast<C>(c - C('A') + C('a')) : c;
}

template <class C>
bool EqualsIgnoringCase(View<C> a, View<C> b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) {
            return false;
        }
    }
    return true;
}

enum class LineKind { kOther, kSection, kEntry };

template <class C>
struct ParsedLine {
    LineKind kind = LineKind::kOther;
    View<C> name;   // section name or key
    View<C> value;  // an entry's value, trimmed but still quoted
};

template <class C>
ParsedLine<C> ParseLine(View<C> content) {
    std::size_t i = 0;
    while (i < content.size() && IsBlank(content[i])) {
        ++i;
    }
    if (i == content.size() || content[i] == C(';')) {
        return {};
    }
    if (content[i] == C('[')) {
        const View<C> rest = content.substr(i + 1);
        return {LineKind::kSection, TrimBlanks(rest.substr(0, rest.find(C(']')))), {}};
    }
    const std::size_t equals = content.find(C('='));
    if (equals == View<C>::npos) {
        return {};
    }
    return {LineKind::kEntry, TrimBlanks(content.substr(0, equals)),
            TrimBlanks(content.substr(equals + 1))};
}

template <class C>
View<C> Unquoted(View<C> value) {
    if (value.size() >= 2 && (value.front() == C('"') || value.front() == C('\'')) &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Where the section and the key stand in the text. The scan stops at the entry, or at the header
// that ends the wanted section, so it reaches the end of the text only when it has to.
template <class C>
struct Layout {
    std::optional<Line> header;     // the first header of the section
    std::optional<Line> entry;      // the first entry of the key in it
    ParsedLine<C> parsedEntry;      //   and what that line holds
    std::optional<Line> lastEntry;  // the last entry line seen in the section
    std::optional<Line> lastLine;   // the text's last line, when the section is missing
    View<C> firstEnding;            // the first line's ending; empty when it has none
};

template <class C>
Layout<C> Locate(View<C> text, View<C> section, View<C> key) {
    Layout<C> layout;
    LineScanner<C> scanner(text);
    Line line;
    bool first = true;
    while (scanner.Next(line)) {
        if (first) {
            layout.firstEnding = text.substr(line.end, line.next - line.end);
            first = false;
        }
        layout.lastLine = line;
        const ParsedLine<C> parsed = ParseLine(text.substr(line.begin, line.end - line.begin));
        if (parsed.kind == LineKind::kSection) {
            if (layout.header) {
                break;  // the section is over; a later one of the same name is never searched
            }
            if (EqualsIgnoringCase(parsed.name, section)) {
                layout.header = line;
            }
        } else if (parsed.kind == LineKind::kEntry && layout.header) {
            layout.lastEntry = line;
            if (EqualsIgnoringCase(parsed.name, key)) {
                layout.entry = line;
                layout.parsedEntry = parsed;
                break;
            }
        }
    }
    return layout;
}

template <class C>
std::basic_string<C> EntryLine(View<C> key, View<C> value) {
    std::basic_string<C> entry(key);
    entry += C('=');
    entry += value;
    return entry;
}

}  // namespace

template <class C>
std::optional<View<C>> FindValue(View<C> text, View<C> section, View<C> key) {
    const Layout<C> layout = Locate(text, section, key);
    if (!layout.entry) {
        return std::nullopt;
    }
    return Unquoted(layout.parsedEntry.value);
}

template <class C>
void SetValueInPlace(std::basic_string<C>& text, View<C> section, View<C> key, View<C> value) {
    static constexpr C kCrLf[] = {C('\r'), C('\n')};
    const Layout<C> layout = Locate(View<C>(text), section, key);
    const View<C> ending =
        layout.firstEnding.empty() ? View<C>(kCrLf, 2) : View<C>(layout.firstEnding);
    std::basic_string<C> lines;
    if (layout.entry) {
        const std::basic_string<C> name(layout.parsedEntry.name);
        text.replace(layout.entry->begin, layout.entry->end - layout.entry->begin,
                     EntryLine(View<C>(name), value));
    } else if (layout.header) {
        // The new entry takes the ending of the line it follows: after a lone CR, say, a CR LF
        // would merge with nothing, but an LF after a CR would.
        const Line anchor = layout.lastEntry ? *layout.lastEntry : *layout.header;
        const std::basic_string<C> entryEnding(
            anchor.HasEnding() ? View<C>(text).substr(anchor.end, anchor.next - anchor.end)
                               : ending);
        if (!anchor.HasEnding()) {
            lines += ending;
        }
        lines += EntryLine(key, value);
        lines += entryEnding;
        text.insert(anchor.next, lines);
    } else {
        if (layout.lastLine && !layout.lastLine->HasEnding()) {
            lines += ending;
        }
        lines += C('[');
        lines += section;
        lines += C(']');
        lines += ending;
        lines += EntryLine(key, value);
        lines += ending;
        text += lines;
    }
}

template <class C>
std::basic_string<C> SetValue(View<C> text, View<C> section, View<C> key, View<C> value) {
    std::basic_string<C> out;
    out.reserve(text.size() + section.size() + key.size() + value.size() + 8);
    out += text;
    SetValueInPlace(out, section, key, value);
    return out;
}

template std::optional<std::string_view> FindValue<char>(std::string_view, std::string_view,
                                                         std::string_view);
template std::optional<std::u16string_view> FindValue<char16_t>(std::u16string_view,
                                                                std::u16string_view,
                                                                std::u16string_view);
template std::string SetValue<char>(std::string_view, std::string_view, std::string_view,
                                    std::string_view);
template std::u16string SetValue<char16_t>(std::u16string_view, std::u16string_view,
                                           std::u16string_view, std::u16string_view);
template void SetValueInPlace<char>(std::string&, std::string_view, std::string_view,
                                    std::string_view);

}  // namespace platform::profile
