#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// ReadValue over a file handed over in pieces of any size, so that reading one value of a huge
// file costs a buffer, not the file: the same answer as ReadValue on the whole bytes, byte-order
// mark and encoding included (profile_document.h, profile_format.h). A line, a character or a
// mark may straddle two pieces. Only the value looked for is held whole; every other line is
// looked at one unit at a time and only as far as its kind and name need.
namespace platform::profile {

class ValueScanner {
  public:
    // The caller's names, trimmed of spaces as ReadValue trims them.
    ValueScanner(std::string_view section, std::string_view key);

    // Takes the next bytes of the file. Returns whether more are of use: false once the value is
    // found or the section it belongs in is over.
    bool Feed(std::string_view bytes);

    // The value after the last bytes: the last line needs no ending.
    std::optional<std::string> Finish();

  private:
    enum class Encoding { kUndecided, kBytes, kUtf16Le, kUtf16Be };
    enum class State { kLineStart, kSkip, kHeader, kKey, kValue, kDone };

    // Whether the text fed in, trimmed of blanks, equals a wanted name without regard to ASCII
    // case, holding no more of it than the name's length.
    class NameMatcher {
      public:
        void Want(std::u16string wanted);
        void Reset();
        void Take(char16_t unit);
        bool Matches() const;

      private:
        std::u16string wanted_;
        std::u16string held_;          // from the first non-blank on, without the trailing blanks
        std::u16string blanks_;        // blanks after what is held, kept in case more text follows
        bool blanksOverflow_ = false;  // more blanks than the name could take
        bool tooLong_ = false;
    };

    void Decide();
    void TakeBytes(std::string_view bytes);
    void TakeUnit(char16_t unit);
    void EndLine();
    void EndValue();

    std::string head_;  // the first bytes, until the byte-order mark is told
    Encoding encoding_ = Encoding::kUndecided;
    std::optional<char> oddByte_;  // the first byte of a UTF-16 unit split between pieces
    State state_ = State::kLineStart;
    bool inSection_ = false;
    std::string sectionName_;
    std::string keyName_;
    NameMatcher section_;
    NameMatcher key_;
    std::u16string value_;
    std::optional<std::string> found_;
};

}  // namespace platform::profile
