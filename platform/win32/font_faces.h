#pragma once

// Which installed face stands in for a face the program names.

#include <functional>
#include <string>

namespace platform::win32 {

// The face to ask GDI for, for the face `name`: the face itself when `installed` says so; else
// the first installed of its replacements, the faces of the same design Windows ships (the
// "ＭＳ Ｐ明朝" of the program's About window comes only with Windows' optional Japanese fonts,
// and without it GDI would pick a face of its own for the Japanese character set), then the free
// faces with the originals' metrics that the other backend uses too; `name` itself when none is.
std::wstring FaceFor(const std::string& name,
                     const std::function<bool(const std::wstring& face)>& installed);

}  // namespace platform::win32
