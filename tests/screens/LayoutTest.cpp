// Every button of every screen can be pressed on every phone and tablet shape: it lies inside
// the visible area, clear of a notch and a home bar, and no other button covers any of it.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Layout.h"
#include "screens/MenuLayer.h"
#include "screens/ScreenFixture.h"

namespace {

class Layout : public ScreenFixture {};

// Inside the visible area and clear of its insets (a notch, a home bar).
bool Inside(const engine::CanvasRect& r, const engine::View& view) {
    const engine::Vec2 half{view.CanvasSize().x / 2, view.CanvasSize().y / 2};
    const float slack = 0.01f;
    return r.centre.x - r.size.x / 2 >= -half.x + view.safe.left - slack &&
           r.centre.x + r.size.x / 2 <= half.x - view.safe.right + slack &&
           r.centre.y - r.size.y / 2 >= -half.y + view.safe.bottom - slack &&
           r.centre.y + r.size.y / 2 <= half.y - view.safe.top + slack;
}

bool Overlap(const engine::CanvasRect& a, const engine::CanvasRect& b) {
    return std::abs(a.centre.x - b.centre.x) < (a.size.x + b.size.x) / 2 &&
           std::abs(a.centre.y - b.centre.y) < (a.size.y + b.size.y) / 2;
}

TEST_F(Layout, EveryButtonIsInsideTheScreenAndUncoveredOnEveryShape) {
    StagesAPage(10);  // two pages, so the page arrows show too
    const std::pair<int, int> shapes[] = {{640, 1300},  {1080, 1920}, {1080, 2400}, {1440, 3200},
                                          {1536, 2048}, {1170, 2532}, {1290, 2796}};
    for (const std::string scene :
         {"TitleLayer", "MenuLayer", "HelpLayer", "EditLayer", "ResultLayer", "Stage1"}) {
        for (const auto& [w, h] : shapes) {
            Reset({{"DB_MAX_STAGE_NO", 21}});
            game->SetScreenSize(w, h);
            ASSERT_TRUE(Boot(scene));
            Frame();
            // As if the four icons of the title screen had arrived.
            for (int i = 1; i <= 4; ++i)
                if (engine::Object* slot = world->Find("BtnIcon" + std::to_string(i))) slot->SetActive(true);
            const engine::View view = engine::CurrentView(*world);
            std::vector<std::pair<const engine::Object*, engine::CanvasRect>> buttons;
            for (const auto& o : world->CurrentScene().Objects()) {
                engine::CanvasRect r;
                if (!o->Get<engine::UiButton>() || !o->ActiveInHierarchy() ||
                    !engine::WidgetRect(view, *o, r))
                    continue;
                EXPECT_TRUE(Inside(r, view)) << scene << " " << w << "x" << h << ": " << o->Name();
                for (const auto& [other, otherRect] : buttons)
                    EXPECT_FALSE(Overlap(r, otherRect))
                        << scene << " " << w << "x" << h << ": " << o->Name() << " and " << other->Name();
                buttons.emplace_back(o.get(), r);
            }
            EXPECT_FALSE(buttons.empty()) << scene;
        }
    }
}

}  // namespace
