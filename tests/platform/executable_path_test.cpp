// The executable's folder and base name, from the path the system reports: the settings file is
// found by both.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/executable_path.h"

namespace {

struct PathCase {
    std::string path;
    std::string folder;
    std::string baseName;
};

TEST(ExecutablePath, SplitsIntoFolderAndNameWithoutExtension) {
    std::vector<PathCase> cases = {
        {"/usr/games/kobanto", "/usr/games", "kobanto"},
        {"/kobanto", "/", "kobanto"},                         // the root keeps its separator
        {"/opt/k/kobanto.1.2.bin", "/opt/k", "kobanto.1.2"},  // the last extension only
        {"/opt/k/.kobanto", "/opt/k", ".kobanto"},            // a leading dot is no extension
        {"kobanto", "", "kobanto"},
        {"/opt/a.b/kobanto", "/opt/a.b", "kobanto"},  // a dot in the folder is not the name's
    };
#ifdef _WIN32
    cases.push_back({"C:\\Games\\Kobanto.exe", "C:\\Games", "Kobanto"});
    cases.push_back({"C:\\Kobanto.exe", "C:\\", "Kobanto"});
    cases.push_back({"\\\\server\\share\\k\\Kobanto.exe", "\\\\server\\share\\k", "Kobanto"});
#else
    cases.push_back({"/home/u/dir\\name/kobanto", "/home/u/dir\\name", "kobanto"});
#endif
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        const platform::ExecutablePathParts parts = platform::SplitExecutablePath(c.path);
        EXPECT_EQ(parts.folder, c.folder);
        EXPECT_EQ(parts.baseName, c.baseName);
    }
}

}  // namespace
