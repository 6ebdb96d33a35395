// The windows a test makes and the events it injects, delivered to the runtime as a backend
// delivers the system's, and the shapes the runtime gives windows.

#include <utility>

#include "platform/backend/system.h"
#include "platform/backend/window.h"
#include "platform/backend/window_move.h"
#include "platform/backend/window_shape.h"
#include "platform/headless/headless.h"
#include "platform/headless/window_records.h"

namespace platform::headless {
namespace {

// Whether the window takes pointer events now: shown, in a shown form, and not behind a modal one.
bool TakesPointer(const WindowRecord& record) {
    const WindowRecord* form = record.parent == WindowHandle{} ? &record : Find(record.parent);
    const WindowHandle modal = ModalForm();
    return record.shown && form && form->shown && (modal == WindowHandle{} || Find(modal) == form);
}

// Where the window's pixel (x, y) is on the screen: a form stands on the screen, a child window
// in its form.
backend::ScreenPoint OnScreen(const WindowRecord& record, int x, int y) {
    const WindowRecord* form = record.parent == WindowHandle{} ? nullptr : Find(record.parent);
    const int left = record.frame.left + (form ? form->frame.left : 0);
    const int top = record.frame.top + (form ? form->frame.top : 0);
    return {left + x, top + y};
}

// What the window system answers and has, as the test has set it.
struct WindowSystem {
    std::function<bool(WindowHandle, backend::DragStep, backend::ScreenPoint, backend::ScreenPoint)>
        answer;  // to a system move
    int dragDistance = 4;
    std::vector<ScreenRect> screens{{0, 0, 1920, 1080}};
    std::size_t primary = 0;
};

WindowSystem& TheWindowSystem() {
    static WindowSystem system;
    return system;
}

bool& ShapesRefused() {
    static bool refused = false;
    return refused;
}

}  // namespace

void DestroyWindow(WindowHandle window) {
    WindowRecord* record = Find(window);
    if (!record) {
        return;
    }
    for (const WindowHandle child : std::vector<WindowHandle>(record->children)) {
        DestroyWindow(child);
    }
    // As every backend reports it: the region the window owns goes with it, and a window that
    // has gone raises nothing more.
    backend::WindowDestroyed(window);
    if (WindowRecord* parent = Find(record->parent)) {
        std::erase(parent->children, window);
    }
    delete record;
}

void Pointer(WindowHandle window, backend::PointerAction action, int button, int x, int y,
             int shift) {
    // The left button, held from its press to its release wherever they went.
    static bool leftHeld = false;
    if (button == vbLeftButton) {
        leftHeld = action != backend::PointerAction::Release;
    }
    const WindowRecord* record = Find(window);
    if (record && TakesPointer(*record)) {
        backend::DeliverPointer(window,
                                {action, button, shift, x, y, OnScreen(*record, x, y), leftHeld});
    }
}

void AnswerSystemMoves(
    std::function<bool(WindowHandle, backend::DragStep, backend::ScreenPoint, backend::ScreenPoint)>
        answer) {
    TheWindowSystem().answer = std::move(answer);
}

void SetDragDistance(int pixels) {
    TheWindowSystem().dragDistance = pixels;
}

void RefuseWindowShapes(bool refuse) {
    ShapesRefused() = refuse;
}

void Moved(WindowHandle window) {
    if (Find(window)) {
        backend::DeliverMoved(window);
    }
}

std::vector<backend::LookChanges> TakeLookChanges(WindowHandle window) {
    WindowRecord* record = Find(window);
    return record ? std::exchange(record->looksHandedDown, {})
                  : std::vector<backend::LookChanges>{};
}

void CloseRequest(WindowHandle window) {
    if (Find(window)) {
        backend::DeliverCloseRequest(window);
    }
}

void SetScreens(std::vector<ScreenRect> screens, std::size_t primary) {
    TheWindowSystem().screens = std::move(screens);
    TheWindowSystem().primary = primary;
}

void Reframe(WindowHandle form, int width, int height) {
    if (WindowRecord* record = FindForm(form)) {
        record->frame.right = record->frame.left + width;
        record->frame.bottom = record->frame.top + height;
        backend::DeliverFramed(form);
    }
}

}  // namespace platform::headless

namespace platform::backend {

bool SystemMove(WindowHandle window, DragStep step, ScreenPoint press, ScreenPoint now) {
    const auto& answer = headless::TheWindowSystem().answer;
    return answer ? answer(window, step, press, now) : step != DragStep::Start;
}

ScreenFacts DescribeScreens() {
    ScreenFacts facts;
    const headless::WindowSystem& system = headless::TheWindowSystem();
    facts.dragDistance = {system.dragDistance, system.dragDistance};
    facts.screens = system.screens;
    facts.primary = system.primary;
    return facts;
}

bool SetWindowShape(WindowHandle window, const std::vector<Rect>* shape, bool) {
    headless::WindowRecord* record = headless::Find(window);
    if (!record || headless::ShapesRefused()) {
        return false;
    }
    record->shaped = shape != nullptr;
    record->shape = shape ? *shape : std::vector<Rect>{};
    return true;
}

bool ShapeShown(WindowHandle window, std::vector<Rect>& rects) {
    const headless::WindowRecord* record = headless::Find(window);
    if (!record || !record->shaped) {
        return false;
    }
    rects = record->shape;
    return true;
}

}  // namespace platform::backend
