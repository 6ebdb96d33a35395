// The faces the About window's labels are drawn in on a system with one set of fonts or
// another: the named face where it is installed, else the nearest one that is.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/font_faces.h"

namespace {

struct FaceCase {
    const char* desk;
    std::string asked;
    std::vector<std::string> installed;
    std::string drawnIn;
};

TEST(FontFaces, TheNearestInstalledFaceStandsInForTheOneNamed) {
    const std::vector<FaceCase> cases = {
        {"Japanese Windows", "ＭＳ Ｐ明朝", {"ＭＳ Ｐ明朝", "游明朝"}, "ＭＳ Ｐ明朝"},
        {"found by its English name", "ＭＳ Ｐ明朝", {"MS PMincho"}, "MS PMincho"},
        {"Windows 8.1 without the optional fonts", "ＭＳ Ｐ明朝", {"Yu Mincho"}, "Yu Mincho"},
        {"only the fixed Mincho", "ＭＳ Ｐ明朝", {"MS Mincho", "IPAPMincho"}, "MS Mincho"},
        {"a Windows face before a free one",
         "ＭＳ Ｐ明朝",
         {"IPAMincho", "BIZ UDPMincho Medium"},
         "BIZ UDPMincho Medium"},
        {"the free faces, proportional first",
         "ＭＳ Ｐ明朝",
         {"IPAMincho", "IPAPMincho"},
         "IPAPMincho"},
        {"the fixed face asked for", "ＭＳ 明朝", {"MS PMincho", "IPAMincho"}, "MS PMincho"},
        {"no Mincho at all: the name, for GDI to map", "ＭＳ Ｐ明朝", {"Arial"}, "ＭＳ Ｐ明朝"},
        {"Times New Roman installed", "Times New Roman", {"Times New Roman"}, "Times New Roman"},
        {"Times New Roman missing", "Times New Roman", {"Liberation Serif"}, "Liberation Serif"},
        {"a face without replacements", "Tahoma", {"IPAMincho"}, "Tahoma"},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.desk);
        const auto installed = [&c](const std::string& face) {
            return std::find(c.installed.begin(), c.installed.end(), face) != c.installed.end();
        };
        EXPECT_EQ(platform::FaceFor(c.asked, installed), c.drawnIn);
    }
}

}  // namespace
