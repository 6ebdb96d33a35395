#pragma once

// Which installed face stands in for a face the program names, on every system: a face that is
// not installed is replaced by one of the same design or with the same metrics, so that text
// never shows as empty boxes.

#include <functional>
#include <string>

namespace platform {

// The face to ask the system for, for the face `name` (UTF-8): the face itself when `installed`
// says so; else the first installed of its replacements, the faces of the same design Windows ships
// (the "ＭＳ Ｐ明朝" of the program's About window comes only with Windows' optional Japanese
// fonts, and without it the system would pick a face of its own for the Japanese character set),
// then the free faces with the originals' metrics; `name` itself when none is.
std::string FaceFor(const std::string& name,
                    const std::function<bool(const std::string& face)>& installed);

// Whether text in the face is Japanese text (the Mincho faces): the character set to ask for.
bool IsJapaneseFace(const std::string& name);

}  // namespace platform
