// Kills the real kobanto.exe during its closing save, over and over, from inside the Windows
// world: the settings file is set to old values (or removed, for a quarter of the kills), the
// program started and its window asked to close (WM_CLOSE runs the closing sequence that saves
// X, Y and POINT), and the process ended with TerminateProcess at a random moment around the
// save. After every kill the file must hold the old contents or the new ones whole (a new file
// may also be empty: its name claimed, not yet filled). Temporaries of killed writers must be
// gone after the next undisturbed start, and no save may have gone to the user's folder.
//   kobanto_kill_saves.exe FOLDER_WITH_KOBANTO_EXE KILLS
// Prints the counts; the exit status is 0 when every kill left a whole file.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process_win32.h"

namespace {

// Stored off every screen, with no points: the program opens centred with 20 points, so the save
// changes all three values and a mix of old and new shows.
constexpr const char* kOld =
    "; kept as it is\r\n[Data]\r\nX=999999\r\nY=999999\r\nPOINT=0\r\n[Other]\r\nKEEP=yes\r\n";

struct Process {
    PROCESS_INFORMATION info{};
    ~Process() {
        if (info.hProcess != nullptr) {
            ::TerminateProcess(info.hProcess, 1);
            ::WaitForSingleObject(info.hProcess, 10000);
            ::CloseHandle(info.hProcess);
            ::CloseHandle(info.hThread);
        }
    }
};

// Read with every kind of sharing, as the program's own reads do: a reader that does not share
// deleting keeps the program from renaming its new file into place, and the save goes to the
// user's folder instead.
std::string Read(const std::wstring& path) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return "<missing>";
    }
    std::string bytes;
    char chunk[4096];
    DWORD got = 0;
    while (::ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) {
        bytes.append(chunk, got);
    }
    ::CloseHandle(file);
    return bytes;
}

bool Write(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

struct Listing {
    DWORD process;
    std::string windows;
};

BOOL CALLBACK ListWindow(HWND window, LPARAM data) {
    auto* listing = reinterpret_cast<Listing*>(data);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == listing->process) {
        char title[64] = {};
        char className[64] = {};
        ::GetWindowTextA(window, title, sizeof title);
        ::GetClassNameA(window, className, sizeof className);
        listing->windows += std::string(" [") + className + " '" + title + "'" +
                            (::IsWindowVisible(window) ? " visible]" : " hidden]");
    }
    return TRUE;
}

// Starts the program and waits (up to 20 s) for its main window. Without one, says on stderr
// what became of the process: not started, ended (with its status) or still running, with the
// top-level windows it has.
HWND Start(const std::wstring& exe, Process& process) {
    // Wine now and then refuses a start under load with an internal error, before any of the
    // program runs: tried again a few times, said on stderr.
    for (int attempt = 0;; ++attempt) {
        if (test_support::StartProcess(exe, L"", nullptr, 0, process.info)) {
            break;
        }
        const DWORD error = ::GetLastError();
        std::fprintf(stderr, "kobanto.exe not started: error %lu\n", error);
        if (error != ERROR_INTERNAL_ERROR || attempt == 3) {
            return nullptr;
        }
        ::Sleep(500);
    }
    const auto isForm = [](HWND window) { return test_support::WindowText(window) == L"Form1"; };
    for (int i = 0; i < 2000; ++i) {
        if (const HWND window = test_support::FindVisibleWindow(process.info.dwProcessId, isForm)) {
            return window;
        }
        if (::WaitForSingleObject(process.info.hProcess, 10) == WAIT_OBJECT_0) {
            DWORD status = 0;
            ::GetExitCodeProcess(process.info.hProcess, &status);
            std::fprintf(stderr, "kobanto.exe ended with status %lu before its window showed\n",
                         status);
            return nullptr;
        }
    }
    Listing listing{process.info.dwProcessId, {}};
    ::EnumWindows(ListWindow, reinterpret_cast<LPARAM>(&listing));
    std::fprintf(stderr,
                 "kobanto.exe runs with no visible Form1 window after 20 s; its windows:%s\n",
                 listing.windows.empty() ? " none" : listing.windows.c_str());
    return nullptr;
}

