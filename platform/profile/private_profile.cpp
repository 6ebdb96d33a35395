#include "platform/profile/private_profile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/profile/file_access.h"
#include "platform/profile/value_scanner.h"
#include "platform/profile/value_splices.h"

namespace platform {
namespace {

// What a save starts from: the file's contents, or nothing when there is no file yet.
std::function<profile::ReadStatus(const profile::PieceTaker&)> SourceOf(
    const profile::CurrentFile& current) {
    if (current.status != profile::ReadStatus::kRead) {
        return [](const profile::PieceTaker&) { return profile::ReadStatus::kRead; };
    }
    return current.read;
}

}  // namespace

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
    // The file is scanned for the entry, then copied through a buffer with the changed line
    // spliced in: a huge file is never held.
    const std::vector<std::string_view> keys{key};
    const auto edit = [&](const profile::CurrentFile& current) {
        using Action = profile::StreamedEdit::Action;
        profile::SectionScanner scanner(section, keys);
        if (current.status == profile::ReadStatus::kRead &&
            current.read([&scanner](std::string_view piece) { return scanner.Feed(piece); }) !=
                profile::ReadStatus::kRead) {
            return profile::StreamedEdit{};
        }
        auto splices = std::make_shared<const std::vector<profile::Splice>>(
            profile::SplicesFor(scanner.Finish(), section, keys, {{0, value}}));
        if (current.status == profile::ReadStatus::kRead && splices->empty()) {
            return profile::StreamedEdit{Action::kKeep, {}};
        }
        return profile::StreamedEdit{
            Action::kWrite, [&current, splices](const profile::PieceTaker& sink) {
                return profile::CopyWithSplices(SourceOf(current), current.size, *splices, sink);
            }};
    };
    return profile::UpdateStreaming(path, edit, profile::kLockPatience) ==
           profile::UpdateOutcome::kDone;
}

}  // namespace platform
