#pragma once

#include <time.h>  // timespec: not in namespace std on every system

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Which settings file holds the latest values, told by what the files hold rather than by the
// clock alone. Every save of the program leaves a mark in the section of the kept values, key
// "SAVE": a count one higher than the highest count among the files it started from, and a
// fingerprint of the values it left and, once values have been taken over from a file no save of
// the program had written (one from an older copy, one beside an installed copy), that file's
// fingerprint. A count only ever moves forward, whatever the clocks of the machines the files
// were written on say; the fingerprint tells whether the values are still the ones that save
// left, or another program (an older copy of the game, an editor) has changed them since; the
// third tells that a file still holding what was taken over holds nothing later. Older copies read
// the values by their keys and keep every other line as it is, so they ignore the mark.
namespace shell {

// The section and keys of the values the program keeps.
inline constexpr std::string_view kKeptSection = "Data";
inline constexpr std::string_view kKeptKeys[] = {"X", "Y", "POINT"};
inline constexpr std::string_view kSaveMarkKey = "SAVE";

// What a settings file tells about the values it holds.
struct FileStanding {
    bool holdsValues = false;  // one of the kept keys has a value that is not empty
    // The count of the save that left the values as they are; nothing when no save of the
    // program has, as far as the file tells.
    std::optional<std::uint64_t> ourSave;
    // With ourSave: the fingerprint of the values the saves took over from another file.
    std::optional<std::uint32_t> takenOver;
    std::uint32_t fingerprint = 0;      // of the kept values
    std::optional<::timespec> written;  // when the file was last changed
};

FileStanding StandingOf(std::string_view file, std::optional<::timespec> written);

// Whether `a` holds later values than `b`. A file that holds no values never does when the
// other holds some. Of two files whose values a save of the program left, the later save's; a
// file still holding the values a save took over from it loses to that save; of any others the
// one changed last (a tie: neither).
bool HoldsLaterValues(const FileStanding& a, const FileStanding& b);

// What the next save starts from: the highest count and what was taken over, of the file it
// writes and, when the latest values come from another file, of that one too.
struct SaveBasis {
    std::uint64_t count = 0;
    std::optional<std::uint32_t> takenOver;
};
SaveBasis BasisOf(std::string_view target, std::optional<std::string_view> latest);

// Puts the mark of save `basis.count` over the values the file holds.
void PutMark(std::string& file, const SaveBasis& basis);
// The file with that mark.
std::string Marked(std::string file, const SaveBasis& basis);

// `target` brought up to the kept values of `latest`: a file that is missing or holds nothing
// at all takes `latest` whole; any other keeps every line of its own and takes the values in
// place (a missing one after the others of its section, in the order of kKeptKeys).
std::string CarriedOver(std::string target, std::string_view latest);

}  // namespace shell
