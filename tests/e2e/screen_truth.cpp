// The screen is the truth. The real main window, dealt planned decks, is played for ten rounds
// through every transition of the game with real pointer events on an X server, down to the game
// over. After every event, once the program is idle, the table on the X server's screen must be,
// pixel for pixel, the table of the state the window last drew.
//
//   screen_truth [--about-at-game-over]
//
// --about-at-game-over opens the About window through the popup menu just before the last
// point is lost, and then clicks the "GameOver!" box's OK button with the pointer: the box must
// lie above the About window.
//
// The settings file lies beside the executable, as the game keeps it; the script writes the
// stored position and points there. The dealing timer is the test's: its interval is put out of
// reach, and while the timer is on the test delivers each tick itself, as one event of its own.
// Exit status 0: every frame right, every transition seen, 0 points saved by the game over.

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QStyleHints>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/qt/surface_window.h"
#include "shell/icons.h"
#include "shell/settings.h"
#include "shell/version.h"
#include "tests/e2e/scripted_deck.h"
#include "tests/e2e/x_screen.h"
#include "tests/support/expected_table.h"
#include "tests/support/random_sources.h"
#include "view/form1.h"

namespace {

using testsupport::kTableSize;

// One planned round: the card values in the order they are dealt (the four opening cards, then
// each hand's further cards in turn, the dealer's last), the clicks on each hand while betting,
// and what the player does at each wait, in order.
struct Round {
    std::vector<int> values;
    std::array<int, 3> betClicks;
    std::string waits;  // H hit, B press on the bare table, O click on another hand, D double click
    bool dealByDoubleClick = false;
};

// Starting with 5 points, the rounds leave 4, 6, 6, 7, 6, 3, 4, 2, 2 and 0 points.
const std::vector<Round> kRounds = {
    // Stand on 17 against the dealer's 18 of two cards: lost.
    {{10, 10, 10, 10, 7, 7, 8, 8}, {1, 0, 0}, "B"},
    // 16, hit to 21, against a dealer who draws a third card to 17: win.
    {{10, 10, 10, 5, 6, 5, 7, 7, 10, 2}, {2, 0, 0}, "H"},
    // Bet 3 on hand 1 and stand on 18 by a click on hand 2; the dealer has 18: draw.
    {{10, 10, 10, 10, 7, 8, 8, 8}, {0, 3, 0}, "O"},
    // Stand on 20 by a double click on the table; the dealer has 17: win.
    {{10, 10, 10, 10, 7, 7, 10, 7}, {0, 0, 1}, "D"},
    // Hand 0's bet goes round to 0; hand 1 draws with 19, hand 2 hits into a bust: lost.
    {{10, 10, 10, 10, 7, 9, 2, 10, 9}, {4, 1, 1}, "BH"},
    // Dealt by a double click; every hand stands short of the dealer's 19, each in its own way.
    {{10, 10, 10, 10, 6, 5, 4, 9}, {1, 1, 1}, "OBD", true},
    // 12, hit to 21, against an ace and a six, 17: win.
    {{10, 10, 10, 1, 2, 9, 7, 7, 6}, {1, 0, 0}, "H"},
    // 18 against 19: lost.
    {{10, 10, 10, 10, 8, 7, 7, 9}, {2, 0, 0}, "B"},
    // 20 against 20: draw.
    {{10, 10, 10, 10, 7, 10, 7, 10}, {0, 1, 0}, "B"},
    // 17 against 19, and a hit into a bust: the last two points are lost.
    {{10, 10, 10, 10, 7, 6, 10, 7, 9}, {1, 1, 0}, "BH"},
};

const std::set<std::string> kTransitions = {
    "bet 1",
    "bet 2",
    "bet 3",
    "bet back to 0",
    "deal button",
    "deal by a double click",
    "second card",
    "hit",
    "stand by a press on the table",
    "stand by a click on another hand",
    "stand by a double click",
    "dealer shows 2",
    "dealer shows 3",
    "badge win",
    "badge lost",
    "badge draw",
    "next round by the badge",
    "game over",
};

std::vector<std::vector<int>> DeckTops() {
    std::vector<std::vector<int>> tops;
    for (const Round& round : kRounds) {
        std::vector<int> taken;
        for (int value : round.values) {
            testsupport::CardOfValue(value, taken);
        }
        tops.push_back(taken);
    }
    return tops;
}

int CardsOf(const game::TableState& s, int hand) {
    int cards = 0;
    for (int k = 0; k < game::kCardsPerHand; ++k) {
        cards += s.Pslot[static_cast<std::size_t>(game::FirstSlotOf(hand) + k)] != game::kEmptySlot;
    }
    return cards;
}

// Table pixels the pointer aims at.
struct Spot {
    int x;
    int y;
};
constexpr Spot kButton{16, 26};     // the deal button and the result badge
constexpr Spot kBareTable{10, 12};  // between hands 0 and 1, below the dealer's row
Spot OnHand(int hand, bool lower) {
    // Two spots on the same card, far enough apart that two clicks in a row are not taken for
    // a double click.
    return {11 * hand + 5, lower ? 19 : 11};
}

class Driver {
  public:
    Driver(view::Form1& form1, bool aboutAtGameOver)
        : form1_(form1), aboutAtGameOver_(aboutAtGameOver) {}

