#include "platform/profile/file_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

// Everything here is POSIX: descriptors, flock, link and rename. A writer locks the file itself
// (flock, advisory) and replaces it by renaming a new file over it; one that waited for the lock
// finds the name pointing at a new file and starts again with that one. The only name the file
// layer leaves beside a settings file is ".NAME.tmp-PID-N", a writer's new contents until they
// are renamed into place, and only when the writer was killed before that.
namespace platform::profile {
namespace {

// How often a writer looks whether another one has finished with the file.
constexpr std::chrono::milliseconds kLockPoll{2};
// Symbolic links followed at most, as the system itself does before it reports a loop.
constexpr int kMaxLinkHops = 40;
// Times a writer starts again because another one replaced the file under it. Each time another
// writer has finished a whole transaction, so this is only reached by a storm of them.
constexpr int kMaxRaces = 100;

// Closes the descriptor when the scope ends.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }
    int get() const { return fd_; }
    // Gives the descriptor up without closing it.
    void Release() { fd_ = -1; }
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TemporaryPrefix(const std::string& path) {
    return "." + FileNameOf(path) + ".tmp-";
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Where the file's contents live: a symbolic link's final target, followed one link at a time so
// that a dangling link still names the file it points to. Nothing for a loop or a link that
// cannot be read.
std::optional<std::string> FinalTarget(std::string path) {
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        // One byte more than the link's length, to see that it came whole (a link may change
        // between lstat and readlink; some file systems report no length at all).
        char link[PATH_MAX];
        const std::size_t wanted =
            info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : sizeof link;
        if (wanted > sizeof link) {
            return std::nullopt;
        }
        const ssize_t length = ::readlink(path.c_str(), link, wanted);
        if (length <= 0 || static_cast<std::size_t>(length) >= wanted) {
            return std::nullopt;
        }
        const std::string target(link, static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    return std::nullopt;
}

// The file a write to `path` replaces: its final target (FinalTarget), in the canonical form of
// its folder. Nothing when that folder does not exist: a link into a folder that is not there (a
// stick or share that is not mounted) is left as it is, since nothing would be gained by writing
// anywhere else under that name.
std::optional<std::string> WritableTarget(const std::string& path) {
    const std::optional<std::string> target = FinalTarget(path);
    char folder[PATH_MAX];
    if (!target || ::realpath(FolderOf(*target).c_str(), folder) == nullptr || !IsFolder(folder)) {
        return std::nullopt;
    }
    const std::string name = FileNameOf(*target);
    return std::string(folder) + (folder[std::strlen(folder) - 1] == '/' ? "" : "/") + name;
}

// flock, retried when a signal interrupts it.
int Flock(int fd, int operation) {
    int result = 0;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

// The file at `target`, opened and locked as the one the name stands for now. flock belongs to
// the open file, not to the process, so it is neither shared with nor dropped by other
// descriptors of the same process, and the system releases it when a killed writer's
// descriptors close.
struct LockedFile {
    enum class State { kLocked, kMissing, kFailed, kBusy } state = State::kFailed;
    Descriptor fd;
};

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

enum class Lock { kTaken, kFailed, kBusy };

// Waits for the lock at most `patience`.
Lock LockPatiently(int fd, std::chrono::milliseconds patience) {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (Flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return Lock::kTaken;
        }
        if (errno != EWOULDBLOCK) {
            // A file system without these locks (some network mounts): the replacement is still
            // whole, only two writers at the same moment are no longer kept apart.
            return errno == ENOLCK || errno == EOPNOTSUPP || errno == EBADF ? Lock::kTaken
                                                                            : Lock::kFailed;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            return Lock::kBusy;
        }
        std::this_thread::sleep_for(kLockPoll);
    }
}

void LockCurrentFile(const std::string& target, LockedFile& locked,
                     std::chrono::milliseconds patience = kLockPatience) {
    using State = LockedFile::State;
    for (int attempt = 0; attempt < kMaxRaces; ++attempt) {
        struct stat named {};
        if (::stat(target.c_str(), &named) != 0) {
            locked.state = errno == ENOENT ? State::kMissing : State::kFailed;
            return;
        }
        if (!S_ISREG(named.st_mode)) {
            locked.state = State::kFailed;
            return;
        }
        locked.fd.Reset(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened {};
        if (locked.fd.get() < 0 || ::fstat(locked.fd.get(), &opened) != 0 ||
            !S_ISREG(opened.st_mode)) {
            locked.state = State::kFailed;
            return;
        }
        const Lock lock = LockPatiently(locked.fd.get(), patience);
        if (lock != Lock::kTaken) {
            locked.state = lock == Lock::kBusy ? State::kBusy : State::kFailed;
            return;
        }
        // Another writer may have put a new file in place while this one waited for the lock.
        if (::stat(target.c_str(), &named) == 0 && SameFile(named, opened)) {
            locked.state = State::kLocked;
            return;
        }
        locked.fd.Close();
    }
    locked.state = State::kFailed;
}

// Everything the descriptor has to give, from the start.
bool ReadAll(int fd, std::string& bytes) {
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            bytes.clear();
            return false;
        }
        if (got == 0) {
            return true;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
}

// The descriptor's file from its start, in pieces of at most bufferSize bytes, until the end or
// until `take` returns false. Positioned reads: the descriptor's offset is left alone.
bool ReadPiecesAt(int fd, const PieceTaker& take, std::size_t bufferSize) {
    std::vector<char> buffer(std::max<std::size_t>(bufferSize, 1));
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), at);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (got == 0 || !take(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) {
            return true;
        }
        at += got;
    }
}

// The leftover temporaries of the file: our own names, found without taking any lock.
std::vector<std::string> TemporaryNames(const std::string& target) {
    std::vector<std::string> names;
    DIR* folder = ::opendir(FolderOf(target).c_str());
    if (folder == nullptr) {
        return names;
    }
    const std::string prefix = TemporaryPrefix(target);
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name(entry->d_name);
        if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix) {
            names.emplace_back(name);
        }
    }
    ::closedir(folder);
    return names;
}

// Removes those temporaries that no writer holds. Each writer holds a lock on its temporary from
// the moment it creates it, so one that is still being written is never taken.
void RemoveUnheldTemporaries(const std::string& target, const std::vector<std::string>& names) {
    const std::string folder = FolderOf(target);
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info {};
        if (fd.get() >= 0 && ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) &&
            Flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            ::unlink(path.c_str());
        }
    }
}

