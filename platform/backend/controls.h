#pragma once

// Backend interface: included only by the runtime in platform/ and by the backends.
// The native children of a window's client area. The runtime keeps what each control shows
// (ControlLook, in pixels of the client area, fonts already chosen) and hands it down after each
// change; the backend makes, shows and destroys the native child. A line is no native child: the
// runtime draws it over the form's persistent image.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/handles.h"
#include "platform/image.h"

namespace platform::backend {

enum class ControlKind { Label, Button, Picture };

// A font by an installed face, its size and weight.
struct FontChoice {
    std::string face;
    double points = 9.0;
    bool bold = false;
    bool japanese = false;  // a face for Japanese text: the character set to ask for
};

struct ControlLook {
    int left = 0;
    int top = 0;
    int width = 0;  // a picture's: its own size
    int height = 0;
    std::string caption;
    std::optional<FontChoice> font;  // none: the system's dialog font
    bool isDefault = false;
    Image picture;
};

// What changed since the control was last shown; Focus gives a button the keyboard focus, now or
// once its window is shown.
enum class ControlChange { Place, Caption, Font, Default, Picture, Focus };

// A control as the runtime knows it, for as long as it lives: the backend reports a button's
// press by it and asks for the look to show again by it.
enum class ControlId : std::uintptr_t {};

struct NativeControl;  // defined by each backend

// Makes a visible child of the form's client area. Null when the form has no native window.
NativeControl* MakeControl(WindowHandle form, ControlKind kind, ControlId id,
                           const std::string& name);
void UpdateControl(NativeControl* control, const ControlLook& look, ControlChange change);
void DestroyControl(NativeControl* control);

// ---- Provided by the runtime (controls.cpp)

// A button was pressed: its handler runs. Nothing for a control that has gone.
void DeliverButtonPress(ControlId id);
// Every control shows its place and its font or picture again (at another scale).
void ShowControlsAgain();

// Whether the system has the font face installed (by any of its names).
bool FontFaceInstalled(const std::string& face);

// The colours the system shows its dialogs in.
struct SystemColors {
    Color dialogFace;  // dialog backgrounds and button faces
    Color windowText;  // text and lines on them
};
SystemColors QuerySystemColors();

}  // namespace platform::backend
