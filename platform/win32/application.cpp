#include "platform/application.h"

#include <windows.h>

#include <shlobj.h>

#include <cstdio>
#include <cstdlib>

#include "platform/form.h"
#include "platform/win32/native.h"
#include "platform/win32/utf16.h"

namespace platform {
namespace {

std::function<void(int)>& EndHandler() {
    static std::function<void(int)> handler;
    return handler;
}

HICON& TheApplicationIcon() {
    static HICON icon = nullptr;
    return icon;
}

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

namespace win32 {

HICON ApplicationIcon() {
    return TheApplicationIcon();
}

}  // namespace win32

bool InitApplication(int&, char**) {
    return true;  // comctl32 comes only with the first tooltip (see common_controls.cpp)
}

int RunEventLoop() {
    MSG message;
    for (;;) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            return got == 0 ? static_cast<int>(message.wParam) : 1;
        }
        win32::DispatchOne(message);
    }
}

void ProcessPendingEvents() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that waits for it
            return;
        }
        win32::DispatchOne(message);
    }
}

void EndProgram(int exitCode) {
    // An end from inside a drag (the game over of a round dealt on while the table is dragged)
    // leaves the user's full-window-drag setting as the user had it.
    win32::PutFullWindowDragBack();
    if (EndHandler()) {
        EndHandler()(exitCode);
    }
    std::fflush(stdout);
    std::fflush(stderr);
    // At once: no window procedure, no timer and no static destructor runs after this.
    ::ExitProcess(static_cast<UINT>(exitCode));
}

void SetEndProgramHandler(std::function<void(int)> handler) {
    EndHandler() = std::move(handler);
}

std::string ExecutableFolder() {
    const std::wstring path = ModulePath();
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) {
        return {};
    }
    // The root folder of a drive keeps its separator: C:\ .
    const bool root = slash == 2 && path[1] == L':';
    return win32::Utf8(path.substr(0, root ? slash + 1 : slash));
}

std::string ExecutableBaseName() {
    const std::wstring path = ModulePath();
    const std::size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos && dot > 0) {
        name.resize(dot);
    }
    return win32::Utf8(name);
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

void SetDesktopEntryId(const std::string&) {
    // Windows finds a program's name and icon in its executable.
}

void SetApplicationIcon(const Image& icon) {
    if (TheApplicationIcon()) {
        ::DestroyIcon(TheApplicationIcon());
    }
    TheApplicationIcon() = win32::IconFromImage(icon);
}

std::string ProgramTitle() {
    return "Kobanto";
}

void ShowMessageBox(const std::string& text, const Form* owner) {
    // Owned by the window given, else by the program's first shown window, so that it stays in
    // front of the table and the table takes no input while it is open; topmost, so that it also
    // lies above a window that stays on top.
    ::HWND ownerWindow = owner ? win32::NativeWindow(owner->hwnd()) : nullptr;
    for (Form* form : LoadedForms()) {
        if (ownerWindow) {
            break;
        }
        if (::HWND native = win32::NativeWindow(form->hwnd());
            native && ::IsWindowVisible(native)) {
            ownerWindow = native;
        }
    }
    ::MessageBoxW(ownerWindow, win32::Utf16(text).c_str(), win32::Utf16(ProgramTitle()).c_str(),
                  MB_OK | MB_SETFOREGROUND | MB_TOPMOST);
}

}  // namespace platform
