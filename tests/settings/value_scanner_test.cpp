// A value read from a file handed over in pieces is the one read from the whole file, wherever
// the pieces split a line, a character or a byte-order mark; and a file is handed over whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/profile/file_access.h"
#include "platform/profile/profile_document.h"
#include "platform/profile/profile_encoding.h"
#include "platform/profile/value_scanner.h"
#include "platform/profile/value_splices.h"
#include "tests/settings/settings_text.h"
#include "tests/settings/temp_folder.h"

namespace {

using namespace std::string_literals;
using platform::profile::ReadValue;
using platform::profile::ValueScanner;
using settings_test::Utf16File;

std::optional<std::string> ReadInPieces(std::string_view file, std::string_view section,
                                        std::string_view key, std::size_t pieceSize) {
    ValueScanner scanner(section, key);
    for (std::size_t at = 0; at < file.size(); at += pieceSize) {
        if (!scanner.Feed(file.substr(at, pieceSize))) {
            break;
        }
    }
    return scanner.Finish();
}

// Every piece size from a byte (a mark, a UTF-16 unit, a CR LF split) to more than the file.
void ExpectSameInPieces(const std::string& file, std::string_view section, std::string_view key) {
    const std::optional<std::string> whole = ReadValue(file, section, key);
    for (std::size_t size = 1; size <= file.size() + 1; ++size) {
        ASSERT_EQ(ReadInPieces(file, section, key, size), whole)
            << testing::PrintToString(file) << " " << section << "/" << key << " in pieces of "
            << size;
    }
}

const std::u16string kWide =
    u"\xFEFF;c\r\nX=out\r\n[Other]\r\nX=no\r\n[ D\x00E9ta \t]junk\r\n X =\t\"\x00E9\xD83D\xDE00\" "
    u"\r\nY='q'\nZ==\r\n[D\x00E9ta]\r\nW=late";

struct Case {
    const char* name;
    std::string file;
};

const Case kCases[] = {
    {"crlf", "[Data]\r\nX=1500\r\nY=3000\r\nPOINT=57\r\n"},
    {"lf_and_lone_cr", "[Junk]\nX=j\r[data]\rX = 5 \nY=\r\n"},
    {"utf8_mark", "\xEF\xBB\xBF[Data]\r\nX=\xC3\xA9\r\n"},
    {"broken_utf8_mark", "\xEF\xBB[Data]\r\nX=1\r\n"},
    {"no_ending_at_the_end", "[Data]\r\nY=1\r\nX=  \"quoted\"  "},
    {"header_without_bracket", "[Data\r\nX=1\r\n[Data]\r\nX=2"},
    {"entries_before_any_header", "X=0\r\n;[Data]\r\n  [ Data ]\r\nX='a\"\r\n"},
    {"later_section_of_the_name", "[Data]\r\nY=1\r\n[Other]\r\n[Data]\r\nX=2\r\n"},
    {"nul_and_high_bytes", "[Data]\r\n\xFF\0=\0\r\nX=\x80\x81\r\n"s},
    {"utf16_le", Utf16File(kWide, false)},
    {"utf16_be", Utf16File(kWide, true)},
    {"utf16_odd_last_byte", Utf16File(u"[Data]\r\nX=12", false) + "3"},
    {"utf16_lone_surrogate", Utf16File(u"[Data]\r\nX=\xD800z\r\n", true)},
    {"only_a_mark", "\xFF\xFE"},
    {"empty", ""},
};

TEST(ValueScanner, PiecesReadAsTheWholeFile) {
    const char* const sections[] = {"Data", " data ", "D\xC3\xA9ta", "Other", "", "Junk"};
    const char* const keys[] = {"X", "Y", "Z", "W", "", "\xFF"};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        for (const char* section : sections) {
            for (const char* key : keys) {
                ExpectSameInPieces(c.file, section, key);
            }
        }
    }
}

