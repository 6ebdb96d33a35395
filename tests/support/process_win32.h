#pragma once

// Starting a program and finding its windows from outside it, as a Windows user's shell does:
// for the tests that drive the real kobanto.exe.

#include <windows.h>

#include <functional>
#include <string>

namespace test_support {

// Starts `exe`, its command line the quoted path followed by `arguments` when there are any.
// With `handles` (input, output, error) the program inherits those as its standard handles;
// `flags` are CreateProcessW's (DETACHED_PROCESS, say).
inline bool StartProcess(const std::wstring& exe, const std::wstring& arguments,
                         const HANDLE* handles, DWORD flags, PROCESS_INFORMATION& process) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (handles != nullptr) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = handles[0];
        startup.hStdOutput = handles[1];
        startup.hStdError = handles[2];
    }
    std::wstring command = L"\"" + exe + L"\"";
    if (!arguments.empty()) {
        command += L" " + arguments;
    }
    return ::CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, handles != nullptr,
                            flags, nullptr, nullptr, &startup, &process) != 0;
}

// A window's text: a top-level window's title, a control's text.
inline std::wstring WindowText(HWND window) {
    wchar_t text[4096] = {};
    ::GetWindowTextW(window, text, 4096);
    return text;
}

inline std::wstring WindowClassName(HWND window) {
    wchar_t name[256] = {};
    ::GetClassNameW(window, name, 256);
    return name;
}

namespace detail {

struct WindowSearch {
    DWORD process;
    const std::function<bool(HWND)>* matches;
    HWND found;
};

inline BOOL CALLBACK VisitWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == search->process && ::IsWindowVisible(window) && (*search->matches)(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace detail

// The first visible top-level window of the process `process` that `matches` accepts, or null.
inline HWND FindVisibleWindow(DWORD process, const std::function<bool(HWND)>& matches) {
    detail::WindowSearch search{process, &matches, nullptr};
    ::EnumWindows(detail::VisitWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace test_support
