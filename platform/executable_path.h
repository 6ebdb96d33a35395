#pragma once

// The executable's folder and base name, from the full path the system reports.

#include <string>

namespace platform {

struct ExecutablePathParts {
    std::string folder;    // no trailing separator, except for a root folder ("/", "C:\")
    std::string baseName;  // the file name without its last extension
};

// Splits at the last separator ('/', and on Windows also '\'); a name that starts with its only
// dot keeps it.
ExecutablePathParts SplitExecutablePath(const std::string& path);

}  // namespace platform
