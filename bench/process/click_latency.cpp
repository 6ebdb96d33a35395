// Times a click to its pixels on the X server, for the process benchmarks.
//
//   kobanto_click_latency CLICKS X Y AX AY BX BY
//
// The window whose 32 x 32 pixels stand at (X, Y) on the screen is clicked CLICKS times, by turns
// at the table pixels (AX, AY) and (BX, BY) (two spots, so that no two clicks make a double
// click). Each click is a press and a release made by the X server itself (XTEST); the time runs
// from the moment the server has taken the release to the first look at the screen that differs
// from the look before the click. The screen is read straight from the server in a tight loop.
// Prints each click's time on a line of its own ("click_ms=..."), then one line:
// "clicks=N median_ms=... p90_ms=... min_ms=... max_ms=...".

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTableSize = 32;
constexpr std::uint8_t kLeftButton = 1;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

class Screen {
  public:
    Screen() : c_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(c_)) {
            std::fprintf(stderr, "cannot connect to the X server\n");
            std::exit(2);
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    }
    ~Screen() { xcb_disconnect(c_); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The 32 x 32 pixels at (x, y), as the server has them now.
    std::vector<std::uint8_t> Look(int x, int y) const {
        const Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
            c_,
            xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(x),
                          static_cast<std::int16_t>(y), kTableSize, kTableSize, ~0u),
            nullptr));
        if (!reply) {
            return {};
        }
        const std::uint8_t* data = xcb_get_image_data(reply.get());
        return {data, data + xcb_get_image_data_length(reply.get())};
    }

    void Move(int x, int y) const { Fake(XCB_MOTION_NOTIFY, 0, x, y); }
    void Press() const { Fake(XCB_BUTTON_PRESS, kLeftButton, 0, 0); }
    void Release() const { Fake(XCB_BUTTON_RELEASE, kLeftButton, 0, 0); }

    // Returns once the server has carried out every request sent before.
    void Sync() const {
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }

  private:
    void Fake(std::uint8_t type, std::uint8_t detail, int x, int y) const {
        xcb_test_fake_input(c_, type, detail, XCB_CURRENT_TIME, root_, static_cast<std::int16_t>(x),
                            static_cast<std::int16_t>(y), 0);
    }

    xcb_connection_t* c_;
    xcb_window_t root_ = 0;
};

double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const auto low = static_cast<std::size_t>(at);
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

// Waits until the table has not changed for a while: the program has finished with the click.
std::vector<std::uint8_t> Settled(const Screen& screen, int x, int y) {
    std::vector<std::uint8_t> last = screen.Look(x, y);
    auto stableSince = Clock::now();
    while (Clock::now() - stableSince < std::chrono::milliseconds(60)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::vector<std::uint8_t> now = screen.Look(x, y);
        if (now != last) {
            last = std::move(now);
            stableSince = Clock::now();
        }
    }
    return last;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr, "usage: kobanto_click_latency CLICKS X Y AX AY BX BY\n");
        return 2;
    }
    const int clicks = std::atoi(argv[1]);
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    const int spots[2][2] = {{std::atoi(argv[4]), std::atoi(argv[5])},
                             {std::atoi(argv[6]), std::atoi(argv[7])}};
    Screen screen;
    std::vector<double> times;
    for (int i = 0; i < clicks; ++i) {
        const int* spot = spots[i % 2];
        screen.Move(x + spot[0], y + spot[1]);
        screen.Sync();
        const std::vector<std::uint8_t> before = Settled(screen, x, y);
        screen.Press();
        screen.Release();
        screen.Sync();
        const auto released = Clock::now();
        for (;;) {
            const std::vector<std::uint8_t> now = screen.Look(x, y);
            if (!now.empty() && now != before) {
                break;
            }
            if (Clock::now() - released > std::chrono::seconds(5)) {
                std::fprintf(stderr, "click %d changed nothing on the screen within 5 s\n", i + 1);
                return 1;
            }
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - released).count());
        std::printf("click_ms=%.3f\n", times.back());
    }
    std::printf("clicks=%d median_ms=%.3f p90_ms=%.3f min_ms=%.3f max_ms=%.3f\n", clicks,
                Quantile(times, 0.5), Quantile(times, 0.9), Quantile(times, 0.0),
                Quantile(times, 1.0));
    return 0;
}
