// The window system's event queue, and the modal loops that run it.

#include <deque>
#include <utility>
#include <vector>

#include "platform/backend/window.h"
#include "platform/headless/headless.h"
#include "platform/headless/window_records.h"

namespace platform::headless {
namespace {

struct ModalLoop {
    WindowHandle form;
    bool ended = false;
};

struct EventQueue {
    std::deque<std::function<void()>> events;
    std::vector<ModalLoop*> loops;  // running now, innermost last
    int stalled = 0;
};

EventQueue& Queue() {
    static EventQueue queue;
    return queue;
}

// Handles the next event; false when there was none.
bool HandleNext() {
    EventQueue& queue = Queue();
    if (queue.events.empty()) {
        return false;
    }
    const std::function<void()> event = std::move(queue.events.front());
    queue.events.pop_front();
    event();
    return true;
}

}  // namespace

WindowHandle ModalForm() {
    const std::vector<ModalLoop*>& loops = Queue().loops;
    return loops.empty() ? WindowHandle{} : loops.back()->form;
}

void PostEvent(std::function<void()> event) {
    Queue().events.push_back(std::move(event));
}

void HandlePostedEvents() {
    while (HandleNext()) {
    }
}

int StalledModalLoops() {
    return Queue().stalled;
}

}  // namespace platform::headless

namespace platform::backend {

// The owner only keeps the window above it on a screen: nothing to keep in memory.
void RunModal(WindowHandle window, WindowHandle, const std::function<bool()>& show) {
    if (!headless::FindForm(window) || !show()) {
        return;
    }
    headless::EventQueue& queue = headless::Queue();
    headless::ModalLoop loop{window};
    queue.loops.push_back(&loop);
    while (!loop.ended && headless::HandleNext()) {
    }
    if (!loop.ended) {
        ++queue.stalled;
    }
    std::erase(queue.loops, &loop);
}

void EndModal(WindowHandle window) {
    for (headless::ModalLoop* loop : headless::Queue().loops) {
        if (loop->form == window) {
            loop->ended = true;
        }
    }
}

}  // namespace platform::backend
