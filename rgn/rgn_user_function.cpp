#include "rgn/rgn_user_function.h"

#include <cstdint>

#include "platform/screen.h"
#include "rgn/twips_arithmetic.h"

namespace mod_RGN_UserFunction {

int TwipToPixelX(int twips) {
    return rgn::TwipsToPixels(twips, platform::TwipsPerPixelX());
}
int TwipToPixelY(int twips) {
    return rgn::TwipsToPixels(twips, platform::TwipsPerPixelY());
}
int PixelToTwipX(int pixels) {
    return rgn::PixelsToTwips(pixels, platform::TwipsPerPixelX());
}
int PixelToTwipY(int pixels) {
    return rgn::PixelsToTwips(pixels, platform::TwipsPerPixelY());
}

int FullScreenHeight() {
    const std::int64_t pixels =
        std::int64_t{platform::GetSystemMetrics(platform::SystemMetric::FullScreenClientHeight)} +
        platform::GetSystemMetrics(platform::SystemMetric::CaptionHeight);
    return rgn::Saturate(pixels * platform::TwipsPerPixelY());
}

}  // namespace mod_RGN_UserFunction