using Clock = std::chrono::steady_clock;

// Waits, spinning, so that the kill can land anywhere inside a save of a millisecond or two.
void SpinFor(std::chrono::microseconds wait) {
    const auto until = Clock::now() + wait;
    while (Clock::now() < until) {
    }
}

// The new files that killed saves left beside the settings file, of both kinds: still being
// written, and whole.
std::vector<std::wstring> Leftovers(const std::wstring& settings) {
    std::vector<std::wstring> found;
    const std::wstring folder = settings.substr(0, settings.find_last_of(L'\\') + 1);
    for (const wchar_t* kind : {L".tmp-*", L".new-*"}) {
        WIN32_FIND_DATAW data{};
        const HANDLE search = ::FindFirstFileW((folder + L"~kobanto.ini" + kind).c_str(), &data);
        if (search == INVALID_HANDLE_VALUE) {
            continue;
        }
        do {
            found.push_back(folder + data.cFileName);
        } while (::FindNextFileW(search, &data));
        ::FindClose(search);
    }
    return found;
}

// Puts the settings file in its state before a run: the old contents, or no file at all. With
// no file, what killed saves left beside it goes too: a whole new file of a killed save would be
// put in place by the next start (it may be the only copy of the values), and that start would
// then not be one from no file.
bool Prepare(const std::wstring& settings, const std::string* contents) {
    if (contents == nullptr) {
        for (const std::wstring& leftover : Leftovers(settings)) {
            ::DeleteFileW(leftover.c_str());
        }
        return ::DeleteFileW(settings.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND;
    }
    return Write(settings, *contents);
}

std::string Shown(const std::string* contents) {
    return contents == nullptr ? "<missing>" : *contents;
}

// Undisturbed runs from the given state: what the save leaves, and when it lands after the
// request to close (the middle of three). Empty contents on failure, said on stderr.
struct Calibration {
    std::string fresh;
    long long savedAfter = 0;  // microseconds
};

Calibration Calibrate(const std::wstring& exe, const std::wstring& settings,
                      const std::string* before) {
    Calibration result;
    std::vector<long long> landings;
    for (int run = 0; run < 3; ++run) {
        Prepare(settings, before);
        Process process;
        const HWND window = Start(exe, process);
        if (window == nullptr) {
            std::fprintf(stderr, "FAILED: no window of kobanto.exe\n");
            return {};
        }
        const auto asked = Clock::now();
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        // Watched until the new contents are there: when the save lands after the request.
        while (Read(settings) == Shown(before) &&
               ::WaitForSingleObject(process.info.hProcess, 0) == WAIT_TIMEOUT) {
        }
        landings.push_back(
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - asked).count());
        if (::WaitForSingleObject(process.info.hProcess, 10000) != WAIT_OBJECT_0) {
            std::fprintf(stderr, "FAILED: kobanto.exe did not end when closed\n");
            return {};
        }
        const std::string now = Read(settings);
        if (run > 0 && now != result.fresh) {
            std::fprintf(stderr,
                         "FAILED: two undisturbed runs saved different files:\n%s\nthen\n%s\n",
                         result.fresh.c_str(), now.c_str());
            return {};
        }
        result.fresh = now;
    }
    if (result.fresh == Shown(before) || result.fresh.find("POINT=20\r\n") == std::string::npos) {
        std::fprintf(stderr, "FAILED: the undisturbed run saved: %s\n", result.fresh.c_str());
        return {};
    }
    std::sort(landings.begin(), landings.end());
    result.savedAfter = landings[1];
    return result;
}