    void Start() {
        window_ = platform::qt::WidgetFromHwnd(form1_.form().hwnd());
        scale_ = static_cast<int>(std::lround(window_->windowHandle()->devicePixelRatio()));
        qApp->installEventFilter(&releases_);
        platform::SetEndProgramHandler([this](int) { Finish(); });
        step_ = "the window on the screen";
        WaitFor([this] { return window_->windowHandle()->isExposed(); },
                [this] {
                    Expect("the opening table", 0);
                    Poll();
                });
    }

  private:
    // Counts the pointer button releases the program receives.
    class ReleaseCounter final : public QObject {
      public:
        int count = 0;

      protected:
        bool eventFilter(QObject* watched, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonRelease && watched->isWindowType() &&
                e->spontaneous()) {
                ++count;
            }
            return false;
        }
    };

    enum class Stage { kAct, kAwaitInput, kAwaitScreen, kAwaitEnd };

    const game::TableState& State() const { return form1_.table().state; }
    const game::TableState& Drawn() const { return form1_.views().LastDrawnState(); }

    void Later(int ms = 5) {
        QTimer::singleShot(ms, [this] { Poll(); });
    }

    // Waits for `releases` more releases, then for the screen.
    void Expect(std::string what, int releases) {
        step_ = std::move(what);
        releasesAwaited_ = releases_.count + releases;
        stage_ = Stage::kAwaitInput;
        clock_.start();
    }

    void Poll() {
        if (form1_.views().Refreshing()) {
            Later();  // inside a redraw, which is applying its views: not idle
            return;
        }
        switch (stage_) {
            case Stage::kAwaitInput:
                if (releases_.count >= releasesAwaited_) {
                    Observe();  // the handlers of the input have returned by now
                    stage_ = Stage::kAwaitScreen;
                    clock_.start();
                } else if (clock_.elapsed() > 5000) {
                    Fail("the program never received the pointer events of: " + step_);
                }
                Later();
                return;
            case Stage::kAwaitScreen:
                if (ScreenSettled()) {
                    stage_ = Stage::kAct;
                }
                Later();
                return;
            case Stage::kAct:
                Act();
                return;
            case Stage::kAwaitEnd:
                if (clock_.elapsed() > 5000) {
                    Fail("the click on the \"GameOver!\" box's OK button did not end the program");
                }
                Later(20);
                return;
        }
    }

