// Starts the real kobanto.exe with command lines that do not start the game, the three ways a
// Windows user meets it, and checks what that user sees and the exit status:
//   - redirected: the parent hands it files (kobanto --help > help.txt), or a pipe whose reader
//     has gone (a failed write is status 1, said on standard error);
//   - from a console: cmd.exe or PowerShell start it with no handles of their own (a GUI program
//     gets none); the text must appear in the console, read back from its screen buffer;
//   - with no console at all (Explorer, a file dropped on the executable): the text must be in a
//     message box that belongs to no window. Each box found is announced on standard output as
//     "message box N", and closed with its OK button once the file GO_PREFIX + N exists (the
//     calling script looks at the screen meanwhile), or after 30 s.
// The texts expected are the program's own (shell/command_line.h); what is checked is that they
// reach the user whole, and the exit statuses, which are those of the Linux build.
//   kobanto_command_line_probe.exe KOBANTO_EXE GO_PREFIX
// Prints what it checked; the exit status is 0 when every case gave what it should.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/profile/win32_handles.h"
#include "shell/command_line.h"
#include "tests/support/process_win32.h"

namespace {

using test_support::FindVisibleWindow;
using test_support::WindowClassName;
using test_support::WindowText;

// The probe's own report goes to the standard output it was started with, which stays where the
// calling script reads it while the probe makes and leaves consoles of its own.
HANDLE report = INVALID_HANDLE_VALUE;
int failures = 0;

void Say(const std::string& line) {
    const std::string text = line + "\n";
    DWORD written = 0;
    ::WriteFile(report, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void Fail(const std::string& what) {
    Say("FAIL: " + what);
    ++failures;
}

std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int bytes =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), bytes, nullptr, nullptr);
    return text;
}

// A kernel handle closed when its scope ends, as the file layer keeps its own.
using Handle = platform::profile::FileHandle;

// A finished run of the program: its exit status, or -1 when it did not end within 10 s (then
// it has been ended here).
int Finish(const PROCESS_INFORMATION& process) {
    DWORD status = static_cast<DWORD>(-1);
    if (::WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.hProcess, 99);
        ::WaitForSingleObject(process.hProcess, 10000);
        return -1;
    }
    ::GetExitCodeProcess(process.hProcess, &status);
    return static_cast<int>(status);
}

// Starts the program with `arguments`; with the given standard handles, or with none when
// `handles` is null, as cmd.exe and Explorer start a GUI program. Windows attaches a GUI process
// to no console when it is created ("Creation of a Console"); Wine lets it share its parent's
// unless it is started detached, so it is started detached here, as Windows would have it.
bool Start(const std::wstring& exe, const std::wstring& arguments, const HANDLE* handles,
           PROCESS_INFORMATION& process) {
    return test_support::StartProcess(exe, arguments, handles,
                                      handles != nullptr ? 0 : DETACHED_PROCESS, process);
}

struct Case {
    std::string name;
    std::wstring arguments;
    int status;
    // What the program answers, standard output and standard error, with Unix line ends.
    std::string output;
    std::string errors;
};

Case MakeCase(const std::string& name, const std::wstring& arguments, int status,
              const std::vector<std::string>& words) {
    const shell::CommandLineOutcome outcome = shell::ReadCommandLine(words);
    return Case{name, arguments, status, outcome.output, outcome.errors};
}

// One line per case and route, after its checks; `before` is the count of failures before it.
void Verdict(const std::string& route, const Case& c, int before) {
    Say(route + " " + c.name + (failures == before ? ": ok" : ": FAILED"));
}

std::string WithCarriageReturns(const std::string& text) {
    std::string lines;
    for (const char c : text) {
        if (c == '\n') {
            lines.push_back('\r');
        }
        lines.push_back(c);
    }
    return lines;
}

std::string WithoutLastLineEnd(const std::string& text) {
    return !text.empty() && text.back() == '\n' ? text.substr(0, text.size() - 1) : text;
}

void ExpectStatus(const Case& c, const std::string& route, int status) {
    if (status != c.status) {
        Fail(route + " " + c.name + ": exit status " + std::to_string(status) + ", expected " +
             std::to_string(c.status));
    }
}

void Expect(const Case& c, const std::string& where, const std::string& shown,
            const std::string& expected) {
    if (shown != expected) {
        Fail(c.name + ": " + where + " shows:\n" + shown + "\nexpected:\n" + expected);
    }
}

std::string ReadFileText(const std::wstring& path) {
    Handle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr));
    std::string bytes;
    char chunk[4096];
    DWORD got = 0;
    while (::ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr) && got > 0) {
        bytes.append(chunk, got);
    }
    return bytes;
}