// Kills runs from the given state around the moment the save lands (as much before as after
// it). Every kill must leave the state before, or the new contents whole; a new file may also
// be left empty (its name claimed, not yet filled), which holds no values. Returns whether all
// did, and says how they ended.
bool KillSaves(const std::wstring& exe, const std::wstring& settings, const std::string* before,
               int kills, std::mt19937& random) {
    const Calibration calibration = Calibrate(exe, settings, before);
    if (calibration.fresh.empty()) {
        return false;
    }
    std::uniform_int_distribution<long long> delay(0, 2 * calibration.savedAfter);
    int oldLeft = 0;
    int newLeft = 0;
    int emptyLeft = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        Prepare(settings, before);
        Process process;
        const HWND window = Start(exe, process);
        if (window == nullptr) {
            std::fprintf(stderr, "FAILED: no window of kobanto.exe at kill %d\n", kill);
            return false;
        }
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        SpinFor(std::chrono::microseconds(delay(random)));
        ::TerminateProcess(process.info.hProcess, 9);
        ::WaitForSingleObject(process.info.hProcess, 10000);
        const std::string now = Read(settings);
        if (now == Shown(before)) {
            ++oldLeft;
        } else if (now == calibration.fresh) {
            ++newLeft;
        } else if (before == nullptr && now.empty()) {
            ++emptyLeft;
        } else {
            std::fprintf(stderr, "FAILED: kill %d left: %s\n", kill, now.c_str());
            return false;
        }
    }
    std::printf(
        "%s: the save lands %lld us after the request; %d kills: %d left %s, %d the new "
        "contents, %d an empty file\n",
        before == nullptr ? "no file yet" : "an old file", calibration.savedAfter, kills, oldLeft,
        before == nullptr ? "no file" : "the old contents", newLeft, emptyLeft);
    if (oldLeft == 0 || newLeft == 0) {
        // Not the program's fault: the save came earlier or later than it did while measured
        // (a busy machine). The kills still found no torn file; the run says so.
        std::printf("NOTE: the kills did not straddle the save\n");
    }
    return true;
}

std::optional<FILETIME> LastWritten(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        return std::nullopt;
    }
    return data.ftLastWriteTime;
}

bool Same(const std::optional<FILETIME>& a, const std::optional<FILETIME>& b) {
    return a.has_value() == b.has_value() &&
           (!a || (a->dwLowDateTime == b->dwLowDateTime && a->dwHighDateTime == b->dwHighDateTime));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kobanto_kill_saves FOLDER KILLS\n");
        return 2;
    }
    const std::wstring folder = argv[1];
    const int kills = std::stoi(argv[2]);
    const std::wstring exe = folder + L"\\kobanto.exe";
    const std::wstring settings = folder + L"\\kobanto.ini";
    // Every save must land beside the program: the user's file must not change.
    const wchar_t* appData = ::_wgetenv(L"APPDATA");
    const std::wstring userFile =
        std::wstring(appData != nullptr ? appData : L"C:\\") + L"\\Kobanto\\kobanto.ini";
    const std::optional<FILETIME> userFileBefore = LastWritten(userFile);

    std::mt19937 random(std::random_device{}());
    const std::string old = kOld;
    // Most kills replace a file; a quarter of them create one.
    if (!KillSaves(exe, settings, &old, kills - kills / 4, random) ||
        !KillSaves(exe, settings, nullptr, kills / 4, random)) {
        return 1;
    }

    // The next start removes what the killed writers left.
    {
        Write(settings, kOld);
        Process process;
        const HWND window = Start(exe, process);
        if (window == nullptr) {
            std::fprintf(stderr, "FAILED: no window of kobanto.exe after the kills\n");
            return 1;
        }
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        ::WaitForSingleObject(process.info.hProcess, 10000);
    }
    if (!Leftovers(settings).empty()) {
        std::fprintf(stderr, "FAILED: temporaries remain after the next start\n");
        return 1;
    }
    if (!Same(LastWritten(userFile), userFileBefore)) {
        std::fprintf(stderr, "FAILED: a save went to the user's folder, not beside the program\n");
        return 1;
    }
    std::printf("PASS\n");
    return 0;
}
