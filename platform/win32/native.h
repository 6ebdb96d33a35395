#pragma once

// The Win32 half of the platform's handles and the pieces every file of this backend shares.
// Only code inside platform/win32/ includes this header. The program's handles (WindowHandle,
// DeviceContext, RegionHandle, BrushHandle) and the system's (HWND, HDC, HRGN, HBRUSH) have names
// of their own, so both are written plainly here.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/events.h"
#include "platform/backend/window.h"
#include "platform/handles.h"
#include "platform/image.h"
#include "platform/regions.h"

namespace platform::win32 {

// ---- Scale: the program's coordinates are logical pixels; a screen at a high DPI shows each as
// a square of Scale() x Scale() device pixels, so that the table stays crisp (scale.cpp).

// The whole number of device pixels per logical pixel: floor(dpi / 96), at least 1.
int Scale();
int ScaleForDpi(int dpi);
// The DPI of the screen the window is on, or 0 where the system tells no DPI per window.
int WindowDpi(HWND window);
// The window rectangle around a client rectangle, with the frame and caption the system draws
// for a window on a screen of `dpi` (AdjustWindowRectExForDpi); the system's DPI where the
// system has no frames per screen (before Windows 10 1607) or `dpi` is 0.
void AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi);
// The screen's DPI as the program's layout sees it, the system's DPI over the scale at start
// (96 at 192 dpi); fixed for the run, as twips per pixel are.
int LogicalDpi();
// A window moved to a screen of another DPI: every window of the program is shown at the new
// scale (see backend::RedoAtNewScale).
void ChangeScale(int scale);

inline int ToDevice(int logical) {
    return logical * Scale();
}
inline int FloorDivide(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
// Rounded down, also left of or above the window: a device pixel lies inside exactly one
// logical pixel.
inline int ToLogical(int device) {
    return FloorDivide(device, Scale());
}

// The scale places on the desktop (windows' positions, the screens' rectangles) are converted
// with: the primary screen's, as the program starts, and fixed for the run. A place is stored
// between runs and every run starts at the primary screen's scale, so a place converted with the
// scale of the screen the window happens to be on would come back elsewhere: twice as far from
// the origin when that screen shows twice the primary's scale, half as far when half. Sizes and
// places inside a window follow Scale().
int PlaceScale();
inline int PlaceToDevice(int logical) {
    return logical * PlaceScale();
}
// A window's place on the screen, which the user may leave at any device pixel: to the nearest
// logical pixel, halves up (device pixel 281 at twice the scale is 141), as Qt gives the places
// of windows on a scaled screen.
inline int PlaceFromDevice(int device) {
    const int scale = PlaceScale();
    return FloorDivide(2 * device + scale, 2 * scale);
}
// A screen's edge: the logical pixel the device pixel lies in.
inline int ScreenEdgeFromDevice(int device) {
    return FloorDivide(device, PlaceScale());
}

// ---- Windows by handle

// The native window behind a handle, or nullptr: the window of the state the runtime keeps for
// the handle (see SurfaceWindow).
HWND NativeWindow(platform::WindowHandle window);

// ---- Persistent images

// Copies the image to a window's device context at the top left, each pixel as a square of
// Scale() x Scale() device pixels, copied, never blended.
void ShowImage(HDC target, const platform::Image& image);

// ---- A form's or a picture box's window and its persistent image (surface_window.cpp)

// The window's state: made with the window (MakeWindow), kept in its GWLP_USERDATA, reported to
// the runtime, which gives the handle and finds the state by it (backend::SurfaceWindowOf), and
// freed at its WM_NCDESTROY (DestroyState). A form's state and a picture box's are told apart by
// their type, which a tooltip's subclassing of the window leaves as it is.
struct SurfaceWindow : platform::backend::SurfaceWindow {
    HWND native = nullptr;

    // The styles the window is made with.
    virtual DWORD Style() const = 0;
    virtual DWORD ExStyle() const = 0;
    // The window has just been made and given its handle.
    virtual void Made() = 0;
    // A message only this kind of window answers, seen before every other: the answer, or none
    // for a message that goes on to what every surface window answers and then the default.
    virtual std::optional<LRESULT> KindMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    // The persistent image has the client area's size in logical pixels.
    void FitSurface() override;
    // WM_PAINT: the image, or only the back colour where the window shows no image (AutoRedraw
    // off) or the image falls short of the client area.
    void Paint();
};
// A form's state (form.cpp) and a picture box's (picture_box.cpp), before their windows exist.
SurfaceWindow* NewFormWindow();
SurfaceWindow* NewBoxWindow();
// The state of the window a message is for: the creation's parameter from WM_NCCREATE on;
// nullptr before it and after WM_NCDESTROY.
SurfaceWindow* StateFor(HWND window, UINT message, LPARAM lParam);
// At the window's WM_NCDESTROY: the runtime forgets the window, then its state goes.
void DestroyState(HWND window);
// The one window procedure of both classes: what forms' and picture boxes' windows answer alike,
// after each kind's own messages (SurfaceWindow::KindMessage).
LRESULT CALLBACK SurfaceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A picture box's window shows the text when the pointer rests on it (empty: none); nothing for
// any other window (picture_box.cpp).
void SetBoxTooltip(platform::WindowHandle window, const std::string& text);

// ---- Colours, images

inline COLORREF ToNative(platform::Color c) {
    return static_cast<COLORREF>(c & 0x00FFFFFF);  // the same 0x00BBGGRR layout
}
inline std::uint32_t DibPixel(platform::Color c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline platform::Color FromDibPixel(std::uint32_t p) {
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

// A 32-bit top-down DIB description of the image.
BITMAPINFO DibInfo(int width, int height);
std::vector<std::uint32_t> DibPixels(const platform::Image& image);

// An icon made from the image (every pixel opaque); nullptr for an empty image.
HICON IconFromImage(const platform::Image& image);

// ---- Window classes and the message loop

extern const wchar_t kFormClass[];
extern const wchar_t kPictureBoxClass[];
HINSTANCE Instance();
// Registers the backend's window classes once.
void RegisterClasses();

// Handles one message as every loop of the program does: Enter anywhere in a window with a
// default action runs it.
void DispatchOne(MSG& message);

// The pointer event a mouse message of the window stands for (a button's, or a move), its point
// in logical pixels; none for other messages.
std::optional<backend::PointerEvent> PointerOf(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam);
// A left press holds the pointer for the window until its release, so that the release and
// every move between (a drag's, beyond the window's 32 pixels) come to it wherever they happen.
// The hold ends before the release is handed up: a Click handler may open a loop of its own.
void HoldPointerWhileLeftPressed(HWND window, const backend::PointerEvent& event);

// The session is ending (WM_ENDSESSION): the termination handler runs (termination.cpp).
void SessionEnding();

}  // namespace platform::win32
