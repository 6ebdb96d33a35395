#include "shell/settings.h"

#include <cstring>
#include <iostream>
#include <string_view>

#include "platform/application.h"
#include "platform/profile/file_access.h"
#include "platform/profile/private_profile.h"
#include "platform/profile/profile_document.h"

namespace shell {
namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

// A value is read through a buffer of 512 characters of which 511 may be filled, the last with the
// NUL, so a stored value reaches the program cut to 510 characters.
constexpr std::size_t kValueBufferSize = 512;

// Whether a lost write has been reported: once is enough for a run.
bool lostWriteReported = false;

std::optional<SettingsFolders>& Override() {
    static std::optional<SettingsFolders> folders;
    return folders;
}

std::string ExecutableFolder() {
    return Override() ? Override()->executableFolder : platform::ExecutableFolder();
}

std::string ExecutableBaseName() {
    return Override() ? Override()->executableBaseName : platform::ExecutableBaseName();
}

std::string UserConfigFolder() {
    return Override() ? Override()->userConfigFolder : platform::UserConfigFolder();
}

struct SettingsPaths {
    std::string read;
    std::string write;
};

// Decided afresh on every call, like the path itself: the folder may have become writable, or
// the user file may have been created, since the last one.
SettingsPaths ResolveSettingsPaths() {
    namespace fs = platform::profile;
    const std::string beside = SettingsFilePath();
    SettingsFacts facts;
    facts.folderAcceptsFiles = fs::CanCreateFilesIn(ExecutableFolder());
    facts.besideExists = fs::FileExists(beside);
    facts.besideWritable = facts.besideExists && fs::IsWritableFile(beside);
    std::string user;
    if (!facts.folderAcceptsFiles || (facts.besideExists && !facts.besideWritable)) {
        const std::string userFolder = UserConfigFolder();  // created on demand, so asked late
        facts.haveUserFolder = !userFolder.empty();
        if (facts.haveUserFolder) {
            user = SettingsPathIn(userFolder, ExecutableBaseName(), kSeparator);
            facts.userExists = fs::FileExists(user);
        }
    }
    const SettingsChoice choice = ChooseSettingsFile(facts);
    const auto pathOf = [&](SettingsPlace place) {
        return place == SettingsPlace::kUserFolder ? user : beside;
    };
    return {pathOf(choice.read), pathOf(choice.write)};
}

void ReportLostWrite(const std::string& path) {
    if (!lostWriteReported) {
        lostWriteReported = true;
        std::cerr << "kobanto: the settings could not be saved to " << path << "\n";
    }
}

}  // namespace

std::string SettingsPathIn(const std::string& folder, const std::string& baseName, char separator) {
    std::string path = folder;
    if (path.empty() || path.back() != separator) {
        path += separator;
    }
    return path + baseName + ".ini";
}

std::string SettingsFilePath() {
    return SettingsPathIn(ExecutableFolder(), ExecutableBaseName(), kSeparator);
}

void OverrideSettingsFolders(std::optional<SettingsFolders> folders) {
    Override() = std::move(folders);
    lostWriteReported = false;  // another place, another report
}

SettingsChoice ChooseSettingsFile(const SettingsFacts& facts) {
    constexpr auto kBeside = SettingsPlace::kBesideExecutable;
    constexpr auto kUser = SettingsPlace::kUserFolder;
    const bool besideUsable =
        facts.folderAcceptsFiles && (!facts.besideExists || facts.besideWritable);
    if (besideUsable || !facts.haveUserFolder) {
        return {kBeside, kBeside};
    }
    if (!facts.userExists && facts.besideExists) {
        return {kBeside, kUser};
    }
    return {kUser, kUser};
}

std::string GetIniValue(const std::string& section, const std::string& key) {
    const std::string path = ResolveSettingsPaths().read;
    char buffer[kValueBufferSize];
    std::memset(buffer, ' ', sizeof buffer);
    platform::GetPrivateProfileStringA(section.c_str(), key.c_str(), nullptr, buffer,
                                       kValueBufferSize - 1, path.c_str());
    const char* nul = static_cast<const char*>(std::memchr(buffer, '\0', sizeof buffer));
    const std::size_t length =
        nul == nullptr ? sizeof buffer : static_cast<std::size_t>(nul - buffer);
    return std::string(platform::profile::TrimSpaces(std::string_view(buffer, length)));
}

void PutIniValue(const std::string& section, const std::string& key, const std::string& value) {
    namespace fs = platform::profile;
    const SettingsPaths paths = ResolveSettingsPaths();
    if (paths.write != paths.read && !fs::FileExists(paths.write)) {
        const fs::FileBytes seed = fs::ReadFileBytes(paths.read);
        if (seed.status == fs::ReadStatus::kRead) {
            fs::ReplaceFileContents(paths.write, seed.bytes);
        }
    }
    if (!platform::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(),
                                              paths.write.c_str())) {
        ReportLostWrite(paths.write);
    }
}

}  // namespace shell
