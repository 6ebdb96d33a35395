// A long, seeded stream of real input on the real main window: clicks and double clicks on
// random pixels, right presses with the menu dismissed, and the timer's ticks whenever the timer
// runs. After every event the game's invariants hold and the window shows exactly the layout of
// the state it last drew; at the end no region, brush or widget is left over.
//
// KOBANTO_SOAK_SEED replays a run (the seed is printed); KOBANTO_SOAK_EVENTS sets its length.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "shell/frm_menu.h"
#include "tests/support/expected_table.h"
#include "tests/support/form1_fixture.h"
#include "tests/support/random_sources.h"
#include "tests/support/region_inspection.h"

namespace {

using testsupport::SeededRandom;  // the shuffle's draws, from the soak's own seed

std::uint64_t SeedFromEnvironment() {
    if (const char* text = std::getenv("KOBANTO_SOAK_SEED")) {
        return std::strtoull(text, nullptr, 10);
    }
    return std::random_device{}();
}

long EventsFromEnvironment() {
    const char* text = std::getenv("KOBANTO_SOAK_EVENTS");
    return text ? std::strtol(text, nullptr, 10) : 100000;
}

class MonkeySoak : public testsupport::Form1Fixture {
  protected:
    // The right press opens the menu's modal loop; it is dismissed as soon as it runs.
    void RightPress(int x, int y) {
        QTimer::singleShot(0, [] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                popup->close();
            }
        });
        Click(x, y, platform::vbRightButton);
    }

    void Tick() { form1->Timer1().OnTimer(); }

    // What must hold after every event; returns a description of the first broken rule.
    std::string BrokenInvariant() {
        const game::TableState& s = form1->table().state;
        if (s.Ppoint < 0) {
            return "points below 0";
        }
        // After a lost round the finished bets stay on the table until the next one starts.
        if (s.Pphase != "get0" && s.Pbet[0] + s.Pbet[1] + s.Pbet[2] > s.Ppoint) {
            return "bets above the points";
        }
        if (s.Pnext > 12) {
            return "more than 12 cards dealt";
        }
        for (int slot = 0; slot < 12; ++slot) {
            const int card = s.Pslot[static_cast<std::size_t>(slot)];
            if (card != 99 && (card < 0 || card > 51)) {
                return "a slot holds no card code";
            }
        }
        if (form1->views().Refreshing()) {
            return "a refresh is still under way between events";
        }
        const game::TableState& drawn = form1->views().LastDrawnState();
        const platform::Image expected = testsupport::ExpectedTable(drawn);
        const platform::Image seen = Grab();
        if (testsupport::DifferingPixels(seen, expected) != 0) {
            return "the window differs from the layout:\n" +
                   testsupport::DifferenceMap(seen, expected);
        }
        const auto layout = view::TableLayout(drawn);
        for (int i = 0; i < 4; ++i) {
            if (form1->Picture1(i).ToolTipText() != layout.toolTips[static_cast<std::size_t>(i)]) {
                return "a hand's tooltip is not its total";
            }
        }
        return {};
    }

    struct Resources {
        int regions;
        int brushes;
        qsizetype widgets;
        bool operator==(const Resources&) const = default;
    };
    static Resources Count() {
        return {platform::LiveRegionCount(), platform::LiveBrushCount(),
                QApplication::allWidgets().size()};
    }
};

TEST_F(MonkeySoak, HundredThousandEventsKeepTheTableSoundAndLeakNothing) {
    const std::uint64_t seed = SeedFromEnvironment();
    const long events = EventsFromEnvironment();
    std::printf("monkey soak: seed %llu, %ld events (KOBANTO_SOAK_SEED replays it)\n",
                static_cast<unsigned long long>(seed), events);
    std::fflush(stdout);

    SeededRandom deck(seed);
    std::mt19937_64 monkey(seed ^ 0x9e3779b97f4a7c15ULL);
    view::Form1Hooks hooks;
    hooks.random = &deck;
    hooks.showGameOver = [this] { ++gameOverMessages; };
    // A game over starts the player again instead of ending the test process.
    hooks.closeForm1 = [this] {
        ++closes;
        form1->table().state.Ppoint = 20;
    };
    form1 = std::make_unique<view::Form1>(hooks);
    form1->Load();
    form1->Show();
    ASSERT_TRUE(WaitShown());

    std::uniform_int_distribution<int> pixel(0, 31);
    std::uniform_int_distribution<int> percent(0, 99);
    int rounds = 0;
    std::string previousPhase = form1->table().state.Pphase;
    Resources baseline{};
    bool haveBaseline = false;

    for (long event = 0; event < events; ++event) {
        const int roll = percent(monkey);
        const int x = pixel(monkey);
        const int y = pixel(monkey);
        std::string what;
        if (form1->Timer1().Enabled() && roll < 50) {
            what = "tick";
            Tick();
        } else if (roll < 88) {
            what = "click at " + std::to_string(x) + "," + std::to_string(y);
            Click(x, y);
        } else if (roll < 98) {
            what = "double click at " + std::to_string(x) + "," + std::to_string(y);
            DoubleClick(x, y);
        } else {
            what = "right press at " + std::to_string(x) + "," + std::to_string(y);
            RightPress(x, y);
        }
        const std::string broken = BrokenInvariant();
        ASSERT_TRUE(broken.empty())
            << "after event " << event << " (" << what << "), seed " << seed << ": " << broken;

        const std::string& phase = form1->table().state.Pphase;
        if (phase == "get0" && previousPhase != "get0") {
            ++rounds;
            if (!haveBaseline && shell::MenuHostLoaded()) {
                // The first settled round with every window loaded once: nothing may grow
                // from here on.
                baseline = Count();
                haveBaseline = true;
            }
        }
        previousPhase = phase;
    }

    ASSERT_TRUE(haveBaseline) << "no round was settled after the menu had been opened";
    EXPECT_EQ(Count(), baseline) << "regions, brushes or widgets grew over " << rounds << " rounds";
    std::printf("monkey soak: %d rounds settled, %d game overs\n", rounds, gameOverMessages);
    EXPECT_GT(rounds, 100);
}

}  // namespace