// Runs the program with the case's arguments to its end, with these standard handles (or none,
// when null), and checks its exit status; false, said as a failure, when it did not start.
bool RunToEnd(const std::wstring& exe, const Case& c, const std::string& route,
              const HANDLE* handles) {
    PROCESS_INFORMATION process{};
    if (!Start(exe, c.arguments, handles, process)) {
        Fail(route + " " + c.name + ": kobanto.exe did not start");
        return false;
    }
    ExpectStatus(c, route, Finish(process));
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    return true;
}

Handle InheritableFile(const std::wstring& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return Handle(::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Standard output and error to files, as cmd.exe sets them up for "> out.txt 2> err.txt": each
// text in its own stream, with Windows line ends.
void Redirected(const std::wstring& exe, const std::wstring& folder, const Case& c) {
    const int before = failures;
    const std::wstring outPath = folder + L"\\out.txt";
    const std::wstring errPath = folder + L"\\err.txt";
    {
        Handle in = InheritableFile(L"NUL", GENERIC_READ, OPEN_EXISTING);
        Handle out = InheritableFile(outPath, GENERIC_WRITE, CREATE_ALWAYS);
        Handle err = InheritableFile(errPath, GENERIC_WRITE, CREATE_ALWAYS);
        const HANDLE handles[3] = {in.get(), out.get(), err.get()};
        if (!RunToEnd(exe, c, "redirected", handles)) {
            return;
        }
    }
    // Each text in its own stream, as Windows text files have their lines.
    Expect(c, "standard output", ReadFileText(outPath), WithCarriageReturns(c.output));
    Expect(c, "standard error", ReadFileText(errPath), WithCarriageReturns(c.errors));
    Verdict("redirected", c, before);
}

// Standard output to a pipe nobody reads any more (kobanto --help | a program that has ended):
// the help is lost, which is a failure, said on standard error.
void BrokenPipe(const std::wstring& exe, const std::wstring& folder, const Case& c) {
    const int before = failures;
    const std::wstring errPath = folder + L"\\err.txt";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    Handle reader;
    Handle writer;
    if (!::CreatePipe(reader.out(), writer.out(), &inherit, 0)) {
        Fail("broken pipe: no pipe");
        return;
    }
    reader.Close();
    Handle in = InheritableFile(L"NUL", GENERIC_READ, OPEN_EXISTING);
    Handle err = InheritableFile(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE handles[3] = {in.get(), writer.get(), err.get()};
    if (!RunToEnd(exe, c, "broken pipe", handles)) {
        return;
    }
    err.Close();
    Expect(c, "standard error", ReadFileText(errPath), WithCarriageReturns(c.errors));
    Verdict("broken pipe", c, before);
}

// The whole screen buffer of this process's console, one line of text per row, with the blanks
// at the ends of rows taken off.
std::string ConsoleText(HANDLE console) {
    CONSOLE_SCREEN_BUFFER_INFO buffer{};
    ::GetConsoleScreenBufferInfo(console, &buffer);
    std::string text;
    std::wstring row(static_cast<std::size_t>(buffer.dwSize.X), L' ');
    for (SHORT y = 0; y < buffer.dwSize.Y; ++y) {
        DWORD got = 0;
        ::ReadConsoleOutputCharacterW(console, row.data(), static_cast<DWORD>(row.size()),
                                      COORD{0, y}, &got);
        const std::size_t end = row.find_last_not_of(L' ', got == 0 ? 0 : got - 1);
        text += Utf8(end == std::wstring::npos ? L"" : row.substr(0, end + 1)) + "\n";
    }
    return text.substr(0, text.find_last_not_of('\n') + 1);
}

void ClearConsole(HANDLE console) {
    CONSOLE_SCREEN_BUFFER_INFO buffer{};
    ::GetConsoleScreenBufferInfo(console, &buffer);
    DWORD written = 0;
    const DWORD cells = static_cast<DWORD>(buffer.dwSize.X) * static_cast<DWORD>(buffer.dwSize.Y);
    ::FillConsoleOutputCharacterW(console, L' ', cells, COORD{0, 0}, &written);
    ::SetConsoleCursorPosition(console, COORD{0, 0});
}

// Started as cmd.exe starts a GUI program: this process's console, no handles passed on, or
// every stream to NUL when `discarded` (kobanto --help > NUL 2> NUL), which the console must not
// show. A prompt stands on the line already, as it does when cmd.exe goes on without waiting.
void FromConsole(const std::wstring& exe, HANDLE console, const Case& c, bool discarded) {
    const int before = failures;
    const std::string route = discarded ? "console, to NUL," : "console";
    ClearConsole(console);
    DWORD written = 0;
    ::WriteConsoleW(console, L"C:\\>", 4, &written, nullptr);
    Handle nul = InheritableFile(L"NUL", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    const HANDLE handles[3] = {nul.get(), nul.get(), nul.get()};
    if (!RunToEnd(exe, c, route, discarded ? handles : nullptr)) {
        return;
    }
    // The text whole, from the line after the prompt on.
    Expect(c, "the console", ConsoleText(console),
           discarded ? "C:\\>" : "C:\\>\n" + WithoutLastLineEnd(c.output + c.errors));
    Verdict(route, c, before);
}

// Started with no console to attach to: the message box, its title, its text and its owner,
// and the status once its OK button is pressed.
void WithoutConsole(const std::wstring& exe, const std::wstring& goPrefix, int number,
                    const Case& c) {
    const int before = failures;
    PROCESS_INFORMATION process{};
    if (!Start(exe, c.arguments, nullptr, process)) {
        Fail("no console " + c.name + ": kobanto.exe did not start");
        return;
    }
    // A message box is a dialog of the system's own class.
    const auto isBox = [](HWND window) { return WindowClassName(window) == L"#32770"; };
    HWND box = nullptr;
    for (int i = 0; i < 1000 && box == nullptr; ++i) {
        box = FindVisibleWindow(process.dwProcessId, isBox);
        if (box == nullptr && ::WaitForSingleObject(process.hProcess, 20) == WAIT_OBJECT_0) {
            break;
        }
    }
    if (box == nullptr) {
        Fail("no console " + c.name + ": no message box");
    } else {
        // The box's text is its static control 0xFFFF, as in every message box.
        const std::string title = Utf8(WindowText(box));
        const std::string text = Utf8(WindowText(::GetDlgItem(box, 0xFFFF)));
        if (title != "Kobanto") {
            Fail("no console " + c.name + ": the box is titled '" + title + "'");
        }
        if (::GetWindow(box, GW_OWNER) != nullptr) {
            Fail("no console " + c.name + ": the box has an owner");
        }
        Expect(c, "the message box", text, WithoutLastLineEnd(c.output + c.errors));
        Say("message box " + std::to_string(number));
        const std::wstring go = goPrefix + std::to_wstring(number);
        for (int i = 0; i < 300 && ::GetFileAttributesW(go.c_str()) == INVALID_FILE_ATTRIBUTES;
             ++i) {
            ::Sleep(100);
        }
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    ExpectStatus(c, "no console", Finish(process));
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    Verdict("no console", c, before);
}

// A path as Explorer passes a file dropped on the executable: quoted, and with a letter beyond
// ASCII where the ANSI code page has one, since the C runtime gives the program its arguments in
// that code page.
std::wstring DroppedPath() {
    const std::wstring accented = L"C:\\Users\\Player\\Documents\\R\u00e9sum\u00e9.txt";
    BOOL lost = FALSE;
    ::WideCharToMultiByte(CP_ACP, 0, accented.c_str(), -1, nullptr, 0, nullptr, &lost);
    return lost ? L"C:\\Users\\Player\\Documents\\notes.txt" : accented;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    report = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (argc != 3) {
        Say("usage: kobanto_command_line_probe KOBANTO_EXE GO_PREFIX");
        return 2;
    }
    const std::wstring exe = argv[1];
    const std::wstring goPrefix = argv[2];
    const std::wstring folder = exe.substr(0, exe.find_last_of(L'\\'));
    const std::wstring dropped = DroppedPath();

    // The exit statuses of the Linux build: 0 answered, 2 a mistake, 1 output lost.
    const Case help = MakeCase("--help", L"--help", 0, {"--help"});
    const Case version = MakeCase("--version", L"--version", 0, {"--version"});
    const Case bogus = MakeCase("--bogus", L"--bogus", 2, {"--bogus"});
    const Case drop = MakeCase("a dropped file", L"\"" + dropped + L"\"", 2, {Utf8(dropped)});
    const Case lostHelp{"--help", L"--help", 1, "", "kobanto: write error\n"};

    for (const Case* c : {&help, &version, &bogus, &drop}) {
        Redirected(exe, folder, *c);
    }
    BrokenPipe(exe, folder, lostHelp);

    // A console of the probe's own, as cmd.exe has one.
    ::FreeConsole();
    if (!::AllocConsole()) {
        Fail("no console could be made for the console cases");
    } else {
        Handle console(::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                     nullptr));
        for (const Case* c : {&help, &version, &bogus, &drop}) {
            FromConsole(exe, console.get(), *c, false);
        }
        FromConsole(exe, console.get(), help, true);
    }
    ::FreeConsole();

    int number = 0;
    for (const Case* c : {&drop, &version}) {
        WithoutConsole(exe, goPrefix, ++number, *c);
    }
    Say(failures == 0 ? "PASS" : std::to_string(failures) + " checks failed");
    return failures == 0 ? 0 : 1;
}
