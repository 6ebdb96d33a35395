#include "shell/streamed_save.h"

#include <algorithm>
#include <memory>

#include "platform/profile/profile_document.h"
#include "platform/profile/section_scanner.h"
#include "platform/profile/value_splices.h"
#include "shell/save_mark.h"

namespace shell {
namespace {

namespace fs = platform::profile;

using Reader = std::function<fs::ReadStatus(const fs::PieceTaker&)>;

// A file as a save sees it: where the kept section's lines stand, its digest and its size.
struct ScannedFile {
    fs::SectionLayout layout;
    std::string digest;
    std::uint64_t size = 0;
};

// The keys a save may change: the kept keys, the mark's, then those of the entries that are
// none of these; and where each entry's key stands among them.
struct ScannedKeys {
    std::vector<std::string_view> names;
    std::vector<std::size_t> ofEntry;
};

bool SameName(std::string_view a, std::string_view b) {
    a = fs::TrimSpaces(a);
    b = fs::TrimSpaces(b);
    const auto fold = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return fold(x) == fold(y); });
}

ScannedKeys KeysOf(const std::vector<IniEntry>& entries) {
    ScannedKeys keys;
    keys.names.assign(std::begin(kKeptKeys), std::end(kKeptKeys));
    keys.names.push_back(kSaveMarkKey);
    for (const IniEntry& entry : entries) {
        const auto known =
            std::find_if(keys.names.begin(), keys.names.end(),
                         [&](std::string_view name) { return SameName(name, entry.key); });
        keys.ofEntry.push_back(static_cast<std::size_t>(known - keys.names.begin()));
        if (known == keys.names.end()) {
            keys.names.push_back(entry.key);
        }
    }
    return keys;
}

// The digest's entries hold each value in quotes, which reading takes off again: the value
// reads back as it is, quotes and all.
constexpr std::size_t kDigestKeys = std::size(kKeptKeys) + 1;

std::optional<ScannedFile> Scan(const Reader& read, const std::vector<std::string_view>& keys) {
    fs::SectionScanner scanner(kKeptSection, keys);
    ScannedFile file;
    const fs::ReadStatus status = read([&](std::string_view piece) {
        file.size += piece.size();
        scanner.Feed(piece);  // read to the end: the copy checks the size
        return true;
    });
    if (status != fs::ReadStatus::kRead) {
        return std::nullopt;
    }
    file.layout = scanner.Finish();
    for (std::size_t i = 0; i < kDigestKeys; ++i) {
        if (file.layout.entries[i]) {
            if (file.digest.empty()) {
                file.digest = "[" + std::string(kKeptSection) + "]\r\n";
            }
            file.digest += std::string(keys[i]) + "=\"" + scanner.Utf8Value(i) + "\"\r\n";
        }
    }
    return file;
}

Reader FileReader(const std::string& path) {
    return [path](const fs::PieceTaker& take) { return fs::ReadFileInPieces(path, take); };
}

const Reader kNothing = [](const fs::PieceTaker&) { return fs::ReadStatus::kRead; };

enum class Mode { kSave, kBringUp };

fs::UpdateOutcome Update(const std::string& target, const std::string& seed,
                         const std::vector<IniEntry>& entries, Mode mode,
                         std::chrono::milliseconds patience) {
    const ScannedKeys scanned = KeysOf(entries);
    const std::vector<std::string_view>& keys = scanned.names;
    const auto edit = [&](const fs::CurrentFile& current) -> fs::StreamedEdit {
        std::optional<ScannedFile> before;
        if (current.status == fs::ReadStatus::kRead) {
            before = Scan(current.read, keys);
            if (!before) {
                return {};
            }
        }
        const Reader seedReader = seed.empty() ? Reader() : FileReader(seed);
        const std::optional<ScannedFile> latest =
            seed.empty() ? std::nullopt : Scan(seedReader, keys);
        if (mode == Mode::kBringUp && !latest) {
            return {};
        }
        const std::string beforeDigest = before ? before->digest : std::string();
        SaveBasis basis;
        if (mode == Mode::kSave) {
            basis = BasisOf(beforeDigest, latest ? std::optional<std::string_view>(latest->digest)
                                                 : std::nullopt);
            ++basis.count;
        } else {
            basis = BasisOf(latest->digest, std::nullopt);
        }
        // A file that is missing or holds nothing at all takes the latest one whole.
        const bool wholeLatest = latest && (!before || before->size == 0);
        const std::optional<ScannedFile> empty = Scan(kNothing, keys);
        const ScannedFile& source = wholeLatest ? *latest : before ? *before : *empty;
        const Reader sourceReader = wholeLatest ? seedReader : before ? current.read : kNothing;

        std::string digest = source.digest;
        std::vector<fs::ValueChange> changes;
        const auto change = [&](std::size_t key, const std::string& value) {
            changes.push_back({key, value});
            fs::WriteValueInPlace(digest, kKeptSection, keys[key], value);
        };
        if (latest && !wholeLatest) {
            for (std::size_t key = 0; key < std::size(kKeptKeys); ++key) {
                if (const auto value = fs::ReadValue(latest->digest, kKeptSection, keys[key])) {
                    change(key, *value);
                }
            }
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            change(scanned.ofEntry[i], entries[i].value);
        }
        const bool changed = !fs::SplicesFor(source.layout, kKeptSection, keys, changes).empty() ||
                             (wholeLatest && latest->size > 0);
        if (mode == Mode::kBringUp || changed || !StandingOf(beforeDigest, std::nullopt).ourSave) {
            PutMark(digest, basis);
            changes.push_back(
                {kDigestKeys - 1, fs::ReadValue(digest, kKeptSection, kSaveMarkKey).value()});
        }
        auto splices = std::make_shared<const std::vector<fs::Splice>>(
            fs::SplicesFor(source.layout, kKeptSection, keys, changes));
        if (before && !wholeLatest && splices->empty()) {
            return {fs::StreamedEdit::Action::kKeep, {}};
        }
        return {fs::StreamedEdit::Action::kWrite,
                [sourceReader, size = source.size, splices](const fs::PieceTaker& sink) {
                    return fs::CopyWithSplices(sourceReader, size, *splices, sink);
                }};
    };
    return fs::UpdateStreaming(target, edit, patience);
}

}  // namespace

std::optional<std::string> KeptValuesDigest(const std::string& path) {
    const std::optional<ScannedFile> file = Scan(FileReader(path), KeysOf({}).names);
    if (!file) {
        return std::nullopt;
    }
    return file->digest;
}

fs::UpdateOutcome StreamedStore(const std::string& target, const std::string& seed,
                                const std::vector<IniEntry>& entries,
                                std::chrono::milliseconds patience) {
    return Update(target, seed, entries, Mode::kSave, patience);
}

bool StreamedBringUpToDate(const std::string& path, const std::string& latest) {
    return Update(path, latest, {}, Mode::kBringUp, std::chrono::milliseconds(0)) ==
           fs::UpdateOutcome::kDone;
}

}  // namespace shell
