#include "view/form1.h"

#include <optional>

#include "game/points.h"
#include "platform/application.h"
#include "platform/screen.h"
#include "rgn/rgn_pictures.h"
#include "rgn/rgn_user_function.h"
#include "shell/closing.h"
#include "shell/drag_form.h"
#include "shell/frm_menu.h"
#include "shell/icons.h"
#include "shell/settings.h"
#include "view/startup_settings.h"

namespace view {
namespace {

using namespace mod_RGN_UserFunction;

constexpr platform::Color kFrameGreen = platform::Rgb(0, 196, 0);
constexpr rgn::CanvasMode kCanvasMode =
    rgn::CanvasMode::PaintPieces;  // every piece painted, the view cut to their rectangles

ScreenGeometry CurrentScreens() {
    ScreenGeometry g;
    g.screens = platform::ScreenRects();
    g.twipsPerPixelX = platform::TwipsPerPixelX();
    g.twipsPerPixelY = platform::TwipsPerPixelY();
    g.screenWidthTwips = platform::ScreenWidthTwips();
    g.fullScreenHeight = FullScreenHeight();
    return g;
}

}  // namespace

Form1::Form1(Form1Hooks hooks)
    : hooks_(std::move(hooks)),
      random_(hooks_.random),
      form_("Form1"),
      // Made lowest first: each new child lies over the ones before it, so Picture2 ends on top.
      picture1_{std::make_unique<platform::PictureBox>(form_),
                std::make_unique<platform::PictureBox>(form_),
                std::make_unique<platform::PictureBox>(form_),
                std::make_unique<platform::PictureBox>(form_)},
      picture2_(std::make_unique<platform::PictureBox>(form_)),
      views_({picture1_[0].get(), picture1_[1].get(), picture1_[2].get(), picture1_[3].get(),
              picture2_.get()}),
      table_(*this, random_) {
    form_.SetCaption("Form1");
    form_.SetBorderStyle(platform::BorderStyle::None);
    form_.SetShowInTaskbar(false);
    form_.SetBackColor(frm_RGN_Picture::FeltGreen);
    form_.SetIcon(shell::Form1Icon());
    for (auto& view : picture1_) {
        view->SetAutoRedraw(true);
    }
    picture2_->SetAutoRedraw(false);  // until its canvas is prepared
    timer1_.SetInterval(hooks_.dealingInterval);
    timer1_.SetEnabled(false);
    RouteEvents();
}

Form1::~Form1() = default;

void Form1::RouteEvents() {
    for (int i = 0; i < 4; ++i) {
        platform::PictureBox& view = *picture1_[static_cast<std::size_t>(i)];
        view.OnClick = [this, i] { table_.ClickHand(i); };
        view.OnMouseDown = [this](int button, int, int, int) {
            if (button == platform::vbRightButton) {
                shell::ShowPopupMenu(&form_);
            }
        };
    }
    picture2_->OnClick = [this] { table_.StepRound(); };
    picture2_->OnMouseDown = picture1_[0]->OnMouseDown;
    form_.OnMouseDown = [this](int button, int, int, int) { OnFormMouseDown(button); };
    form_.OnDblClick = [this] { table_.StepRound(); };
    form_.OnQueryUnload = [] { shell::SaveAndExit("Form1"); };
    timer1_.OnTimer = [this] { table_.Tick(); };
}

void Form1::OnFormMouseDown(int button) {
    if (button == platform::vbRightButton) {
        shell::ShowPopupMenu(&form_);
    } else if (button == platform::vbLeftButton) {
        table_.PressTable();
        shell::DragForm(form_);
    }
}

void Form1::Load() {
    // 1. The shuffle's generator, seeded once from the clock.
    random_.SeedFromClock();
    // 2. Where the window stood last time, or the centre of the screen.
    PlaceWindow();
    // 3, 4. The points, 20 for a new player.
    table_.state.Ppoint = RestoredPoints(shell::GetIniValue("Data", "POINT"));
    picture2_->SetToolTipText(game::PointsText(table_.state.Ppoint));
    // 5, 6. The table's size and its frame on the window's own surface.
    form_.Resize(PixelToTwipX(kTableSize), PixelToTwipY(kTableSize));
    form_.Line(0, 0, PixelToTwipX(kTableSize - 1), PixelToTwipY(kTableSize - 1), kFrameGreen, true);
    // 7. A shuffled deck, no bets, empty slots.
    table_.ResetTable();
    // 8, 9. Every view an empty canvas that takes no clicks.
    for (auto& view : picture1_) {
        PrepareEmptyCanvas(*view, rgn::kFirstSuitPiece);
    }
    PrepareEmptyCanvas(*picture2_, rgn::kDealButtonPiece);
    // 10, 11. Betting, with the opening cards on the table.
    table_.state.Pphase = std::string(game::kPhaseBet);
    shell::SetMainForm(form_, table_.state.Ppoint);
    table_.DealOpening();
}

void Form1::PlaceWindow() {
    // The first read of "X" only tells whether a position is stored. The position itself is
    // then read as a pair, "X" and "Y" back to back, so that its two halves are as close in time
    // as two reads can be (another copy of the program may save in between); "Y" is not read at
    // all when no position is stored.
    std::string x = shell::GetIniValue("Data", "X");
    std::optional<std::string> y;
    if (!x.empty()) {
        x = shell::GetIniValue("Data", "X");
        y = shell::GetIniValue("Data", "Y");
    }
    const WindowPosition position = StartupPosition(x, y, CurrentScreens());
    form_.Move(WindowTwips(position.left), WindowTwips(position.top));
}

void Form1::PrepareEmptyCanvas(platform::PictureBox& view, int piece) {
    const int size = PixelToTwipX(kTableSize);
    view.Move(0, 0, size, PixelToTwipY(kTableSize));
    MakeRGNCanvas(view, kCanvasMode, size, PixelToTwipY(kTableSize));
    AddPlacement(view, OutsideTheView(piece));
    SetRGNCanvas(view);
}

void Form1::Show() {
    form_.Show();
}

void Form1::RedrawViews() {
    views_.Redraw(table_.state);
}

void Form1::SetTimerEnabled(bool on) {
    timer1_.SetEnabled(on);
}

void Form1::SetStatusToolTip(const std::string& text) {
    picture2_->SetToolTipText(text);
}

void Form1::StorePoints(std::int32_t points) {
    if (hooks_.storePoints) {
        hooks_.storePoints(points);
    } else {
        shell::StorePoints(points);
    }
}

void Form1::ShowGameOver() {
    if (hooks_.showGameOver) {
        hooks_.showGameOver();
    } else {
        platform::ShowMessageBox("GameOver!", &form_);
    }
}

void Form1::CloseForm1() {
    if (hooks_.closeForm1) {
        hooks_.closeForm1();
    } else {
        form_.Close();
    }
}

}  // namespace view
