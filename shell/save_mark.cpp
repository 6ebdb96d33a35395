#include "shell/save_mark.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/profile/profile_document.h"

namespace shell {
namespace {

namespace fs = platform::profile;

constexpr int kFingerprintDigits = 8;

// FNV-1a over the kept values, each after its key and a separator, a missing one told apart
// from an empty one: any change of a value by another program changes it, all but by chance.
std::uint32_t FingerprintOf(std::string_view file) {
    std::uint64_t hash = 14695981039346656037ULL;
    const auto add = [&hash](std::string_view bytes) {
        for (const char c : bytes) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        }
    };
    for (const std::string_view key : kKeptKeys) {
        add(key);
        const std::optional<std::string> value = fs::ReadValue(file, kKeptSection, key);
        add(value ? std::string_view("=") : std::string_view("\n"));
        if (value) {
            add(*value);
        }
        add(std::string_view("\0", 1));
    }
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

struct Mark {
    std::uint64_t count = 0;
    std::uint32_t fingerprint = 0;
    std::optional<std::uint32_t> takenOver;
};

// The mark's text: the count, a space and the fingerprint in hexadecimal digits, and, after one
// more space, the fingerprint of what was taken over.
std::optional<Mark> MarkOf(std::string_view file) {
    const std::optional<std::string> text = fs::ReadValue(file, kKeptSection, kSaveMarkKey);
    if (!text) {
        return std::nullopt;
    }
    const char* end = text->data() + text->size();
    Mark mark;
    const auto count = std::from_chars(text->data(), end, mark.count);
    if (count.ec != std::errc() || count.ptr == end || *count.ptr != ' ') {
        return std::nullopt;
    }
    const auto print = std::from_chars(count.ptr + 1, end, mark.fingerprint, 16);
    if (print.ec != std::errc()) {
        return std::nullopt;
    }
    if (print.ptr == end) {
        return mark;
    }
    std::uint32_t takenOver = 0;
    const auto over = *print.ptr == ' '
                          ? std::from_chars(print.ptr + 1, end, takenOver, 16)
                          : std::from_chars_result{print.ptr, std::errc::invalid_argument};
    if (over.ec != std::errc() || over.ptr != end) {
        return std::nullopt;
    }
    mark.takenOver = takenOver;
    return mark;
}

std::string Hex(std::uint32_t value) {
    char digits[kFingerprintDigits + 1];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(value));
    return digits;
}

bool Earlier(const ::timespec& a, const ::timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

}  // namespace

FileStanding StandingOf(std::string_view file, std::optional<::timespec> written) {
    FileStanding standing;
    standing.written = written;
    for (const std::string_view key : kKeptKeys) {
        const std::optional<std::string> value = fs::ReadValue(file, kKeptSection, key);
        standing.holdsValues = standing.holdsValues || (value && !fs::TrimSpaces(*value).empty());
    }
    standing.fingerprint = FingerprintOf(file);
    const std::optional<Mark> mark = MarkOf(file);
    if (mark && mark->fingerprint == standing.fingerprint) {
        standing.ourSave = mark->count;
        standing.takenOver = mark->takenOver;
    }
    return standing;
}

bool HoldsLaterValues(const FileStanding& a, const FileStanding& b) {
    if (a.holdsValues != b.holdsValues) {
        return a.holdsValues;
    }
    if (a.ourSave && b.ourSave) {
        return *a.ourSave > *b.ourSave;
    }
    if (a.ourSave && a.takenOver == b.fingerprint) {
        return true;
    }
    if (b.ourSave && b.takenOver == a.fingerprint) {
        return false;
    }
    // At least one of them was changed since a save of ours, or never saved by it: only the
    // clock can tell then.
    if (!a.written || !b.written) {
        return a.written.has_value();
    }
    return Earlier(*b.written, *a.written);
}

SaveBasis BasisOf(std::string_view target, std::optional<std::string_view> latest) {
    SaveBasis basis;
    if (const std::optional<Mark> mark = MarkOf(target)) {
        basis.count = mark->count;
        basis.takenOver = mark->takenOver;
    }
    if (latest) {
        const FileStanding standing = StandingOf(*latest, std::nullopt);
        if (standing.ourSave) {
            basis.count = std::max(basis.count, *standing.ourSave);
            basis.takenOver = standing.takenOver;
        } else {
            const std::optional<Mark> mark = MarkOf(*latest);
            basis.count = std::max(basis.count, mark ? mark->count : 0);
            basis.takenOver = standing.fingerprint;
        }
    }
    return basis;
}

void PutMark(std::string& file, const SaveBasis& basis) {
    std::string text = std::to_string(basis.count) + " " + Hex(FingerprintOf(file));
    if (basis.takenOver) {
        text += " " + Hex(*basis.takenOver);
    }
    fs::WriteValueInPlace(file, kKeptSection, kSaveMarkKey, text);
}

std::string Marked(std::string file, const SaveBasis& basis) {
    PutMark(file, basis);
    return file;
}

std::string CarriedOver(std::string target, std::string_view latest) {
    if (target.empty()) {
        return std::string(latest);
    }
    for (const std::string_view key : kKeptKeys) {
        if (const std::optional<std::string> value = fs::ReadValue(latest, kKeptSection, key)) {
            fs::WriteValueInPlace(target, kKeptSection, key, *value);
        }
    }
    return target;
}

}  // namespace shell
