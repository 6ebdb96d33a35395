#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/profile/section_scanner.h"

// ReadValue over a file handed over in pieces of any size, so that reading one value of a huge
// file costs a buffer, not the file: the same answer as ReadValue on the whole bytes, byte-order
// mark and encoding included (profile_document.h, profile_format.h). A line, a character or a
// mark may straddle two pieces.
namespace platform::profile {

class ValueScanner {
  public:
    // The caller's names, trimmed of spaces as ReadValue trims them.
    ValueScanner(std::string_view section, std::string_view key);

    // Takes the next bytes of the file. Returns whether more are of use: false once the value is
    // found or the section it belongs in is over.
    bool Feed(std::string_view bytes) { return scanner_.Feed(bytes); }

    // The value after the last bytes: the last line needs no ending.
    std::optional<std::string> Finish();

  private:
    SectionScanner scanner_;
};

}  // namespace platform::profile
