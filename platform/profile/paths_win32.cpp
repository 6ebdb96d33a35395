#include "platform/profile/paths.h"

namespace platform::profile {

std::string PathInFolder(const std::string& folder, std::string_view name) {
    return JoinedWith(folder, name, '\\');
}

// Programs are installed under Program Files, whose access list keeps users from writing there:
// FolderOwnedByCurrentUser already says no to it, as to the other folders of the system, which
// the user does not own.
bool IsSystemFolder(const std::string&) {
    return false;
}

}  // namespace platform::profile
