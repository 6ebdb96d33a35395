#pragma once

// Graphics objects held for one step: each guard undoes what its step did when the step ends,
// however it ends, so that the object goes with the step that made or selected it.

#include "platform/handles.h"
#include "platform/regions.h"

namespace platform {

// A region or brush that the step made and deletes.
class OwnedObject {
  public:
    explicit OwnedObject(HGDIOBJ object) : object_(object) {}
    ~OwnedObject() {
        if (object_ != 0) {
            DeleteObject(object_);
        }
    }
    OwnedObject(const OwnedObject&) = delete;
    OwnedObject& operator=(const OwnedObject&) = delete;

    HGDIOBJ get() const { return object_; }

  private:
    HGDIOBJ object_;
};

// A brush selected into a device context for the step; the one selected before comes back.
class SelectedObject {
  public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectedObject() { SelectObject(dc_, previous_); }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

// Drawing on the device context clipped to a region for the step; no clip afterwards.
class SelectedClip {
  public:
    SelectedClip(HDC dc, HRGN region) : dc_(dc) { SelectClipRgn(dc, region); }
    ~SelectedClip() { SelectClipRgn(dc_, 0); }
    SelectedClip(const SelectedClip&) = delete;
    SelectedClip& operator=(const SelectedClip&) = delete;

  private:
    HDC dc_;
};

}  // namespace platform
