// Feeds arbitrary bytes to the settings-file format as a whole file. Besides not crashing or
// hanging, every write must keep the format's promises: the value reads back, writing it again
// changes nothing, and other entries read as before.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/profile/profile_document.h"

namespace {

struct Names {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

// The first byte picks the names, so the fuzzer also explores case, the caller's spaces and
// names that are no ASCII.
constexpr Names kNames[] = {
    {"Data", "X", "1440"}, {"data", "point", "-20"},     {" Data ", " Y", "v"},
    {"", "", "0"},         {"\xE7\x82\xB9", "K", "a b"}, {"Data", "X", ""},
};

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "profile property broken: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    using platform::profile::ReadValue;
    using platform::profile::WriteValue;
    const Names& names = kNames[data[0] % std::size(kNames)];
    const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);

    const auto other = ReadValue(file, names.section, "Other");
    const std::string written = WriteValue(file, names.section, names.key, names.value);
    Require(ReadValue(written, names.section, names.key) == names.value, "value reads back");
    Require(WriteValue(written, names.section, names.key, names.value) == written,
            "second write changes nothing");
    Require(ReadValue(written, names.section, "Other") == other, "other entries unchanged");
    return 0;
}
