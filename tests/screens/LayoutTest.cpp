// Every button of every screen can be pressed on every phone and tablet shape: it lies inside
// the visible area and no other button covers any of it.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Layout.h"
#include "screens/MenuLayer.h"
#include "screens/ScreenFixture.h"

namespace {

class Layout : public ScreenFixture {};

bool Inside(const engine::CanvasRect& r, engine::Vec2 canvas) {
    return std::abs(r.centre.x) + r.size.x / 2 <= canvas.x / 2 + 0.01f &&
           std::abs(r.centre.y) + r.size.y / 2 <= canvas.y / 2 + 0.01f;
}

bool Overlap(const engine::CanvasRect& a, const engine::CanvasRect& b) {
    return std::abs(a.centre.x - b.centre.x) < (a.size.x + b.size.x) / 2 &&
           std::abs(a.centre.y - b.centre.y) < (a.size.y + b.size.y) / 2;
}

TEST_F(Layout, EveryButtonIsInsideTheScreenAndUncoveredOnEveryShape) {
    StagesAPage(10);  // two pages, so the page arrows show too
    const std::pair<int, int> shapes[] = {
        {640, 1300}, {1080, 1920}, {1080, 2400}, {1440, 3200}, {1536, 2048}};
    for (const std::string scene : {"TitleLayer", "MenuLayer", "HelpLayer", "EditLayer", "ResultLayer"}) {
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
                EXPECT_TRUE(Inside(r, view.CanvasSize()))
                    << scene << " " << w << "x" << h << ": " << o->Name();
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
