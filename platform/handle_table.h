#pragma once

// The objects behind one kind of handle, kept by number. The runtime keeps its windows, regions,
// brushes, device contexts and controls in such tables, so that a handle the program passes is
// only ever looked up, never followed: a handle that was never made, or whose object has gone,
// finds nothing.

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "platform/handles.h"

namespace platform {

template <typename Handle, typename Object>
class HandleTable {
  public:
    // Numbers start at `first` and step by 4; distinct tables start far apart, so that a handle
    // of one kind cast to another still finds nothing.
    explicit HandleTable(std::uintptr_t first) : next_(first) {}

    // Handles are never reused: a stale one can only ever miss.
    Handle Add(Object object) {
        const Handle handle{next_};
        next_ += 4;
        objects_.emplace(HandleValue(handle), std::move(object));
        return handle;
    }

    Object* Find(Handle handle) {
        const auto it = objects_.find(HandleValue(handle));
        return it != objects_.end() ? &it->second : nullptr;
    }
    const Object* Find(Handle handle) const {
        const auto it = objects_.find(HandleValue(handle));
        return it != objects_.end() ? &it->second : nullptr;
    }

    // Whether there was such an object.
    bool Remove(Handle handle) { return objects_.erase(HandleValue(handle)) != 0; }

    int Count() const { return static_cast<int>(objects_.size()); }

    template <typename Visit>
    void ForEach(Visit&& visit) {
        for (auto& [number, object] : objects_) {
            visit(Handle{number}, object);
        }
    }

  private:
    std::unordered_map<std::uintptr_t, Object> objects_;
    std::uintptr_t next_;
};

}  // namespace platform
