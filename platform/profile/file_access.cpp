#include "platform/profile/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace platform::profile {
namespace {

// Closes the descriptor when the scope ends.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }
    int get() const { return fd_; }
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

// A name in the file's folder that no other process or call uses: the pid and a counter, with
// O_EXCL as the final word.
int CreateSibling(const std::string& path, mode_t mode, std::string& siblingPath) {
    static std::atomic<unsigned> counter{0};
    const std::string stem =
        FolderOf(path) + "/." + FileNameOf(path) + ".tmp-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        siblingPath = stem + std::to_string(counter++);
        const int fd = ::open(siblingPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// The path whose file is replaced: a symbolic link's target, so the link itself survives.
std::string ReplacedPath(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) != nullptr) {
            return resolved;
        }
    }
    return path;
}

void SyncFolder(const std::string& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        ::fsync(fd.get());  // the rename is done either way; this only makes it durable sooner
    }
}

}  // namespace

FileBytes ReadFileBytes(const std::string& path) {
    FileBytes result;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        result.status = errno == ENOENT ? ReadStatus::kMissing : ReadStatus::kFailed;
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return result;
    }
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.bytes.clear();
            return result;
        }
        if (got == 0) {
            break;
        }
        result.bytes.append(chunk, static_cast<std::size_t>(got));
    }
    result.status = ReadStatus::kRead;
    return result;
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
    const std::string target = ReplacedPath(path);
    struct stat old {};
    const bool hadFile = ::stat(target.c_str(), &old) == 0;
    if (hadFile && !S_ISREG(old.st_mode)) {
        return false;
    }

    std::string siblingPath;
    Descriptor fd(CreateSibling(target, hadFile ? (old.st_mode & 07777) : 0666, siblingPath));
    if (fd.get() < 0) {
        return false;
    }
    bool ok = true;
    if (hadFile) {
        // The umask has trimmed the bits open() was given; put the old file's back exactly. Only
        // a privileged process can give the file to another owner, so failing that is expected.
        [[maybe_unused]] const int owned = ::fchown(fd.get(), old.st_uid, old.st_gid);
        ok = ::fchmod(fd.get(), old.st_mode & 07777) == 0;
    }
    ok = ok && WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    ok = fd.Close() && ok;
    ok = ok && ::rename(siblingPath.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(siblingPath.c_str());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

bool CanCreateFilesIn(const std::string& folder) {
    std::string probePath;
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    Descriptor fd(CreateSibling(base + "write-probe", 0600, probePath));
    if (fd.get() < 0) {
        return false;
    }
    fd.Close();
    ::unlink(probePath.c_str());
    return true;
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool IsWritableFile(const std::string& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

}  // namespace platform::profile
