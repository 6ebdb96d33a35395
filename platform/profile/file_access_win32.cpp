// The file operations under the profile functions, on Windows. Paths are UTF-8 and cross into the
// system as UTF-16, so that a folder with any name works (the ANSI code page cannot name every
// folder).

#include <windows.h>

#include <atomic>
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

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
    const std::wstring target = ReplacedPath(Utf16(path));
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
        // ReplaceFileW keeps the old file's attributes, security and streams on the new one.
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

bool CanCreateFilesIn(const std::string& folder) {
    std::wstring probePath;
    FileHandle file(
        CreateSibling(Utf16(folder), L"write-probe", probePath, FILE_FLAG_DELETE_ON_CLOSE));
    return file.valid();
}

bool FileExists(const std::string& path) {
    return ::GetFileAttributesW(Utf16(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsWritableFile(const std::string& path) {
    const std::wstring wide = Utf16(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY)) {
        return false;
    }
    FileHandle file(::CreateFileW(wide.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid();
}

}  // namespace platform::profile
