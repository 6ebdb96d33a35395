#pragma once

#include <functional>
#include <memory>

namespace platform {

// A timer whose ticks arrive as events on the user-interface thread, also inside nested event
// loops (menus, modal windows, message boxes). Switching it on starts a full interval.
class Timer {
  public:
    Timer();
    ~Timer();

    void SetInterval(int milliseconds);
    int Interval() const;

    void SetEnabled(bool enabled);
    bool Enabled() const;

    std::function<void()> OnTimer;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
