#include "platform/win32/font_faces.h"

#include <vector>

#include "platform/win32/utf16.h"

namespace platform::win32 {
namespace {

// Each face's replacements, nearest first. Windows names a face in the system's language and in
// English, and a font is found by either, so both are tried. The proportional Mincho faces come
// before the fixed ones for a proportional face, and after them for a fixed one.
// - "ＭＳ Ｐ明朝", "ＭＳ 明朝": Windows' optional Japanese fonts (installed with a Japanese
//   Windows, an optional feature elsewhere; standard up to Windows 7);
// - "游明朝": standard in Windows 8.1, an optional Japanese font from Windows 10 on;
// - "BIZ UDP明朝", "BIZ UD明朝": Windows' optional Japanese fonts from Windows 10 (1809) on;
// - "IPAPMincho", "IPAMincho": free faces with the metrics of the MS faces.
const std::vector<std::wstring>* ReplacementsOf(const std::string& name) {
    static const std::vector<std::wstring> proportionalMincho = {
        L"ＭＳ Ｐ明朝",          L"MS PMincho", L"游明朝",    L"Yu Mincho",  L"BIZ UDP明朝 Medium",
        L"BIZ UDPMincho Medium", L"ＭＳ 明朝",  L"MS Mincho", L"IPAPMincho", L"IPAMincho"};
    static const std::vector<std::wstring> fixedMincho = {
        L"ＭＳ 明朝",           L"MS Mincho",   L"游明朝",     L"Yu Mincho", L"BIZ UD明朝 Medium",
        L"BIZ UDMincho Medium", L"ＭＳ Ｐ明朝", L"MS PMincho", L"IPAMincho", L"IPAPMincho"};
    static const std::vector<std::wstring> timesNewRoman = {L"Liberation Serif"};
    if (name == "ＭＳ Ｐ明朝" || name == "MS PMincho") {
        return &proportionalMincho;
    }
    if (name == "ＭＳ 明朝" || name == "MS Mincho") {
        return &fixedMincho;
    }
    if (name == "Times New Roman") {
        return &timesNewRoman;
    }
    return nullptr;
}

}  // namespace

std::wstring FaceFor(const std::string& name,
                     const std::function<bool(const std::wstring& face)>& installed) {
    const std::wstring face = Utf16(name);
    if (installed(face)) {
        return face;
    }
    if (const std::vector<std::wstring>* replacements = ReplacementsOf(name)) {
        for (const std::wstring& replacement : *replacements) {
            if (installed(replacement)) {
                return replacement;
            }
        }
    }
    return face;
}

}  // namespace platform::win32
