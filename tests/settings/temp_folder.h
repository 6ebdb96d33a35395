#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/profile/paths.h"

// Test folders and files, each helper in the system's own terms (temp_folder.cpp for the POSIX
// systems, temp_folder_win32.cpp for Windows), so that one test reads the same on both.
namespace settings_test {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
  public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::string& path() const { return path_; }
    std::string File(std::string_view name) const {
        return platform::profile::PathInFolder(path_, name);
    }

  private:
    std::string path_;
};

// The path, UTF-8 as the program writes it, as the system's file calls take it.
std::filesystem::path NativePath(const std::string& path);

void WriteFile(const std::string& path, std::string_view bytes);
// The file's bytes; "<missing>" when there is none.
std::string ReadFile(const std::string& path);

// Sets the file's last write time that many seconds into the past (into the future when
// negative). Returns whether the system took it.
bool Age(const std::string& path, int seconds);

// Makes the folder and any missing parents.
void MakeFolders(const std::string& path);
bool IsFolder(const std::string& path);

// Makes a file or folder refuse writes for the time it lives, also for root: on the POSIX systems
// permission bits for an ordinary user, the immutable attribute for root (who ignores permission
// bits); on Windows the read-only attribute, for files only (a folder's stops nothing there).
// ok() is false when the system cannot do it here; the test should then be skipped.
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
