// The floor Win32 sets for the table: the least a Windows program does to put a 32 x 32 borderless
// green window on the screen, with no taskbar button. Start-up time and memory of kobanto.exe
// are read against this, under the same Wine.

#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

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
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}
