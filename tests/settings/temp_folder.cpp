#include "tests/settings/temp_folder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace settings_test {
namespace {

bool SetImmutable(const std::string& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kobanto-settings-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path NativePath(const std::string& path) {
    return path;
}

bool Age(const std::string& path, int seconds) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    const struct timespec times[2] = {info.st_atim, {info.st_mtim.tv_sec - seconds, 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

void MakeFolders(const std::string& path) {
    std::filesystem::create_directories(path);
}

bool IsFolder(const std::string& path) {
    return std::filesystem::is_directory(path);
}

WriteLock::WriteLock(std::string path) : path_(std::move(path)) {
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) {
        return;
    }
    oldMode_ = info.st_mode & 07777;
    if (::geteuid() == 0) {
        immutable_ = ok_ = SetImmutable(path_, true);
    } else {
        ok_ = ::chmod(path_.c_str(), oldMode_ & ~0222u) == 0;
    }
}

WriteLock::~WriteLock() {
    if (immutable_) {
        SetImmutable(path_, false);
    } else if (ok_) {
        ::chmod(path_.c_str(), oldMode_);
    }
}

}  // namespace settings_test
