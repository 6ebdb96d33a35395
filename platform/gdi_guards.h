#pragma once

// Graphics objects held for one step: each guard undoes what its step did when the step ends,
// however it ends, so that the object goes with the step that made or selected it.

#include "platform/handles.h"
#include "platform/regions.h"

namespace platform {

// A region or brush that the step made and deletes.
template <typename Handle>
class OwnedObject {
  public:
    explicit OwnedObject(Handle object) : object_(object) {}
    ~OwnedObject() {
        if (object_ != Handle{}) {
            DeleteObject(object_);
        }
    }
    OwnedObject(const OwnedObject&) = delete;
    OwnedObject& operator=(const OwnedObject&) = delete;

    Handle get() const { return object_; }

  private:
    Handle object_;
};

// A brush selected into a device context for the step; the one selected before comes back.
class SelectedObject {
  public:
    SelectedObject(DeviceContext dc, BrushHandle brush)
        : dc_(dc), previous_(SelectObject(dc, brush)) {}
    ~SelectedObject() { SelectObject(dc_, previous_); }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

  private:
    DeviceContext dc_;
    BrushHandle previous_;
};

// Drawing on the device context clipped to a region for the step; no clip afterwards.
class SelectedClip {
  public:
    SelectedClip(DeviceContext dc, RegionHandle region) : dc_(dc) { SelectClipRgn(dc, region); }
    ~SelectedClip() { SelectClipRgn(dc_, RegionHandle{}); }
    SelectedClip(const SelectedClip&) = delete;
    SelectedClip& operator=(const SelectedClip&) = delete;

  private:
    DeviceContext dc_;
};

}  // namespace platform
