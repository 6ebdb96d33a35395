#include <QTimer>

#include "tests/support/event_probe.h"

namespace probe {

void PostToEventLoop(std::function<void()> step) {
    QTimer::singleShot(0, std::move(step));
}

}  // namespace probe
