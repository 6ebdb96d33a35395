#pragma once

#include <string>
#include <string_view>

// The file operations under the profile functions, in POSIX terms.
namespace platform::profile {

enum class ReadStatus { kRead, kMissing, kFailed };

struct FileBytes {
    ReadStatus status = ReadStatus::kFailed;
    std::string bytes;
};

// The whole current contents of the file. kMissing only when there is no such file; any other
// failure (no permission, a folder, an I/O error) is kFailed, so that a caller never mistakes an
// unreadable file for an empty one and writes over it.
FileBytes ReadFileBytes(const std::string& path);

// Replaces the file's contents so that the file on disk is always either the old one or the new
// one, whole, even if the process is killed or the machine stops halfway: the bytes go to a new
// file in the same folder, which is flushed to the disk and then renamed over the old one. The
// old file's permissions (and, where allowed, owner) carry over; a new file gets the usual
// permissions under the process's umask. A symbolic link is followed and its target replaced.
// Returns whether the new contents are in place.
bool ReplaceFileContents(const std::string& path, std::string_view bytes);

// Whether a new file can be created in the folder right now, found out by creating and removing
// one: permission bits say nothing for a privileged user, a read-only mount or a virtual folder.
bool CanCreateFilesIn(const std::string& folder);

bool FileExists(const std::string& path);

// Whether the process may write to the existing file itself (its permission bits, its mount).
bool IsWritableFile(const std::string& path);

}  // namespace platform::profile
