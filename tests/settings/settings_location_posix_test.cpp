// Where the settings live on the POSIX systems: beside the executable only in a folder of the
// user's own and outside the system's folders, otherwise in the XDG configuration folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/profile/config_folder.h"
#include "platform/profile/file_access.h"
#include "shell/settings.h"
#include "tests/settings/hostile_settings.h"
#include "tests/settings/settings_text.h"
#include "tests/settings/temp_folder.h"

namespace {

using settings_test::ReadUnmarked;
using settings_test::SettingsFolder;
using settings_test::TempFolder;
using settings_test::WriteFile;

TEST(SettingsPlace, BesideOnlyACopyInAFolderOfTheUsersOwn) {
    struct Case {
        const char* folder;
        bool owned;
        bool beside;
    };
    const Case cases[] = {
        {"/home/p/kobanto/build/release/view", true, true},  // a build tree
        {"/home/p/Downloads/kobanto-1.0", true, true},       // an unpacked archive
        {"/media/p/STICK/games", true, true},
        {"/home/p/shared", false, false},  // someone else's folder
        {"/usr/games", false, false},
        {"/usr/games", true, false},  // root owns the system folders, and still shares them
        {"/usr/local/bin", true, false},
        {"/usr", true, false},
        {"/opt/kobanto/bin", true, false},
        {"/bin", true, false},
        {"/sbin", true, false},
        {"/usrlocal/games", true, true},  // a name that only starts like a system folder
        {"/optional", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shell::KeepsSettingsBeside(c.folder, c.owned), c.beside)
            << c.folder << (c.owned ? " owned" : " not owned");
    }
}

TEST(SettingsPlace, InstalledCopiesUseTheUserFileAlone) {
    const shell::SettingsFolders folders{"/home/p/kobanto", "kobanto", "/home/p/.config/kobanto"};
    const shell::SettingsPlaces portable = shell::ChooseSettingsPlaces(folders, true);
    EXPECT_EQ(portable.primary, "/home/p/kobanto/kobanto.ini");
    EXPECT_EQ(portable.fallback, "/home/p/.config/kobanto/kobanto.ini");
    const shell::SettingsPlaces installed = shell::ChooseSettingsPlaces(folders, false);
    EXPECT_EQ(installed.primary, "/home/p/.config/kobanto/kobanto.ini");
    EXPECT_EQ(installed.fallback, "");
    const shell::SettingsPlaces homeless =
        shell::ChooseSettingsPlaces({"/usr/games", "kobanto", ""}, false);
    EXPECT_EQ(homeless.primary, "");
    EXPECT_EQ(homeless.fallback, "");
}

TEST(SettingsPlace, UserFolderByTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/home/p/.cfg", "/home/p", "/home/p/.cfg/kobanto"},
        {"/home/p/.cfg/", "/home/p", "/home/p/.cfg/kobanto"},
        {nullptr, "/home/p", "/home/p/.config/kobanto"},
        {"", "/home/p", "/home/p/.config/kobanto"},
        {"cfg", "/home/p", "/home/p/.config/kobanto"},  // relative: ignored
        {"./.config", "/home/p", "/home/p/.config/kobanto"},
        {"/", "/home/p", "/kobanto"},
        {nullptr, "/", "/.config/kobanto"},
        {nullptr, nullptr, ""},
        {"rel", "also/relative", ""},
        {"/etc/xdg-user", nullptr, "/etc/xdg-user/kobanto"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::profile::XdgConfigFolder(c.xdg, c.home, "kobanto"), c.folder)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

// A folder is the user's own when they own it and not every user may write into it: in a folder
// anybody may write into, anybody could put a link under the settings file's name.
TEST(FolderOwnership, JudgedByOwnerAndWhetherEveryoneMayWrite) {
    struct Case {
        const char* name;
        mode_t mode;       // of the folder itself
        bool throughLink;  // judged through a symbolic link to it
        bool owned;
    };
    const Case cases[] = {
        {"private", 0700, false, true},
        {"readable by all", 0755, false, true},
        {"writable by its group", 0770, false, true},  // a group of the user's own, mostly
        {"writable by everyone", 0777, false, false},
        {"writable by everyone, sticky", 01777, false, false},
        {"only others may write", 0703, false, false},
        {"link to a private folder", 0700, true, true},
        {"link to a folder everyone may write", 0777, true, false},
    };
    for (const Case& c : cases) {
        TempFolder scratch;
        const std::string folder = scratch.File("folder");
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
        std::string judged = folder;
        if (c.throughLink) {
            judged = scratch.File("link");
            ASSERT_EQ(::symlink(folder.c_str(), judged.c_str()), 0);
        }
        EXPECT_EQ(platform::profile::FolderOwnedByCurrentUser(judged), c.owned) << c.name;
        ::chmod(folder.c_str(), 0700);
    }
    TempFolder scratch;
    WriteFile(scratch.File("kobanto"), "#!/bin/sh\n");
    EXPECT_FALSE(platform::profile::FolderOwnedByCurrentUser(scratch.File("kobanto")));
    EXPECT_FALSE(platform::profile::FolderOwnedByCurrentUser(scratch.File("gone")));
    if (::geteuid() == 0) {
        const std::string foreign = scratch.File("foreign");
        ASSERT_EQ(::mkdir(foreign.c_str(), 0755), 0);
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(platform::profile::FolderOwnedByCurrentUser(foreign)) << "another user's";
    }
}

TEST_F(SettingsFolder, CopyInAFolderEveryoneMayWriteSavesInTheUserFolder) {
    ASSERT_EQ(::chmod(exe_.path().c_str(), 0777), 0);
    UseFolders(exe_.path(), "kobanto", user_.path());
    SaveAll("15", "30", "42");
    ::chmod(exe_.path().c_str(), 0700);
    EXPECT_EQ(ReadUnmarked(user_.File("kobanto.ini")), "[Data]\r\nX=15\r\nY=30\r\nPOINT=42\r\n");
    EXPECT_EQ(ReadUnmarked(exe_.File("kobanto.ini")), "<missing>");
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "42");
}

}  // namespace
