#pragma once

// Acting inside a modal window from the test that opened it: the window runs its own event loop,
// so the test's step has to be queued before it opens.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace testsupport {

// Runs `step` once a modal window is open and `ready` says it is far enough, looking every 10 ms;
// gives up after two seconds (with `ready` not yet true, runs `step` all the same) so that a
// fault cannot hang the run. No modal window at all by then is a failure.
inline void WhenModalOpens(std::function<void(QWidget*)> step,
                           std::function<bool(QWidget*)> ready = {}, int triesLeft = 200) {
    QTimer::singleShot(10, [step = std::move(step), ready = std::move(ready), triesLeft] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && (!ready || ready(modal) || triesLeft == 0)) {
            step(modal);
        } else if (triesLeft > 0) {
            WhenModalOpens(step, ready, triesLeft - 1);
        } else {
            ADD_FAILURE() << "no modal window opened";
        }
    });
}

}  // namespace testsupport
