#pragma once

// Reading and setting the owner and access list of test files and folders on Windows, and
// finding out at run time which of them the system really keeps: Wine, for one, maps an access
// list to Unix permission bits and reports back what those bits say, not what was set.

#include <windows.h>

#include <optional>
#include <string>

namespace settings_test {

// The user the test runs as, as SID text (S-1-5-21-...).
std::string CurrentUserSidText();

// The owner of the file or folder as SID text; nothing when it cannot be read.
std::optional<std::string> OwnerOf(const std::string& path);

// The rights the access list allows the SID (text) or well-known group on the object itself
// (entries only passed on to new objects left out); nothing when the list cannot be read. A
// missing access list allows everything.
std::optional<ACCESS_MASK> AllowedTo(const std::string& path, const std::string& sidText);
std::optional<ACCESS_MASK> AllowedTo(const std::string& path, WELL_KNOWN_SID_TYPE group);

// How many entries the access list holds, and whether it is protected from inheritance; nothing
// when it cannot be read.
struct AccessListShape {
    DWORD entries = 0;
    bool protectedFromInheritance = false;
};
std::optional<AccessListShape> ShapeOf(const std::string& path);

// The owner and access list as SDDL text, to compare before and after.
std::string SecurityText(const std::string& path);

// Sets the access list given as SDDL ("D:(A;OICI;FA;;;SY)..."; "D:P..." protects it); "USER" in
// the text stands for the current user's SID. Returns whether the system took it.
bool SetAccessList(const std::string& path, std::string sddl);

// Gives the object to another owner (SID text). Returns whether the system took it.
bool SetOwner(const std::string& path, const std::string& sidText);

// Rights that let a holder write into a folder: add files or folders, delete or rename entries,
// change the access list or the owner.
inline constexpr ACCESS_MASK kFolderWrite = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY |
                                            FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER |
                                            GENERIC_WRITE | GENERIC_ALL;

// A symbolic link at `link` to `target`; false when the system made none (whatever it reported).
bool MakeSymbolicLink(const std::string& link, const std::string& target, bool folder);

// A file or folder of the Unix side's making (tests/settings/unix_fixtures_wine.sh): its Windows
// path, or nothing with the reason in `skip` when the run was given none.
std::optional<std::string> UnixFixture(const char* name, std::string& skip);

}  // namespace settings_test
