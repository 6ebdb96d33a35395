#include "platform/command_line_answer.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

#include "platform/application.h"
#include "platform/win32/utf16.h"

// kobanto.exe is a GUI program, so Windows gives it no console of its own: started from cmd.exe
// or PowerShell its standard handles are empty unless the parent redirected them, and cmd.exe
// does not wait for it. Such a program has to look at its handles itself and attach to a console
// where it wants one ("GetStdHandle function", Remarks; "AttachConsole function"). Each text goes
// where its reader is:
//   - a standard handle the parent redirected (a file, a pipe, NUL) takes it as it is;
//   - otherwise the console of the process that started it (cmd.exe, PowerShell) shows it;
//   - started without a console (Explorer, a file dropped on the executable, a shortcut) it is
//     shown in a message box that belongs to no window, since none exists yet.
namespace platform {
namespace {

// The screen buffer of the console of the process that started this one, or none: attached on
// first use and kept to the end of the process, which follows soon after.
HANDLE ParentConsole() {
    static const HANDLE console = [] {
        // ERROR_ACCESS_DENIED: attached already.
        if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::GetLastError() != ERROR_ACCESS_DENIED) {
            return INVALID_HANDLE_VALUE;
        }
        // The console's screen buffer by its name: the standard handles may still hold what the
        // parent left there, a handle of no use in this process ("GetStdHandle function").
        return ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                             nullptr);
    }();
    return console;
}

// A handle the parent set up for the stream: valid in this process and no console. A console
// handle takes the console's own route below instead, also one of a console this process is not
// attached to yet, which a parent may leave in the handle: a character device that turns out to
// be a console once attached.
bool IsRedirected(HANDLE handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    const DWORD type = ::GetFileType(handle);
    DWORD mode = 0;
    if (type == FILE_TYPE_UNKNOWN || ::GetConsoleMode(handle, &mode)) {
        return false;
    }
    return type != FILE_TYPE_CHAR || ParentConsole() == INVALID_HANDLE_VALUE ||
           !::GetConsoleMode(handle, &mode);
}

// Line ends as Windows text files and the console have them.
std::string WithCarriageReturns(std::string_view text) {
    std::string lines;
    lines.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == '\n') {
            lines.push_back('\r');
        }
        lines.push_back(c);
    }
    return lines;
}

bool WriteAll(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 20));
        if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// Writes to the console as UTF-16, whatever its code page. The shell that started the program
// has shown its prompt already, so the text begins on a line of its own.
bool WriteToConsole(HANDLE console, std::string_view text) {
    std::wstring wide = win32::Utf16(WithCarriageReturns(text));
    CONSOLE_SCREEN_BUFFER_INFO buffer{};
    if (::GetConsoleScreenBufferInfo(console, &buffer) && buffer.dwCursorPosition.X != 0) {
        wide.insert(0, L"\r\n");
    }
    std::wstring_view rest = wide;
    while (!rest.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 8192));
        if (!::WriteConsoleW(console, rest.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        rest.remove_prefix(written);
    }
    return true;
}

// Delivers one stream's text; what finds no reader is added to `unread`. Returns whether
// nothing was lost on the way.
bool Deliver(DWORD stream, std::string_view text, std::string& unread) {
    if (text.empty()) {
        return true;
    }
    if (const HANDLE handle = ::GetStdHandle(stream); IsRedirected(handle)) {
        return WriteAll(handle, WithCarriageReturns(text));
    }
    if (const HANDLE console = ParentConsole(); console != INVALID_HANDLE_VALUE) {
        return WriteToConsole(console, text);
    }
    unread.append(text);
    return true;
}

}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    // The C runtime's arguments are in the ANSI code page; a path dropped on the executable is
    // quoted back to the user, so it is converted rather than taken as UTF-8.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view bytes = argv[i];
        std::wstring wide(bytes.size(), L'\0');
        const int units =
            bytes.empty()
                ? 0
                : ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()),
                                        wide.data(), static_cast<int>(wide.size()));
        wide.resize(static_cast<std::size_t>(units > 0 ? units : 0));
        arguments.push_back(win32::Utf8(wide));
    }
    return arguments;
}

bool DeliverCommandLineAnswer(const std::string& output, const std::string& errors) {
    std::string unread;
    const bool written = Deliver(STD_OUTPUT_HANDLE, output, unread);
    std::string unreadErrors;
    Deliver(STD_ERROR_HANDLE, errors, unreadErrors);
    if (!unread.empty() || !unreadErrors.empty()) {
        // Owned by no window ("MessageBox function": hWnd NULL), as there is none yet; in front,
        // since the program was just started by the user.
        const UINT icon = unreadErrors.empty() ? MB_ICONINFORMATION : MB_ICONERROR;
        std::string text = unread + unreadErrors;
        if (text.back() == '\n') {
            text.pop_back();  // a line end that ends the text would show as an empty line
        }
        ::MessageBoxW(nullptr, win32::Utf16(text).c_str(), win32::Utf16(ProgramTitle()).c_str(),
                      MB_OK | icon | MB_SETFOREGROUND);
    }
    return written;
}

}  // namespace platform
