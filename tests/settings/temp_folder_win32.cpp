// The test folders and files on Windows: paths are UTF-8 here and UTF-16 for the system.

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>

#include "platform/win32/utf16.h"
#include "tests/settings/temp_folder.h"

namespace settings_test {
std::filesystem::path NativePath(const std::string& path) {
    return std::filesystem::path(platform::win32::Utf16(path));
}

TempFolder::TempFolder() {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = L"kobanto-settings-" + std::to_wstring(::GetCurrentProcessId()) +
                                  L"-" + std::to_wstring(counter++);
        const std::filesystem::path folder = base / name;
        if (::CreateDirectoryW(folder.c_str(), nullptr)) {
            path_ = platform::win32::Utf8(folder.wstring());
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(NativePath(path_), ignored);
}

bool Age(const std::string& path, int seconds) {
    const HANDLE file = ::CreateFileW(platform::win32::Utf16(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    FILETIME written{};
    bool ok = ::GetFileTime(file, nullptr, nullptr, &written) != 0;
    ULARGE_INTEGER steps{};  // of 100 ns
    steps.LowPart = written.dwLowDateTime;
    steps.HighPart = written.dwHighDateTime;
    steps.QuadPart -= static_cast<ULONGLONG>(static_cast<LONGLONG>(seconds) * 10000000);
    written.dwLowDateTime = steps.LowPart;
    written.dwHighDateTime = steps.HighPart;
    ok = ok && ::SetFileTime(file, nullptr, nullptr, &written) != 0;
    ::CloseHandle(file);
    return ok;
}

void MakeFolders(const std::string& path) {
    std::filesystem::create_directories(NativePath(path));
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(platform::win32::Utf16(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The read-only attribute: the system refuses to replace a file that carries it (and the file
// layer respects it too). A folder's read-only attribute stops nothing on Windows, so locking a
// folder is not available here and such tests are skipped.
WriteLock::WriteLock(std::string path) : path_(std::move(path)) {
    const std::wstring wide = platform::win32::Utf16(path_);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return;
    }
    oldMode_ = attributes;
    ok_ = ::SetFileAttributesW(wide.c_str(), attributes | FILE_ATTRIBUTE_READONLY) != 0;
}

WriteLock::~WriteLock() {
    if (ok_) {
        ::SetFileAttributesW(platform::win32::Utf16(path_).c_str(), oldMode_);
    }
}

}  // namespace settings_test
