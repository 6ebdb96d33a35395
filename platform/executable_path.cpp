#include "platform/executable_path.h"

namespace platform {

ExecutablePathParts SplitExecutablePath(const std::string& path) {
#ifdef _WIN32
    const char* const separators = "\\/";
#else
    const char* const separators = "/";
#endif
    ExecutablePathParts parts;
    const std::size_t slash = path.find_last_of(separators);
    std::string name = path;
    if (slash != std::string::npos) {
        // A root folder keeps its separator: "/" and "C:\".
        const bool root = slash == 0 || (slash == 2 && path[1] == ':');
        parts.folder = path.substr(0, root ? slash + 1 : slash);
        name = path.substr(slash + 1);
    }
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) {
        name.resize(dot);
    }
    parts.baseName = name;
    return parts;
}

}  // namespace platform
