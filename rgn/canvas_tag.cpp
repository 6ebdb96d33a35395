#include "rgn/canvas_tag.h"

#include <cctype>
#include <cstdint>
#include <limits>

namespace rgn {
namespace {

struct Number {
    bool negative = false;
    std::uint64_t magnitude = 0;  // saturated
    bool overflow = false;
};

Number ReadNumber(const std::string& text, std::size_t from, std::size_t to) {
    Number n;
    std::size_t i = from;
    while (i < to && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    if (i < to && (text[i] == '+' || text[i] == '-')) {
        n.negative = text[i] == '-';
        ++i;
    }
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    for (; i < to && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        if (n.magnitude > (kMax - digit) / 10) {
            n.overflow = true;
            n.magnitude = kMax;
        } else {
            n.magnitude = n.magnitude * 10 + digit;
        }
    }
    return n;
}

}  // namespace

CanvasTag ReadCanvasTag(const std::string& tag) {
    CanvasTag result;
    const std::size_t comma = tag.find(',');
    if (comma == std::string::npos) {
        return result;
    }
    const Number handle = ReadNumber(tag, 0, comma);
    if (!handle.negative && !handle.overflow &&
        handle.magnitude <= std::numeric_limits<std::uintptr_t>::max()) {
        result.region = static_cast<platform::RegionHandle>(handle.magnitude);
    }
    const Number mode = ReadNumber(tag, comma + 1, tag.size());
    constexpr auto kIntMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    int modeNumber = 0;
    if (mode.negative) {
        modeNumber = mode.magnitude > kIntMax ? std::numeric_limits<int>::min()
                                              : -static_cast<int>(mode.magnitude);
    } else {
        modeNumber = mode.magnitude > kIntMax ? std::numeric_limits<int>::max()
                                              : static_cast<int>(mode.magnitude);
    }
    result.mode = CanvasModeFromNumber(modeNumber);
    result.modeText = tag.substr(comma + 1);
    return result;
}

std::string CanvasModeText(CanvasMode mode) {
    return std::to_string(CanvasModeNumber(mode));
}

std::string WriteCanvasTag(platform::RegionHandle region, const std::string& modeText) {
    return std::to_string(platform::HandleValue(region)) + "," + modeText;
}

}  // namespace rgn
