// Stands where a virus scanner, the indexer or a sync client does: opens the file it is given
// the moment it is started, sharing reading and writing but not deletion (so the file can be
// neither renamed nor removed meanwhile), says so on its standard output, holds the file for the
// time it is given and lets go. With "lock", it also locks the file's first byte, as a copy of the
// game that hangs in the middle of a save holds its lock file.
//   kobanto_hold_file PATH MILLISECONDS [lock]
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3 && argc != 4) {
        std::fputs("usage: kobanto_hold_file PATH MILLISECONDS [lock]\n", stderr);
        return 2;
    }
    const bool lock = argc == 4 && std::wcscmp(argv[3], L"lock") == 0;
    const DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | (lock ? FILE_SHARE_DELETE : 0);
    const HANDLE file =
        ::CreateFileW(argv[1], GENERIC_READ | (lock ? GENERIC_WRITE : 0), sharing, nullptr,
                      lock ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    OVERLAPPED at{};
    if (file == INVALID_HANDLE_VALUE ||
        (lock && !::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at))) {
        std::printf("failed %lu\n", ::GetLastError());
        std::fflush(stdout);
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    ::Sleep(static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10)));
    ::CloseHandle(file);
    return 0;
}