    // Whether the table on the screen shows the state last drawn. A frame that is still wrong
    // after two seconds counts as settled wrong: its mismatches are recorded, and play goes on.
    bool ScreenSettled() {
        const platform::Image expected = testsupport::ExpectedTable(Drawn());
        const auto origin = screen_.Origin(static_cast<std::uint32_t>(window_->winId()));
        const int side = kTableSize * scale_;
        std::optional<platform::Image> seen;
        if (origin) {
            seen = screen_.Read(origin->x, origin->y, side, side);
        }
        if (!seen) {
            Fail("the screen cannot be read");
        }
        int wrong = 0;
        std::string map;
        for (int y = 0; y < kTableSize; ++y) {
            for (int x = 0; x < kTableSize; ++x) {
                int wrongHere = 0;
                for (int dy = 0; dy < scale_; ++dy) {
                    for (int dx = 0; dx < scale_; ++dx) {
                        wrongHere +=
                            seen->At(x * scale_ + dx, y * scale_ + dy) != expected.At(x, y);
                    }
                }
                wrong += wrongHere;
                map += wrongHere ? '#' : '.';
            }
            map += '\n';
        }
        if (wrong == 0) {
            ++framesRight_;
            return true;
        }
        if (clock_.elapsed() < 2000) {
            return false;
        }
        mismatches_ += wrong;
        std::fprintf(stderr, "round %d, after %s: %d pixels differ from the table drawn\n%s",
                     round_ + 1, step_.c_str(), wrong, map.c_str());
        return true;
    }

    void Act() {
        const game::TableState& s = State();
        if (s.Ppoint <= 0) {
            // The game over is under way: its message box opens.
            if (QMessageBox* box = GameOverBox()) {
                OnGameOver(box);
            } else {
                Later();
            }
            return;
        }
        if (s.Pphase == game::kPhaseBet) {
            Betting();
        } else if (s.Pphase == game::kPhaseGetB) {
            Wait();
        } else if (s.Pphase == game::kPhaseGet) {
            if (aboutAtGameOver_ && round_ + 1 == static_cast<int>(kRounds.size()) &&
                s.Phand > game::kDealerHand && !AboutWindow()) {
                OpenAbout();
                return;
            }
            TickTimer();
        } else if (s.Pphase == game::kPhaseGet0) {
            seen_.insert("next round by the badge");
            ++round_;
            betClicks_.reset();
            waitsDone_ = 0;
            Click(kButton);
            Expect("the click on the badge", 1);
            Later();
        }
    }

    void Betting() {
        const Round& round = kRounds[static_cast<std::size_t>(round_)];
        if (!betClicks_) {
            betClicks_ = round.betClicks;
        }
        for (int hand = 0; hand < 3; ++hand) {
            int& left = (*betClicks_)[static_cast<std::size_t>(hand)];
            if (left > 0) {
                const int before = State().Pbet[static_cast<std::size_t>(hand)];
                Click(OnHand(hand, left % 2 == 0));
                --left;
                Expect("a bet click on hand " + std::to_string(hand), 1);
                afterInput_ = [this, hand, before] {
                    const int bet = State().Pbet[static_cast<std::size_t>(hand)];
                    seen_.insert(bet == 0 && before == 3 ? "bet back to 0"
                                                         : "bet " + std::to_string(bet));
                };
                Later();
                return;
            }
        }
        if (round.dealByDoubleClick) {
            DoubleClick(kBareTable);
            Expect("the deal by a double click on the table", 2);
            seen_.insert("deal by a double click");
        } else {
            Click(kButton);
            Expect("the deal button", 1);
            seen_.insert("deal button");
        }
        Later();
    }

    void Wait() {
        const Round& round = kRounds[static_cast<std::size_t>(round_)];
        const int hand = State().Phand;
        if (waitsDone_ >= static_cast<int>(round.waits.size())) {
            Fail("round " + std::to_string(round_ + 1) + " waits more often than planned");
        }
        const char what = round.waits[static_cast<std::size_t>(waitsDone_++)];
        switch (what) {
            case 'H':
                Click(OnHand(hand, true));
                Expect("a hit on hand " + std::to_string(hand), 1);
                seen_.insert("hit");
                break;
            case 'B':
                Click(kBareTable);
                Expect("a stand by a press on the table", 1);
                seen_.insert("stand by a press on the table");
                break;
            case 'O':
                Click(OnHand((hand + 1) % 3, false));
                Expect("a stand by a click on another hand", 1);
                seen_.insert("stand by a click on another hand");
                break;
            default:
                DoubleClick(kBareTable);
                Expect("a stand by a double click on the table", 2);
                seen_.insert("stand by a double click");
                break;
        }
        Later();
    }