// Random files of the format's own pieces of text, and sizes to read them in, from one seeded
// sequence.
class RandomFiles {
  public:
    RandomFiles(std::vector<std::string> alphabet, int mostPieces, unsigned seed)
        : alphabet_(std::move(alphabet)),
          random_(seed),
          pick_(0, alphabet_.size() - 1),
          length_(0, mostPieces) {}

    // Round by round, every third file 8-bit and the others UTF-16, little- and big-endian in
    // turn.
    std::string File(int round) {
        std::string text;
        for (int n = length_(random_); n > 0; --n) {
            text += alphabet_[pick_(random_)];
        }
        if (round % 3 == 0) {
            return text;
        }
        return Utf16File(platform::profile::Utf8ToUtf16(text), round % 3 == 2);
    }

    std::size_t PieceSize() { return pieceSize_(random_); }

  private:
    std::vector<std::string> alphabet_;
    std::mt19937 random_;
    std::uniform_int_distribution<std::size_t> pick_;
    std::uniform_int_distribution<int> length_;
    std::uniform_int_distribution<std::size_t> pieceSize_{1, 9};
};

// Random files of the format's own characters, 8-bit and UTF-16, split at random places.
TEST(ValueScanner, RandomFilesReadAsTheWholeFile) {
    RandomFiles files({"[", "]", "=", ";", " ", "\t", "\r", "\n", "\"", "'", "X", "x", "Data",
                       "dATA", "\xFF", "Y", "1", "\xC3\xA9", "\xEF\xBB\xBF"},
                      40, 11);
    for (int round = 0; round < 3000; ++round) {
        const std::string file = files.File(round);
        for (const char* key : {"X", "Y"}) {
            ASSERT_EQ(ReadInPieces(file, "Data", key, files.PieceSize()),
                      ReadValue(file, "Data", key))
                << testing::PrintToString(file);
        }
    }
}

// A save by splices: the file scanned in pieces, copied in pieces with the changes spliced in,
// gives the bytes of WriteValue after WriteValue on the whole file, and no splice at all when
// those are the file's own.
using Changes = std::vector<std::pair<std::string, std::string>>;

std::string Spliced(const std::string& file, const Changes& changes, std::size_t pieceSize) {
    const std::vector<std::string_view> keys{"X", "Y", "Z"};
    platform::profile::SectionScanner scanner("Data", keys);
    for (std::size_t at = 0; at < file.size(); at += pieceSize) {
        if (!scanner.Feed(std::string_view(file).substr(at, pieceSize))) {
            break;
        }
    }
    std::vector<platform::profile::ValueChange> indexed;
    for (const auto& [key, value] : changes) {
        const auto index =
            static_cast<std::size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
        indexed.push_back({index, value});
    }
    const auto splices = platform::profile::SplicesFor(scanner.Finish(), "Data", keys, indexed);
    const auto read = [&](const platform::profile::PieceTaker& take) {
        for (std::size_t at = 0; at < file.size(); at += pieceSize) {
            if (!take(std::string_view(file).substr(at, pieceSize))) {
                break;
            }
        }
        return platform::profile::ReadStatus::kRead;
    };
    std::string out;
    const bool copied =
        platform::profile::CopyWithSplices(read, file.size(), splices, [&](std::string_view piece) {
            out += piece;
            return true;
        });
    EXPECT_TRUE(copied);
    EXPECT_EQ(splices.empty(), out == file);
    return out;
}

std::string WrittenWhole(std::string file, const Changes& changes) {
    for (const auto& [key, value] : changes) {
        file = platform::profile::WriteValue(file, "Data", key, value);
    }
    return file;
}

