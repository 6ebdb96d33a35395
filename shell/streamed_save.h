#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/profile/file_access.h"
#include "shell/settings.h"

// The settings' saves and reads of the kept values for files of any size: each file is read
// through a buffer, never held, and a save copies it into the new file with its changed lines
// spliced in. What the marks of shell/save_mark.h are worked out from is a digest of a file: a
// small text holding only its kept values and its mark, which those functions read exactly as
// they read the whole file.
namespace shell {

// The digest of the file at path; nothing unless it is there and read.
std::optional<std::string> KeptValuesDigest(const std::string& path);

// One save to `target`, in the kept section: the entries applied after the latest values of
// `seed` (another file that holds them; empty: none) have been carried over, with the mark of a
// save later than both, as one transaction. Nothing is written when the file holds the entries
// already and a save of ours left it so.
platform::profile::UpdateOutcome StreamedStore(const std::string& target, const std::string& seed,
                                               const std::vector<IniEntry>& entries,
                                               std::chrono::milliseconds patience);

// Brings a file that lost to the latest values, those of the file at `latest`, up to them: their
// values and mark in its own lines (all of `latest` when it holds nothing). Not waited for.
bool StreamedBringUpToDate(const std::string& path, const std::string& latest);

}  // namespace shell