    void TickTimer() {
        if (!form1_.Timer1().Enabled()) {
            Fail("round " + std::to_string(round_ + 1) + " stopped: dealing, but no timer");
        }
        const int hand = State().Phand;
        const int cardsBefore = hand < game::kDealerHand ? CardsOf(State(), hand) : 0;
        step_ = "a tick with hand " + std::to_string(hand) + " in play";
        stage_ = Stage::kAwaitScreen;
        clock_.start();
        Later();  // before the tick: the game over's message box runs its own loop inside it
        form1_.Timer1().OnTimer();
        const game::TableState& drawn = Drawn();
        if (hand < game::kDealerHand && cardsBefore == 1 && CardsOf(State(), hand) == 2 &&
            State().Pbet[static_cast<std::size_t>(hand)] > 0) {
            seen_.insert("second card");
        }
        if (drawn.Phand >= game::kDealerHand && drawn.Pphase != game::kPhaseGet0) {
            seen_.insert("dealer shows " + std::to_string(CardsOf(drawn, game::kDealerHand)));
        }
        if (drawn.Pphase == game::kPhaseGet0) {
            seen_.insert("badge " + drawn.Presult);
        }
    }

    void OpenAbout() {
        // The popup menu at the table, and its first item with the keyboard.
        Click(kBareTable, 3);
        step_ = "the popup menu";
        stage_ = Stage::kAct;
        WaitFor([] { return QApplication::activePopupWidget() != nullptr; },
                [this] {
                    Run({"key", "Down", "Return"});
                    WaitFor([this] { return AboutWindow() != nullptr; },
                            [this] {
                                step_ = "the About window";
                                stage_ = Stage::kAwaitScreen;
                                clock_.start();
                                Later();
                            });
                });
    }

    void OnGameOver(QMessageBox* box) {
        if (!seen_.count("game over")) {
            // First the table beside the box, and the box's owner.
            seen_.insert("game over");
            const auto owner = screen_.TransientFor(static_cast<std::uint32_t>(box->winId()));
            if (owner != static_cast<std::uint32_t>(window_->winId())) {
                Fail("the \"GameOver!\" box does not belong to the main window");
            }
            step_ = "the \"GameOver!\" box";
            stage_ = Stage::kAwaitScreen;
            clock_.start();
            Later();
            return;
        }
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        const auto origin = screen_.Origin(static_cast<std::uint32_t>(box->winId()));
        if (!ok || !origin) {
            Fail("the \"GameOver!\" box has no OK button on the screen");
        }
        const QPoint centre = ok->mapTo(box, ok->rect().center()) * scale_;
        Run({"mousemove", QString::number(origin->x + centre.x()),
             QString::number(origin->y + centre.y()), "click", "1"});
        stage_ = Stage::kAwaitEnd;
        clock_.start();
        Later();
    }

    // Polls `ready` every few milliseconds, for up to five seconds, then runs `then`.
    void WaitFor(std::function<bool()> ready, std::function<void()> then) {
        QElapsedTimer started;
        started.start();
        auto check = std::make_shared<std::function<void()>>();
        *check = [this, ready, then, started, check] {
            if (ready()) {
                then();
            } else if (started.elapsed() > 5000) {
                Fail("gave up waiting for " + step_);
            } else {
                QTimer::singleShot(10, *check);
            }
        };
        QTimer::singleShot(10, *check);
    }