TEST(ValueSplices, CopiesWithChangesAsWriteValueOnTheWholeFile) {
    const Changes changeLists[] = {
        {{"X", "7"}},
        {{"X", "5"}},  // what some of the files hold already
        {{"Y", "1"}, {"X", "2"}, {"Z", "3"}, {"X", "4"}},
        {{"Z", "\xC3\xA9 q"}, {"Z", "\"\""}},
    };
    for (const Case& c : kCases) {
        for (const Changes& changes : changeLists) {
            const std::string expected = WrittenWhole(c.file, changes);
            for (const std::size_t size : {std::size_t{1}, std::size_t{2}, std::size_t{3},
                                           std::size_t{5}, std::size_t{4096}}) {
                ASSERT_TRUE(Spliced(c.file, changes, size) == expected)
                    << c.name << " in pieces of " << size << ": "
                    << testing::PrintToString(Spliced(c.file, changes, size)) << " against "
                    << testing::PrintToString(expected);
            }
        }
    }
}

TEST(ValueSplices, RandomFilesAsWriteValueOnTheWholeFile) {
    RandomFiles files({"[", "]", "=", "\r\n", " ", "\t", "\r", "\n", "\"", "X", "x", "Y", "Data",
                       "dATA", "1", ";", "\xC3\xA9", "Z=", "\xFF"},
                      30, 13);
    const Changes changes = {{"Y", "2"}, {"X", "1"}, {"Y", "1"}};
    for (int round = 0; round < 3000; ++round) {
        const std::string file = files.File(round);
        const std::string expected = WrittenWhole(file, changes);
        ASSERT_TRUE(Spliced(file, changes, files.PieceSize()) == expected)
            << testing::PrintToString(file);
    }
}

// A file that is not the size it was scanned at (another program wrote it in between) is never
// the source of a new file: the splices' offsets no longer fit it.
TEST(ValueSplices, CopyFailsWhenTheSourceChangedSize) {
    const std::string file = "[Data]\r\nX=1\r\n";
    const std::vector<platform::profile::Splice> splices{{10, 1, "2"}};
    const auto read = [&](const platform::profile::PieceTaker& take) {
        take(file);
        return platform::profile::ReadStatus::kRead;
    };
    std::string out;
    const auto sink = [&](std::string_view piece) {
        out += piece;
        return true;
    };
    EXPECT_TRUE(platform::profile::CopyWithSplices(read, file.size(), splices, sink));
    EXPECT_EQ(out, "[Data]\r\nX=2\r\n");
    for (const std::uint64_t scanned : {file.size() - 1, file.size() + 1}) {
        EXPECT_FALSE(platform::profile::CopyWithSplices(read, scanned, splices, sink)) << scanned;
    }
    const auto failing = [](const platform::profile::PieceTaker&) {
        return platform::profile::ReadStatus::kFailed;
    };
    EXPECT_FALSE(platform::profile::CopyWithSplices(failing, 0, {}, sink));
}

TEST(ReadFileInPieces, HandsOverTheWholeFileOrStopsWhenAsked) {
    settings_test::TempFolder folder;
    const std::string path = folder.File("kobanto.ini");
    const std::string bytes = "[Data]\r\nX=1500\r\n"s + std::string(100, '\0') + "end";
    settings_test::WriteFile(path, bytes);
    for (const std::size_t size : {std::size_t{1}, std::size_t{7}, bytes.size(), std::size_t{0}}) {
        std::string got;
        EXPECT_EQ(platform::profile::ReadFileInPieces(
                      path,
                      [&](std::string_view piece) {
                          EXPECT_LE(piece.size(), std::max<std::size_t>(size, 1));
                          got += piece;
                          return true;
                      },
                      size),
                  platform::profile::ReadStatus::kRead);
        EXPECT_TRUE(got == bytes) << size;
    }
    std::size_t pieces = 0;
    EXPECT_EQ(platform::profile::ReadFileInPieces(
                  path, [&](std::string_view) { return ++pieces < 2; }, 4),
              platform::profile::ReadStatus::kRead);
    EXPECT_EQ(pieces, 2u);
    EXPECT_EQ(platform::profile::ReadFileInPieces(folder.File("missing.ini"),
                                                  [](std::string_view) { return true; }),
              platform::profile::ReadStatus::kMissing);
    EXPECT_EQ(
        platform::profile::ReadFileInPieces(folder.path(), [](std::string_view) { return true; }),
        platform::profile::ReadStatus::kFailed);
}

}  // namespace
