#include "platform/profile/paths.h"

namespace platform::profile {
namespace {

// Folders where only installed programs live.
constexpr std::string_view kSystemFolders[] = {"/usr", "/opt", "/bin", "/sbin"};

bool IsInFolder(const std::string& path, std::string_view folder) {
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

}  // namespace

std::string PathInFolder(const std::string& folder, std::string_view name) {
    return JoinedWith(folder, name, '/');
}

bool IsSystemFolder(const std::string& folder) {
    for (const std::string_view system : kSystemFolders) {
        if (IsInFolder(folder, system)) {
            return true;
        }
    }
    return false;
}

}  // namespace platform::profile
