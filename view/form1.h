#pragma once

#include <array>
#include <functional>
#include <memory>

#include "game/effects.h"
#include "game/random_source.h"
#include "game/table.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/random.h"
#include "platform/timer.h"
#include "view/refresh_table.h"

namespace view {

// The game deals one card a second.
inline constexpr int kDealingInterval = 1000;

// What tests and benchmarks put in place of the parts of the main window that reach outside the
// program, or of its pace.
struct Form1Hooks {
    // The shuffle's random source; none: a generator seeded from the clock at start-up.
    game::RandomSource* random = nullptr;
    // The "GameOver!" message; none: a message box.
    std::function<void()> showGameOver;
    // The close of Form1 after a game over; none: Form1 closes, running the closing sequence.
    std::function<void()> closeForm1;
    // The dealing timer's interval in milliseconds; benchmarks deal faster to play many rounds.
    int dealingInterval = kDealingInterval;
    // Keeping the points of a settled round; none: they are stored in the settings file.
    std::function<void(std::int32_t)> storePoints;
};

// The main window: the 32 x 32-px table, its five views, the dealing timer, and the game state.
class Form1 final : private game::Effects {
  public:
    explicit Form1(Form1Hooks hooks = {});
    ~Form1() override;
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // The start-up sequence: place the window, restore the points, prepare the views and deal
    // the opening cards. The window is shown afterwards with Show().
    void Load();
    void Show();

    platform::Form& form() { return form_; }
    game::Table& table() { return table_; }
    platform::PictureBox& Picture1(int index) {
        return *picture1_[static_cast<std::size_t>(index)];
    }
    platform::PictureBox& Picture2() { return *picture2_; }
    platform::Timer& Timer1() { return timer1_; }
    const TableViews& views() const { return views_; }

  private:
    // How the table reaches the window.
    void RedrawViews() override;
    void SetTimerEnabled(bool on) override;
    void SetStatusToolTip(const std::string& text) override;
    void StorePoints(std::int32_t points) override;
    void ShowGameOver() override;
    void CloseForm1() override;

    void PlaceWindow();
    void PrepareEmptyCanvas(platform::PictureBox& view, int piece);
    void RouteEvents();
    void OnFormMouseDown(int button);

    // The shuffle's randomness: the test's source, or else the clock-seeded generator, which
    // start-up seeds once more (the table holds its source from the window's construction on).
    class ShuffleRandom final : public game::RandomSource {
      public:
        explicit ShuffleRandom(game::RandomSource* injected) : injected_(injected) {}
        void SeedFromClock() { clock_.SeedFromClock(); }
        double Next() override { return injected_ ? injected_->Next() : clock_.Next(); }

      private:
        game::RandomSource* injected_;
        platform::ClockRandom clock_;
    };

    Form1Hooks hooks_;
    ShuffleRandom random_;
    platform::Form form_;
    std::array<std::unique_ptr<platform::PictureBox>, 4> picture1_;
    std::unique_ptr<platform::PictureBox> picture2_;
    platform::Timer timer1_;
    TableViews views_;
    game::Table table_;
};

}  // namespace view
