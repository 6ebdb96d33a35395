#include "platform/profile/value_splices.h"

#include <algorithm>
#include <optional>

#include "platform/profile/profile_document.h"
#include "platform/profile/profile_encoding.h"

namespace platform::profile {
namespace {

bool IsUtf16(FileEncoding encoding) {
    return encoding == FileEncoding::kUtf16Le || encoding == FileEncoding::kUtf16Be;
}

// The callers' UTF-8 text in the file's units: bytes as they are, or UTF-16.
std::u16string UnitsOf(const SectionLayout& layout, std::string_view text) {
    if (IsUtf16(layout.encoding)) {
        return Utf8ToUtf16(text);
    }
    std::u16string units;
    units.reserve(text.size());
    for (const char byte : text) {
        units += static_cast<char16_t>(static_cast<unsigned char>(byte));
    }
    return units;
}

std::u16string_view EndingUnits(LineEnding ending) {
    switch (ending) {
        case LineEnding::kCr:
            return u"\r";
        case LineEnding::kLf:
            return u"\n";
        case LineEnding::kCrLf:
            return u"\r\n";
        case LineEnding::kNone:
            break;
    }
    return u"";
}

// Units as the file's bytes.
std::string BytesOf(const SectionLayout& layout, std::u16string_view units) {
    std::string bytes;
    if (IsUtf16(layout.encoding)) {
        AppendUtf16(bytes, units,
                    layout.encoding == FileEncoding::kUtf16Le ? ByteOrder::kLittleEndian
                                                              : ByteOrder::kBigEndian);
        return bytes;
    }
    bytes.reserve(units.size());
    for (const char16_t unit : units) {
        bytes += static_cast<char>(unit);
    }
    return bytes;
}

}  // namespace

std::vector<Splice> SplicesFor(const SectionLayout& layout, std::string_view section,
                               const std::vector<std::string_view>& keys,
                               const std::vector<ValueChange>& changes) {
    // Each key once, where its first change puts it, with its last value.
    std::vector<std::size_t> order;
    std::vector<std::optional<std::string>> last(keys.size());
    for (const ValueChange& change : changes) {
        if (!last[change.key]) {
            order.push_back(change.key);
        }
        last[change.key] = change.value;
    }
    std::vector<Splice> splices;
    std::u16string added;  // the entries of keys the section does not hold yet, in order
    const LineEnding ending =
        layout.firstEnding == LineEnding::kNone ? LineEnding::kCrLf : layout.firstEnding;
    const std::optional<LineSpan> anchor = layout.lastEntry ? layout.lastEntry : layout.header;
    // A new entry takes the ending of the line it follows: after a lone CR, say, a CR LF would
    // merge with nothing, but an LF after a CR would.
    const LineEnding entryEnding =
        anchor && anchor->ending != LineEnding::kNone ? anchor->ending : ending;
    for (const std::size_t key : order) {
        const std::u16string value = UnitsOf(layout, *last[key]);
        if (const std::optional<FoundEntry>& entry = layout.entries[key]) {
            std::u16string line = entry->name;
            line += u'=';
            line += value;
            if (entry->content != line) {
                splices.push_back({entry->line.begin, entry->line.end - entry->line.begin,
                                   BytesOf(layout, line)});
            }
            continue;
        }
        added += UnitsOf(layout, TrimSpaces(keys[key]));
        added += u'=';
        added += value;
        added += EndingUnits(entryEnding);
    }
    if (added.empty()) {
        return splices;
    }
    std::u16string lines;
    std::uint64_t at = layout.textEnd;
    if (anchor) {
        at = anchor->next;
        if (anchor->ending == LineEnding::kNone) {
            lines += EndingUnits(ending);
        }
    } else {
        if (layout.hasLines && layout.lastEnding == LineEnding::kNone) {
            lines += EndingUnits(ending);
        }
        lines += u'[';
        lines += UnitsOf(layout, TrimSpaces(section));
        lines += u']';
        lines += EndingUnits(ending);
    }
    lines += added;
    splices.push_back({at, 0, BytesOf(layout, lines)});
    std::stable_sort(splices.begin(), splices.end(),
                     [](const Splice& a, const Splice& b) { return a.offset < b.offset; });
    return splices;
}

bool CopyWithSplices(const std::function<ReadStatus(const PieceTaker&)>& read, std::uint64_t size,
                     const std::vector<Splice>& splices, const PieceTaker& sink) {
    std::uint64_t position = 0;  // of the next byte of the source
    std::uint64_t skipping = 0;  // bytes of the source still to leave out
    std::size_t next = 0;        // the next splice
    bool ok = true;
    // Inserts every splice due at the position and starts leaving out what it removes.
    const auto spliceHere = [&] {
        while (ok && skipping == 0 && next < splices.size() && splices[next].offset == position) {
            ok = sink(splices[next].inserted);
            skipping = splices[next].removed;
            ++next;
        }
    };
    const auto take = [&](std::string_view piece) {
        while (ok && !piece.empty()) {
            if (skipping > 0) {
                const auto left =
                    static_cast<std::size_t>(std::min<std::uint64_t>(skipping, piece.size()));
                piece.remove_prefix(left);
                skipping -= left;
                position += left;
                continue;
            }
            spliceHere();
            if (skipping > 0) {
                continue;
            }
            std::size_t copied = piece.size();
            if (next < splices.size()) {
                copied = static_cast<std::size_t>(
                    std::min<std::uint64_t>(copied, splices[next].offset - position));
            }
            ok = sink(piece.substr(0, copied));
            piece.remove_prefix(copied);
            position += copied;
        }
        return ok;
    };
    if (read(take) != ReadStatus::kRead || !ok || position != size) {
        return false;
    }
    spliceHere();  // what goes after the last byte
    return ok && skipping == 0 && next == splices.size();
}

}  // namespace platform::profile
