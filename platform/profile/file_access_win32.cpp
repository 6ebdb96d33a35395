// The file operations under the profile functions, on Windows. Paths are UTF-8 and cross into the
// system as UTF-16, so that a folder with any name works (the ANSI code page cannot name every
// folder).

#include <aclapi.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cwchar>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/profile/file_access.h"
#include "platform/profile/win32_handles.h"
#include "platform/win32/utf16.h"

namespace platform::profile {
namespace {

using win32::Utf16;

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

// The names of a save's new file beside the settings file: "~kobanto.ini.tmp-<process>-<n>"
// while it is written, renamed to "~kobanto.ini.new-<process>-<n>" once it is whole on the disk.
// Only a file of the second name is ever put in place by a later start: a kill leaves the first
// name cut short anywhere.
constexpr const wchar_t* kBeingWritten = L".tmp-";
constexpr const wchar_t* kWrittenWhole = L".new-";

std::wstring LeftoverPattern(const std::wstring& target, const wchar_t* kind) {
    return Joined(FolderOf(target), L"~" + FileNameOf(target) + kind + L"*");
}

// A new file in `folder` that no other process or call uses: the process id and a counter, with
// CREATE_NEW as the final word. Written through to the disk.
HANDLE CreateSibling(const std::wstring& folder, const std::wstring& stem,
                     std::wstring& siblingPath, DWORD flags) {
    static std::atomic<unsigned> counter{0};
    const std::wstring prefix = Joined(
        folder, L"~" + stem + kBeingWritten + std::to_wstring(::GetCurrentProcessId()) + L"-");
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
// itself survives, as it does on the other systems. Asked of every file that opens, not only of
// those marked as reparse points: Wine shows a Unix symbolic link to a file as a plain file, and
// replacing it under its own name would put a file in the link's place. Nothing for a link whose
// target cannot be reached (a stick or share that is not there): it is left as it is, never
// replaced by a file of its own, so that the values are read from the target again once it is
// back.
std::optional<std::wstring> ReplacedPath(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return path;  // nothing there yet
    }
    const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    FileHandle file(::CreateFileW(path.c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) {
        return link ? std::nullopt : std::optional<std::wstring>(path);
    }
    wchar_t resolved[MAX_PATH * 4];
    const DWORD length = ::GetFinalPathNameByHandleW(file.get(), resolved,
                                                     static_cast<DWORD>(std::size(resolved)), 0);
    if (length == 0 || length >= std::size(resolved)) {
        return link ? std::nullopt : std::optional<std::wstring>(path);
    }
    return std::wstring(resolved, length);
}

std::string Utf8Of(const std::wstring& path) {
    return win32::Utf8(path);
}

}  // namespace

namespace {

// The file at path, opened for reading by any sharing, if it is a file on a disk; the reason in
// `status` otherwise.
void OpenForReading(const std::string& path, FileHandle& file, ReadStatus& status) {
    status = ReadStatus::kFailed;
    const std::wstring wide = Utf16(path);
    *file.out() = ::CreateFileW(wide.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (!file.valid()) {
        const DWORD error = ::GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        status = missing ? ReadStatus::kMissing : ReadStatus::kFailed;
        return;
    }
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        file.Close();
        return;
    }
    status = ReadStatus::kRead;
}

// The next piece of the file into buffer: its size, 0 at the end, nothing on a failure.
std::optional<DWORD> ReadPiece(HANDLE file, std::vector<char>& buffer) {
    const DWORD wanted =
        buffer.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(buffer.size());
    DWORD got = 0;
    if (!::ReadFile(file, buffer.data(), wanted, &got, nullptr)) {
        return std::nullopt;
    }
    return got;
}

}  // namespace

FileBytes ReadFileBytes(const std::string& path) {
    FileBytes result;
    FileHandle file;
    OpenForReading(path, file, result.status);
    if (result.status != ReadStatus::kRead) {
        return result;
    }
    result.status = ReadStatus::kFailed;
    if (LARGE_INTEGER size{}; ::GetFileSizeEx(file.get(), &size) && size.QuadPart > 0) {
        result.bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    }
    std::vector<char> chunk(1 << 16);
    for (;;) {
        const std::optional<DWORD> got = ReadPiece(file.get(), chunk);
        if (!got) {
            result.bytes.clear();
            return result;
        }
        if (*got == 0) {
            break;
        }
        result.bytes.append(chunk.data(), *got);
    }
    result.status = ReadStatus::kRead;
    return result;
}

ReadStatus ReadFileInPieces(const std::string& path,
                            const std::function<bool(std::string_view piece)>& take,
                            std::size_t bufferSize) {
    FileHandle file;
    ReadStatus status = ReadStatus::kFailed;
    OpenForReading(path, file, status);
    if (status != ReadStatus::kRead) {
        return status;
    }
    std::vector<char> buffer(std::max<std::size_t>(bufferSize, 1));
    for (;;) {
        const std::optional<DWORD> got = ReadPiece(file.get(), buffer);
        if (!got) {
            return ReadStatus::kFailed;
        }
        if (*got == 0 || !take(std::string_view(buffer.data(), *got))) {
            return ReadStatus::kRead;
        }
    }
}

namespace {

// Whether the access list is one the user (or a program of theirs) chose for the file itself:
// protected from what the folder passes on, or entries of its own beside those passed on. A list
// made only of entries of its own and open to inheritance is no such choice: it is what a system
// without access lists of its own reports (Wine derives one from the Unix permission bits, and
// setting it on another file widens that file's bits: 0640 became 0775).
bool ChosenForTheFile(const ACL* dacl, SECURITY_DESCRIPTOR_CONTROL control) {
    if (control & SE_DACL_PROTECTED) {
        return true;
    }
    bool own = false;
    bool inherited = false;
    for (DWORD index = 0; dacl != nullptr && index < dacl->AceCount; ++index) {
        void* entry = nullptr;
        if (::GetAce(const_cast<ACL*>(dacl), index, &entry)) {
            const bool passedOn = static_cast<const ACE_HEADER*>(entry)->AceFlags & INHERITED_ACE;
            (passedOn ? inherited : own) = true;
        }
    }
    return own && inherited;
}

// What a rename does not keep of the old file goes to its successor: the attributes the user
// may have set (hidden, say) and an access list chosen for the file (ChosenForTheFile; the
// entries the folder passes on reach the new file by themselves). Best effort: the new file is
// whole either way.
void CarryOver(const std::wstring& from, const std::wstring& to, DWORD attributes) {
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (attributes & kKept) {
        ::SetFileAttributesW(to.c_str(), attributes & kKept);
    }
    PACL dacl = nullptr;
    LocalMemory<PSECURITY_DESCRIPTOR> descriptor;  // dacl points into it
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (::GetNamedSecurityInfoW(from.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                nullptr, &dacl, nullptr, descriptor.out()) != ERROR_SUCCESS ||
        !::GetSecurityDescriptorControl(descriptor.get(), &control, &revision) ||
        !ChosenForTheFile(dacl, control)) {
        return;
    }
    const SECURITY_INFORMATION protection = (control & SE_DACL_PROTECTED)
                                                ? PROTECTED_DACL_SECURITY_INFORMATION
                                                : UNPROTECTED_DACL_SECURITY_INFORMATION;
    std::wstring path = to;
    ::SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | protection,
                            nullptr, nullptr, dacl, nullptr);
}

// How often, and how far apart, a rename that another program refuses for a moment is tried: a
// virus scanner, the indexer or a sync client opens a file just after it is written, and holds
// it for some milliseconds; about half a second in all.
constexpr int kRenameAttempts = 20;
constexpr DWORD kRenamePauseMilliseconds = 25;

// The errors a rename fails with while another program has one of the files open.
bool RefusedForAMoment(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
           error == ERROR_LOCK_VIOLATION;
}

std::function<void(const std::string&)>& NewFileHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

// Renames a new file that is whole on the disk from its name while written to its name as a
// whole one (kWrittenWhole), trying again while another program holds it for a moment. The new
// name is what tells a later start that the file may be put in place: a save killed inside the
// rename that follows, or one that leaves the file as the only copy of the values, leaves it
// under that name.
bool MarkWhole(std::wstring& sibling) {
    const std::size_t at = sibling.rfind(kBeingWritten);
    if (at == std::wstring::npos) {
        return false;
    }
    const std::wstring whole =
        sibling.substr(0, at) + kWrittenWhole + sibling.substr(at + std::wcslen(kBeingWritten));
    for (int attempt = 0; attempt < kRenameAttempts; ++attempt) {
        if (attempt > 0) {
            ::Sleep(kRenamePauseMilliseconds);
        }
        if (::MoveFileExW(sibling.c_str(), whole.c_str(), MOVEFILE_WRITE_THROUGH)) {
            sibling = whole;
            return true;
        }
        if (!RefusedForAMoment(::GetLastError())) {
            break;
        }
    }
    return false;
}

enum class Moved { kDone, kRefused, kOnlyCopyLeft };

// Renames the new file over the old one: one rename, so that the name holds the old file or the
// new one at every moment. ReplaceFileW is no such step everywhere (Wine's moves the old file
// away first, so a kill in between leaves no settings file at all); it is only asked when the
// rename is refused, since it allows the old file to be open in another program. When the old
// file is no longer under its name while the new one still has its temporary name, the new one
// is the only copy of the values: kOnlyCopyLeft, and it must not be removed.
Moved MoveIntoPlace(const std::wstring& sibling, const std::wstring& target, bool hadFile) {
    bool onlyCopy = false;
    for (int attempt = 0; attempt < kRenameAttempts; ++attempt) {
        if (attempt > 0) {
            ::Sleep(kRenamePauseMilliseconds);
        }
        if (::MoveFileExW(sibling.c_str(), target.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return Moved::kDone;
        }
        DWORD error = ::GetLastError();
        if (hadFile && !onlyCopy) {
            if (::ReplaceFileW(target.c_str(), sibling.c_str(), nullptr,
                               REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
                return Moved::kDone;
            }
            error = ::GetLastError();
            // "ReplaceFileW function", return value: after these two the replaced file is gone
            // or renamed, and the replacement still has its own name.
            onlyCopy = error == ERROR_UNABLE_TO_MOVE_REPLACEMENT ||
                       error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2;
        }
        if (!onlyCopy && !RefusedForAMoment(error)) {
            break;
        }
    }
    if (hadFile && ::GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES &&
        ::GetFileAttributesW(sibling.c_str()) != INVALID_FILE_ATTRIBUTES) {
        onlyCopy = true;
    }
    return onlyCopy ? Moved::kOnlyCopyLeft : Moved::kRefused;
}

// Puts what `write` makes in place of the file whole: written through to a new file beside it, then
// renamed over the old one.
bool PutInPlace(const std::wstring& target, const std::function<bool(const PieceTaker&)>& write) {
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool hadFile = attributes != INVALID_FILE_ATTRIBUTES;
    // A folder is no settings file, and a read-only file is one the user asked to keep as it is.
    if (hadFile && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) {
        return false;
    }
    if (!hadFile) {
        // A new file claims its name first, and only a name that is really free: a move to a
        // free name would also go over what the system cannot show under it (Wine shows no
        // file for a Unix symbolic link into a folder that is not there, and moves over the
        // link). Claimed before the new contents are written, so that a new file beside a
        // missing name is always whole (RemoveLeftoverTemporaries relies on it). The empty file
        // lives only until the rename below; one left by a kill holds no values and never wins
        // over a file that does.
        FileHandle claim(::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!claim.valid()) {
            return false;
        }
    }
    std::wstring siblingPath;
    FileHandle file(
        CreateSibling(FolderOf(target), FileNameOf(target), siblingPath, FILE_FLAG_WRITE_THROUGH));
    const HANDLE out = file.get();
    bool ok = file.valid() &&
              write([out](std::string_view piece) { return WriteAll(out, piece); }) &&
              ::FlushFileBuffers(file.get()) != 0;
    ok = file.Close() && ok;
    if (ok && hadFile) {
        CarryOver(target, siblingPath, attributes);
    }
    if (ok && NewFileHook()) {
        NewFileHook()(Utf8Of(siblingPath));
    }
    ok = ok && MarkWhole(siblingPath);
    const Moved moved = ok ? MoveIntoPlace(siblingPath, target, hadFile) : Moved::kRefused;
    if (moved == Moved::kDone) {
        return true;
    }
    if (moved == Moved::kRefused) {
        if (!siblingPath.empty()) {
            ::DeleteFileW(siblingPath.c_str());
        }
        if (!hadFile) {
            ::DeleteFileW(target.c_str());
        }
    }
    // kOnlyCopyLeft: kept under its own name, for the next start to put in place.
    return false;
}

// How often a writer looks whether another one has finished with the file.
constexpr DWORD kLockPollMilliseconds = 2;

// Whether a lock file could not be opened only because it is on its way out: the last writer
// that had it open is closing it, and the system refuses new openers until it is gone.
bool LockFileLeaving(const std::wstring& lockPath) {
    return ::GetLastError() == ERROR_ACCESS_DENIED &&
           (::GetFileAttributesW(lockPath.c_str()) != INVALID_FILE_ATTRIBUTES ||
            ::GetLastError() != ERROR_FILE_NOT_FOUND);
}

// The lock of one settings file: a lock file beside it, held exclusively for one transaction,
// waited for at most `patience`. Closing the handle releases the lock. Every writer opens it to
// be deleted on close, so it is gone once no writer has it open (and when a killed writer's
// handles are closed by the system); while one still has it open, the name is kept, so all
// writers meet on the same file.
UpdateOutcome LockFor(const std::wstring& target, std::chrono::milliseconds patience,
                      FileHandle& lock) {
    const std::wstring lockPath = Joined(FolderOf(target), L"~" + FileNameOf(target) + L".lock");
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    for (;;) {
        *lock.out() =
            ::CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (lock.valid()) {
            break;
        }
        if (!LockFileLeaving(lockPath)) {
            return UpdateOutcome::kFailed;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            return UpdateOutcome::kBusy;
        }
        ::Sleep(kLockPollMilliseconds);
    }
    for (;;) {
        OVERLAPPED at{};
        if (::LockFileEx(lock.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                         &at)) {
            return UpdateOutcome::kDone;
        }
        if (::GetLastError() != ERROR_LOCK_VIOLATION && ::GetLastError() != ERROR_IO_PENDING) {
            lock.Close();
            return UpdateOutcome::kFailed;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            lock.Close();
            return UpdateOutcome::kBusy;
        }
        ::Sleep(kLockPollMilliseconds);
    }
}

}  // namespace

UpdateOutcome UpdateStreaming(const std::string& path, const StreamingEdit& edit,
                              std::chrono::milliseconds patience) {
    const std::optional<std::wstring> replaced = ReplacedPath(Utf16(path));
    if (!replaced) {
        return UpdateOutcome::kFailed;
    }
    const std::wstring& target = *replaced;
    FileHandle lock;
    if (const UpdateOutcome locked = LockFor(target, patience, lock);
        locked != UpdateOutcome::kDone) {
        return locked;
    }
    const std::string targetPath = Utf8Of(target);
    RemoveLeftoverTemporaries(targetPath);
    CurrentFile current;
    current.status = ReadFileInPieces(targetPath, [](std::string_view) { return false; });
    if (current.status == ReadStatus::kFailed) {
        return UpdateOutcome::kFailed;  // rewriting it from nothing would lose what it holds
    }
    if (WIN32_FILE_ATTRIBUTE_DATA data{};
        current.status == ReadStatus::kRead &&
        ::GetFileAttributesExW(target.c_str(), GetFileExInfoStandard, &data)) {
        current.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    }
    current.read = [&targetPath](const PieceTaker& take) {
        return ReadFileInPieces(targetPath, take);
    };
    const StreamedEdit next = edit(current);
    switch (next.action) {
        case StreamedEdit::Action::kFail:
            return UpdateOutcome::kFailed;
        case StreamedEdit::Action::kKeep:
            return UpdateOutcome::kDone;
        case StreamedEdit::Action::kWrite:
            break;
    }
    return PutInPlace(target, next.write) ? UpdateOutcome::kDone : UpdateOutcome::kFailed;
}

namespace {

std::vector<WIN32_FIND_DATAW> FilesLike(const std::wstring& pattern) {
    std::vector<WIN32_FIND_DATAW> files;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return files;
    }
    do {
        files.push_back(found);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return files;
}

}  // namespace

void RemoveLeftoverTemporaries(const std::string& path) {
    const std::wstring target = Utf16(path);
    const std::wstring folder = FolderOf(target);
    const std::vector<WIN32_FIND_DATAW> whole = FilesLike(LeftoverPattern(target, kWrittenWhole));
    std::vector<WIN32_FIND_DATAW> leftovers = FilesLike(LeftoverPattern(target, kBeingWritten));
    leftovers.insert(leftovers.end(), whole.begin(), whole.end());
    if (leftovers.empty()) {
        return;
    }
    // With no file under the name, the newest whole new file is the only copy of the latest
    // values: a save whose old file was moved away before the new one could take its name
    // (PutInPlace; Wine's ReplaceFileW moves the old file away first). One still being written
    // may have been cut short by a kill, and the user may since have removed the settings file:
    // such a file is never put in place.
    if (!whole.empty() && ::GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES &&
        ::GetLastError() == ERROR_FILE_NOT_FOUND) {
        const auto newest =
            std::max_element(whole.begin(), whole.end(), [](const auto& a, const auto& b) {
                return ::CompareFileTime(&a.ftLastWriteTime, &b.ftLastWriteTime) < 0;
            });
        // Not over a file that another copy has put there in the meantime.
        ::MoveFileExW(Joined(folder, newest->cFileName).c_str(), target.c_str(),
                      MOVEFILE_WRITE_THROUGH);
    }
    for (const WIN32_FIND_DATAW& leftover : leftovers) {
        // A writer still at work holds its file open without sharing: the delete fails then.
        ::DeleteFileW(Joined(folder, leftover.cFileName).c_str());
    }
}

void SetNewFileWrittenHook(std::function<void(const std::string& newFile)> hook) {
    NewFileHook() = std::move(hook);
}

std::optional<::timespec> LastWriteTime(const std::string& path) {
    // A link whose target is away holds nothing newer than the other file.
    const std::optional<std::wstring> file = ReplacedPath(Utf16(path));
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!file || !::GetFileAttributesExW(file->c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return std::nullopt;
    }
    if (data.nFileSizeHigh == 0 && data.nFileSizeLow == 0) {
        return std::nullopt;  // holds no values (a new file's claimed name, say): never the latest
    }
    // 100-ns steps since 1601; the Unix epoch lies 11644473600 s later.
    const std::uint64_t steps = (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                                data.ftLastWriteTime.dwLowDateTime;
    ::timespec when{};
    when.tv_sec = static_cast<decltype(when.tv_sec)>(steps / 10000000 - 11644473600ULL);
    when.tv_nsec = static_cast<long>((steps % 10000000) * 100);
    return when;
}

}  // namespace platform::profile
