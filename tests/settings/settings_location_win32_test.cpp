// Where the settings live on Windows: beside the executable only in a folder that is the user's
// own (owned by the user, and nobody at large may write into it), otherwise in
// %APPDATA%\Kobanto, made for the user alone when the first save goes there. The owner and the
// access lists are the system's real ones; a case the system cannot represent (Wine keeps no
// access list of its own, only Unix permission bits) is skipped, and the reason names what the
// system did instead.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "platform/application.h"
#include "platform/profile/file_access.h"
#include "platform/win32/utf16.h"
#include "shell/settings.h"
#include "tests/settings/access_list_win32.h"
#include "tests/settings/hostile_settings.h"
#include "tests/settings/settings_text.h"
#include "tests/settings/temp_folder.h"

namespace {

using settings_test::AllowedTo;
using settings_test::kTriple;
using settings_test::ReadUnmarked;
using settings_test::SecurityText;
using settings_test::TempFolder;
using settings_test::WriteFile;

namespace fs = platform::profile;

// The access list of a folder of one's own (system and user, full control) with one more entry
// for a group at large: FILE_GENERIC_WRITE-ish rights (0x1301ff: read, write, add, delete) or
// read and list only (0x1200a9).
std::string OpenTo(const char* group, const char* rights) {
    return std::string("D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;USER)(A;OICI;") + rights + ";;;" + group +
           ")";
}

// Opens the folder to the group; the reason it cannot be done here, or nothing when it is done.
std::optional<std::string> OpenFolder(const std::string& folder, const char* sddlGroup,
                                      WELL_KNOWN_SID_TYPE group, const char* rights) {
    if (!settings_test::SetAccessList(folder, OpenTo(sddlGroup, rights))) {
        return std::string("SetNamedSecurityInfoW refused the access list");
    }
    const std::optional<ACCESS_MASK> allowed = AllowedTo(folder, group);
    const ACCESS_MASK wanted = std::stoul(rights, nullptr, 16);
    if (!allowed || (*allowed & wanted) != wanted) {
        return "the system took the access list but reads back no entry for " +
               std::string(sddlGroup) + " (" + SecurityText(folder) +
               "): it keeps permission bits, not access lists, as Wine does";
    }
    return std::nullopt;
}

struct Ownership {
    const char* name;
    // Makes the folder to judge in `scratch`; returns its path, or sets `skip` to the reason the
    // case cannot be made on this system.
    std::function<std::string(const TempFolder& scratch, std::string& skip)> make;
    bool owned;
};

std::ostream& operator<<(std::ostream& out, const Ownership& o) {
    return out << o.name;
}

class FolderOwnership : public testing::TestWithParam<Ownership> {};

TEST_P(FolderOwnership, JudgedByOwnerAndWhoMayWrite) {
    TempFolder scratch;
    std::string skip;
    const std::string folder = GetParam().make(scratch, skip);
    if (!skip.empty()) {
        GTEST_SKIP() << skip;
    }
    EXPECT_EQ(fs::FolderOwnedByCurrentUser(folder), GetParam().owned) << SecurityText(folder);
}

std::string Open(const TempFolder& scratch, std::string& skip, const char* sddlGroup,
                 WELL_KNOWN_SID_TYPE group, const char* rights) {
    skip = OpenFolder(scratch.path(), sddlGroup, group, rights).value_or("");
    return scratch.path();
}

// A symbolic link to a folder, followed: the folder it leads to is judged.
std::string LinkTo(const TempFolder& scratch, std::string& skip, bool openTarget) {
    const std::string target = scratch.File("target");
    ::CreateDirectoryW(platform::win32::Utf16(target).c_str(), nullptr);
    if (openTarget) {
        skip = OpenFolder(target, "WD", WinWorldSid, "0x1301ff").value_or("");
    }
    const std::string link = scratch.File("link");
    if (skip.empty() && !settings_test::MakeSymbolicLink(link, target, true)) {
        skip =
            "CreateSymbolicLinkW made no symbolic link here (Wine's reports success and makes "
            "nothing)";
    }
    return link;
}

const Ownership kOwnership[] = {
    {"OwnTemporaryFolder", [](const TempFolder& s, std::string&) { return s.path(); }, true},
    {"ReadableByEveryone",
     [](const TempFolder& s, std::string& skip) {
         return Open(s, skip, "WD", WinWorldSid, "0x1200a9");
     },
     true},
    {"WritableByEveryone",
     [](const TempFolder& s, std::string& skip) {
         return Open(s, skip, "WD", WinWorldSid, "0x1301ff");
     },
     false},
    {"WritableByAllUsers",
     [](const TempFolder& s, std::string& skip) {
         return Open(s, skip, "BU", WinBuiltinUsersSid, "0x1301ff");
     },
     false},
    {"WritableByAuthenticatedUsers",
     [](const TempFolder& s, std::string& skip) {
         return Open(s, skip, "AU", WinAuthenticatedUserSid, "0x1301ff");
     },
     false},
    {"EveryoneMayOnlyAddFiles",
     [](const TempFolder& s, std::string& skip) {
         return Open(s, skip, "WD", WinWorldSid, "0x100002");
     },
     false},
    {"GivenToAnotherOwner",
     [](const TempFolder& s, std::string& skip) {
         // The administrators' group: an owner a user may not take, but a process may set when
         // it holds the restore right (and one that owns the folder is asked for no right).
         const std::string other = "S-1-5-32-544";
         if (!settings_test::SetOwner(s.path(), other)) {
             skip = "cannot give a folder to another owner here";
         } else if (settings_test::OwnerOf(s.path()) != other) {
             skip = "SetNamedSecurityInfoW took the new owner and the system still reports " +
                    settings_test::OwnerOf(s.path()).value_or("none") +
                    " (Wine reports the Unix owner and keeps no other)";
         }
         return s.path();
     },
     false},
    // Made on the Unix side: a folder of another Unix user (Wine reports the anonymous logon as
    // its owner), and Unix symbolic links to folders (Wine shows them as reparse points).
    {"UnixFixtureFolderOfAnotherUser",
     [](const TempFolder&, std::string& skip) {
         return settings_test::UnixFixture("foreign", skip).value_or("");
     },
     false},
    {"UnixFixtureLinkToOwnFolder",
     [](const TempFolder&, std::string& skip) {
         return settings_test::UnixFixture("ownlink", skip).value_or("");
     },
     true},
    {"UnixFixtureLinkToOpenFolder",
     [](const TempFolder&, std::string& skip) {
         return settings_test::UnixFixture("openlink", skip).value_or("");
     },
     false},
    {"LinkToOwnFolder",
     [](const TempFolder& s, std::string& skip) { return LinkTo(s, skip, false); }, true},
    {"LinkToOpenFolder",
     [](const TempFolder& s, std::string& skip) { return LinkTo(s, skip, true); }, false},
    {"AFileNotAFolder",
     [](const TempFolder& s, std::string&) {
         WriteFile(s.File("kobanto.exe"), "MZ");
         return s.File("kobanto.exe");
     },
     false},
    {"Missing", [](const TempFolder& s, std::string&) { return s.File("gone"); }, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, FolderOwnership, testing::ValuesIn(kOwnership),
                         [](const testing::TestParamInfo<Ownership>& info) {
                             return std::string(info.param.name);
                         });

// %APPDATA%, as the system tells every program: the roaming part of the user's profile.
TEST(SettingsPlace, UserFolderIsKobantoInAppDataAndNotMadeByAsking) {
    const char* appData = std::getenv("APPDATA");
    ASSERT_NE(appData, nullptr);
    const std::string expected = std::string(appData) + "\\Kobanto";
    const DWORD before = ::GetFileAttributesW(platform::win32::Utf16(expected).c_str());
    EXPECT_EQ(platform::UserConfigFolder(), expected);
    if (before == INVALID_FILE_ATTRIBUTES) {
        EXPECT_EQ(::GetFileAttributesW(platform::win32::Utf16(expected).c_str()),
                  INVALID_FILE_ATTRIBUTES)
            << "made before any save needed it";
    }
}

// Folders the program makes are the user's alone, whatever the folder above them allows, and a
// folder that is there already is left exactly as it was.
TEST(NewFolders, ForTheUserAloneWhateverTheParentAllows) {
    TempFolder parent;
    const std::optional<std::string> cannotOpen =
        OpenFolder(parent.path(), "WD", WinWorldSid, "0x1301ff");
    const std::string parentBefore = SecurityText(parent.path());
    const std::string deepest = parent.File("a\\b\\kobanto");
    ASSERT_TRUE(fs::CreateFolders(deepest));
    const std::string user = settings_test::CurrentUserSidText();
    for (const std::string& folder : {parent.File("a"), parent.File("a\\b"), deepest}) {
        SCOPED_TRACE(folder + " " + SecurityText(folder));
        EXPECT_EQ(settings_test::OwnerOf(folder), user);
        EXPECT_EQ(AllowedTo(folder, user).value_or(0) & FILE_ALL_ACCESS, FILE_ALL_ACCESS);
        for (const WELL_KNOWN_SID_TYPE group :
             {WinWorldSid, WinBuiltinUsersSid, WinAuthenticatedUserSid}) {
            EXPECT_EQ(AllowedTo(folder, group), ACCESS_MASK{0}) << "group " << group;
        }
        EXPECT_TRUE(fs::FolderOwnedByCurrentUser(folder));
    }
    EXPECT_EQ(SecurityText(parent.path()), parentBefore) << "the folder that was there changed";
    EXPECT_TRUE(fs::CreateFolders(parent.path()));
    EXPECT_EQ(SecurityText(parent.path()), parentBefore) << "the folder that was there changed";
    if (cannotOpen) {
        std::cout << "[   NOTE   ] the parent stayed closed to others: " << *cannotOpen << "\n";
    }
}

// Where the system keeps access lists as they are given: exactly the two entries, protected from
// what the folder above passes on, and passed on to the files made inside.
TEST(NewFolders, AccessListExactlyUserAndSystem) {
    TempFolder scratch;
    const std::string probe = scratch.File("probe");
    ::CreateDirectoryW(platform::win32::Utf16(probe).c_str(), nullptr);
    // A list no permission bits can express: full control for the administrators' group alone.
    if (!settings_test::SetAccessList(probe, "D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;USER)") ||
        AllowedTo(probe, WinBuiltinAdministratorsSid).value_or(0) == 0) {
        GTEST_SKIP() << "the system does not keep access lists as given (reads back "
                     << SecurityText(probe) << "; Wine derives them from Unix permission bits)";
    }
    const std::string folder = scratch.File("Kobanto");
    ASSERT_TRUE(fs::CreateFolders(folder));
    const std::optional<settings_test::AccessListShape> shape = settings_test::ShapeOf(folder);
    ASSERT_TRUE(shape) << SecurityText(folder);
    EXPECT_EQ(shape->entries, 2u) << SecurityText(folder);
    EXPECT_TRUE(shape->protectedFromInheritance) << SecurityText(folder);
    EXPECT_EQ(AllowedTo(folder, WinLocalSystemSid).value_or(0) & FILE_ALL_ACCESS, FILE_ALL_ACCESS);
    const std::string file = folder + "\\kobanto.ini";
    WriteFile(file, "[Data]\r\n");
    EXPECT_EQ(AllowedTo(file, WinWorldSid), ACCESS_MASK{0}) << SecurityText(file);
    EXPECT_EQ(AllowedTo(file, WinBuiltinUsersSid), ACCESS_MASK{0}) << SecurityText(file);
}

class SettingsPlaceWin32 : public testing::Test {
  protected:
    void TearDown() override { shell::OverrideSettingsFolders(std::nullopt); }
    TempFolder exe_;
    TempFolder home_;
    std::string userFolder_ = home_.File("Roaming\\Kobanto");
};

// A copy in a folder everybody may write into (C:\ passes that on to the folders made in it)
// keeps its settings in the user's folder, and writes nothing beside itself.
TEST_F(SettingsPlaceWin32, CopyInAFolderOpenToEveryoneSavesInTheUserFolder) {
    if (const auto skip = OpenFolder(exe_.path(), "WD", WinWorldSid, "0x1301ff")) {
        GTEST_SKIP() << *skip;
    }
    shell::OverrideSettingsFolders(shell::SettingsFolders{exe_.path(), "kobanto", userFolder_});
    shell::PrepareSettings();
    EXPECT_EQ(shell::CurrentSettingsPath(), userFolder_ + "\\kobanto.ini");
    shell::PutIniValues("Data", {{"X", "15"}, {"Y", "30"}, {"POINT", "42"}});
    EXPECT_EQ(ReadUnmarked(userFolder_ + "\\kobanto.ini"), kTriple);
    EXPECT_EQ(ReadUnmarked(exe_.File("kobanto.ini")), "<missing>");
    EXPECT_EQ(AllowedTo(userFolder_, WinWorldSid), ACCESS_MASK{0}) << SecurityText(userFolder_);
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "42");
}

TEST_F(SettingsPlaceWin32, CopyInAFolderOfItsOwnKeepsItsSettingsBeside) {
    shell::OverrideSettingsFolders(shell::SettingsFolders{exe_.path(), "kobanto", userFolder_});
    shell::PrepareSettings();
    EXPECT_EQ(shell::CurrentSettingsPath(), exe_.File("kobanto.ini"));
    shell::PutIniValues("Data", {{"X", "15"}, {"Y", "30"}, {"POINT", "42"}});
    EXPECT_EQ(ReadUnmarked(exe_.File("kobanto.ini")), kTriple);
    EXPECT_EQ(::GetFileAttributesW(platform::win32::Utf16(userFolder_).c_str()),
              INVALID_FILE_ATTRIBUTES)
        << "the user folder made though nothing went there";
}

}  // namespace
