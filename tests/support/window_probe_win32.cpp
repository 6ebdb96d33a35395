// The probe on the Win32 backend: input is injected as the mouse's own (SendInput), so the window
// system decides by its windows' regions who gets it; what a window shows is read from the
// screen, which under Wine on X is the X server's pixels.

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <vector>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/win32/native.h"
#include "platform/win32/utf16.h"
#include "tests/support/window_probe.h"

namespace probe {
namespace {

constexpr DWORD kWaitMs = 5000;
// Input counts as handled once the queue has stayed empty this long.
constexpr DWORD kQuietMs = 20;

HWND Native(platform::WindowHandle window) {
    return platform::win32::NativeWindow(window);
}

void Pump() {
    platform::ProcessPendingEvents();
}

// What counts as something still to handle: timers tick on for ever and do not.
constexpr DWORD kPendingWork = QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE | QS_PAINT;

// Handles events until none but timer ticks has come for kQuietMs.
void PumpUntilQuiet() {
    const ULONGLONG give_up = ::GetTickCount64() + kWaitMs;
    do {
        Pump();
    } while (::MsgWaitForMultipleObjects(0, nullptr, FALSE, kQuietMs, kPendingWork) !=
                 WAIT_TIMEOUT &&
             ::GetTickCount64() < give_up);
}

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG give_up = ::GetTickCount64() + timeoutMs;
    for (;;) {
        Pump();
        if (condition()) {
            return true;
        }
        if (::GetTickCount64() >= give_up) {
            return false;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

POINT ClientOrigin(HWND window) {
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    return origin;
}

// Absolute mouse coordinates run from 0 to 65535 across the primary screen; a quarter into the
// pixel lands on it whether the system rounds or truncates.
LONG Absolute(int pixel, int screenPixels) {
    return static_cast<LONG>((4LL * pixel + 1) * 65536 / (4LL * screenPixels));
}

// The time stamps of the injected buttons. A click the test makes is one click even when it
// follows the last one at once (a user's second click there would make a double click): its
// press is stamped a double-click time after the last press, and everything after it later
// still, never earlier than the clock.
DWORD ButtonTime(bool separateClick) {
    static DWORD last = 0;
    const DWORD now = ::GetTickCount();
    DWORD stamp = static_cast<LONG>(now - last) > 0 ? now : last + 1;
    if (separateClick) {
        const DWORD apart = last + ::GetDoubleClickTime() + 1;
        if (static_cast<LONG>(apart - stamp) > 0) {
            stamp = apart;
        }
    }
    last = stamp;
    return stamp;
}

// Whether the system runs a loop of its own that reads the mouse itself (a window's move loop, a
// menu's): input is then left to that loop, which handles it once the caller returns to it.
bool InSystemMouseLoop() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return ::GetGUIThreadInfo(::GetCurrentThreadId(), &info) &&
           (info.flags & (GUI_INMOVESIZE | GUI_INMENUMODE)) != 0;
}

void SendMouse(DWORD flags, POINT at, DWORD time = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.time = time;
    input.mi.dx = Absolute(at.x, ::GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = Absolute(at.y, ::GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof input);
    if (!InSystemMouseLoop()) {
        PumpUntilQuiet();
    }
}

POINT OnScreen(platform::WindowHandle window, int x, int y) {
    const POINT origin = ClientOrigin(Native(window));
    return {origin.x + x, origin.y + y};
}

// The input's flag for pressing the button, or for releasing it.
DWORD ButtonFlag(int button, bool down) {
    switch (button) {
        case platform::vbRightButton:
            return down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
        case platform::vbMiddleButton:
            return down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
        default:
            return down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    }
}

bool HasClass(HWND window, const wchar_t* name) {
    wchar_t type[64] = {};
    ::GetClassNameW(window, type, 64);
    return ::lstrcmpiW(type, name) == 0;
}

std::wstring TextOf(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

struct ClassSearch {
    const wchar_t* name;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectShownOfClass(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<ClassSearch*>(param);
    if (::IsWindowVisible(window) && HasClass(window, search->name)) {
        search->found.push_back(window);
    }
    return TRUE;
}

// The program's visible top-level windows of a class.
std::vector<HWND> ShownWindowsOfClass(const wchar_t* name) {
    ClassSearch search{name, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectShownOfClass,
                        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring ToolTipText(HWND tip) {
    std::wstring text(1024, L'\0');
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.lpszText = text.data();
    if (!::SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
        return {};
    }
    text.assign(1024, L'\0');
    tool.lpszText = text.data();
    ::SendMessageW(tip, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    text.resize(std::wcslen(text.c_str()));
    return text;
}

BOOL CALLBACK FirstStaticText(HWND child, LPARAM param) {
    auto* text = reinterpret_cast<std::wstring*>(param);
    if (HasClass(child, L"Static") && ::GetWindowTextLengthW(child) > 0) {
        *text = TextOf(child);
        return FALSE;
    }
    return TRUE;
}

// The message box's own text: its static control that has any (the icon's has none).
std::wstring MessageBoxText(HWND box) {
    std::wstring found;
    ::EnumChildWindows(box, &FirstStaticText, reinterpret_cast<LPARAM>(&found));
    return found;
}

// What AnswerMessageBox waits to do, looked for by a thread timer: the message box's own loop
// dispatches it too.
struct PendingAnswer {
    std::function<void(const std::string&, const std::string&)> seen;
    ULONGLONG giveUp = 0;
    UINT_PTR timer = 0;
};

PendingAnswer& Pending() {
    static PendingAnswer pending;
    return pending;
}

void CALLBACK LookForMessageBox(HWND, UINT, UINT_PTR, DWORD) {
    PendingAnswer& pending = Pending();
    const std::vector<HWND> boxes = ShownWindowsOfClass(L"#32770");
    const bool late = ::GetTickCount64() >= pending.giveUp;
    if (boxes.empty() && !late) {
        return;
    }
    ::KillTimer(nullptr, pending.timer);
    pending.timer = 0;
    const auto seen = std::move(pending.seen);
    pending.seen = nullptr;
    if (boxes.empty()) {
        // Nothing opened in time: whatever modal window the program has open goes.
        if (HWND active = ::GetActiveWindow()) {
            ::PostMessageW(active, WM_CLOSE, 0, 0);
        }
        return;
    }
    HWND box = boxes.front();
    const std::string text = platform::win32::Utf8(MessageBoxText(box));
    const std::string caption = platform::win32::Utf8(TextOf(box));
    ::SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
    if (seen) {
        seen(text, caption);
    }
}

}  // namespace

bool WaitShown(platform::WindowHandle window) {
    HWND native = Native(window);
    return native &&
           PumpUntil(
               [native] {
                   ::RedrawWindow(native, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
                   return ::IsWindowVisible(native) && !::IsIconic(native);
               },
               kWaitMs);
}

bool WaitActive(platform::WindowHandle window) {
    HWND native = Native(window);
    return native && PumpUntil([native] { return ::GetForegroundWindow() == native; }, kWaitMs);
}

void Activate(platform::WindowHandle window) {
    if (HWND native = Native(window)) {
        ::SetForegroundWindow(native);
        ::SetActiveWindow(native);
        PumpUntilQuiet();
    }
}

bool IsActive(platform::WindowHandle window) {
    HWND native = Native(window);
    return native && ::GetForegroundWindow() == native;
}

platform::Image Shown(platform::WindowHandle window) {
    platform::Image image;
    HWND native = Native(window);
    if (!native) {
        return image;
    }
    // Whatever the window still has to paint reaches the screen first.
    PumpUntilQuiet();
    ::RedrawWindow(native, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::GdiFlush();
    PumpUntilQuiet();
    RECT client{};
    ::GetClientRect(native, &client);
    const POINT origin = ClientOrigin(native);
    const int width = client.right;
    const int height = client.bottom;
    if (width <= 0 || height <= 0) {
        return image;
    }
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    const BITMAPINFO info = platform::win32::DibInfo(width, height);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    ::GdiFlush();
    image.width = width;
    image.height = height;
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    image.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int i = 0; i < width * height; ++i) {
        image.pixels.push_back(platform::win32::FromDibPixel(pixels[i] & 0x00FFFFFF));
    }
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return image;
}

void Press(platform::WindowHandle window, int x, int y, int button) {
    SendMouse(ButtonFlag(button, true), OnScreen(window, x, y), ButtonTime(true));
}

void Release(platform::WindowHandle window, int x, int y, int button) {
    SendMouse(ButtonFlag(button, false), OnScreen(window, x, y), ButtonTime(false));
}

void MoveTo(platform::WindowHandle window, int x, int y) {
    SendMouse(0, OnScreen(window, x, y));
}

void Click(platform::WindowHandle window, int x, int y, int button) {
    Press(window, x, y, button);
    Release(window, x, y, button);
}

void DoubleClick(platform::WindowHandle window, int x, int y) {
    Click(window, x, y, platform::vbLeftButton);
    const POINT at = OnScreen(window, x, y);
    SendMouse(MOUSEEVENTF_LEFTDOWN, at, ButtonTime(false));
    SendMouse(MOUSEEVENTF_LEFTUP, at, ButtonTime(false));
}

void KeyClick(platform::WindowHandle, Key key) {
    INPUT input[2]{};
    for (INPUT& i : input) {
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = key == Key::Escape ? VK_ESCAPE : VK_RETURN;
        // The keypad's Enter is the extended Return key.
        i.ki.dwFlags = key == Key::KeypadEnter ? KEYEVENTF_EXTENDEDKEY : 0;
    }
    input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof input[0]);
    PumpUntilQuiet();
}

std::string FocusedControlText() {
    HWND focus = ::GetFocus();
    return focus ? platform::win32::Utf8(TextOf(focus)) : std::string();
}

int DragStartDistance() {
    return ::GetSystemMetrics(SM_CXDRAG) / 2 + 1;
}

void RequestClose(platform::WindowHandle window) {
    if (HWND native = Native(window)) {
        // What the system menu's Close and the close box send.
        ::SendMessageW(native, WM_SYSCOMMAND, SC_CLOSE, 0);
        PumpUntilQuiet();
    }
}

Point ScreenPosition(platform::WindowHandle window) {
    HWND native = Native(window);
    if (!native) {
        return {};
    }
    const POINT origin = ClientOrigin(native);
    return {origin.x, origin.y};
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    return PumpUntil(condition, static_cast<DWORD>(std::max(timeoutMs, 0)));
}

void HandlePendingEvents() {
    PumpUntilQuiet();
}

std::optional<std::string> ShownToolTip() {
    const std::vector<HWND> tips = ShownWindowsOfClass(TOOLTIPS_CLASSW);
    if (tips.empty()) {
        return std::nullopt;
    }
    return platform::win32::Utf8(ToolTipText(tips.front()));
}

void HideToolTips() {
    for (HWND tip : ShownWindowsOfClass(TOOLTIPS_CLASSW)) {
        ::SendMessageW(tip, TTM_POP, 0, 0);
    }
    PumpUntilQuiet();
}

void AnswerMessageBox(
    std::function<void(const std::string& text, const std::string& caption)> seen) {
    PendingAnswer& pending = Pending();
    if (pending.timer) {
        ::KillTimer(nullptr, pending.timer);
    }
    pending.seen = std::move(seen);
    pending.giveUp = ::GetTickCount64() + 2000;
    pending.timer = ::SetTimer(nullptr, 0, 10, &LookForMessageBox);
}

namespace {

// What RunWhen waits to do, looked at by a thread timer: every loop of the program dispatches
// its ticks, a popup menu's and a modal window's included.
struct Step {
    std::function<bool()> ready;
    std::function<void()> run;
    ULONGLONG notBefore = 0;  // what earlier input set off has had time to be handled
    ULONGLONG giveUp = 0;
};

std::vector<Step>& Steps() {
    static std::vector<Step> steps;
    return steps;
}

UINT_PTR& StepTimer() {
    static UINT_PTR timer = 0;
    return timer;
}

void CALLBACK RunDueSteps(HWND, UINT, UINT_PTR, DWORD) {
    if (HIWORD(::GetQueueStatus(QS_INPUT)) != 0) {
        return;  // input still waits to be handled
    }
    const ULONGLONG now = ::GetTickCount64();
    std::vector<Step>& steps = Steps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Step& step = steps[i];
        if (now < step.notBefore || (step.ready && !step.ready() && now < step.giveUp)) {
            continue;
        }
        // Out of the list before it runs: it may queue more steps or run a loop of its own.
        const std::function<void()> run = std::move(step.run);
        steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(i));
        if (steps.empty()) {
            ::KillTimer(nullptr, StepTimer());
            StepTimer() = 0;
        }
        run();
        return;
    }
}

HWND MenuWindow() {
    const std::vector<HWND> menus = ShownWindowsOfClass(L"#32768");
    return menus.empty() ? nullptr : menus.front();
}

HMENU MenuOf(HWND window) {
    return reinterpret_cast<HMENU>(::SendMessageW(window, MN_GETHMENU, 0, 0));
}

}  // namespace

void RunWhen(std::function<bool()> ready, std::function<void()> step) {
    const ULONGLONG now = ::GetTickCount64();
    Steps().push_back({std::move(ready), std::move(step), now + 3 * kQuietMs, now + 2000});
    if (!StepTimer()) {
        StepTimer() = ::SetTimer(nullptr, 0, 10, &RunDueSteps);
    }
}

void Pause(int ms) {
    PumpUntil([] { return false; }, static_cast<DWORD>(std::max(ms, 0)));
}

void SetPointer(Point screen) {
    SendMouse(0, {screen.x, screen.y});
}

std::optional<ShownMenu> OpenMenu() {
    HWND window = MenuWindow();
    HMENU menu = window ? MenuOf(window) : nullptr;
    if (!menu) {
        return std::nullopt;
    }
    ShownMenu shown;
    RECT frame{};
    ::GetWindowRect(window, &frame);
    shown.position = {frame.left, frame.top};
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_DATA;
        item.dwTypeData = text;
        item.cch = 255;
        ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item);
        const auto* name = reinterpret_cast<const std::string*>(item.dwItemData);
        shown.items.push_back({name ? *name : std::string(), platform::win32::Utf8(text),
                               (item.fType & MFT_SEPARATOR) != 0});
    }
    return shown;
}

void ClickMenuItem(int index, int button) {
    HWND window = MenuWindow();
    HMENU menu = window ? MenuOf(window) : nullptr;
    RECT r{};
    if (!menu || !::GetMenuItemRect(nullptr, menu, static_cast<UINT>(index), &r)) {
        return;
    }
    const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // Inside the menu's loop: that loop handles the input once this step returns to it.
    SendMouse(0, at);
    SendMouse(ButtonFlag(button, true), at, ButtonTime(true));
    SendMouse(ButtonFlag(button, false), at, ButtonTime(false));
}

void DismissMenu() {
    ::EndMenu();
}

}  // namespace probe
