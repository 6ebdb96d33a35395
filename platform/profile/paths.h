#pragma once

#include <string>
#include <string_view>

// How the system writes paths, and which folders it keeps for installed programs: the judgements
// the settings' place is made of, each made here by the system's own rules.
namespace platform::profile {

// folder, one separator (none added when the folder already ends in one, as a root folder does)
// and name.
inline std::string JoinedWith(const std::string& folder, std::string_view name, char separator) {
    std::string path = folder;
    if (path.empty() || path.back() != separator) {
        path += separator;
    }
    return path.append(name);
}

// JoinedWith the system's own separator.
std::string PathInFolder(const std::string& folder, std::string_view name);

// Whether the folder is one where only installed programs live, or lies under one: a program
// run from there is shared by every user of the machine. On the POSIX systems /usr, /opt, /bin
// and /sbin; Windows has no such names (who owns a folder and may write into it tells alone).
bool IsSystemFolder(const std::string& folder);

}  // namespace platform::profile
