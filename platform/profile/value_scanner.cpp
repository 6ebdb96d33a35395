#include "platform/profile/value_scanner.h"

namespace platform::profile {

ValueScanner::ValueScanner(std::string_view section, std::string_view key)
    : scanner_(section, {key}) {
    scanner_.StopWhenFound();
}

std::optional<std::string> ValueScanner::Finish() {
    if (!scanner_.Finish().entries.front()) {
        return std::nullopt;
    }
    return scanner_.Utf8Value(0);
}

}  // namespace platform::profile