// A new temporary beside the file, locked, under a name no other process or call uses: the pid
// and a counter, with O_EXCL as the final word.
int CreateTemporary(const std::string& target, mode_t mode, std::string& temporaryPath) {
    static std::atomic<unsigned> counter{0};
    const std::string stem =
        FolderOf(target) + "/" + TemporaryPrefix(target) + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = stem + std::to_string(counter++);
        const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            Flock(fd, LOCK_EX | LOCK_NB);  // nobody else can know the name yet
            return fd;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    return -1;
}

void SyncFolder(const std::string& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        ::fsync(fd.get());  // the rename is done either way; this only makes it durable sooner
    }
}

std::function<void(const std::string&)>& NewFileHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

enum class Installed { kDone, kFailed, kRaced };

// Puts `bytes` in place of the target at once: a new file in the same folder, flushed to the disk
// first, then renamed over the old one. A file that did not exist is linked into place instead,
// which, unlike a rename, fails when another writer has created it in the meantime.
Installed Install(const std::string& target, const std::function<bool(const PieceTaker&)>& write,
                  bool replacing) {
    struct stat old {};
    const bool hadFile = replacing && ::stat(target.c_str(), &old) == 0;
    // A file the user may not write stays as it is, although the folder would let a new one
    // take its place: that is what making it read-only asked for.
    if (replacing && (!hadFile || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)) {
        return Installed::kFailed;
    }
    std::string temporaryPath;
    Descriptor fd(CreateTemporary(target, hadFile ? (old.st_mode & 07777) : 0666, temporaryPath));
    if (fd.get() < 0) {
        return Installed::kFailed;
    }
    bool ok = true;
    if (hadFile) {
        // The umask has trimmed the bits open() was given; put the old file's back exactly. Only
        // a privileged process can give the file to another owner, so failing that is expected.
        [[maybe_unused]] const int owned = ::fchown(fd.get(), old.st_uid, old.st_gid);
        ok = ::fchmod(fd.get(), old.st_mode & 07777) == 0;
    }
    const int out = fd.get();
    ok = ok && write([out](std::string_view piece) { return WriteAll(out, piece); }) &&
         ::fsync(fd.get()) == 0;
    if (ok && NewFileHook()) {
        NewFileHook()(temporaryPath);
    }
    Installed result = ok ? Installed::kDone : Installed::kFailed;
    if (ok && !replacing) {
        if (::link(temporaryPath.c_str(), target.c_str()) != 0) {
            if (errno == EEXIST || errno == ENOENT) {
                // Created by another writer, or the temporary taken for a leftover by a writer
                // tidying up in the instant before it was locked: start again.
                result = Installed::kRaced;
            } else if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS) {
                // No hard links here (FAT on a stick): the rename alone, whoever came first.
                ok = ::rename(temporaryPath.c_str(), target.c_str()) == 0;
                result = ok ? Installed::kDone : Installed::kFailed;
            } else {
                result = Installed::kFailed;
            }
        }
        ::unlink(temporaryPath.c_str());  // gone already after a rename
    } else if (ok && ::rename(temporaryPath.c_str(), target.c_str()) != 0) {
        result = errno == ENOENT ? Installed::kRaced : Installed::kFailed;
    }
    if (result != Installed::kDone) {
        ::unlink(temporaryPath.c_str());
        return result;
    }
    fd.Close();  // after the rename: until then the temporary stays locked as ours
    SyncFolder(FolderOf(target));
    return Installed::kDone;
}

}  // namespace

