#include "platform/picture_box.h"

#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstddef>

#include "platform/backend/surface_present.h"
#include "platform/backend/window.h"
#include "platform/screen.h"
#include "platform/win32/common_controls.h"
#include "platform/win32/native.h"
#include "platform/win32/utf16.h"

namespace platform {
namespace {

// A tool described up to its lParam member. The header's whole structure ends in lpReserved,
// which only Common Controls 6 knows; the system folder's comctl32, taken whenever no manifest
// names version 6, is version 5 and refuses every size it does not know, so that the tool
// would silently never show. This size is known to version 5 and to version 6 alike. (Wine's
// tooltip takes any size; the structure's members: "TTTOOLINFOW structure (commctrl.h)"; the
// result to check: "TTM_ADDTOOL message".)
TTTOOLINFOW ToolOf(HWND box, wchar_t* text) {
    TTTOOLINFOW tool{};
    tool.cbSize = static_cast<UINT>(offsetof(TTTOOLINFOW, lParam) + sizeof tool.lParam);
    tool.hwnd = box;
    tool.uId = reinterpret_cast<UINT_PTR>(box);
    tool.lpszText = text;
    return tool;
}

}  // namespace

// The child window's state (see win32::SurfaceWindow); the PictureBox may outlive it.
struct BoxWindow final : win32::SurfaceWindow {
    HWND tooltip = nullptr;  // made when the pointer first moves over the box with a text
    bool tooltipTried = false;
    std::wstring tip;

    DWORD Style() const override { return WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS; }
    DWORD ExStyle() const override { return 0; }
    // Above its siblings.
    void Made() override {
        ::SetWindowPos(native, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    void BackColorChanged() override { ::InvalidateRect(native, nullptr, FALSE); }

    // A player sees a tooltip only after resting the pointer on the box, so neither comctl32
    // nor a tooltip window is needed before the pointer first comes: most boxes never get one.
    // Later moves reach the tooltip through its subclassing of the box; this first one is
    // handed over here, so that it shows after the usual delay.
    void MakeTooltipOnFirstMove(WPARAM wParam, LPARAM lParam) {
        if (tooltip || tooltipTried || tip.empty()) {
            return;
        }
        tooltipTried = true;
        if (!win32::TooltipClassReady()) {
            return;  // no tooltips then, and nothing else lost
        }
        tooltip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, native, nullptr,
                                    win32::Instance(), nullptr);
        if (!tooltip) {
            return;
        }
        TTTOOLINFOW tool = ToolOf(native, tip.data());
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        if (!::SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
            // A tooltip window without its tool would never show and only cost its memory.
            ::DestroyWindow(tooltip);
            tooltip = nullptr;
            return;
        }
        const DWORD where = ::GetMessagePos();
        MSG move{native,
                 WM_MOUSEMOVE,
                 wParam,
                 lParam,
                 static_cast<DWORD>(::GetMessageTime()),
                 {GET_X_LPARAM(where), GET_Y_LPARAM(where)}};
        ::SendMessageW(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
    }

    // A box's own messages (see SurfaceWindow::KindMessage): a move is the pointer's too.
    std::optional<LRESULT> KindMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_MOUSEMOVE) {
            MakeTooltipOnFirstMove(wParam, lParam);
        }
        return std::nullopt;
    }
};

win32::SurfaceWindow* win32::NewBoxWindow() {
    return new BoxWindow;
}

namespace {

// A picture box's window state from its handle; nullptr for any other window, or none.
BoxWindow* BoxOf(WindowHandle window) {
    return dynamic_cast<BoxWindow*>(backend::SurfaceWindowOf(window));
}

}  // namespace

namespace win32 {

void SetBoxTooltip(platform::WindowHandle window, const std::string& text) {
    BoxWindow* box = BoxOf(window);
    if (!box) {
        return;
    }
    box->tip = win32::Utf16(text);
    if (!box->tooltip) {
        return;  // the tooltip, made later, takes the text then
    }
    // The message has no result to look at: the tool it names was added successfully.
    const TTTOOLINFOW tool = ToolOf(box->native, box->tip.data());
    ::SendMessageW(box->tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace win32

}  // namespace platform
