#pragma once

#include <optional>
#include <string>

// The settings file: the few values the game keeps between runs, in a private-profile file named
// after the executable.
namespace shell {

// The value of key in section, without leading and trailing spaces; empty text when the file, the
// section or the key is missing. At most 510 characters of a value are read.
std::string GetIniValue(const std::string& section, const std::string& key);

// Stores value under key in section. A failure is not reported to the caller; when a value
// cannot be stored anywhere, one line on standard error says so.
void PutIniValue(const std::string& section, const std::string& key, const std::string& value);

// folder, one separator (none added when the folder already ends in one, as a root folder
// does), baseName and ".ini".
std::string SettingsPathIn(const std::string& folder, const std::string& baseName, char separator);

// The settings file beside the executable, named after it.
std::string SettingsFilePath();

// Where the settings file is looked for. Tests put the executable somewhere else; the real values
// come from the platform.
struct SettingsFolders {
    std::string executableFolder;
    std::string executableBaseName;
    std::string userConfigFolder;  // empty: the platform has none
};
// Also lets a lost write be reported again.
void OverrideSettingsFolders(std::optional<SettingsFolders> folders);

// Which file is read and which is written. The file beside the executable is the settings file
// whenever it can be kept up to date there, so a copy of the game carried around on a stick keeps
// its settings with it. A game installed where the player cannot write (a system folder) would
// lose every value that way, so it then keeps them in the per-user configuration folder:
// - beside the executable, when a new file can be created in its folder and the file there is
//   missing or writable (replacing the file safely needs the folder, not just the file);
// - else in the user folder, when there is one; until the user file exists, the read-only file
//   beside the executable (say, an installer's defaults) is still the one read, and the first
//   write starts the user file as a copy of it, so that no value read before is dropped;
// - else beside the executable, where writes fail and are reported.
enum class SettingsPlace { kBesideExecutable, kUserFolder };
struct SettingsFacts {
    bool folderAcceptsFiles = false;  // a new file can be created beside the executable
    bool besideExists = false;
    bool besideWritable = false;
    bool haveUserFolder = false;
    bool userExists = false;
};
struct SettingsChoice {
    SettingsPlace read;
    SettingsPlace write;
};
SettingsChoice ChooseSettingsFile(const SettingsFacts& facts);

}  // namespace shell
