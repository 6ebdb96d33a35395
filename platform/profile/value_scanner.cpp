#include "platform/profile/value_scanner.h"

#include <algorithm>

#include "platform/profile/profile_document.h"
#include "platform/profile/profile_encoding.h"

namespace platform::profile {
namespace {

// The longest byte-order mark: UTF-8's.
constexpr std::size_t kLongestMark = 3;

bool IsBlank(char16_t unit) {
    return unit == u' ' || unit == u'\t';
}

bool IsLineBreak(char16_t unit) {
    return unit == u'\r' || unit == u'\n';
}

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

std::u16string TrimmedBlanks(std::u16string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first])) {
        ++first;
    }
    while (last > first && IsBlank(text[last - 1])) {
        --last;
    }
    return std::u16string(text.substr(first, last - first));
}

std::u16string Unquoted(std::u16string value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace

void ValueScanner::NameMatcher::Want(std::u16string wanted) {
    wanted_ = std::move(wanted);
    Reset();
}

void ValueScanner::NameMatcher::Reset() {
    held_.clear();
    blanks_.clear();
    blanksOverflow_ = false;
    tooLong_ = false;
}

void ValueScanner::NameMatcher::Take(char16_t unit) {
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

bool ValueScanner::NameMatcher::Matches() const {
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

ValueScanner::ValueScanner(std::string_view section, std::string_view key)
    : sectionName_(TrimSpaces(section)), keyName_(TrimSpaces(key)) {}

bool ValueScanner::Feed(std::string_view bytes) {
    if (encoding_ == Encoding::kUndecided) {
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

std::optional<std::string> ValueScanner::Finish() {
    if (encoding_ == Encoding::kUndecided) {
        Decide();
    }
    if (state_ == State::kValue) {
        EndValue();
    }
    return found_;
}

void ValueScanner::Decide() {
    std::string_view head(head_);
    switch (EncodingOf(head)) {
        case FileEncoding::kUtf16Le:
            encoding_ = Encoding::kUtf16Le;
            head.remove_prefix(2);
            break;
        case FileEncoding::kUtf16Be:
            encoding_ = Encoding::kUtf16Be;
            head.remove_prefix(2);
            break;
        case FileEncoding::kUtf8WithBom:
            head.remove_prefix(kLongestMark);
            [[fallthrough]];
        case FileEncoding::kBytes:
            encoding_ = Encoding::kBytes;
            break;
    }
    // The names in the file's units: bytes as they are, or UTF-16 from the caller's UTF-8.
    const bool bytes = encoding_ == Encoding::kBytes;
    section_.Want(bytes ? ByteUnits(sectionName_) : Utf8ToUtf16(sectionName_));
    key_.Want(bytes ? ByteUnits(keyName_) : Utf8ToUtf16(keyName_));
    const std::string rest(head);
    head_.clear();
    TakeBytes(rest);
}

void ValueScanner::TakeBytes(std::string_view bytes) {
    if (encoding_ == Encoding::kBytes) {
        for (const char byte : bytes) {
            if (state_ == State::kDone) {
                return;
            }
            TakeUnit(static_cast<char16_t>(static_cast<unsigned char>(byte)));
        }
        return;
    }
    const bool little = encoding_ == Encoding::kUtf16Le;
    for (const char byte : bytes) {
        if (state_ == State::kDone) {
            return;
        }
        if (!oddByte_) {
            oddByte_ = byte;
            continue;
        }
        const auto first = static_cast<unsigned char>(*oddByte_);
        const auto second = static_cast<unsigned char>(byte);
        oddByte_.reset();
        TakeUnit(static_cast<char16_t>(little ? (first | (second << 8)) : ((first << 8) | second)));
    }
}

// One unit of the text after the mark. The kinds of line are those of profile_format.h: blanks
// first, then ";" a comment, "[" a header whose name runs to "]", anything else an entry once an
// "=" follows.
void ValueScanner::TakeUnit(char16_t unit) {
    if (IsLineBreak(unit)) {
        EndLine();
        return;
    }
    switch (state_) {
        case State::kLineStart:
            if (IsBlank(unit)) {
                return;
            }
            if (unit == u';') {
                state_ = State::kSkip;
            } else if (unit == u'[') {
                section_.Reset();
                state_ = State::kHeader;
            } else if (!inSection_) {
                state_ = State::kSkip;  // entries outside the section are of no interest
            } else {
                key_.Reset();
                state_ = State::kKey;
                TakeUnit(unit);
            }
            return;
        case State::kSkip:
        case State::kDone:
            return;
        case State::kHeader:
            if (unit != u']') {
                section_.Take(unit);
                return;
            }
            EndLine();  // the header is whole; the rest of its line is not looked at
            if (state_ != State::kDone) {
                state_ = State::kSkip;
            }
            return;
        case State::kKey:
            if (unit != u'=') {
                key_.Take(unit);
                return;
            }
            state_ = key_.Matches() ? State::kValue : State::kSkip;
            return;
        case State::kValue:
            value_ += unit;
            return;
    }
}

void ValueScanner::EndLine() {
    switch (state_) {
        case State::kHeader:
            if (inSection_) {
                state_ = State::kDone;  // the section is over; a later one of its name is not used
                return;
            }
            inSection_ = section_.Matches();
            break;
        case State::kValue:
            EndValue();
            return;
        case State::kDone:
            return;
        case State::kLineStart:
        case State::kSkip:
        case State::kKey:
            break;
    }
    state_ = State::kLineStart;
}

void ValueScanner::EndValue() {
    const std::u16string value = Unquoted(TrimmedBlanks(value_));
    if (encoding_ == Encoding::kBytes) {
        std::string bytes;  // each unit one byte, as it came
        bytes.reserve(value.size());
        for (const char16_t unit : value) {
            bytes += static_cast<char>(unit);
        }
        found_ = std::move(bytes);
    } else {
        found_ = Utf16ToUtf8(value);
    }
    value_.clear();
    state_ = State::kDone;
}

}  // namespace platform::profile
