#include "platform/font_faces.h"

#include <vector>

namespace platform {
namespace {

// Each face's replacements, nearest first. Windows names a face in the system's language and in
// English, and a font is found by either, so both are tried. The proportional Mincho faces come
// before the fixed ones for a proportional face, and after them for a fixed one.
// - "ＭＳ Ｐ明朝", "ＭＳ 明朝": Windows' optional Japanese fonts (installed with a Japanese
//   Windows, an optional feature elsewhere; standard up to Windows 7);
// - "游明朝": standard in Windows 8.1, an optional Japanese font from Windows 10 on;
// - "BIZ UDP明朝", "BIZ UD明朝": Windows' optional Japanese fonts from Windows 10 (1809) on;
// - "IPAPMincho", "IPAMincho": free faces with the metrics of the MS faces.
const std::vector<std::string>* ReplacementsOf(const std::string& name) {
    static const std::vector<std::string> proportionalMincho = {
        "ＭＳ Ｐ明朝",          "MS PMincho", "游明朝",    "Yu Mincho",  "BIZ UDP明朝 Medium",
        "BIZ UDPMincho Medium", "ＭＳ 明朝",  "MS Mincho", "IPAPMincho", "IPAMincho"};
    static const std::vector<std::string> fixedMincho = {
        "ＭＳ 明朝",           "MS Mincho",   "游明朝",     "Yu Mincho", "BIZ UD明朝 Medium",
        "BIZ UDMincho Medium", "ＭＳ Ｐ明朝", "MS PMincho", "IPAMincho", "IPAPMincho"};
    static const std::vector<std::string> timesNewRoman = {"Liberation Serif"};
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

std::string FaceFor(const std::string& name,
                    const std::function<bool(const std::string& face)>& installed) {
    if (installed(name)) {
        return name;
    }
    if (const std::vector<std::string>* replacements = ReplacementsOf(name)) {
        for (const std::string& replacement : *replacements) {
            if (installed(replacement)) {
                return replacement;
            }
        }
    }
    return name;
}

bool IsJapaneseFace(const std::string& name) {
    return name.find("明朝") != std::string::npos || name.find("Mincho") != std::string::npos;
}

}  // namespace platform
