// PNG files without a toolkit: the image rows compressed by deflate with its fixed codes and a
// plain search for repeats. Pixel art enlarged to squares is almost all repeats (of the pixel to
// the left, of the row above), so the theme's largest icon stays a few kilobytes.

#include "platform/image_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform {
namespace {

std::uint32_t Crc32(const std::string& bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char b : bytes) {
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

void PutBigEndian(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v >> 24);
    out += static_cast<char>(v >> 16);
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v);
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    PutBigEndian(out, Crc32(typed));
}

// Bits in the order deflate packs them: from the lowest bit of each byte up.
class BitWriter {
  public:
    void Put(std::uint32_t bits, int count) {
        pending_ |= bits << pending_count_;
        pending_count_ += count;
        while (pending_count_ >= 8) {
            out_ += static_cast<char>(pending_ & 0xFF);
            pending_ >>= 8;
            pending_count_ -= 8;
        }
    }
    // A Huffman code goes in from its highest bit.
    void PutCode(std::uint32_t code, int length) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) {
            reversed = (reversed << 1) | ((code >> i) & 1);
        }
        Put(reversed, length);
    }
    std::string Finish() {
        if (pending_count_ > 0) {
            out_ += static_cast<char>(pending_ & 0xFF);
        }
        return out_;
    }

  private:
    std::string out_;
    std::uint32_t pending_ = 0;
    int pending_count_ = 0;
};

// A symbol of the fixed literal/length code (RFC 1951, 3.2.6).
void PutSymbol(BitWriter& bits, int symbol) {
    if (symbol <= 143) {
        bits.PutCode(0x30 + symbol, 8);
    } else if (symbol <= 255) {
        bits.PutCode(0x190 + symbol - 144, 9);
    } else if (symbol <= 279) {
        bits.PutCode(symbol - 256, 7);
    } else {
        bits.PutCode(0xC0 + symbol - 280, 8);
    }
}

// A code's base value and extra bits: the last code whose base is not above the value.
template <std::size_t N>
std::size_t CodeFor(const std::array<int, N>& bases, int value) {
    return static_cast<std::size_t>(std::upper_bound(bases.begin(), bases.end(), value) -
                                    bases.begin()) -
           1;
}

void PutRepeat(BitWriter& bits, int length, int distance) {
    static constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                        15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                        67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::array<int, 29> kLengthExtra = {
        0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr std::array<int, 30> kDistanceBase = {
        1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                           4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                           9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    const std::size_t l = CodeFor(kLengthBase, length);
    PutSymbol(bits, 257 + static_cast<int>(l));
    bits.Put(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
    const std::size_t d = CodeFor(kDistanceBase, distance);
    bits.PutCode(static_cast<std::uint32_t>(d), 5);
    bits.Put(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

// One deflate block of fixed codes: each repeat of at least three bytes within the window is
// sent as its length and distance, the longest found among the last places with the same
// three bytes.
std::string Deflate(const std::string& raw) {
    constexpr int kWindow = 32768;
    constexpr int kMinRepeat = 3;
    constexpr int kMaxRepeat = 258;
    constexpr int kTries = 32;
    constexpr int kHashBits = 15;
    const auto at = [&raw](std::size_t i) { return static_cast<unsigned char>(raw[i]); };
    const auto hash = [&](std::size_t i) {
        const std::uint32_t key = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        return (key * 2654435761u) >> (32 - kHashBits);
    };
    std::vector<int> head(std::size_t{1} << kHashBits, -1);
    std::vector<int> previous(raw.size(), -1);
    const auto remember = [&](std::size_t i) {
        if (i + kMinRepeat <= raw.size()) {
            const std::uint32_t h = hash(i);
            previous[i] = head[h];
            head[h] = static_cast<int>(i);
        }
    };
    BitWriter bits;
    bits.Put(1, 1);  // the last block
    bits.Put(1, 2);  // fixed codes
    std::size_t i = 0;
    while (i < raw.size()) {
        int bestLength = 0;
        int bestDistance = 0;
        if (i + kMinRepeat <= raw.size()) {
            const int limit = static_cast<int>(std::min<std::size_t>(kMaxRepeat, raw.size() - i));
            int candidate = head[hash(i)];
            for (int tries = 0; candidate >= 0 && tries < kTries; ++tries) {
                const int distance = static_cast<int>(i) - candidate;
                if (distance > kWindow) {
                    break;
                }
                int length = 0;
                while (length < limit && raw[static_cast<std::size_t>(candidate + length)] ==
                                             raw[i + static_cast<std::size_t>(length)]) {
                    ++length;
                }
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                }
                candidate = previous[static_cast<std::size_t>(candidate)];
            }
        }
        if (bestLength >= kMinRepeat) {
            PutRepeat(bits, bestLength, bestDistance);
            for (int k = 0; k < bestLength; ++k) {
                remember(i++);
            }
        } else {
            PutSymbol(bits, at(i));
            remember(i++);
        }
    }
    PutSymbol(bits, 256);  // the end of the block
    return bits.Finish();
}

// zlib framing around the deflate stream.
std::string Zlib(const std::string& raw) {
    std::string out = "\x78\x01";
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    out += Deflate(raw);
    PutBigEndian(out, (b << 16) | a);
    return out;
}

}  // namespace

bool SavePng(const Image& image, const std::string& path, int scale) {
    if (!image.WellFormed() || scale <= 0) {
        return false;
    }
    const int width = image.width * scale;
    const int height = image.height * scale;
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace
    std::string raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * width));
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < width; ++x) {
            const Color c = image.At(x / scale, y / scale);
            raw += static_cast<char>(RedValue(c));
            raw += static_cast<char>(GreenValue(c));
            raw += static_cast<char>(BlueValue(c));
        }
    }
    std::string file = "\x89PNG\r\n\x1a\n";
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", Zlib(raw));
    PutChunk(file, "IEND", "");
    // The path is UTF-8 on every system.
    std::ofstream out(std::filesystem::path(std::u8string(path.begin(), path.end())),
                      std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace platform
