#include "platform/profile/section_scanner.h"

#include <algorithm>

#include "platform/profile/profile_document.h"
#include "platform/profile/profile_format.h"

namespace platform::profile {
namespace {

// The longest byte-order mark: UTF-8's.
constexpr std::size_t kLongestMark = 3;
// The most of an entry's line before its value that is kept to tell whether a change changes it.
constexpr std::size_t kKeyPartKept = 4096;

char16_t FoldAsciiCase(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

// An 8-bit file's bytes as units of their own value, so that one scan serves both kinds of file.
std::u16string ByteUnits(std::string_view bytes) {
    std::u16string units;
    units.reserve(bytes.size());
    for (const char byte : bytes) {
        units += static_cast<char16_t>(static_cast<unsigned char>(byte));
    }
    return units;
}

std::u16string Unquoted(std::u16string_view value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::u16string(value);
}

}  // namespace

void SectionScanner::NameMatcher::Want(std::u16string wanted) {
    wanted_ = std::move(wanted);
    Reset();
}

void SectionScanner::NameMatcher::Reset() {
    held_.clear();
    blanks_.clear();
    blanksOverflow_ = false;
    tooLong_ = false;
}

void SectionScanner::NameMatcher::Take(char16_t unit) {
    if (tooLong_ || (held_.empty() && IsBlank(unit))) {
        return;
    }
    if (IsBlank(unit)) {
        if (held_.size() + blanks_.size() < wanted_.size()) {
            blanks_ += unit;
        } else {
            blanksOverflow_ = true;
        }
        return;
    }
    if (blanksOverflow_ || held_.size() + blanks_.size() + 1 > wanted_.size()) {
        tooLong_ = true;
        return;
    }
    held_ += blanks_;
    held_ += unit;
    blanks_.clear();
}

bool SectionScanner::NameMatcher::Matches() const {
    if (tooLong_ || held_.size() != wanted_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < held_.size(); ++i) {
        if (FoldAsciiCase(held_[i]) != FoldAsciiCase(wanted_[i])) {
            return false;
        }
    }
    return true;
}

SectionScanner::SectionScanner(std::string_view section, const std::vector<std::string_view>& keys)
    : sectionName_(TrimSpaces(section)), keys_(keys.size()) {
    for (const std::string_view key : keys) {
        keyNames_.emplace_back(TrimSpaces(key));
    }
    layout_.entries.resize(keys.size());
}

bool SectionScanner::Feed(std::string_view bytes) {
    if (!decided_) {
        const std::size_t wanted = kLongestMark - head_.size();
        head_ += bytes.substr(0, wanted);
        bytes.remove_prefix(std::min(wanted, bytes.size()));
        if (head_.size() < kLongestMark) {
            return true;
        }
        Decide();
    }
    TakeBytes(bytes);
    return state_ != State::kDone;
}

const SectionLayout& SectionScanner::Finish() {
    if (!decided_) {
        Decide();
    }
    if (state_ != State::kDone) {
        if (pendingCr_) {
            pendingCr_ = false;
            EndLine(LineEnding::kCr, unit_);
        } else if (unit_ > lineBegin_) {
            contentEnd_ = unit_;
            EndLine(LineEnding::kNone, unit_);
        }
    }
    layout_.textEnd = ByteAt(unit_);
    return layout_;
}

std::string SectionScanner::Utf8Value(std::size_t keyIndex) const {
    const std::u16string& value = layout_.entries[keyIndex]->value;
    if (layout_.encoding == FileEncoding::kUtf16Le || layout_.encoding == FileEncoding::kUtf16Be) {
        return Utf16ToUtf8(value);
    }
    std::string bytes;  // each unit one byte, as it came
    bytes.reserve(value.size());
    for (const char16_t unit : value) {
        bytes += static_cast<char>(unit);
    }
    return bytes;
}

void SectionScanner::Decide() {
    decided_ = true;
    std::string_view head(head_);
    layout_.encoding = EncodingOf(head);
    switch (layout_.encoding) {
        case FileEncoding::kUtf16Le:
        case FileEncoding::kUtf16Be:
            layout_.markSize = 2;
            unitBytes_ = 2;
            littleEndian_ = layout_.encoding == FileEncoding::kUtf16Le;
            break;
        case FileEncoding::kUtf8WithBom:
            layout_.markSize = kLongestMark;
            break;
        case FileEncoding::kBytes:
            break;
    }
    head.remove_prefix(static_cast<std::size_t>(layout_.markSize));
    // The names in the file's units: bytes as they are, or UTF-16 from the caller's UTF-8.
    const bool bytes = unitBytes_ == 1;
    section_.Want(bytes ? ByteUnits(sectionName_) : Utf8ToUtf16(sectionName_));
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        keys_[i].Want(bytes ? ByteUnits(keyNames_[i]) : Utf8ToUtf16(keyNames_[i]));
    }
    const std::string rest(head);
    head_.clear();
    TakeBytes(rest);
}

void SectionScanner::TakeBytes(std::string_view bytes) {
    if (unitBytes_ == 1) {
        for (const char byte : bytes) {
            if (state_ == State::kDone) {
                return;
            }
            TakeUnit(static_cast<char16_t>(static_cast<unsigned char>(byte)));
        }
        return;
    }
    for (const char byte : bytes) {
        if (state_ == State::kDone) {
            return;
        }
        if (!oddByte_) {
            oddByte_ = byte;
            continue;
        }
        const unsigned first = static_cast<unsigned char>(*oddByte_);
        const unsigned second = static_cast<unsigned char>(byte);
        oddByte_.reset();
        TakeUnit(static_cast<char16_t>(littleEndian_ ? (first | (second << 8))
                                                     : ((first << 8) | second)));
    }
}

void SectionScanner::TakeUnit(char16_t unit) {
    if (pendingCr_) {
        pendingCr_ = false;
        if (unit == u'\n') {
            EndLine(LineEnding::kCrLf, unit_ + 1);
            ++unit_;
            return;
        }
        EndLine(LineEnding::kCr, unit_);
        if (state_ == State::kDone) {
            return;
        }
    }
    if (unit == u'\r') {
        contentEnd_ = unit_;
        pendingCr_ = true;
    } else if (unit == u'\n') {
        contentEnd_ = unit_;
        EndLine(LineEnding::kLf, unit_ + 1);
    } else {
        TakeContentUnit(unit);
    }
    ++unit_;
}

// One unit of a line's content. The kinds of line are those of profile_format.h: blanks first,
// then ";" a comment, "[" a header whose name runs to "]", anything else an entry once an "="
// follows.
void SectionScanner::TakeContentUnit(char16_t unit) {
    if (inSection_ && (state_ == State::kLineStart || state_ == State::kKey)) {
        if (keyPart_.size() < kKeyPartKept) {
            keyPart_ += unit;
        } else {
            keyPartTooLong_ = true;
        }
    }
    switch (state_) {
        case State::kLineStart:
            if (IsBlank(unit)) {
                return;
            }
            if (unit == u';') {
                state_ = State::kSkip;
            } else if (unit == u'[') {
                sectionLine_ = true;
                section_.Reset();
                state_ = State::kHeader;
            } else if (!inSection_) {
                state_ = State::kSkip;  // entries outside the section are of no interest
            } else {
                for (NameMatcher& key : keys_) {
                    key.Reset();
                }
                state_ = State::kKey;
                TakeKeyUnit(unit);
            }
            return;
        case State::kHeader:
            if (unit == u']') {
                state_ = State::kSkip;  // the rest of a header's line is not looked at
            } else {
                section_.Take(unit);
            }
            return;
        case State::kKey:
            TakeKeyUnit(unit);
            return;
        case State::kValue:
            value_ += unit;
            return;
        case State::kSkip:
        case State::kDone:
            return;
    }
}

void SectionScanner::TakeKeyUnit(char16_t unit) {
    if (unit != u'=') {
        for (NameMatcher& key : keys_) {
            key.Take(unit);
        }
        return;
    }
    entryLine_ = true;
    state_ = State::kSkip;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (!layout_.entries[i] && keys_[i].Matches()) {
            valueKey_ = i;
            state_ = State::kValue;
            break;
        }
    }
}

