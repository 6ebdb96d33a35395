#pragma once

#include <string>
#include <string_view>

namespace settings_test {

// The separator the system's paths are written with, as the settings path is built.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
  public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::string& path() const { return path_; }
    std::string File(std::string_view name) const {
        return path_ + kPathSeparator + std::string(name);
    }

  private:
    std::string path_;
};

void WriteFile(const std::string& path, std::string_view bytes);
// The file's bytes; "<missing>" when there is none.
std::string ReadFile(const std::string& path);

// Makes a file or folder refuse writes for the time it lives, also for root: permission bits for
// an ordinary user, the immutable attribute for root (who ignores permission bits). ok() is false
// when neither works here; the test should then be skipped.
class WriteLock {
  public:
    explicit WriteLock(std::string path);
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    ~WriteLock();
    bool ok() const { return ok_; }

  private:
    std::string path_;
    bool ok_ = false;
    bool immutable_ = false;
    unsigned oldMode_ = 0;
};

}  // namespace settings_test
