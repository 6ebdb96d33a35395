#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/handles.h"
#include "platform/image.h"
#include "platform/twips_frame.h"

namespace platform {

// Mouse button codes as the events report them.
constexpr int vbLeftButton = 1;
constexpr int vbRightButton = 2;
constexpr int vbMiddleButton = 4;

namespace backend {
void DeliverFramed(WindowHandle window);
}

enum class BorderStyle {
    None,         // no caption, no frame: the client area is the whole window
    FixedDialog,  // a caption with only a close box, not resizable
};

// A top-level window. Making the object loads the window (hidden) and adds it to the collection
// of loaded windows under its name; Close() asks it to close; the window is unloaded once its
// close-request handler returns. Positions and sizes are in twips.
class Form {
  public:
    explicit Form(std::string name);
    ~Form();

    const std::string& Name() const { return name_; }
    WindowHandle hwnd() const;

    // Appearance. The caption is the window text, also where no title bar shows it.
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetBorderStyle(BorderStyle style);
    void SetShowInTaskbar(bool shown);
    void SetTopMost(bool topMost);
    void SetBackColor(Color colour);
    void SetIcon(const Image& icon);
    // The icon every form made from now on shows until it is given its own: the program's
    // (SetApplicationIdentity).
    static void SetDefaultIcon(const Image& icon);
    static const Image& DefaultIcon();

    // Position and size of the whole window, in twips from the screen's top-left corner.
    int Left() const { return FrameInTwips(hwnd()).left; }
    int Top() const { return FrameInTwips(hwnd()).top; }
    int Width() const { return FrameInTwips(hwnd()).width; }
    int Height() const { return FrameInTwips(hwnd()).height; }
    void Move(int left, int top);
    void Resize(int width, int height);
    // Size of the client area, in twips (for a borderless window the same as the window's).
    void SetClientSize(int width, int height);
    // Puts the window's centre on the centre of the screen the player looks at: the one most of
    // the main window (the first form loaded) lies on, else the primary one.
    void CenterOnScreen();

    // The persistent drawing surface: what is drawn here survives repaints.
    void Cls();
    // A line between two corners in twips, one pixel wide; as a box outline when `box` is set.
    void Line(int x1, int y1, int x2, int y2, Color colour, bool box);

    void Show();
    bool Visible() const;
    // Shows the window modally and returns once it has been unloaded. A window with an owner
    // belongs to it: the window system keeps it above the owner and with the owner's program.
    void ShowModal(const Form* owner = nullptr);

    // Asks the window to close: the close-request handler runs, then the window is unloaded.
    // Closing a window that is already closing, or not loaded, does nothing.
    void Close();
    bool Loaded() const { return loaded_; }

    // Events. Mouse positions are in twips of the client area. A double click reports its second
    // press as MouseDown and then DblClick.
    std::function<void()> OnQueryUnload;
    std::function<void(int button, int shift, int x, int y)> OnMouseDown;
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    // Enter or Return anywhere in the window (the default button's action).
    std::function<void()> OnDefaultKey;
    // The window has moved on the screen (the user dragged it, or the window system moved it).
    // During a drag it comes for each step of the move.
    std::function<void()> OnMoved;

    struct Impl;

  private:
    friend struct Impl;
    void Unload();
    // The window system's part of Unload: ending the modal loop that shows the window, if any,
    // and hiding the window.
    void HideUnloaded();
    // Gives the window this form's border, taskbar button, stacking, caption and icon.
    void ApplyLook();

    std::string name_;
    std::string caption_;  // what the window's title bar shows: at first the form's name
    Image icon_;
    std::unique_ptr<Impl> impl_;
    BorderStyle border_ = BorderStyle::None;
    bool showInTaskbar_ = true;
    bool topMost_ = false;
    bool loaded_ = true;
    bool closing_ = false;
    // Centred and not moved since: the outer size it was centred with (see DeliverFramed).
    std::optional<std::pair<int, int>> centredSize_;

    friend void backend::DeliverFramed(WindowHandle window);
};

// The windows loaded now, oldest first.
std::vector<Form*> LoadedForms();

}  // namespace platform