namespace {

// The regular file at path, opened for reading, or -1 with the reason in `status`.
int OpenForReading(const std::string& path, ReadStatus& status) {
    status = ReadStatus::kFailed;
    // Looked at before it is opened: opening a FIFO for reading waits for a writer, and opening
    // a device can have effects of its own.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        status = errno == ENOENT ? ReadStatus::kMissing : ReadStatus::kFailed;
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        return -1;
    }
    // O_NONBLOCK in case it was swapped for a FIFO in between; regular files ignore it.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        status = errno == ENOENT ? ReadStatus::kMissing : ReadStatus::kFailed;
        return -1;
    }
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return -1;
    }
    status = ReadStatus::kRead;
    const int opened = fd.get();
    fd.Release();
    return opened;
}

}  // namespace

FileBytes ReadFileBytes(const std::string& path) {
    FileBytes result;
    ReadStatus opened = ReadStatus::kFailed;
    Descriptor fd(OpenForReading(path, opened));
    if (fd.get() < 0) {
        result.status = opened;
        return result;
    }
    if (struct stat info{}; ::fstat(fd.get(), &info) == 0) {
        result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    if (ReadAll(fd.get(), result.bytes)) {
        result.status = ReadStatus::kRead;
    }
    return result;
}

ReadStatus ReadFileInPieces(const std::string& path,
                            const std::function<bool(std::string_view piece)>& take,
                            std::size_t bufferSize) {
    ReadStatus status = ReadStatus::kFailed;
    Descriptor fd(OpenForReading(path, status));
    if (fd.get() < 0) {
        return status;
    }
    return ReadPiecesAt(fd.get(), take, bufferSize) ? ReadStatus::kRead : ReadStatus::kFailed;
}

UpdateOutcome UpdateStreaming(const std::string& path, const StreamingEdit& edit,
                              std::chrono::milliseconds patience) {
    const std::optional<std::string> target = WritableTarget(path);
    if (!target) {
        return UpdateOutcome::kFailed;
    }
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    for (int attempt = 0; attempt < kMaxRaces; ++attempt) {
        LockedFile locked;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            giveUp - std::chrono::steady_clock::now());
        LockCurrentFile(*target, locked, std::max(left, std::chrono::milliseconds(0)));
        CurrentFile current;
        switch (locked.state) {
            case LockedFile::State::kBusy:
                return UpdateOutcome::kBusy;
            case LockedFile::State::kFailed:
                return UpdateOutcome::kFailed;  // rewriting it from nothing would lose what it
                                                // holds
            case LockedFile::State::kMissing:
                current.status = ReadStatus::kMissing;
                current.read = [](const PieceTaker&) { return ReadStatus::kMissing; };
                break;
            case LockedFile::State::kLocked:
                current.status = ReadStatus::kRead;
                if (struct stat info{}; ::fstat(locked.fd.get(), &info) == 0) {
                    current.size = static_cast<std::uint64_t>(info.st_size);
                }
                current.read = [fd = locked.fd.get()](const PieceTaker& take) {
                    return ReadPiecesAt(fd, take, kReadBufferSize) ? ReadStatus::kRead
                                                                   : ReadStatus::kFailed;
                };
                break;
        }
        RemoveUnheldTemporaries(*target, TemporaryNames(*target));
        const StreamedEdit next = edit(current);
        switch (next.action) {
            case StreamedEdit::Action::kFail:
                return UpdateOutcome::kFailed;
            case StreamedEdit::Action::kKeep:
                return UpdateOutcome::kDone;  // already stored: no need to touch the disk
            case StreamedEdit::Action::kWrite:
                break;
        }
        switch (Install(*target, next.write, current.status == ReadStatus::kRead)) {
            case Installed::kDone:
                return UpdateOutcome::kDone;
            case Installed::kFailed:
                return UpdateOutcome::kFailed;
            case Installed::kRaced:
                break;  // another writer created the file first: edit what it holds
        }
    }
    return UpdateOutcome::kFailed;
}

void RemoveLeftoverTemporaries(const std::string& path) {
    const std::optional<std::string> target = FinalTarget(path);
    if (!target) {
        return;
    }
    // Looked for first, so that nothing at all is done when there are none.
    const std::vector<std::string> names = TemporaryNames(*target);
    if (names.empty()) {
        return;
    }
    LockedFile locked;
    LockCurrentFile(*target, locked);
    if (locked.state != LockedFile::State::kFailed) {
        RemoveUnheldTemporaries(*target, names);
    }
}

void SetNewFileWrittenHook(std::function<void(const std::string& newFile)> hook) {
    NewFileHook() = std::move(hook);
}

std::optional<::timespec> LastWriteTime(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0) {
        return std::nullopt;
    }
    return info.st_mtim;
}

bool FolderOwnedByCurrentUser(const std::string& folder) {
    // Followed when it is a symbolic link: what counts is the folder the files land in. Group
    // write is allowed: with a group of its own for every user, as most systems make them, the
    // group is the user alone.
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & S_IWOTH) == 0;
}

bool CreateFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        ::mkdir(folder.substr(0, slash).c_str(), 0700);  // an existing one is left as it is
    }
    ::mkdir(folder.c_str(), 0700);
    return IsFolder(folder);
}

}  // namespace platform::profile