    static QMessageBox* GameOverBox() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box && box->isVisible() && box->windowHandle() &&
                box->windowHandle()->isExposed()) {
                return box;
            }
        }
        return nullptr;
    }

    static QWidget* AboutWindow() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "frm_Version" && w->isVisible() && w->windowHandle() &&
                w->windowHandle()->isExposed()) {
                return w;
            }
        }
        return nullptr;
    }

    // Screen pixels of a table pixel's centre.
    QPoint OnScreen(Spot spot) const {
        const auto origin = screen_.Origin(static_cast<std::uint32_t>(window_->winId()));
        if (!origin) {
            Fail("the window is not on the screen");
        }
        return {origin->x + spot.x * scale_ + scale_ / 2, origin->y + spot.y * scale_ + scale_ / 2};
    }

    void Click(Spot spot, int button = 1) { Press(spot, {"click", QString::number(button)}); }

    void DoubleClick(Spot spot) { Press(spot, {"click", "--repeat", "2", "--delay", "60", "1"}); }

    // Moves the pointer to the spot, presses there, and parks it off the table, where no tooltip
    // can open over the table. Two single clicks at one spot must not make a double click.
    void Press(Spot spot, QStringList clicks) {
        const QPoint at = OnScreen(spot);
        const int gap = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 150;
        if (lastPress_.isValid() && (at - lastAt_).manhattanLength() <= 12 * scale_ &&
            lastPress_.elapsed() < gap) {
            QThread::msleep(static_cast<unsigned long>(gap - lastPress_.elapsed()));
        }
        QStringList args{"mousemove", QString::number(at.x()), QString::number(at.y())};
        args += clicks;
        args += QStringList{"mousemove", "1015", "5"};
        Run(args);
        lastPress_.start();
        lastAt_ = at;
    }

    static void Run(const QStringList& args) {
        if (QProcess::execute("xdotool", args) != 0) {
            std::fprintf(stderr, "xdotool %s failed\n", args.join(' ').toLocal8Bit().constData());
            std::_Exit(2);
        }
    }

    // After the input of a step has been handled: what it did.
    void Observe() {
        if (afterInput_) {
            afterInput_();
            afterInput_ = nullptr;
        }
    }

    [[noreturn]] void Fail(const std::string& why) const {
        std::fprintf(stderr, "FAIL (round %d): %s\n", round_ + 1, why.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }

    // The program is ending through its closing sequence, after the game over.
    [[noreturn]] void Finish() {
        Observe();
        bool ok = true;
        if (mismatches_ != 0) {
            std::fprintf(stderr, "FAIL: %d pixels differed from the tables drawn\n", mismatches_);
            ok = false;
        }
        for (const std::string& t : kTransitions) {
            if (!seen_.count(t)) {
                std::fprintf(stderr, "FAIL: never seen: %s\n", t.c_str());
                ok = false;
            }
        }
        if (round_ + 1 != static_cast<int>(kRounds.size())) {
            std::fprintf(stderr, "FAIL: the game ended in round %d of %zu\n", round_ + 1,
                         kRounds.size());
            ok = false;
        }
        const std::string saved = shell::GetIniValue("Data", "POINT");
        if (saved != "0") {
            std::fprintf(stderr, "FAIL: the game over saved POINT=%s, not 0\n", saved.c_str());
            ok = false;
        }
        if (ok) {
            std::printf("PASS: %d rounds, %d frames right, at scale %d\n", round_ + 1, framesRight_,
                        scale_);
        }
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(ok ? 0 : 1);
    }

    view::Form1& form1_;
    bool aboutAtGameOver_;
    testsupport::XScreen screen_;
    QWidget* window_ = nullptr;
    int scale_ = 1;
    ReleaseCounter releases_;

    Stage stage_ = Stage::kAwaitScreen;
    std::string step_;
    int releasesAwaited_ = 0;
    QElapsedTimer clock_;
    QElapsedTimer lastPress_;
    QPoint lastAt_;
    std::function<void()> afterInput_;

    int round_ = 0;
    std::optional<std::array<int, 3>> betClicks_;
    int waitsDone_ = 0;
    std::set<std::string> seen_;
    int framesRight_ = 0;
    int mismatches_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const bool aboutAtGameOver = argc > 1 && std::string(argv[1]) == "--about-at-game-over";
    if (!platform::InitApplication(argc, argv)) {
        return 2;
    }
    testsupport::XScreen probe;
    if (!probe.ConnectedOrSaySo()) {
        return 2;
    }
    platform::SetApplicationIdentity(shell::ProgramIcon(), shell::version::kDesktopId);
    testsupport::ScriptedRandom deck(testsupport::ShuffleDraws(DeckTops()));
    view::Form1Hooks hooks;
    hooks.random = &deck;
    // Out of reach: the driver delivers every tick.
    hooks.dealingInterval = 24 * 3600 * 1000;
    view::Form1 form1(hooks);
    form1.Load();
    form1.Show();
    Driver driver(form1, aboutAtGameOver);
    QTimer::singleShot(0, [&driver] { driver.Start(); });
    return platform::RunEventLoop();
}
