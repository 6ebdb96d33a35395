// The transactions on whole contents, over the streaming one of the system's file layer.
#include <memory>

#include "platform/profile/file_access.h"

namespace platform::profile {

// Gathers the old contents into one string for `edit`, which runs under the lock UpdateStreaming
// holds; a missing file reaches it as empty bytes with kMissing.
UpdateOutcome UpdateWithin(const std::string& path, const FileEdit& edit,
                           std::chrono::milliseconds patience) {
    return UpdateStreaming(
        path,
        [&edit](const CurrentFile& current) {
            FileBytes before;
            before.status = current.status;
            if (current.status == ReadStatus::kRead) {
                before.bytes.reserve(static_cast<std::size_t>(current.size));
                const auto append = [&before](std::string_view piece) {
                    before.bytes += piece;
                    return true;
                };
                // A read that fails midway leaves `before` cut short, and an edit of that would
                // drop the rest.
                if (current.read(append) != ReadStatus::kRead) {
                    return StreamedEdit{};
                }
            }
            std::optional<std::string> next = edit(before);
            if (!next) {
                return StreamedEdit{};
            }
            // The status counts too: an empty result for a missing file equals the empty `before`,
            // yet must still create the file.
            if (before.status == ReadStatus::kRead && *next == before.bytes) {
                return StreamedEdit{StreamedEdit::Action::kKeep, {}};
            }
            before = FileBytes{};  // the old contents are not needed while the new ones are written
            // The writer runs after this lambda has returned, so it shares ownership of the bytes.
            auto bytes = std::make_shared<const std::string>(std::move(*next));
            return StreamedEdit{StreamedEdit::Action::kWrite,
                                [bytes](const PieceTaker& sink) { return sink(*bytes); }};
        },
        patience);
}

bool UpdateFile(const std::string& path, const FileEdit& edit) {
    // kBusy and kFailed both come back as false.
    return UpdateWithin(path, edit, kLockPatience) == UpdateOutcome::kDone;
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
    // The old contents are still read, so identical bytes cause no write.
    return UpdateFile(path, [bytes](const FileBytes&) { return std::string(bytes); });
}

}  // namespace platform::profile
