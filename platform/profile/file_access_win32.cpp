// The file operations under the profile functions, on Windows. Paths are UTF-8 and cross into the
// system as UTF-16, so that a folder with any name works (the ANSI code page cannot name every
// folder).

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/profile/file_access.h"
#include "platform/win32/utf16.h"

namespace platform::profile {
namespace {

using win32::Utf16;

// Closes the handle when the scope ends.
class FileHandle {
  public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { Close(); }
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool Close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle == INVALID_HANDLE_VALUE || ::CloseHandle(handle) != 0;
    }

  private:
    HANDLE handle_;
};

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk =
            bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// The folder with its separator kept, so that C:\ stays the root and never becomes C: (the
// drive's current folder).
std::wstring FolderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".\\") : path.substr(0, slash + 1);
}

std::wstring FileNameOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring Joined(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty() || folder.back() == L'\\' || folder.back() == L'/') {
        return folder + name;
    }
    return folder + L"\\" + name;
}

// A new file in `folder` that no other process or call uses: the process id and a counter, with
// CREATE_NEW as the final word. Written through to the disk.
HANDLE CreateSibling(const std::wstring& folder, const std::wstring& stem,
                     std::wstring& siblingPath, DWORD flags) {
    static std::atomic<unsigned> counter{0};
    const std::wstring prefix =
        Joined(folder, L"~" + stem + L".tmp-" + std::to_wstring(::GetCurrentProcessId()) + L"-");
    for (int attempt = 0; attempt < 100; ++attempt) {
        siblingPath = prefix + std::to_wstring(counter++);
        const HANDLE file = ::CreateFileW(siblingPath.c_str(), GENERIC_WRITE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL | flags, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    return INVALID_HANDLE_VALUE;
}

// The path whose file is replaced: a symbolic link's (or junction's) final target, so the link
// itself survives, as it does on the other systems.
std::wstring ReplacedPath(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return path;
    }
    FileHandle file(::CreateFileW(path.c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        return path;
    }
    wchar_t resolved[MAX_PATH * 4];
    const DWORD length = ::GetFinalPathNameByHandleW(file.get(), resolved,
                                                     static_cast<DWORD>(std::size(resolved)), 0);
    if (length == 0 || length >= std::size(resolved)) {
        return path;
    }
    return std::wstring(resolved, length);
}

std::string Utf8Of(const std::wstring& path) {
    return win32::Utf8(path);
}

std::string ReplacedPathUtf8(const std::string& path) {
    return win32::Utf8(ReplacedPath(Utf16(path)));
}

}  // namespace

FileBytes ReadFileBytes(const std::string& path) {
    FileBytes result;
    const std::wstring wide = Utf16(path);
    FileHandle file(::CreateFileW(wide.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        const DWORD error = ::GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        result.status = missing ? ReadStatus::kMissing : ReadStatus::kFailed;
        return result;
    }
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        return result;
    }
    char chunk[1 << 16];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr)) {
            result.bytes.clear();
            return result;
        }
        if (got == 0) {
            break;
        }
        result.bytes.append(chunk, got);
    }
    result.status = ReadStatus::kRead;
    return result;
}

namespace {

// Puts `bytes` in place of the file whole: written through to a new file beside it, then
// swapped in (ReplaceFileW keeps the old file's attributes and security on the new one).
bool PutInPlace(const std::wstring& target, std::string_view bytes) {
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool hadFile = attributes != INVALID_FILE_ATTRIBUTES;
    // A folder is no settings file, and a read-only file is one the user asked to keep as it is.
    if (hadFile && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) {
        return false;
    }
    std::wstring siblingPath;
    FileHandle file(
        CreateSibling(FolderOf(target), FileNameOf(target), siblingPath, FILE_FLAG_WRITE_THROUGH));
    if (!file.valid()) {
        return false;
    }
    bool ok = WriteAll(file.get(), bytes) && ::FlushFileBuffers(file.get()) != 0;
    ok = file.Close() && ok;
    if (ok && hadFile) {
        ok = ::ReplaceFileW(target.c_str(), siblingPath.c_str(), nullptr,
                            REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
        if (!ok) {
            // Some file systems (and some sharing states) refuse it; a write-through move still
            // replaces the file whole.
            ok = ::MoveFileExW(siblingPath.c_str(), target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        }
    } else if (ok) {
        ok = ::MoveFileExW(siblingPath.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    }
    if (!ok) {
        ::DeleteFileW(siblingPath.c_str());
    }
    return ok;
}

// The lock of one settings file: a lock file beside it, held exclusively for one transaction.
HANDLE LockFor(const std::wstring& target) {
    const std::wstring lockPath = Joined(FolderOf(target), L"~" + FileNameOf(target) + L".lock");
    HANDLE lock = ::CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (lock == INVALID_HANDLE_VALUE) {
        return lock;
    }
    OVERLAPPED at{};
    if (!::LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) {
        ::CloseHandle(lock);
        return INVALID_HANDLE_VALUE;
    }
    return lock;  // closing the handle releases the lock
}

}  // namespace

bool UpdateFile(const std::string& path, const FileEdit& edit) {
    const std::wstring target = ReplacedPath(Utf16(path));
    FileHandle lock(LockFor(target));
    if (!lock.valid()) {
        return false;
    }
    RemoveLeftoverTemporaries(Utf8Of(target));
    const FileBytes current = ReadFileBytes(Utf8Of(target));
    const std::optional<std::string> wanted = edit(current);
    if (!wanted) {
        return false;
    }
    if (current.status == ReadStatus::kRead && current.bytes == *wanted) {
        return true;
    }
    return PutInPlace(target, *wanted);
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
    return UpdateFile(path, [bytes](const FileBytes&) { return std::string(bytes); });
}

void RemoveLeftoverTemporaries(const std::string& path) {
    const std::wstring target = Utf16(path);
    const std::wstring folder = FolderOf(target);
    const std::wstring pattern = Joined(folder, L"~" + FileNameOf(target) + L".tmp-*");
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        // A writer still at work holds its file open without sharing: the delete fails then.
        ::DeleteFileW(Joined(folder, found.cFileName).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

std::optional<::timespec> LastWriteTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(Utf16(ReplacedPathUtf8(path)).c_str(), GetFileExInfoStandard,
                                &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return std::nullopt;
    }
    // 100-ns steps since 1601; the Unix epoch lies 11644473600 s later.
    const std::uint64_t steps = (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                                data.ftLastWriteTime.dwLowDateTime;
    ::timespec when{};
    when.tv_sec = static_cast<decltype(when.tv_sec)>(steps / 10000000 - 11644473600ULL);
    when.tv_nsec = static_cast<long>((steps % 10000000) * 100);
    return when;
}

bool FolderOwnedByCurrentUser(const std::string& folder) {
    // Folders on Windows carry access lists, not one owner that alone may write: a folder the
    // process can create files in counts as the user's own.
    std::wstring probePath;
    FileHandle file(
        CreateSibling(Utf16(folder), L"write-probe", probePath, FILE_FLAG_DELETE_ON_CLOSE));
    return file.valid();
}

bool CreateFolders(const std::string& folder) {
    const std::wstring wide = Utf16(folder);
    // Every prefix that ends at a separator, then the whole: parents first. New folders inherit
    // the access list of the folder above (under the user's profile: the user's alone).
    for (std::size_t at = wide.find_first_of(L"\\/", 3); at != std::wstring::npos;
         at = wide.find_first_of(L"\\/", at + 1)) {
        ::CreateDirectoryW(wide.substr(0, at).c_str(), nullptr);
    }
    ::CreateDirectoryW(wide.c_str(), nullptr);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace platform::profile
