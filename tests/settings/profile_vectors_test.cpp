// What a settings file reads as, and what a write makes of it, through the file functions, byte
// for byte: file before, call, and the result or the file after.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/profile/private_profile.h"
#include "shell/settings.h"
#include "tests/settings/settings_text.h"
#include "tests/settings/temp_folder.h"

namespace {

using namespace std::string_literals;
using settings_test::ReadFile;
using settings_test::TempFolder;
using settings_test::Utf16File;
using settings_test::WriteFile;

std::string Utf16BeFile(std::u16string_view text) {
    return Utf16File(text, true);
}

enum class Call {
    kRead,      // GetPrivateProfileStringA, no default, 512-character buffer
    kWrite,     // WritePrivateProfileStringA; the expectation is the file after it
    kIniRead,   // GetIniValue
    kIniWrite,  // PutIniValue; the expectation is the file after it
};

struct Vector {
    const char* name;
    std::optional<std::string> before;  // nothing: no file
    Call call;
    std::string section;
    std::string key;
    std::string value;
    std::string expected;
};

const std::string k600 = std::string(600, 'v');

const Vector kVectors[] = {
    // Names.
    {"names_ignore_case", "[data]\r\nx=5\r\n", Call::kRead, "DATA", "X", "", "5"},
    {"caller_names_lose_spaces", "[Data]\r\nX=5\r\n", Call::kRead, "  Data ", " X  ", "", "5"},
    {"caller_names_keep_tabs", "[Data]\r\nX=5\r\n", Call::kRead, "\tData", "X\t", "", ""},
    // Section headers.
    {"blanks_before_bracket", " \t [Data]\r\nX=5\r\n", Call::kRead, "Data", "X", "", "5"},
    {"header_trimmed_inside", "[ \tData \t]\r\nX=5\r\n", Call::kRead, "Data", "X", "", "5"},
    {"header_ends_at_first_bracket", "[Data]x]\r\nX=5\r\n", Call::kRead, "Data", "X", "", "5"},
    {"header_without_bracket", "[Data\r\nX=5\r\n", Call::kRead, "Data", "X", "", "5"},
    {"missing_section", "[Other]\r\nX=5\r\n", Call::kRead, "Data", "X", "", ""},
    // Entries.
    {"key_and_value_trimmed", "[Data]\r\n \tX\t = \t5 \t\r\n", Call::kRead, "Data", "X", "", "5"},
    {"value_after_first_equals", "[Data]\r\nX=a=b\r\n", Call::kRead, "Data", "X", "", "a=b"},
    {"line_without_equals_is_no_key", "[Data]\r\nX\r\n", Call::kRead, "Data", "X", "", ""},
    {"key_after_keyless_line", "[Data]\r\nX\r\nX=7\r\n", Call::kRead, "Data", "X", "", "7"},
    {"keys_before_first_section", "X=1\r\n[Data]\r\nY=2\r\n", Call::kRead, "Data", "X", "", ""},
    {"empty_value", "[Data]\r\nX=\r\n", Call::kRead, "Data", "X", "", ""},
    {"missing_key", "[Data]\r\nY=1\r\n", Call::kRead, "Data", "X", "", ""},
    {"missing_file", std::nullopt, Call::kRead, "Data", "X", "", ""},
    {"nul_in_value", "[Data]\r\nX=a\0b\r\n"s, Call::kRead, "Data", "X", "", "a\0b"s},
    {"non_ascii_key", "[Data]\r\n\xE7\x82\xB9=3\r\n", Call::kRead, "Data", "\xE7\x82\xB9", "", "3"},
    // Quotes.
    {"double_quotes_dropped", "[Data]\r\nX=\" 5 \"\r\n", Call::kRead, "Data", "X", "", " 5 "},
    {"single_quotes_dropped", "[Data]\r\nX='5'\r\n", Call::kRead, "Data", "X", "", "5"},
    {"mismatched_quotes_kept", "[Data]\r\nX=\"5'\r\n", Call::kRead, "Data", "X", "", "\"5'"},
    {"lone_quote_kept", "[Data]\r\nX=\"\r\n", Call::kRead, "Data", "X", "", "\""},
    {"inner_quotes_kept", "[Data]\r\nX=a\"b\"\r\n", Call::kRead, "Data", "X", "", "a\"b\""},
    {"empty_quotes", "[Data]\r\nX=''\r\n", Call::kRead, "Data", "X", "", ""},
    // Comments.
    {"semicolon_comment", "[Data]\r\n;X=1\r\nX=2\r\n", Call::kRead, "Data", "X", "", "2"},
    {"indented_comment", "[Data]\r\n \t;X=1\r\n", Call::kRead, "Data", "X", "", ""},
    {"commented_header", ";[Data]\r\nX=1\r\n", Call::kRead, "Data", "X", "", ""},
    {"hash_is_no_comment", "[Data]\r\n#X=1\r\n", Call::kRead, "Data", "#X", "", "1"},
    {"no_comment_after_value", "[Data]\r\nX=5 ;c\r\n", Call::kRead, "Data", "X", "", "5 ;c"},
    // Duplicates.
    {"first_duplicate_key_read", "[Data]\r\nX=1\r\nX=2\r\n", Call::kRead, "Data", "X", "", "1"},
    {"only_first_section_searched", "[Data]\r\nX=1\r\n[data]\r\nY=2\r\n", Call::kRead, "Data", "Y",
     "", ""},
    // Line endings and encodings.
    {"lf_endings", "[Data]\nX=1\nY=2\n", Call::kRead, "Data", "Y", "", "2"},
    {"lone_cr_endings", "[Data]\rX=1\rY=2\r", Call::kRead, "Data", "Y", "", "2"},
    {"mixed_endings", "[A]\r\n[Data]\rX=1\nY=2", Call::kRead, "Data", "Y", "", "2"},
    {"no_final_ending", "[Data]\r\nX=1", Call::kRead, "Data", "X", "", "1"},
    {"utf8_mark_skipped", "\xEF\xBB\xBF[Data]\r\nX=5\r\n", Call::kRead, "Data", "X", "", "5"},
    {"utf16_file", Utf16File(u"[Data]\r\nX=5\r\n"), Call::kRead, "Data", "X", "", "5"},
    {"utf16_be_file", Utf16BeFile(u"[Data]\r\nX=5\r\n"), Call::kRead, "Data", "X", "", "5"},
    {"utf16_be_points_read", Utf16BeFile(u"[Data]\r\nPOINT=57\r\n"), Call::kIniRead, "Data",
     "POINT", "", "57"},
    {"utf16_be_value_as_utf8", Utf16BeFile(u"[Data]\r\nNAME=\u65E5\u672C\r\n"), Call::kRead, "Data",
     "NAME", "", "\xE6\x97\xA5\xE6\x9C\xAC"},
    {"utf16_value_as_utf8", Utf16File(u"[Data]\r\nNAME=\u65E5\u672C\r\n"), Call::kRead, "Data",
     "NAME", "", "\xE6\x97\xA5\xE6\x9C\xAC"},
    {"windows_written_file", "[Data]\r\nX=1440\r\nY=-300\r\nPOINT=35\r\n", Call::kRead, "Data",
     "POINT", "", "35"},

    // What the program sees.
    {"ini_missing_file", std::nullopt, Call::kIniRead, "Data", "X", "", ""},
    {"ini_spaces_around", "[Data]\r\nX=\"  12  \"\r\n", Call::kIniRead, "Data", "X", "", "12"},
    {"ini_unquoted_spaces_only", "[Data]\r\nX=    \r\n", Call::kIniRead, "Data", "X", "", ""},
    {"ini_missing_section", "[Other]\r\nX=1\r\n", Call::kIniRead, "Data", "X", "", ""},
    {"ini_spaces_only", "[Data]\r\nX=\"    \"\r\n", Call::kIniRead, "Data", "X", "", ""},
    {"ini_tabs_kept", "[Data]\r\nX=\"\t5\t\"\r\n", Call::kIniRead, "Data", "X", "", "\t5\t"},
    {"ini_text_to_first_nul", "[Data]\r\nX=a\0b\r\n"s, Call::kIniRead, "Data", "X", "", "a"},
    {"ini_510_characters", "[Data]\r\nX=" + std::string(510, 'v') + "\r\n", Call::kIniRead, "Data",
     "X", "", std::string(510, 'v')},
    {"ini_511_characters", "[Data]\r\nX=" + std::string(511, 'v') + "\r\n", Call::kIniRead, "Data",
     "X", "", std::string(510, 'v')},
    {"ini_600_characters", "[Data]\r\nX=" + k600 + "\r\n", Call::kIniRead, "Data", "X", "",
     std::string(510, 'v')},

    // Writing an existing key.
    {"replace_keeps_spelling", "[data]\r\n  x = 1 \r\nY=2\r\n", Call::kWrite, "Data", "X", "9",
     "[data]\r\nx=9\r\nY=2\r\n"},
    {"replace_keeps_other_lines",
     "; saved\r\n[Other]\r\nX=0\r\n[Data]\r\n;X=c\r\nX=1\r\n# "
     "note\r\nPOINT=5\r\n\r\n[Z]\r\nX=3\r\n",
     Call::kWrite, "Data", "X", "2",
     "; saved\r\n[Other]\r\nX=0\r\n[Data]\r\n;X=c\r\nX=2\r\n# "
     "note\r\nPOINT=5\r\n\r\n[Z]\r\nX=3\r\n"},
    {"replace_keeps_line_ending", "[Data]\nX=1\rY=2\n", Call::kWrite, "Data", "X", "3",
     "[Data]\nX=3\rY=2\n"},
    {"replace_last_line_without_ending", "[Data]\r\nX=1", Call::kWrite, "Data", "X", "2",
     "[Data]\r\nX=2"},
    {"replace_first_duplicate", "[Data]\r\nX=1\r\nX=2\r\n", Call::kWrite, "Data", "X", "9",
     "[Data]\r\nX=9\r\nX=2\r\n"},
    {"replace_quoted_value", "[Data]\r\nX=\"1\"\r\n", Call::kWrite, "Data", "X", "2",
     "[Data]\r\nX=2\r\n"},
    // Adding a key.
    {"add_after_last_key", "[Data]\r\nX=1\r\n; c\r\n\r\n[Z]\r\nA=1\r\n", Call::kWrite, "Data", "Y",
     "2", "[Data]\r\nX=1\r\nY=2\r\n; c\r\n\r\n[Z]\r\nA=1\r\n"},
    {"add_after_header", "[Data]\r\n; c\r\n[Z]\r\n", Call::kWrite, "Data", "X", "1",
     "[Data]\r\nX=1\r\n; c\r\n[Z]\r\n"},
    {"add_to_first_duplicate_section", "[Data]\r\nX=1\r\n[Data]\r\nY=2\r\n", Call::kWrite, "Data",
     "Y", "3", "[Data]\r\nX=1\r\nY=3\r\n[Data]\r\nY=2\r\n"},
    {"add_after_unterminated_key", "[Data]\r\nX=1", Call::kWrite, "Data", "Y", "2",
     "[Data]\r\nX=1\r\nY=2\r\n"},
    {"add_with_lone_cr", "[Data]\rX=1\r", Call::kWrite, "Data", "Y", "2", "[Data]\rX=1\rY=2\r"},
    {"add_keeps_caller_name_trimmed", "[Data]\r\n", Call::kWrite, " Data ", "  Y ", "2",
     "[Data]\r\nY=2\r\n"},
    {"commented_key_not_replaced", "[Data]\r\n;X=1\r\n", Call::kWrite, "Data", "X", "2",
     "[Data]\r\nX=2\r\n;X=1\r\n"},
    // Adding a section.
    {"append_section", "[Other]\r\nZ=3\r\n", Call::kWrite, "Data", "X", "1",
     "[Other]\r\nZ=3\r\n[Data]\r\nX=1\r\n"},
    {"append_after_unterminated_line", "[Other]\r\nZ=3", Call::kWrite, "Data", "X", "1",
     "[Other]\r\nZ=3\r\n[Data]\r\nX=1\r\n"},
    {"append_after_blank_lines", "[Other]\r\n\r\n", Call::kWrite, "Data", "X", "1",
     "[Other]\r\n\r\n[Data]\r\nX=1\r\n"},
    {"append_with_file_line_ending", "[Other]\nZ=3\n", Call::kWrite, "Data", "X", "1",
     "[Other]\nZ=3\n[Data]\nX=1\n"},
    {"keys_before_sections_untouched", "X=1\r\n", Call::kWrite, "Data", "X", "2",
     "X=1\r\n[Data]\r\nX=2\r\n"},
    {"empty_file", "", Call::kWrite, "Data", "X", "1", "[Data]\r\nX=1\r\n"},
    {"create_file", std::nullopt, Call::kWrite, "Data", "X", "1", "[Data]\r\nX=1\r\n"},
    // Values and bytes.
    {"value_written_as_given", "[Data]\r\n", Call::kWrite, "Data", "X", "  a b \t",
     "[Data]\r\nX=  a b \t\r\n"},
    {"binary_bytes_kept", "\x01\x00\xFF\xC3(\r\n[Data]\r\nX=1\r\n\x80\x00"s, Call::kWrite, "Data",
     "X", "2", "\x01\x00\xFF\xC3(\r\n[Data]\r\nX=2\r\n\x80\x00"s},
    {"utf8_mark_kept", "\xEF\xBB\xBF[Data]\r\nX=1\r\n", Call::kWrite, "Data", "X", "2",
     "\xEF\xBB\xBF[Data]\r\nX=2\r\n"},
    {"utf8_mark_only", "\xEF\xBB\xBF", Call::kWrite, "Data", "X", "2",
     "\xEF\xBB\xBF[Data]\r\nX=2\r\n"},
    {"utf16_written_as_utf16", Utf16File(u"[Data]\r\nX=1\r\n"), Call::kWrite, "Data", "Y", "2",
     Utf16File(u"[Data]\r\nX=1\r\nY=2\r\n")},
    {"utf16_be_written_as_utf16_be", Utf16BeFile(u"[Data]\r\nX=1\r\n"), Call::kWrite, "Data", "Y",
     "2", Utf16BeFile(u"[Data]\r\nX=1\r\nY=2\r\n")},
    {"utf16_be_points_stored_in_place", Utf16BeFile(u"; mine\r\n[Data]\r\nPOINT=57\r\n"),
     Call::kIniWrite, "Data", "POINT", "58", Utf16BeFile(u"; mine\r\n[Data]\r\nPOINT=58\r\n")},
    {"utf16_keeps_odd_byte", Utf16File(u"[Data]\r\nX=1\r\n") + "\x41", Call::kWrite, "Data", "X",
     "\xE6\x97\xA5", Utf16File(u"[Data]\r\nX=\u65E5\r\n") + "\x41"},

    {"ini_write_creates_file", std::nullopt, Call::kIniWrite, "Data", "X", "1440",
     "[Data]\r\nX=1440\r\n"},
    {"ini_write_replaces_in_place", "[Data]\r\nX=1\r\nY=2\r\nPOINT=3\r\n", Call::kIniWrite, "Data",
     "Y", "-300", "[Data]\r\nX=1\r\nY=-300\r\nPOINT=3\r\n"},
};

class ProfileVectors : public testing::TestWithParam<Vector> {
  protected:
    void SetUp() override {
        shell::OverrideSettingsFolders(shell::SettingsFolders{folder_.path(), "kobanto", ""});
    }
    void TearDown() override { shell::OverrideSettingsFolders(std::nullopt); }

