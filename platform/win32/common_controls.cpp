#include "platform/win32/common_controls.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace platform::win32 {
namespace {

// comctl32 is not a known DLL of the system, so a plain LoadLibraryW would look for it in the
// executable's folder first (often a downloads folder, where anyone may have left a
// comctl32.dll). Only the system's copy is taken: the activation context's redirection (a
// manifest naming Common Controls 6) still applies first; without it, only the system folder
// is searched. Systems that do not know the flag (Windows 7 without KB2533623) refuse it, and
// get the system folder's file by its full path.
HMODULE LoadFromSystemFolder() {
    if (HMODULE module = ::LoadLibraryExW(L"comctl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        return module;
    }
    if (::GetLastError() != ERROR_INVALID_PARAMETER) {
        return nullptr;
    }
    wchar_t folder[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return nullptr;
    }
    std::wstring path(folder, length);
    path += L"\\comctl32.dll";
    return ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

bool LoadAndRegister() {
    // Kept loaded for the rest of the process once it is in: the tooltip windows' procedure
    // and the boxes' subclassing live in it, and those windows may last until the process ends.
    HMODULE module = LoadFromSystemFolder();
    if (!module) {
        return false;
    }
    using InitCommonControlsExFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    const auto init = reinterpret_cast<InitCommonControlsExFunction>(
        reinterpret_cast<void*>(::GetProcAddress(module, "InitCommonControlsEx")));
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};  // the tooltip's
    if (!init || !init(&classes)) {
        ::FreeLibrary(module);
        return false;
    }
    return true;
}

}  // namespace

bool TooltipClassReady() {
    static const bool ready = LoadAndRegister();
    return ready;
}

}  // namespace platform::win32
