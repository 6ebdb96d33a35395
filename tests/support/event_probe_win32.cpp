#include <windows.h>

#include <memory>

#include "tests/support/event_probe.h"

namespace probe {
namespace {

constexpr UINT kRunStep = WM_APP + 1;

LRESULT CALLBACK StepWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunStep) {
        const std::unique_ptr<std::function<void()>> step(
            reinterpret_cast<std::function<void()>*>(lParam));
        (*step)();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A message-only window of the test's own: whatever loop dispatches its message runs the step.
HWND Target() {
    static const HWND window = [] {
        WNDCLASSW type{};
        type.lpfnWndProc = &StepWindow;
        type.hInstance = GetModuleHandleW(nullptr);
        type.lpszClassName = L"KobantoTestSteps";
        RegisterClassW(&type);
        return CreateWindowExW(0, type.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               type.hInstance, nullptr);
    }();
    return window;
}

}  // namespace

void PostToEventLoop(std::function<void()> step) {
    auto* posted = new std::function<void()>(std::move(step));
    if (!PostMessageW(Target(), kRunStep, 0, reinterpret_cast<LPARAM>(posted))) {
        delete posted;
    }
}

}  // namespace probe
