#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace odds {

// A map from 63-bit keys to values that only grows: open addressing with linear probing. The
// odds look up millions of spots; a node-based map spends most of that time chasing pointers.
template <typename Value>
class MemoTable {
  public:
    // The value stored under `key`, or nullptr.
    const Value* Find(std::uint64_t key) const {
        if (slots_.empty()) {
            return nullptr;
        }
        const std::uint64_t stored = key + 1;
        for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
            if (slots_[i].key == stored) {
                return &slots_[i].value;
            }
            if (slots_[i].key == kFree) {
                return nullptr;
            }
        }
    }

    // Stores `value` under a key that is not in the table yet; returns where it lies, valid
    // until the next Insert.
    Value& Insert(std::uint64_t key, const Value& value) {
        if (2 * (size_ + 1) > slots_.size()) {
            Grow();
        }
        ++size_;
        return Place(key + 1, value);
    }

    std::size_t Size() const { return size_; }

  private:
    static constexpr std::uint64_t kFree = 0;  // stored keys are key + 1, never 0
    struct Slot {
        std::uint64_t key = kFree;
        Value value{};
    };

    std::size_t Home(std::uint64_t key) const {
        // Fibonacci hashing spreads the packed card counts, whose low bits change least.
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_) & mask_;
    }

    Value& Place(std::uint64_t stored, const Value& value) {
        std::size_t i = Home(stored - 1);
        while (slots_[i].key != kFree) {
            i = (i + 1) & mask_;
        }
        slots_[i].key = stored;
        slots_[i].value = value;
        return slots_[i].value;
    }

    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        int bits = 4;
        while ((std::size_t{1} << bits) < 2 * old.size()) {
            ++bits;
        }
        slots_.assign(std::size_t{1} << bits, Slot{});
        mask_ = slots_.size() - 1;
        shift_ = 64 - bits;
        for (const Slot& slot : old) {
            if (slot.key != kFree) {
                Place(slot.key, slot.value);
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t size_ = 0;
};

}  // namespace odds
