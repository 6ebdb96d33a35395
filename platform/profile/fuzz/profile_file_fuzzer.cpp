// Drives the file layer's read-modify-write on a real file whose contents are the fuzzer's bytes.
// Besides not crashing or hanging, a transaction must keep its promises: afterwards the file
// holds exactly what the edit made of the old contents, the value reads back, a second
// transaction with the same value writes nothing (the file keeps its identity), and no
// temporary is left beside it.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/profile/file_access.h"
#include "platform/profile/profile_document.h"

namespace {

namespace fs = platform::profile;

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "file layer property broken: %s\n", what);
        std::abort();
    }
}

// One folder for the whole run, removed when the fuzzer ends normally. Never destroyed itself:
// the removal runs at exit, after static objects are gone.
const std::string& Folder() {
    static const std::string* folder = [] {
        std::string pattern = std::filesystem::temp_directory_path() / "kobanto-file-fuzz-XXXXXX";
        Require(::mkdtemp(pattern.data()) != nullptr, "temporary folder");
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return new std::string(pattern);
    }();
    return *folder;
}

bool WriteRaw(const std::string& path, std::string_view bytes) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && ok;
}

ino_t InodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Folder() + "/kobanto.ini";
    // The first byte picks whether there is a file at all, the rest is its contents.
    const bool present = size > 0 && (data[0] & 1) == 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                                 size > 0 ? size - 1 : 0);
    std::filesystem::remove(path);
    if (present) {
        Require(WriteRaw(path, bytes), "fixture written");
    }

    std::string expected;
    const auto edit = [&](const fs::FileBytes& current) {
        Require(current.status == (present ? fs::ReadStatus::kRead : fs::ReadStatus::kMissing),
                "the old contents found as they are");
        Require(!present || current.bytes == bytes, "the old contents read whole");
        std::string next = fs::WriteValue(current.bytes, "Data", "X", "1440");
        next = fs::WriteValue(next, "Data", "POINT", "-20");
        expected = next;
        return next;
    };
    Require(fs::UpdateFile(path, edit), "transaction done");
    const fs::FileBytes after = fs::ReadFileBytes(path);
    Require(after.status == fs::ReadStatus::kRead && after.bytes == expected, "file as edited");
    Require(fs::ReadValue(after.bytes, "Data", "POINT") == "-20", "value reads back");

    const ino_t identity = InodeOf(path);
    Require(fs::UpdateFile(path,
                           [](const fs::FileBytes& current) {
                               return fs::WriteValue(current.bytes, "Data", "POINT", "-20");
                           }),
            "second transaction done");
    Require(InodeOf(path) == identity, "an unchanged file is not written again");

    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Folder())) {
        ++entries;
    }
    Require(entries == 1, "nothing left beside the file");
    return 0;
}
