#include "shell/save_mark.h"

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
};

// The mark's text: the count, a space and the fingerprint in hexadecimal digits.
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
    if (print.ec != std::errc() || print.ptr != end) {
        return std::nullopt;
    }
    return mark;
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
    const std::optional<Mark> mark = MarkOf(file);
    if (mark && mark->fingerprint == FingerprintOf(file)) {
        standing.ourSave = mark->count;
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
    // At least one of them was changed since a save of ours, or never saved by it: only the
    // clock can tell then.
    if (!a.written || !b.written) {
        return a.written.has_value();
    }
    return Earlier(*b.written, *a.written);
}

std::uint64_t SaveCountOf(std::string_view file) {
    const std::optional<Mark> mark = MarkOf(file);
    return mark ? mark->count : 0;
}

std::string Marked(std::string_view file, std::uint64_t count) {
    char print[kFingerprintDigits + 1];
    std::snprintf(print, sizeof print, "%08x", static_cast<unsigned>(FingerprintOf(file)));
    return fs::WriteValue(file, kKeptSection, kSaveMarkKey, std::to_string(count) + " " + print);
}

std::string CarriedOver(std::string_view target, std::string_view latest) {
    if (target.empty()) {
        return std::string(latest);
    }
    std::string carried(target);
    for (const std::string_view key : kKeptKeys) {
        if (const std::optional<std::string> value = fs::ReadValue(latest, kKeptSection, key)) {
            carried = fs::WriteValue(carried, kKeptSection, key, *value);
        }
    }
    return carried;
}

}  // namespace shell
