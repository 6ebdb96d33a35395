#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile/profile_encoding.h"

// Where one section and some of its keys stand in a settings file handed over in pieces of any
// size: what Locate in profile_format.cpp finds in the whole text, as byte offsets into the file,
// so that a huge file can be read and rewritten through a buffer instead of being held. The
// rules are those of profile_format.h; a line, a character or a byte-order mark may straddle two
// pieces. Only the entries of the keys asked for are held; every other line is looked at one
// unit at a time and only as far as its kind and name need.
namespace platform::profile {

enum class LineEnding { kNone, kCr, kLf, kCrLf };

// One line: its content [begin, end) and its ending [end, next), in bytes from the file's start.
struct LineSpan {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    std::uint64_t next = 0;
    LineEnding ending = LineEnding::kNone;
};

struct FoundEntry {
    LineSpan line;
    std::u16string name;   // the key as the file spells it, trimmed of blanks
    std::u16string value;  // trimmed of blanks and unquoted
    // The line's content as it stands, so that a change to what it holds already can be told;
    // nothing when the part before the value is too long to be kept.
    std::optional<std::u16string> content;
};

struct SectionLayout {
    FileEncoding encoding = FileEncoding::kBytes;
    std::uint64_t markSize = 0;  // bytes of the byte-order mark
    std::uint64_t textEnd = 0;   // where the text ends: before a UTF-16 file's stray odd byte
    bool hasLines = false;
    LineEnding firstEnding = LineEnding::kNone;      // the first line's
    LineEnding lastEnding = LineEnding::kNone;       // the last line's, when the section is missing
    std::optional<LineSpan> header;                  // the section's first header
    std::optional<LineSpan> lastEntry;               // the last entry line in the section
    std::vector<std::optional<FoundEntry>> entries;  // the first entry of each key asked for
};

class SectionScanner {
  public:
    // The caller's names (UTF-8), trimmed of spaces as ReadValue trims them.
    SectionScanner(std::string_view section, const std::vector<std::string_view>& keys);

    // Takes the next bytes of the file. Returns whether more are of use: false once the section
    // is over (or once every key is found, when `stopWhenFound`).
    bool Feed(std::string_view bytes);

    // The layout after the last bytes: the last line needs no ending.
    const SectionLayout& Finish();

    // A found value as the callers' UTF-8 text: each unit a byte in an 8-bit file.
    std::string Utf8Value(std::size_t keyIndex) const;

    void StopWhenFound() { stopWhenFound_ = true; }

  private:
    enum class State { kLineStart, kSkip, kHeader, kKey, kValue, kDone };

    // Whether the text fed in, trimmed of blanks, equals a wanted name without regard to ASCII
    // case, holding no more of it than the name's length.
    class NameMatcher {
      public:
        void Want(std::u16string wanted);
        void Reset();
        void Take(char16_t unit);
        bool Matches() const;
        const std::u16string& held() const { return held_; }

      private:
        std::u16string wanted_;
        std::u16string held_;          // from the first non-blank on, without trailing blanks
        std::u16string blanks_;        // blanks after what is held, in case more text follows
        bool blanksOverflow_ = false;  // more blanks than the name could take
        bool tooLong_ = false;
    };

    void Decide();
    void TakeBytes(std::string_view bytes);
    void TakeUnit(char16_t unit);
    void TakeContentUnit(char16_t unit);
    void TakeKeyUnit(char16_t unit);
    void EndLine(LineEnding ending, std::uint64_t next);
    std::uint64_t ByteAt(std::uint64_t unit) const;
    bool AllFound() const;

    std::string sectionName_;
    std::vector<std::string> keyNames_;
    bool stopWhenFound_ = false;

    std::string head_;  // the first bytes, until the byte-order mark is told
    bool decided_ = false;
    std::uint64_t unitBytes_ = 1;
    bool littleEndian_ = true;
    std::optional<char> oddByte_;  // the first byte of a UTF-16 unit split between pieces

    std::uint64_t unit_ = 0;       // units taken so far
    std::uint64_t lineBegin_ = 0;  // in units
    std::uint64_t contentEnd_ = 0;
    bool pendingCr_ = false;  // a CR seen, its line's ending told by the next unit
    State state_ = State::kLineStart;
    bool inSection_ = false;
    bool sectionLine_ = false;             // the line is a header
    bool entryLine_ = false;               // the line holds an "=" after its key
    std::optional<std::size_t> valueKey_;  // the key whose value the line holds
    NameMatcher section_;
    std::vector<NameMatcher> keys_;
    std::u16string value_;
    std::u16string keyPart_;  // a section line's content up to and with its "="
    bool keyPartTooLong_ = false;
    SectionLayout layout_;
};

}  // namespace platform::profile
