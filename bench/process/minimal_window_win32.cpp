// The floor Win32 sets for the table: the least a Windows program does to put a 32 x 32 borderless
// green window on the screen, with no taskbar button. Start-up time and memory of kobanto.exe
// are read against this, under the same Wine.
//
// Built a second time with MINIMAL_WITH_TOOLTIP: the same window with one tooltip of the system's
// common controls over its whole face, comctl32 taken from the system folder as the program takes
// it, the floor for the table with its first tooltip. The difference between the two floors is
// what the common controls cost by themselves under the same Wine.

#include <windows.h>

#ifdef MINIMAL_WITH_TOOLTIP
#include <commctrl.h>
#endif

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

#ifdef MINIMAL_WITH_TOOLTIP
// One tool covering the window, with the text the table's status view shows at the start.
bool AddTooltip(HWND window, HINSTANCE instance) {
    HMODULE controls = LoadLibraryExW(L"comctl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    using Init = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    const auto init = controls ? reinterpret_cast<Init>(reinterpret_cast<void*>(
                                     GetProcAddress(controls, "InitCommonControlsEx")))
                               : nullptr;
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
    if (!init || !init(&classes)) {
        return false;
    }
    HWND tooltip =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance, nullptr);
    wchar_t text[] = L"20Pt.";
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    tool.lpszText = text;
    return tooltip && SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}
#endif

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW type{};
    type.lpfnWndProc = &WindowProc;
    type.hInstance = instance;
    type.hbrBackground = CreateSolidBrush(RGB(0, 128, 0));
    type.lpszClassName = L"Minimal";
    RegisterClassW(&type);
    // Where the benchmark watches, the table's own stored place.
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, type.lpszClassName, L"Minimal", WS_POPUP, 100,
                                  200, 32, 32, nullptr, nullptr, instance, nullptr);
#ifdef MINIMAL_WITH_TOOLTIP
    if (!AddTooltip(window, instance)) {
        return 1;
    }
#endif
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}
