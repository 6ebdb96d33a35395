#include "shell/frm_version.h"

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/standard_palette.h"
#include "shell/icons.h"
#include "shell/version.h"

namespace shell {
namespace {

// The About window. Positions and sizes are in twips of its client area.
struct FrmVersion {
    platform::Form form{"frm_Version"};
    platform::CommandButton Command1{form, "Command1"};
    platform::Label Label3{form, "Label3"};
    platform::ImageControl Image1{form, "Image1"};
    platform::Label Label2_1{form, "Label2(1)"};
    platform::Line Line1_2{form, "Line1(2)"};
    platform::Line Line1_4{form, "Line1(4)"};
    platform::Line Line1_3{form, "Line1(3)"};
    platform::Label Label1{form, "Label1"};

    FrmVersion() {
        form.SetCaption("バージョン情報");
        form.SetBorderStyle(platform::BorderStyle::FixedDialog);
        form.SetShowInTaskbar(false);
        form.SetIcon(ProgramIcon());
        form.SetBackColor(platform::DialogFaceColor());
        form.SetClientSize(3945, 1125);

        Command1.Move(3075, 120, 795, 345);
        Command1.SetCaption("OK");
        Command1.SetDefault(true);
        Command1.SetFocus();
        Command1.OnClick = [this] { form.Close(); };
        form.OnDefaultKey = [this] { form.Close(); };

        Label3.Move(840, 180, 2175, 285);
        Label3.SetFont({"ＭＳ Ｐ明朝", 9.75, true});
        Label3.SetCaption(version::kAboutTitle);

        Image1.Move(180, 210);
        Image1.SetPicture(ProgramIcon());

        Label2_1.Move(1515, 525, 1515, 285);
        Label2_1.SetFont({"Times New Roman", 9.75, true});
        Label2_1.SetCaption(version::kAboutVersion);

        // Together an etched rule across the whole window, clipped at its right edge.
        Line1_2.SetEnds(-135, 870, 10330, 870);
        Line1_2.SetBorderColor(platform::kWhite);
        Line1_4.SetEnds(-60, 870, 10330, 870);
        Line1_4.SetBorderColor(platform::kWhite);
        Line1_3.SetEnds(-45, 885, 10330, 885);
        Line1_3.SetBorderWidth(2);

        Label1.Move(780, 930, 2775, 225);
        Label1.SetCaption(version::kCopyright);
    }
};

}  // namespace

void ShowAboutWindow(const platform::Form* owner) {
    FrmVersion window;
    window.form.SetTopMost(true);
    window.form.CenterOnScreen();
    window.form.ShowModal(owner);
}

}  // namespace shell
