#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// The settings file: the few values the game keeps between runs, in a private-profile file named
// after the executable.
namespace shell {

// The value of key in section, without leading and trailing spaces; empty text when the file, the
// section or the key is missing. At most 510 characters of a value are read.
std::string GetIniValue(const std::string& section, const std::string& key);

struct IniEntry {
    std::string key;
    std::string value;
};

// Stores every entry under its key in section, all in one transaction: the file on disk holds
// either none of them or all of them, and a second copy of the game saving at the same moment
// neither mixes its values with these nor drops any other line. A missing entry is added after
// the others, in the order given; the save's mark (shell/save_mark.h) follows them. A failure is
// not reported to the caller; when the values cannot be stored anywhere, one line on standard error
// says so.
void PutIniValues(const std::string& section, const std::vector<IniEntry>& entries);

// How long a save waits for another copy of the game saving to the same file before it gives up
// on that file, as on any file it cannot write: far longer than any transaction of a copy that
// runs, and short enough that the end of the program, which saves once or twice, is over well
// within the seconds the end of a session leaves it.
inline constexpr std::chrono::milliseconds kSavePatience{600};

enum class SaveOutcome {
    kStored,  // in one of the places
    kBusy,    // another writer held the file longer than the patience: nothing stored
    kLost,    // no place took the values (one line on standard error says so, once)
};

// PutIniValues, waiting at most `patience` for another writer of a file. A file held longer is
// given up on as a failed one, and the next place is tried; unless `busyMeansLater`, when
// nothing is stored and kBusy returned, so that the caller tries again later.
SaveOutcome StoreIniValues(const std::string& section, const std::vector<IniEntry>& entries,
                           std::chrono::milliseconds patience, bool busyMeansLater);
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
// Also decides the places afresh and lets a lost write be reported again.
void OverrideSettingsFolders(std::optional<SettingsFolders> folders);

// Whether a copy of the game keeps its settings beside itself: only a copy the player has put in
// a folder of their own (a build tree, an unpacked archive, a stick), so that it carries its
// settings with it. A copy in a system folder (under /usr, /opt, /bin or /sbin) or in any folder
// the player does not own is an installed one, shared by every user of the machine; its
// settings go to each user's configuration folder, also for root, who could write anywhere.
bool KeepsSettingsBeside(const std::string& executableFolder, bool folderOwnedByUser);

// The settings files in the order they are written: the first that takes the values holds them.
// For a copy that keeps its settings beside itself, that file and then the one in the user's
// configuration folder, for the times the first cannot be written (a read-only folder or file, a
// full disk, something that is no regular file under that name, a link to a stick that is not
// mounted). For an installed copy, the user's file alone; the file beside it is only read (a
// player may have put one there before the copy counted as installed), and its values go to the
// user's file at the next save. A place is empty when there is none.
struct SettingsPlaces {
    std::string primary;
    std::string fallback;
    std::string readOnly;
};
SettingsPlaces ChooseSettingsPlaces(const SettingsFolders& folders, bool keepBeside);

// Decides, once, which files the settings live in (the places above) and which of them holds
// the latest values, by what the files hold (shell/save_mark.h): a file that holds no values
// never wins over one that does, the later save of the program over an earlier one, and only
// where a file was changed by something else, the one changed last. A file written by the
// program that lost is brought up to date by the next save, every line of its own kept. Also
// removes what killed writers have left beside them. Runs by itself at the first use; start-up
// calls it before it reads anything.
void PrepareSettings();

// The file the settings are read from now.
std::string CurrentSettingsPath();

}  // namespace shell
