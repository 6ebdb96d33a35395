#include "platform/profile/config_folder.h"

namespace platform::profile {
namespace {

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::string Joined(std::string folder, std::string_view name) {
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder.append(name);
}

}  // namespace

std::string XdgConfigFolder(const char* xdgConfigHome, const char* home, std::string_view program) {
    if (IsAbsolute(xdgConfigHome)) {
        return Joined(xdgConfigHome, program);
    }
    if (IsAbsolute(home)) {
        return Joined(Joined(home, ".config"), program);
    }
    return {};
}

}  // namespace platform::profile
