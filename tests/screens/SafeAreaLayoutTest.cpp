// The banner and the buttons stand clear of the screen's safe area: the one the platform reports
// (a browser's), else the one a store's device of that shape has.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/Layout.h"
#include "screens/ScreenFixture.h"

namespace {

class SafeAreaLayout : public ScreenFixture {
  protected:
    // The widget's edges in screen pixels from the top: its top and its bottom.
    std::pair<float, float> Rows(const std::string& name) const {
        const engine::View view = engine::CurrentView(*world);
        engine::CanvasRect r;
        EXPECT_TRUE(engine::WidgetRect(view, *world->Find(name), r)) << name;
        const float k = view.PixelsPerDesignPixel();
        return {view.screenHeight * 0.5f - (r.centre.y + r.size.y / 2) * k,
                view.screenHeight * 0.5f - (r.centre.y - r.size.y / 2) * k};
    }
};

struct Case {
    int width, height;
    std::optional<engine::Insets> reported;  // by the platform
    float top, bottom;                       // pixels kept clear
};

TEST_F(SafeAreaLayout, TheBannerStandsBelowTheTopInsetAndTheSwingButtonsAboveTheBottomOne) {
    const Case cases[] = {
        {1170, 2532, std::nullopt, 141, 102},  // a 6.1-inch iPhone, which once had no inset
        {1290, 2796, std::nullopt, 177, 102},
        {1080, 1920, std::nullopt, 0, 0},
        {1080, 1920, engine::Insets{300, 200, 0, 0}, 300, 200},  // a browser's own, on any shape
        {1170, 2532, engine::Insets{}, 0, 0},                    // a browser without a notch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.reported ? " reported" : ""));
        Reset({{"DB_HELP_DONE", 1}});
        game->SetScreenSize(c.width, c.height);
        game->SetSafeArea(c.reported);
        ASSERT_TRUE(Boot("Stage1"));
        RunFrames(3);
        EXPECT_NEAR(Rows("AdBanner").first, c.top, 0.5f);
        for (const char* button : {"BtnSwingLeft", "BtnSwingUp", "BtnSwingRight"})
            EXPECT_LE(Rows(button).second, c.height - c.bottom + 0.5f) << button;
        // Not lifted much further than the inset asks.
        EXPECT_GT(Rows("BtnSwingLeft").second, c.height - c.bottom - 200) << "BtnSwingLeft";
    }
}

}  // namespace
