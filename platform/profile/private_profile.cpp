#include "platform/profile/private_profile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/profile/file_access.h"
#include "platform/profile/profile_document.h"

namespace platform {

std::size_t GetPrivateProfileStringA(const char* section, const char* key, const char* defaultText,
                                     char* buffer, std::size_t size, const char* path) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    std::string text = defaultText == nullptr ? "" : defaultText;
    if (section != nullptr && key != nullptr && path != nullptr) {
        const profile::FileBytes file = profile::ReadFileBytes(path);
        if (file.status == profile::ReadStatus::kRead) {
            if (auto value = profile::ReadValue(file.bytes, section, key)) {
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
