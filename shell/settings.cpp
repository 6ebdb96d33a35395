#include "shell/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/application.h"
#include "platform/profile/file_access.h"
#include "platform/profile/paths.h"
#include "platform/profile/private_profile.h"
#include "platform/profile/profile_document.h"
#include "shell/save_mark.h"
#include "shell/streamed_save.h"

namespace shell {
namespace {

namespace fs = platform::profile;

// A value is read through a buffer of 512 characters of which 511 may be filled, the last with the
// NUL, so a stored value reaches the program cut to 510 characters.
constexpr std::size_t kValueBufferSize = 512;

struct Settings {
    bool prepared = false;
    SettingsPlaces places;
    std::string userFolder;  // made when the first save goes there
    std::string userFile;
    // The file that holds the latest values: the one read, and the one a save to the other place
    // starts from, so that nothing stored in it is dropped there.
    std::string current;
    // A file that lost to `current` at start-up; the next save brings it up to date.
    std::string stale;
    bool lostWriteReported = false;
};

Settings& TheSettings() {
    static Settings settings;
    return settings;
}

std::optional<SettingsFolders>& Override() {
    static std::optional<SettingsFolders> folders;
    return folders;
}

SettingsFolders CurrentFolders() {
    if (Override()) {
        return *Override();
    }
    return {platform::ExecutableFolder(), platform::ExecutableBaseName(),
            platform::UserConfigFolder()};
}

Settings& Prepared() {
    Settings& settings = TheSettings();
    if (!settings.prepared) {
        PrepareSettings();
    }
    return settings;
}

void ReportLostWrite(Settings& settings, const std::string& places) {
    if (!settings.lostWriteReported) {
        settings.lostWriteReported = true;
        std::fprintf(stderr, "kobanto: the settings could not be saved to %s\n", places.c_str());
    }
}

// Whether the entries go into the section of the kept values, where the streamed save puts them.
bool InKeptSection(const std::string& section) {
    const std::string_view name = fs::TrimSpaces(section);
    return name.size() == kKeptSection.size() &&
           std::equal(name.begin(), name.end(), kKeptSection.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// One transaction on `target`: the entries applied to what the file holds, after the latest
// values from `seed` (another file that holds them) have been carried over, with the mark of a
// save later than both. Nothing is written when the file holds the entries already and a save of
// ours left it so. Entries of another
// section than the kept values' (no caller in the program makes them) are made on the whole file.
fs::UpdateOutcome Store(const std::string& target, const std::string& seed,
                        const std::string& section, const std::vector<IniEntry>& entries,
                        std::chrono::milliseconds patience) {
    if (InKeptSection(section)) {
        return StreamedStore(target, seed, entries, patience);
    }
    const auto edit = [&](const fs::FileBytes& current) -> std::optional<std::string> {
        const std::string& before = current.bytes;
        std::optional<fs::FileBytes> latest;
        if (!seed.empty()) {
            latest = fs::ReadFileBytes(seed);
            if (latest->status != fs::ReadStatus::kRead) {
                latest.reset();
            }
        }
        SaveBasis basis =
            BasisOf(before, latest ? std::optional<std::string_view>(latest->bytes) : std::nullopt);
        ++basis.count;
        std::string bytes = latest ? CarriedOver(before, latest->bytes) : before;
        latest.reset();
        for (const IniEntry& entry : entries) {
            fs::WriteValueInPlace(bytes, section, entry.key, entry.value);
        }
        if (bytes != before || !StandingOf(before, std::nullopt).ourSave) {
            PutMark(bytes, basis);
        }
        return bytes;
    };
    return fs::UpdateWithin(target, edit, patience);
}

}  // namespace

std::string SettingsPathIn(const std::string& folder, const std::string& baseName) {
    return fs::PathInFolder(folder, baseName + ".ini");
}

std::string SettingsFilePath() {
    const SettingsFolders folders = CurrentFolders();
    return SettingsPathIn(folders.executableFolder, folders.executableBaseName);
}

void OverrideSettingsFolders(std::optional<SettingsFolders> folders) {
    Override() = std::move(folders);
    TheSettings() = Settings{};  // another place, decided afresh, and another report
}

bool KeepsSettingsBeside(const std::string& executableFolder, bool folderOwnedByUser) {
    return !fs::IsSystemFolder(executableFolder) && folderOwnedByUser;
}

SettingsPlaces ChooseSettingsPlaces(const SettingsFolders& folders, bool keepBeside) {
    const std::string user =
        folders.userConfigFolder.empty()
            ? std::string()
            : SettingsPathIn(folders.userConfigFolder, folders.executableBaseName);
    const std::string beside = SettingsPathIn(folders.executableFolder, folders.executableBaseName);
    if (!keepBeside) {
        return {user, {}, beside};
    }
    return {beside, user, {}};
}

void PrepareSettings() {
    Settings& settings = TheSettings();
    const SettingsFolders folders = CurrentFolders();
    const bool keepBeside = KeepsSettingsBeside(
        folders.executableFolder, fs::FolderOwnedByCurrentUser(folders.executableFolder));
    settings.places = ChooseSettingsPlaces(folders, keepBeside);
    settings.userFolder = folders.userConfigFolder;
    settings.userFile = ChooseSettingsPlaces(folders, false).primary;
    settings.current = settings.places.primary;
    settings.stale.clear();
    const SettingsPlaces& places = settings.places;
    for (const std::string& place : {places.primary, places.fallback}) {
        if (!place.empty()) {
            fs::RemoveLeftoverTemporaries(place);
        }
    }
    // The places in the order they are preferred when they hold the same values.
    std::optional<FileStanding> latest;
    std::vector<std::string> written;
    for (const std::string& place : {places.primary, places.fallback, places.readOnly}) {
        if (place.empty()) {
            continue;
        }
        const std::optional<std::string> digest = KeptValuesDigest(place);
        if (!digest) {
            continue;
        }
        if (place != places.readOnly) {
            written.push_back(place);
        }
        const FileStanding standing = StandingOf(*digest, fs::LastWriteTime(place));
        if (!latest || HoldsLaterValues(standing, *latest)) {
            latest = standing;
            settings.current = place;
        }
    }
    // A file of ours that lost is brought up to date by the next save (one that holds nothing is
    // only there because it was made).
    for (const std::string& place : written) {
        if (place != settings.current && latest && latest->holdsValues) {
            settings.stale = place;
        }
    }
    settings.prepared = true;
}

std::string CurrentSettingsPath() {
    return Prepared().current;
}

std::string GetIniValue(const std::string& section, const std::string& key) {
    const std::string path = CurrentSettingsPath();
    char buffer[kValueBufferSize];
    std::memset(buffer, ' ', sizeof buffer);
    platform::GetPrivateProfileStringA(section.c_str(), key.c_str(), nullptr, buffer,
                                       kValueBufferSize - 1, path.c_str());
    const char* nul = static_cast<const char*>(std::memchr(buffer, '\0', sizeof buffer));
    const std::size_t length =
        nul == nullptr ? sizeof buffer : static_cast<std::size_t>(nul - buffer);
    return std::string(fs::TrimSpaces(std::string_view(buffer, length)));
}

SaveOutcome StoreIniValues(const std::string& section, const std::vector<IniEntry>& entries,
                           std::chrono::milliseconds patience, bool busyMeansLater) {
    Settings& settings = Prepared();
    std::string tried;
    for (const std::string& target : {settings.places.primary, settings.places.fallback}) {
        if (target.empty()) {
            continue;
        }
        tried += (tried.empty() ? "" : " or ") + target;
        if (target == settings.userFile) {
            fs::CreateFolders(settings.userFolder);  // made only when it is needed
        }
        const std::string seed = target == settings.current ? std::string() : settings.current;
        const bool bringUp = !settings.stale.empty() && settings.stale != target;
        const fs::UpdateOutcome outcome = Store(target, seed, section, entries, patience);
        if (outcome == fs::UpdateOutcome::kBusy && busyMeansLater) {
            return SaveOutcome::kBusy;
        }
        if (outcome != fs::UpdateOutcome::kDone) {
            continue;
        }
        if (bringUp && StreamedBringUpToDate(settings.stale, target)) {
            settings.stale.clear();
        }
        if (settings.stale == target) {
            settings.stale.clear();
        }
        settings.current = target;
        return SaveOutcome::kStored;
    }
    ReportLostWrite(settings, tried.empty() ? std::string("any folder") : tried);
    return SaveOutcome::kLost;
}

void PutIniValues(const std::string& section, const std::vector<IniEntry>& entries) {
    StoreIniValues(section, entries, kSavePatience, false);
}

void PutIniValue(const std::string& section, const std::string& key, const std::string& value) {
    PutIniValues(section, {{key, value}});
}

}  // namespace shell