void SectionScanner::EndLine(LineEnding ending, std::uint64_t next) {
    const LineSpan line{ByteAt(lineBegin_), ByteAt(contentEnd_), ByteAt(next), ending};
    if (!layout_.hasLines) {
        layout_.hasLines = true;
        layout_.firstEnding = ending;
    }
    layout_.lastEnding = ending;
    if (sectionLine_) {
        if (inSection_) {
            state_ = State::kDone;  // the section is over; a later one of its name is not used
            return;
        }
        if (section_.Matches()) {
            inSection_ = true;
            layout_.header = line;
        }
    } else if (entryLine_ && inSection_) {
        layout_.lastEntry = line;
        if (valueKey_) {
            std::optional<std::u16string> content;
            if (!keyPartTooLong_) {
                content = keyPart_ + value_;
            }
            layout_.entries[*valueKey_] =
                FoundEntry{line, keys_[*valueKey_].held(),
                           Unquoted(TrimBlanks(std::u16string_view(value_))), content};
        }
    }
    state_ = State::kLineStart;
    sectionLine_ = false;
    entryLine_ = false;
    valueKey_.reset();
    value_.clear();
    keyPart_.clear();
    keyPartTooLong_ = false;
    lineBegin_ = next;
    if (stopWhenFound_ && AllFound()) {
        state_ = State::kDone;
    }
}

std::uint64_t SectionScanner::ByteAt(std::uint64_t unit) const {
    return layout_.markSize + unit * unitBytes_;
}

bool SectionScanner::AllFound() const {
    return std::all_of(layout_.entries.begin(), layout_.entries.end(),
                       [](const auto& entry) { return entry.has_value(); });
}

}  // namespace platform::profile
