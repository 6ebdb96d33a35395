#include "platform/profile/profile_document.h"

#include "platform/profile/profile_encoding.h"
#include "platform/profile/profile_format.h"

namespace platform::profile {
namespace {

constexpr std::size_t kUtf8MarkSize = 3;
constexpr std::size_t kUtf16MarkSize = 2;

std::optional<ByteOrder> Utf16Order(FileEncoding encoding) {
    switch (encoding) {
        case FileEncoding::kUtf16Le:
            return ByteOrder::kLittleEndian;
        case FileEncoding::kUtf16Be:
            return ByteOrder::kBigEndian;
        case FileEncoding::kBytes:
        case FileEncoding::kUtf8WithBom:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<std::string> ReadValue(std::string_view file, std::string_view section,
                                     std::string_view key) {
    section = TrimSpaces(section);
    key = TrimSpaces(key);
    const FileEncoding encoding = EncodingOf(file);
    if (const std::optional<ByteOrder> order = Utf16Order(encoding)) {
        const std::u16string units = Utf16Units(file.substr(kUtf16MarkSize), *order);
        const std::u16string wideSection = Utf8ToUtf16(section);
        const std::u16string wideKey = Utf8ToUtf16(key);
        const auto value = FindValue<char16_t>(units, wideSection, wideKey);
        if (!value) {
            return std::nullopt;
        }
        return Utf16ToUtf8(*value);
    }
    if (encoding == FileEncoding::kUtf8WithBom) {
        file.remove_prefix(kUtf8MarkSize);
    }
    const auto value = FindValue<char>(file, section, key);
    if (!value) {
        return std::nullopt;
    }
    return std::string(*value);
}

std::string WriteValue(std::string_view file, std::string_view section, std::string_view key,
                       std::string_view value) {
    section = TrimSpaces(section);
    key = TrimSpaces(key);
    std::string out;
    const FileEncoding encoding = EncodingOf(file);
    if (const std::optional<ByteOrder> order = Utf16Order(encoding)) {
        const std::string_view body = file.substr(kUtf16MarkSize);
        const std::u16string units = Utf16Units(body, *order);
        const std::u16string edited =
            SetValue<char16_t>(units, Utf8ToUtf16(section), Utf8ToUtf16(key), Utf8ToUtf16(value));
        out = file.substr(0, kUtf16MarkSize);
        AppendUtf16(out, edited, *order);
        if (body.size() % 2 != 0) {
            out += body.back();  // a stray odd byte stays the last one
        }
        return out;
    }
    if (encoding == FileEncoding::kUtf8WithBom) {
        out = file.substr(0, kUtf8MarkSize);
        out += SetValue<char>(file.substr(kUtf8MarkSize), section, key, value);
        return out;
    }
    return SetValue<char>(file, section, key, value);
}

void WriteValueInPlace(std::string& file, std::string_view section, std::string_view key,
                       std::string_view value) {
    if (EncodingOf(file) != FileEncoding::kBytes) {
        file = WriteValue(file, section, key, value);
        return;
    }
    SetValueInPlace<char>(file, TrimSpaces(section), TrimSpaces(key), value);
}

}  // namespace platform::profile
