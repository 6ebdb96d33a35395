#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile/file_access.h"
#include "platform/profile/section_scanner.h"

// A save as changes at byte offsets of the file, so that the new file is the old one copied
// through a buffer with the changed lines spliced in: the same bytes WriteValue makes of the
// whole file, for files of any size.
namespace platform::profile {

// `removed` bytes at `offset` of the old file give way to `inserted`.
struct Splice {
    std::uint64_t offset = 0;
    std::uint64_t removed = 0;
    std::string inserted;
};

// A value to store under one of the keys the layout was scanned for (its index there).
struct ValueChange {
    std::size_t key = 0;
    std::string value;
};

// The splices that store the changes as WriteValue one after another would, in the order of
// their offsets; for a key changed twice, the last value. A change that leaves its line as it
// is makes no splice: none at all means the file holds the values already. `keys` are the
// names the layout was scanned for.
std::vector<Splice> SplicesFor(const SectionLayout& layout, std::string_view section,
                               const std::vector<std::string_view>& keys,
                               const std::vector<ValueChange>& changes);

// The source's bytes, as `read` hands them over, with the splices made, to `sink`. False when
// the read or the sink fails, or the source is not `size` bytes long (it changed since it was
// scanned): then what went to the sink is no file to keep.
bool CopyWithSplices(const std::function<ReadStatus(const PieceTaker&)>& read, std::uint64_t size,
                     const std::vector<Splice>& splices, const PieceTaker& sink);

}  // namespace platform::profile
