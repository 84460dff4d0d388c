// The ending as it looks on every shape: its words apart and below the banner, the moon and the
// lanterns in sight, the credits rolling through their band between the words and the swordsman,
// and something always moving.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/CreditRoll.h"
#include "engine/core/Scene.h"
#include "engine/render/Layout.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"
#include "screens/ScreenFixture.h"

namespace {

class EndingLook : public ScreenFixture {
  protected:
    engine::CanvasRect Rect(const std::string& name) {
        engine::CanvasRect r;
        const engine::Object* widget = world->Find(name);
        EXPECT_TRUE(widget && engine::WidgetRect(engine::CurrentView(*world), *widget, r)) << name;
        return r;
    }
    static float Top(const engine::CanvasRect& r) { return r.centre.y + r.size.y / 2; }
    static float Bottom(const engine::CanvasRect& r) { return r.centre.y - r.size.y / 2; }
    // A world height in canvas design pixels.
    float Canvas(float worldY) { return (worldY - engine::CurrentView(*world).cameraPosition.y) * 100; }
    std::vector<engine::Object*> Named(const std::string& prefix) {
        std::vector<engine::Object*> found;
        for (const auto& o : world->CurrentScene().Objects())
            if (o->Name().starts_with(prefix)) found.push_back(o.get());
        return found;
    }
};

struct Shape {
    int width, height;
};

TEST_F(EndingLook, OnEveryShapeItsWordsStandApartAndTheCreditsRollBetweenThemAndTheSwordsman) {
    for (const Shape s : {Shape{1170, 2532}, Shape{1290, 2796}, Shape{2048, 2732}, Shape{1600, 900},
                          Shape{2400, 1080}, Shape{640, 1300}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        Reset();
        game->SetWindowSize(s.width, s.height);
        ASSERT_TRUE(Boot("ClearLayer"));
        Frame();
        const engine::View view = engine::CurrentView(*world);
        const float half = view.CanvasSize().y / 2;
        const float bannerBottom = half - view.safe.top - 100;  // at least the banner's height
        const engine::CanvasRect theEnd = Rect("WordTheEnd"), thanks = Rect("WordThanks");
        EXPECT_LT(Top(theEnd), bannerBottom);
        EXPECT_GT(Bottom(theEnd), Top(thanks) + 4) << "THE END apart from THANK YOU";
        // The moon's disc, 54 of its pixels round, below the banner and in sight.
        ASSERT_NE(world->Find("Moon"), nullptr);
        const engine::Vec3 moon = world->Find("Moon")->Position();
        EXPECT_LT(Canvas(moon.y + 0.54f), bannerBottom);
        EXPECT_LT(std::abs(moon.x) + 0.54f, view.halfWidth);
        // Each lantern with its glow, 34 of its pixels round.
        for (const engine::Object* lantern : Named("Lantern"))
            EXPECT_LE(std::abs(lantern->Position().x) + 0.34f * lantern->WorldScale().x, view.halfWidth)
                << lantern->Name();

        ASSERT_FALSE(Named("Lantern").empty());
        auto* roll = world->Find<vorrel::CreditRoll>("Credits");
        ASSERT_NE(roll, nullptr);
        const auto band = roll->CurrentBand();
        ASSERT_TRUE(band);
        EXPECT_LE(band->top, Bottom(thanks));
        EXPECT_GE(band->bottom, Canvas(1.28f)) << "above the swordsman's head";
        EXPECT_GT(band->top - band->bottom, 100) << "room for a few lines";

        // Over a whole round every line shows, and only inside the band.
        const auto lines = world->Find("Credits")->Children();
        std::vector<float> brightest(lines.size(), 0);
        for (int frame = 0; frame < 3000; ++frame) {
            Frame();
            for (size_t i = 0; i < lines.size(); ++i) {
                const float alpha = lines[i]->Get<engine::UiText>()->color.a;
                brightest[i] = std::max(brightest[i], alpha);
                if (alpha <= 0) continue;
                const engine::CanvasRect r = Rect(lines[i]->Name());
                ASSERT_LE(r.centre.y, band->top) << lines[i]->Name() << " frame " << frame;
                ASSERT_GE(r.centre.y, band->bottom) << lines[i]->Name() << " frame " << frame;
            }
        }
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_GT(brightest[i], 0.95f) << lines[i]->Name();
    }
}

// Long after the background has drifted away the ending still moves: the credits, the lanterns,
// the sparkles and the swordsman's breath.
TEST_F(EndingLook, LongAfterTheDriftSomethingStillMoves) {
    ASSERT_TRUE(Boot("ClearLayer"));
    ASSERT_NE(world->Find("Credits"), nullptr);
    ASSERT_FALSE(Named("Lantern").empty());
    RunFrames(2400);
    const auto snapshot = [&] {
        std::vector<float> seen;
        for (const engine::Object* o : world->Find("Credits")->Children())
            seen.push_back(o->Local().position.y);
        for (const engine::Object* o : Named("Lantern")) seen.push_back(o->Position().y);
        for (const engine::Object* o : Named("Sparkle")) seen.push_back(o->Local().rotation);
        seen.push_back(world->Find("PlayerObj")->Get<engine::SpriteRenderer>()->drawScale.y);
        return seen;
    };
    const std::vector<float> before = snapshot();
    RunFrames(10);
    const std::vector<float> after = snapshot();
    ASSERT_EQ(before.size(), after.size());
    size_t moved = 0;
    for (size_t i = 0; i < before.size(); ++i) moved += before[i] != after[i];
    EXPECT_EQ(moved, before.size()) << "every one of them moves";
}

}  // namespace
