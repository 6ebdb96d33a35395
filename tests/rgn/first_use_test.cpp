// Before the first canvas is prepared the piece table is still zero: no piece region can be
// made, and the program ends with its message. This binary prepares no canvas before that.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/regions.h"
#include "rgn/rgn_data.h"
#include "rgn/rgn_user_function.h"
#include "tests/support/program_end.h"
#include "tests/support/region_inspection.h"
#include "tests/support/window_probe.h"

namespace {

TEST(FirstUse, APieceBeforeAnyCanvasEndsTheProgramWithTheMessage) {
    ASSERT_FALSE(mod_RGN_Data::RGNLoaded);
    for (const platform::RegionData& row : mod_RGN_Data::RGNPieceData) {
        const platform::RegionData zero{};
        ASSERT_EQ(std::memcmp(&row, &zero, sizeof zero), 0);
    }
    platform::Form form("FirstUseForm");
    platform::PictureBox box(form);
    box.SetTag("0,1");

    // Read and dismiss the message box as a user would.
    bool answered = false;
    std::string text;
    std::string caption;
    probe::AnswerMessageBox([&](const std::string& boxText, const std::string& boxCaption) {
        answered = true;
        text = boxText;
        caption = boxCaption;
    });
    bool ended = false;
    bool ranOn = false;
    {
        const testsupport::ProgramEndThrows endThrows;
        try {
            mod_RGN_UserFunction::AddRGNPiece(3, box, 0, 0);
            ranOn = true;
        } catch (const testsupport::ProgramEnded&) {
            ended = true;
        }
    }
    EXPECT_TRUE(ended);
    EXPECT_FALSE(ranOn);
    EXPECT_TRUE(answered);
    EXPECT_EQ(text, "It failed in reading of region data.");
    EXPECT_EQ(caption, platform::ProgramTitle());
    EXPECT_EQ(box.Tag(), "0,1");  // nothing of the addition took place
    EXPECT_EQ(platform::LiveRegionCount(), 0);

    // The first canvas loads the table; from then on pieces work.
    mod_RGN_UserFunction::MakeRGNCanvas(box, rgn::CanvasMode::PaintPieces, 32 * 15, 32 * 15);
    EXPECT_TRUE(mod_RGN_Data::RGNLoaded);
    EXPECT_EQ(mod_RGN_Data::RGNPieceData[3].rdh.rcBound.bottom, 14);
    mod_RGN_UserFunction::AddRGNPiece(3, box, 0, 0);
    mod_RGN_UserFunction::SetRGNCanvas(box);
    EXPECT_TRUE(box.Snapshot().Shows(5, 5));
}

}  // namespace
