#pragma once

#include "shell/version_numbers.h"

namespace shell::version {

// Numeric file and product version: major, minor, patch, build.
inline constexpr int kNumbers[4] = {KOBANTO_VERSION_MAJOR, KOBANTO_VERSION_MINOR,
                                    KOBANTO_VERSION_PATCH, KOBANTO_VERSION_BUILD};

// major.minor.patch, as --version prints it.
inline constexpr char kVersion[] = KOBANTO_VERSION;
inline constexpr char kProductName[] = KOBANTO_PRODUCT_NAME;
inline constexpr char kCompanyName[] = KOBANTO_COMPANY_NAME;
// The texts of the version block: file version and product version.
inline constexpr char kFileVersion[] = KOBANTO_VERSION_TEXT;
inline constexpr char kProductVersion[] = KOBANTO_VERSION_TEXT;
inline constexpr char kInternalName[] = KOBANTO_INTERNAL_NAME;
inline constexpr char kOriginalFilename[] = KOBANTO_ORIGINAL_FILENAME;

// The desktop entry's id, by which the desktop finds the program's name and icon for its windows.
inline constexpr char kDesktopId[] = KOBANTO_DESKTOP_ID;

// What the About window shows.
inline constexpr char kAboutTitle[] = "Kobanto";
inline constexpr char kAboutVersion[] = "Version " KOBANTO_VERSION;
inline constexpr char kCopyright[] = KOBANTO_COPYRIGHT;

// Language and code page of the version strings: Japanese, Unicode.
inline constexpr int kLanguage = 0x0411;
inline constexpr int kCodePage = 1200;

}  // namespace shell::version
