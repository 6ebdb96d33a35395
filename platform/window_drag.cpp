// Dragging a top-level window by a press on it, the same on every window system. The press only
// arms the drag: a move starting on the press itself would swallow the release, and with it every
// click and double click on the window. Once the pointer has gone past the system's drag
// distance with the left button still held, the system's own move takes over, or, where the
// system refuses, the window follows the pointer until the release.

#include "platform/window_drag.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/backend/system.h"
#include "platform/backend/window.h"
#include "platform/backend/window_move.h"
#include "platform/form.h"

namespace platform {
namespace {

using backend::DragStep;
using backend::ScreenPoint;

struct LeftPress {
    WindowHandle window;
    ScreenPoint onScreen;
};

struct Drag {
    WindowHandle window;
    ScreenPoint press;
    // Asked for on the first move: a press that only clicks needs neither.
    std::optional<backend::ScreenFacts::DragDistance> distance;
    // Where the window follows the pointer by itself: the press from the window's outer top-left
    // corner, as the window stood when the following began (it had not moved since the press).
    std::optional<ScreenPoint> pressInFrame;
};

struct DragState {
    std::optional<LeftPress> press;  // the left press delivered whose release has not come yet
    std::optional<Drag> drag;        // armed from that press, until the drag ends
};

DragState& TheState() {
    static DragState state;
    return state;
}

void EndDrag() {
    if (const std::optional<Drag> drag = std::exchange(TheState().drag, std::nullopt)) {
        backend::SystemMove(drag->window, DragStep::Ended, drag->press, drag->press);
    }
}

// One rule on every system: the drag rectangle of Windows, centred on the press, which the
// pointer leaves along either axis. (Qt's own rule adds both axes up; along one axis the two
// agree.)
bool PastDragDistance(Drag& drag, ScreenPoint now) {
    if (!drag.distance) {
        drag.distance = backend::DescribeScreens().dragDistance;
    }
    return std::abs(now.x - drag.press.x) >= drag.distance->x ||
           std::abs(now.y - drag.press.y) >= drag.distance->y;
}

void FollowPointer(Drag& drag, ScreenPoint now) {
    if (!drag.pressInFrame) {
        const Rect frame = backend::WindowFrame(drag.window);
        drag.pressInFrame = ScreenPoint{drag.press.x - frame.left, drag.press.y - frame.top};
    }
    backend::WindowPlace place;
    place.origin =
        backend::WindowPlace::Origin{now.x - drag.pressInFrame->x, now.y - drag.pressInFrame->y};
    backend::PlaceWindow(drag.window, place);
}

void MoveWithPointer(WindowHandle window, ScreenPoint now) {
    DragState& state = TheState();
    if (!state.drag || state.drag->window != window) {
        return;
    }
    if (state.drag->pressInFrame) {
        FollowPointer(*state.drag, now);
        return;
    }
    if (!PastDragDistance(*state.drag, now)) {
        return;
    }
    // Taken out of the state while the system starts its move: the move may run a loop of its
    // own in which the window loses the pointer, and what comes then is the system's move's.
    Drag drag = *std::exchange(state.drag, std::nullopt);
    if (backend::SystemMove(window, DragStep::Start, drag.press, now)) {
        // The system keeps the pointer until the release, which may never reach the window.
        state.press.reset();
        backend::SystemMove(window, DragStep::Ended, drag.press, now);
        return;
    }
    FollowPointer(drag, now);
    state.drag = std::move(drag);
}

}  // namespace

void backend::TrackPointerForDrag(WindowHandle window, const PointerEvent& event) {
    DragState& state = TheState();
    const bool left = event.button == vbLeftButton;
    switch (event.action) {
        case PointerAction::Press:
        case PointerAction::DoublePress:
            if (left) {
                EndDrag();
                state.press = LeftPress{window, event.onScreen};
            }
            return;
        case PointerAction::Release:
            if (left) {
                state.press.reset();
                EndDrag();
            }
            return;
        case PointerAction::Move:
            if (!event.leftHeld) {
                state.press.reset();
                EndDrag();
                return;
            }
            MoveWithPointer(window, event.onScreen);
            return;
        case PointerAction::Lost:
            if (state.press && state.press->window == window) {
                state.press.reset();
            }
            if (state.drag && state.drag->window == window) {
                EndDrag();
            }
            return;
    }
}

void BeginWindowDrag(WindowHandle window) {
    DragState& state = TheState();
    if (!state.press || state.press->window != window || state.drag) {
        return;  // no left press on the window in progress, or its drag is armed already
    }
    const ScreenPoint press = state.press->onScreen;
    state.drag = Drag{window, press, std::nullopt, std::nullopt};
    backend::SystemMove(window, DragStep::Armed, press, press);
}

}  // namespace platform
