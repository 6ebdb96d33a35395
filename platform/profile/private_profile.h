#pragma once

#include <cstddef>

// The two private-profile functions of the Windows API that the settings file is read and written
// with, for platforms that do not have them. Files written by Windows read the same here, and
// files written here read the same on Windows (format: platform/profile/profile_format.h).
//
// Each call works on the file's current contents on disk; nothing is cached. Listing the sections
// or keys of a file (a null section or key) is not provided.
namespace platform {

// Copies the value of key in section of the file at path into buffer: at most size - 1 characters
// and a NUL after them. When the file, the section or the key is missing, or a name is null,
// defaultText (empty text when null) is copied instead. Returns the number of characters copied,
// the NUL not counted; 0 and nothing written when buffer is null or size is 0.
std::size_t GetPrivateProfileStringA(const char* section, const char* key, const char* defaultText,
                                     char* buffer, std::size_t size, const char* path);

// Stores value under key in section of the file at path, creating the file, the section or the
// entry as needed and changing nothing else, as one transaction of profile::UpdateFile: the file
// on disk is at every moment either the old or the new one, whole, and writers in other processes
// are kept apart. Returns whether the value is stored; false for a null argument, a file that
// exists but cannot be read (or is no regular file), or one that cannot be replaced.
bool WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* path);

}  // namespace platform
