/*
 * Checks the effect components as the game's own scenes set them up, rather than with values
 * chosen by a test. Three suites take a scene name as their parameter, boot that scene, collect
 * the objects that carry a given component, and step frames. They cover the filter that hides a
 * screen as it opens, the two-tile strip under the figure, and the movers and spinners of the
 * decorated screens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "EffectsFixture.h"
#include "effects/FilterObj.h"
#include "effects/LoopBack.h"
#include "effects/MoveTate.h"
#include "effects/MoveYoko.h"
#include "effects/Rotate.h"
#include "engine/core/Scene.h"
#include "engine/render/Layout.h"
#include "engine/render/SpriteRenderer.h"

using vorrel::FilterObj;

namespace {

// The drawn width of a picture, in world units, from its SVG.
float PictureWidth(const std::string& picture) {
    // The first width attribute in the text is taken as the picture's width in pixels, then
    // divided by the pixels in a world unit.
    std::ifstream in(std::string(VORREL_ASSET_DIR) + "/pictures/" + picture + ".svg");
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    // The match results point into the searched string, so it needs a name and must outlive the
    // use of m.
    const std::string svg = text.str();
    EXPECT_TRUE(std::regex_search(svg, m, std::regex("width=\"([0-9.]+)\""))) << picture;
    return std::stof(m[1]) / engine::kPixelsPerUnit;
}

template <class T>
std::vector<engine::Object*> ObjectsWith(engine::Engine& game) {
    // The order is that of the scene's own object list, and only the current scene is searched.
    std::vector<engine::Object*> out;
    for (const auto& o : game.GetWorld().CurrentScene().Objects())
        if (o->Get<T>()) out.push_back(o.get());
    return out;
}

class EveryScreen : public EffectsFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryScreen, StartsCoveredByItsFilterAndIsUncoveredTenFramesLater) {
    // The height is about 2.03, 2.22 and 1.33 times the width, so a filter sized for one shape
    // could leave a gap on another.
    const struct { int width, height; } shapes[] = {{640, 1300}, {1080, 2400}, {1536, 2048}};
    for (const auto& shape : shapes) {
        Reset({{"DB_MAX_STAGE_NO", 20}, {"DB_HELP_DONE", 1}});
        game->SetScreenSize(shape.width, shape.height);
        ASSERT_TRUE(Boot(GetParam()));
        const auto filters = ObjectsWith<FilterObj>(*game);
        // Exactly one filter is required, which also makes the index 0 below valid.
        ASSERT_EQ(filters.size(), 1u);
        FilterObj* filter = filters[0]->Get<FilterObj>();
        EXPECT_TRUE(filter->IsFilter());

        // Drawn over every other widget of the screen, across the whole visible area.
        std::vector<engine::Object*> sceneWidgets;
        // Widgets that belong to another scene are left out, so the comparison is among this
        // screen's own. The last in the list is drawn on top.
        for (engine::Object* o : engine::UiDrawOrder(*world))
            if (&o->GetScene() == &world->CurrentScene()) sceneWidgets.push_back(o);
        EXPECT_EQ(sceneWidgets.back(), filters[0]);
        const engine::View view = engine::CurrentView(*world);
        engine::CanvasRect rect;
        ASSERT_TRUE(engine::WidgetRect(view, *filters[0], rect));
        // An off-centre widget covers a centred area smaller by twice its offset: a width of 1000
        // centred at 20 reaches from -480 to 520, which covers only 960 around the middle.
        EXPECT_GE(rect.size.x - 2 * std::abs(rect.centre.x), view.CanvasSize().x) << shape.width;
        EXPECT_GE(rect.size.y - 2 * std::abs(rect.centre.y), view.CanvasSize().y) << shape.height;

        // The filter still counts as showing after nine frames, so the tenth is the exact frame on
        // which the screen is free.
        RunFrames(9);
        EXPECT_TRUE(filter->IsFilter());
        Frame();
        EXPECT_FALSE(filter->IsFilter());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreen,
                         ::testing::Values("TitleLayer", "MenuLayer", "HelpLayer", "EditLayer", "ResultLayer",
                                           "ClearLayer", "Stage1", "Stage20"));

class StripScreen : public EffectsFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(StripScreen, TwoTilesOfTheStripMeetUnderTheSwordsman) {
    ASSERT_TRUE(Boot(GetParam()));
    // The tiles take their places during a frame, so one has to run before positions are read.
    Frame();
    const auto tiles = ObjectsWith<vorrel::LoopBack>(*game);
    ASSERT_EQ(tiles.size(), 2u);
    const vorrel::LoopBack* first = tiles[0]->Get<vorrel::LoopBack>();
    const vorrel::LoopBack* second = tiles[1]->Get<vorrel::LoopBack>();
    // Exactly one tile has number 1. Two of the same kind would stand on the same multiples and
    // leave the other half of the strip bare.
    EXPECT_TRUE((first->_no == 1) != (second->_no == 1)) << "one tile of each kind";
    EXPECT_EQ(first->_backSize, second->_backSize);
    for (engine::Object* tile : tiles) {
        const auto* sprite = tile->Get<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_NEAR(PictureWidth(sprite->picture.name) * tile->WorldScale().x, first->_backSize, 1e-3)
            << "tiles of the picture's width leave no gap";
    }
    // Together with the spacing check below, these limits put the figure between the two tile
    // centres, where the strip has no edge.
    const float px = world->Find("PlayerObj")->Position().x;
    EXPECT_LE(std::abs(tiles[0]->Position().x - px), first->_backSize);
    EXPECT_LE(std::abs(tiles[1]->Position().x - px), first->_backSize);
    EXPECT_NEAR(std::abs(tiles[0]->Position().x - tiles[1]->Position().x), first->_backSize, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Screens, StripScreen, ::testing::Values("Stage1", "ClearLayer"));

class DecoratedScreen : public EffectsFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(DecoratedScreen, ItsMoversAndSpinnersMoveAndStayOnScreen) {
    ASSERT_TRUE(Boot(GetParam()));
    std::vector<engine::Object*> movers = ObjectsWith<vorrel::MoveTate>(*game);
    for (engine::Object* o : ObjectsWith<vorrel::MoveYoko>(*game)) movers.push_back(o);
    const auto spinners = ObjectsWith<vorrel::Rotate>(*game);
    // The minimum counts keep the loops below from passing on empty lists.
    ASSERT_GE(movers.size(), 3u);
    ASSERT_GE(spinners.size(), 1u);

    std::vector<engine::Vec3> first;
    for (engine::Object* o : movers) first.push_back(o->Position());
    // These hold the largest distance from the first place, not the sum of the steps. A mover
    // swings back, so its last position alone could look as if it had never moved.
    std::vector<float> travelled(movers.size(), 0);
    std::vector<float> turned(spinners.size(), 0);
    const engine::View view = engine::CurrentView(*world);
    // This is half a minute at 60 frames a second, long enough for slow drift to show.
    for (int frame = 0; frame < 1800; ++frame) {
        Frame();
        for (size_t i = 0; i < movers.size(); ++i) {
            const engine::Vec3 p = movers[i]->Position();
            // Adding both axes lets one number serve vertical and horizontal movers alike.
            travelled[i] = std::max(travelled[i], std::abs(p.x - first[i].x) + std::abs(p.y - first[i].y));
            // The object's position, not its picture's edge, is held inside the view. ASSERT stops
            // at the first frame that fails instead of reporting hundreds.
            ASSERT_LE(std::abs(p.x), view.halfWidth) << movers[i]->Name() << " frame " << frame;
            ASSERT_LE(std::abs(p.y), view.halfHeight) << movers[i]->Name() << " frame " << frame;
        }
        // The local angle is used so that a turning parent would not count as the spinner's own
        // motion.
        for (size_t i = 0; i < spinners.size(); ++i)
            turned[i] = std::max(turned[i], std::abs(spinners[i]->Local().rotation));
    }
    for (size_t i = 0; i < movers.size(); ++i) EXPECT_GT(travelled[i], 0.1f) << movers[i]->Name();
    for (size_t i = 0; i < spinners.size(); ++i) EXPECT_GT(turned[i], 90) << spinners[i]->Name();
}

// The play screen has its clouds, birds and a leaf too, never straying out of sight ("Stage" is the
// play screens' scene under a name with no stage: no arrows come, so it stays for the whole run).
INSTANTIATE_TEST_SUITE_P(Screens, DecoratedScreen, ::testing::Values("TitleLayer", "MenuLayer", "Stage"));

}  // namespace
