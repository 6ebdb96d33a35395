#pragma once

#include <time.h>  // timespec: not in namespace std on every system

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The file operations under the profile functions, in POSIX terms.
namespace platform::profile {

enum class ReadStatus { kRead, kMissing, kFailed };

struct FileBytes {
    ReadStatus status = ReadStatus::kFailed;
    std::string bytes;
};

// The whole current contents of the file. kMissing only when there is no such file (a symbolic
// link whose target is missing included); any other failure (no permission, an I/O error) is
// kFailed, so that a caller never mistakes an unreadable file for an empty one and writes over it.
// Only regular files are read: a folder, FIFO, socket or device of that name is kFailed at once
// and is never opened in a way that could wait for a writer or touch the device.
FileBytes ReadFileBytes(const std::string& path);

// How much of a file ReadFileInPieces holds at a time.
inline constexpr std::size_t kReadBufferSize = std::size_t{1} << 16;

// The file's current contents handed to `take` from the start, in pieces of at most bufferSize
// bytes (at least 1), until the end or until `take` returns false: a read that holds one buffer
// whatever the file's size. The status is ReadFileBytes', kRead also when `take` stopped early.
ReadStatus ReadFileInPieces(const std::string& path,
                            const std::function<bool(std::string_view piece)>& take,
                            std::size_t bufferSize = kReadBufferSize);

// What a read-modify-write does with the bytes it found: the new contents, or nothing to leave
// the file as it is and report failure.
using FileEdit = std::function<std::optional<std::string>(const FileBytes& current)>;

// One transaction on the file: under an advisory lock held from reading the current contents to
// putting the new ones in place, `edit` turns what is there into what shall be there. Two
// processes updating the same file therefore never work from the same old contents, and each
// sees the other's changes. The new contents replace the old ones whole: on disk the file is at
// every moment either the old one or the new one, even if the process is killed or the machine
// stops halfway. Temporary files left by killed writers are removed on the way.
//
// A symbolic link is followed to its final target, also when that target does not exist yet; the
// target is then created when its folder exists, and nothing is touched when it does not. A path
// that names anything but a regular file (a folder, FIFO, socket, device) is never replaced.
// The old file's permissions (and, where allowed, owner) carry over; a new file gets the usual
// permissions under the process's umask. Hard links to the old file keep the old contents: a new
// file renamed into place is the only way to keep the file whole, and it has a new identity.
//
// Returns whether the file now holds what `edit` asked for; when the new contents equal the old
// ones nothing is written at all. Waits for another writer of the file at most kLockPatience.
bool UpdateFile(const std::string& path, const FileEdit& edit);

// How long UpdateFile waits for another writer: a transaction takes milliseconds, and only a
// writer that hangs (stopped by a debugger, say) holds the file longer.
inline constexpr std::chrono::milliseconds kLockPatience{5000};

// What became of a transaction of UpdateWithin: done; failed (the file cannot be read or
// replaced); or given up on because another writer held the file longer than the patience, with
// nothing done, so that the caller may try again later.
enum class UpdateOutcome { kDone, kFailed, kBusy };

// UpdateFile, waiting at most `patience` (0: not at all) for another writer of the file.
UpdateOutcome UpdateWithin(const std::string& path, const FileEdit& edit,
                           std::chrono::milliseconds patience);

// A reader of pieces, as ReadFileInPieces gives them, and a taker of the pieces of new contents.
using PieceTaker = std::function<bool(std::string_view piece)>;

// The file as a streaming transaction finds it: whether it is there, and its current contents
// in pieces, read again from the start at each call while the transaction holds the file.
struct CurrentFile {
    ReadStatus status = ReadStatus::kFailed;
    std::uint64_t size = 0;  // when the transaction found it
    std::function<ReadStatus(const PieceTaker& take)> read;
};

// What a streaming transaction does: fail, keep the file as it is (it holds what was asked), or
// write new contents, which `write` hands to its sink piece by piece (false: they could not be
// made whole, and nothing is put in place).
struct StreamedEdit {
    enum class Action { kFail, kKeep, kWrite } action = Action::kFail;
    std::function<bool(const PieceTaker& sink)> write;
};
using StreamingEdit = std::function<StreamedEdit(const CurrentFile& current)>;

// UpdateWithin for contents that are never held whole: the same transaction, lock, patience and
// replacement, with the old contents read and the new ones written through a buffer.
UpdateOutcome UpdateStreaming(const std::string& path, const StreamingEdit& edit,
                              std::chrono::milliseconds patience);

// Replaces the file's contents with `bytes` as one transaction of UpdateFile.
bool ReplaceFileContents(const std::string& path, std::string_view bytes);

// Removes the temporary files that killed writers left beside the file (only the names
// UpdateFile uses for this file, and only those no writer holds). Nothing is done, and nothing
// written, when there are none. Where a rename can leave the new contents under their temporary
// name with no file under the real one (Windows), the newest of them is put in place first.
void RemoveLeftoverTemporaries(const std::string& path);

// Runs whenever UpdateFile has written a new file and closed it, just before it is renamed into
// place, with the new file's path: lets a test stand where a virus scanner or an indexer does,
// which open every file as soon as it is written. Empty (the default): nothing runs.
void SetNewFileWrittenHook(std::function<void(const std::string& newFile)> hook);

// When the file's contents were last changed, following symbolic links; nothing when the path
// names no readable regular file, or an empty one: a file that holds no values is never the one
// with the latest values.
std::optional<::timespec> LastWriteTime(const std::string& path);

// Whether the folder belongs to the user the process runs as, and to them alone: owned by them,
// and not open to every user of the machine for writing. In a folder anybody may write into,
// anybody could put a link under the settings file's name, and the next save would write through
// it into a file of the player's that is no settings file at all.
bool FolderOwnedByCurrentUser(const std::string& folder);

// Creates the folder and any missing parents, each for its owner only, whatever the folder above
// allows (new folders only: existing ones are left as they are). Returns whether the folder
// exists afterwards.
bool CreateFolders(const std::string& folder);

}  // namespace platform::profile