    TempFolder folder_;
};

TEST_P(ProfileVectors, FileBeforeCallAndResult) {
    const Vector& v = GetParam();
    const std::string path = folder_.File("kobanto.ini");
    if (v.before) {
        WriteFile(path, *v.before);
    }
    switch (v.call) {
        case Call::kRead: {
            char buffer[512];
            const std::size_t copied = platform::GetPrivateProfileStringA(
                v.section.c_str(), v.key.c_str(), nullptr, buffer, 511, path.c_str());
            EXPECT_EQ(std::string(buffer, copied), v.expected);
            EXPECT_EQ(buffer[copied], '\0');
            break;
        }
        case Call::kIniRead:
            EXPECT_EQ(shell::GetIniValue(v.section, v.key), v.expected);
            break;
        case Call::kWrite:
            EXPECT_TRUE(platform::WritePrivateProfileStringA(v.section.c_str(), v.key.c_str(),
                                                             v.value.c_str(), path.c_str()));
            EXPECT_EQ(ReadFile(path), v.expected);
            break;
        case Call::kIniWrite:
            shell::PutIniValue(v.section, v.key, v.value);
            EXPECT_EQ(settings_test::ReadUnmarked(path), v.expected);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(All, ProfileVectors, testing::ValuesIn(kVectors),
                         [](const testing::TestParamInfo<Vector>& info) {
                             return std::string(info.param.name);
                         });

// The copy into the caller's buffer: at most size - 1 characters and a NUL, the default when
// nothing is found.
struct BufferCase {
    const char* name;
    const char* key;
    const char* defaultText;
    std::size_t size;
    std::string expected;
};

TEST(ProfileBuffer, CopiesAtMostSizeMinusOneAndNul) {
    TempFolder folder;
    const std::string path = folder.File("k.ini");
    WriteFile(path, "[Data]\r\nX=12345\r\n");
    const BufferCase cases[] = {
        {"whole_value", "X", nullptr, 16, "12345"},
        {"exact_fit", "X", nullptr, 6, "12345"},
        {"cut_value", "X", nullptr, 4, "123"},
        {"only_nul", "X", nullptr, 1, ""},
        {"default_when_missing", "Y", "dflt", 16, "dflt"},
        {"default_cut", "Y", "dflt", 3, "df"},
        {"null_default", "Y", nullptr, 16, ""},
    };
    for (const BufferCase& c : cases) {
        SCOPED_TRACE(c.name);
        char buffer[16];
        std::fill(std::begin(buffer), std::end(buffer), '#');
        const std::size_t copied = platform::GetPrivateProfileStringA("Data", c.key, c.defaultText,
                                                                      buffer, c.size, path.c_str());
        EXPECT_EQ(copied, c.expected.size());
        EXPECT_EQ(std::string(buffer, copied), c.expected);
        EXPECT_EQ(buffer[copied], '\0');
        if (copied + 1 < sizeof buffer) {
            EXPECT_EQ(buffer[copied + 1], '#') << "wrote past the NUL";
        }
    }
    char untouched = '#';
    EXPECT_EQ(platform::GetPrivateProfileStringA("Data", "X", "d", &untouched, 0, path.c_str()),
              0u);
    EXPECT_EQ(untouched, '#');
}

TEST(ProfileBuffer, NullArgumentsMakeWritesFail) {
    TempFolder folder;
    const std::string path = folder.File("k.ini");
    EXPECT_FALSE(platform::WritePrivateProfileStringA(nullptr, "X", "1", path.c_str()));
    EXPECT_FALSE(platform::WritePrivateProfileStringA("Data", nullptr, "1", path.c_str()));
    EXPECT_FALSE(platform::WritePrivateProfileStringA("Data", "X", nullptr, path.c_str()));
    EXPECT_EQ(ReadFile(path), "<missing>");
}

}  // namespace
