#include "platform/profile/private_profile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/profile/file_access.h"
#include "platform/profile/profile_document.h"
#include "platform/profile/value_scanner.h"

namespace platform {

std::size_t GetPrivateProfileStringA(const char* section, const char* key, const char* defaultText,
                                     char* buffer, std::size_t size, const char* path) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    std::string text = defaultText == nullptr ? "" : defaultText;
    if (section != nullptr && key != nullptr && path != nullptr) {
        // Read in pieces, as far as the value: a huge file costs a buffer, not its size.
        profile::ValueScanner scanner(section, key);
        const profile::ReadStatus read = profile::ReadFileInPieces(
            path, [&scanner](std::string_view piece) { return scanner.Feed(piece); });
        if (read == profile::ReadStatus::kRead) {
            if (auto value = scanner.Finish()) {
                text = std::move(*value);
            }
        }
    }
    const std::size_t copied = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return copied;
}

bool WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* path) {
    if (section == nullptr || key == nullptr || value == nullptr || path == nullptr) {
        return false;
    }
    return profile::UpdateFile(path, [&](const profile::FileBytes& file) {
        return profile::WriteValue(file.bytes, section, key, value);
    });
}

}  // namespace platform
