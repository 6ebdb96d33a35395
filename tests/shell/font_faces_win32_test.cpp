// The faces the About window's labels are drawn in on a Windows with one set of fonts or
// another: the named face where it is installed, else the nearest one that is.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/font_faces.h"

namespace {

struct FaceCase {
    const char* desk;
    std::string asked;
    std::vector<std::wstring> installed;
    std::wstring drawnIn;
};

TEST(FontFaces, TheNearestInstalledFaceStandsInForTheOneNamed) {
    const std::vector<FaceCase> cases = {
        {"Japanese Windows", "ＭＳ Ｐ明朝", {L"ＭＳ Ｐ明朝", L"游明朝"}, L"ＭＳ Ｐ明朝"},
        {"found by its English name", "ＭＳ Ｐ明朝", {L"MS PMincho"}, L"MS PMincho"},
        {"Windows 8.1 without the optional fonts", "ＭＳ Ｐ明朝", {L"Yu Mincho"}, L"Yu Mincho"},
        {"only the fixed Mincho", "ＭＳ Ｐ明朝", {L"MS Mincho", L"IPAPMincho"}, L"MS Mincho"},
        {"a Windows face before a free one",
         "ＭＳ Ｐ明朝",
         {L"IPAMincho", L"BIZ UDPMincho Medium"},
         L"BIZ UDPMincho Medium"},
        {"the free faces, proportional first",
         "ＭＳ Ｐ明朝",
         {L"IPAMincho", L"IPAPMincho"},
         L"IPAPMincho"},
        {"the fixed face asked for", "ＭＳ 明朝", {L"MS PMincho", L"IPAMincho"}, L"MS PMincho"},
        {"no Mincho at all: the name, for GDI to map", "ＭＳ Ｐ明朝", {L"Arial"}, L"ＭＳ Ｐ明朝"},
        {"Times New Roman installed", "Times New Roman", {L"Times New Roman"}, L"Times New Roman"},
        {"Times New Roman missing", "Times New Roman", {L"Liberation Serif"}, L"Liberation Serif"},
        {"a face without replacements", "Tahoma", {L"IPAMincho"}, L"Tahoma"},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.desk);
        const auto installed = [&c](const std::wstring& face) {
            return std::find(c.installed.begin(), c.installed.end(), face) != c.installed.end();
        };
        EXPECT_TRUE(platform::win32::FaceFor(c.asked, installed) == c.drawnIn);
    }
}

}  // namespace
