#include <windows.h>

#include <shlobj.h>

#include "platform/backend/dialogs.h"
#include "platform/backend/system.h"
#include "platform/win32/native.h"
#include "platform/win32/utf16.h"

namespace platform {
namespace {

std::wstring ModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);  // a long path: try again with room for it
    }
}

}  // namespace

namespace backend {

bool StartApplication(int&, char**) {
    return true;  // comctl32 comes only with the first tooltip (see common_controls.cpp)
}

int PumpEvents(PumpUntil until) {
    MSG message;
    if (until == PumpUntil::ProgramEnds) {
        for (;;) {
            const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
            if (got == 0 || got == -1) {
                return got == 0 ? static_cast<int>(message.wParam) : 1;
            }
            win32::DispatchOne(message);
        }
    }
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that waits for it
            break;
        }
        win32::DispatchOne(message);
    }
    return 0;
}

std::string ExecutablePath() {
    return win32::Utf8(ModulePath());
}

std::string UserConfigFolder() {
    // Asked once at start-up, since the latest settings may be in either place. shell32 and
    // ole32 are loaded for this one question and let go again rather than linked in: under Wine,
    // linking them in made the start about 50 ms slower.
    HMODULE shell = ::LoadLibraryW(L"shell32.dll");
    HMODULE ole = ::LoadLibraryW(L"ole32.dll");
    using KnownFolderPath = HRESULT(WINAPI*)(REFKNOWNFOLDERID, DWORD, HANDLE, PWSTR*);
    using TaskMemFree = void(WINAPI*)(LPVOID);
    const auto knownFolderPath = reinterpret_cast<KnownFolderPath>(
        reinterpret_cast<void*>(::GetProcAddress(shell, "SHGetKnownFolderPath")));
    const auto taskMemFree = reinterpret_cast<TaskMemFree>(
        reinterpret_cast<void*>(::GetProcAddress(ole, "CoTaskMemFree")));
    std::wstring folder;
    PWSTR appData = nullptr;
    if (knownFolderPath && taskMemFree &&
        SUCCEEDED(knownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &appData))) {
        folder = std::wstring(appData) + L"\\Kobanto";
        taskMemFree(appData);
    }
    if (ole) {
        ::FreeLibrary(ole);
    }
    if (shell) {
        ::FreeLibrary(shell);
    }
    // Not made here: the first save that goes there makes it, for the user alone.
    return win32::Utf8(folder);
}

// Windows finds a program's name and its own icon in its executable, and knows no desktop
// entries; the icon given is each form's own (the runtime's default icon), set with its look.
void SetApplicationIdentity(const Image&, const std::string&) {}

void ShowMessageBox(WindowHandle owner, const std::string& title, const std::string& text) {
    // Topmost, so that it also lies above a window that stays on top.
    ::MessageBoxW(win32::NativeWindow(owner), win32::Utf16(text).c_str(),
                  win32::Utf16(title).c_str(), MB_OK | MB_SETFOREGROUND | MB_TOPMOST);
}

}  // namespace backend
}  // namespace platform
