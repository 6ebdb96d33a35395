// The version is written once, in the project; the About window, the version block and the
// installed metadata all show that one.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "shell/version.h"

namespace {

namespace version = shell::version;

std::string Dotted() {
    return std::to_string(version::kNumbers[0]) + "." + std::to_string(version::kNumbers[1]) + "." +
           std::to_string(version::kNumbers[2]);
}

TEST(Version, EveryTextShowsTheProjectVersion) {
    EXPECT_EQ(version::kAboutVersion, "Version " + Dotted());
    // The version block's text: the minor number in two digits, no patch while it is 0.
    std::string text = std::to_string(version::kNumbers[0]) + ".";
    text += (version::kNumbers[1] < 10 ? "0" : "") + std::to_string(version::kNumbers[1]);
    if (version::kNumbers[2] == 0) {
        EXPECT_STREQ(version::kFileVersion, text.c_str());
    } else {
        EXPECT_EQ(std::string(version::kFileVersion).rfind(text + ".", 0), 0u);
    }
    EXPECT_STREQ(version::kProductVersion, version::kFileVersion);
}

TEST(Version, MetadataToInstallNamesTheSameRelease) {
    std::ifstream file(KOBANTO_METAINFO_FILE);
    ASSERT_TRUE(file) << KOBANTO_METAINFO_FILE;
    std::stringstream contents;
    contents << file.rdbuf();
    EXPECT_NE(contents.str().find("<release version=\"" + Dotted() + "\""), std::string::npos)
        << contents.str();
}

}  // namespace
