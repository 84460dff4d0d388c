// The three swing zones of the real play screen: which arrows each one holds, for how long before
// they reach the swordsman, and what a swing cuts.
#include <cmath>

#include "PlayFixture.h"

namespace {

struct Lane {
    float x, y, angle;
    const char* zone;  // the zone that must hold it on its way in
};

// Every launch point and angle of the stage scripts that aims at the swordsman.
const Lane kLanes[] = {
    {4, -1.96f, 170, "HitRight"}, {4, -1.56f, 175, "HitRight"}, {4, -1.16f, 180, "HitRight"},
    {4, -1.16f, 167, "HitRight"}, {4, -1.16f, 170, "HitRight"}, {4, -1.16f, 175, "HitRight"},
    {4, -1.16f, 182, "HitRight"}, {4, -1.16f, 190, "HitRight"}, {4, -0.73f, 185, "HitRight"},
    {4, -0.25f, 190, "HitRight"}, {4, -0.16f, 190, "HitRight"}, {4, -2.16f, 190, "HitRight"},
    {-4, -1.96f, 10, "HitLeft"},  {-4, -1.56f, 5, "HitLeft"},   {-4, -1.16f, 0, "HitLeft"},
    {-4, -1.16f, 4, "HitLeft"},   {-4, -1.16f, 10, "HitLeft"},  {-4, -1.16f, 12, "HitLeft"},
    {-4, -1.16f, 338, "HitLeft"}, {-4, -1.16f, 340, "HitLeft"}, {-4, -1.16f, 343, "HitLeft"},
    {-4, -1.16f, 345, "HitLeft"}, {-4, -1.16f, 347, "HitLeft"}, {-4, -1.16f, 348, "HitLeft"},
    {-4, -1.16f, 350, "HitLeft"}, {-4, -1.16f, 358, "HitLeft"}, {-4, -0.73f, 355, "HitLeft"},
    {-4, -0.25f, 350, "HitLeft"}, {-4, -0.16f, 350, "HitLeft"}, {-4, -2.16f, 350, "HitLeft"},
    {4, 3.9f, 229, "HitUp"},      {4, 3.9f, 229.5f, "HitUp"},   {4, 3.9f, 230, "HitUp"},
    {4, 3.9f, 230.5f, "HitUp"},   {-4, 3.9f, 309, "HitUp"},     {-4, 3.9f, 309.5f, "HitUp"},
    {-4, 3.9f, 310, "HitUp"},
};
const char* const kZones[] = {"HitLeft", "HitUp", "HitRight"};
// Speeds of the stage scripts, slowest to fastest.
const float kSpeeds[] = {2.0f, 2.5f, 3.5f, 4.8f, 6.6f};
// Each zone reaches this far (world units) beyond the swordsman's body along every lane.
constexpr float kReach = 1.5f;
// A high arrow may graze the side zone this many frames before it lands (its point and the low
// lanes meet there), so a late side swing still cuts it.
constexpr int kGrazeFrames = 5;

class SwingZone : public PlayFixture {
  protected:
    // Shoots one arrow and follows it until it sticks: for each frame before that, the zones that
    // listed it (and so would cut it on a press in that frame).
    std::vector<std::vector<std::string>> Follow(const Lane& lane, float speed) {
        BootPlay("Stage");
        engine::Object* arrow = Shoot({lane.x, lane.y, 0}, lane.angle, speed);
        std::vector<std::vector<std::string>> frames;
        for (int i = 0; i < 300; ++i) {
            Frame();
            if (!SoundFrames("hit_s06").empty()) break;
            std::vector<std::string> zones;
            for (const char* zone : kZones)
                if (InZone(zone, arrow)) zones.push_back(zone);
            frames.push_back(zones);
        }
        return frames;
    }
    // Runs frames until the zone lists this many arrows.
    bool UntilListed(const vorrel::HitArea& zone, size_t count) {
        return RunUntil([&] { return zone.Arrows().size() == count; }, 120);
    }
};

TEST_F(SwingZone, EveryLaneIsHeldByItsOwnZoneLongEnoughToBeCutAndThenSticksInTheSwordsman) {
    for (const float speed : kSpeeds) {
        const int minimum = static_cast<int>(60 * kReach / speed);
        for (const Lane& lane : kLanes) {
            const auto frames = Follow(lane, speed);
            const std::string where = std::to_string(lane.x) + "," + std::to_string(lane.y) + " at " +
                                      std::to_string(lane.angle) + " speed " + std::to_string(speed);
            ASSERT_EQ(SoundFrames("hit_s06").size(), 1u) << where;
            int held = 0;
            for (size_t f = 0; f < frames.size(); ++f) {
                const bool landing = frames.size() - f <= kGrazeFrames && std::string(lane.zone) == "HitUp";
                for (const std::string& zone : frames[f]) {
                    if (zone == lane.zone)
                        ++held;
                    else
                        EXPECT_TRUE(landing) << where << ": in " << zone << " " << frames.size() - f
                                             << " frames before it lands";
                }
            }
            EXPECT_GE(held, minimum) << where;
        }
    }
}

TEST_F(SwingZone, OneSwingCutsEveryArrowInsideAndTheNextSwingFindsTheZoneEmpty) {
    BootPlay("Stage");
    Shoot({2.6f, -1.16f, 0}, 180, 2.0f);
    Shoot({2.6f, -1.9f, 0}, 180, 2.0f);
    ASSERT_TRUE(UntilListed(Zone("HitRight"), 2));
    Click("BtnSwingRight");
    EXPECT_EQ(SoundFrames("hit_s14").size(), 2u);
    EXPECT_TRUE(Zone("HitRight").Arrows().empty());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"hit_s14", "hit_s14"}));  // a cut is heard, not the swing
    RunFrames(7);
    Click("BtnSwingRight");
    EXPECT_EQ(LastSound(), "swing25_a");  // the second side swing, into an empty zone
    RunFrames(20);
    EXPECT_TRUE(SoundFrames("hit_s06").empty());
}

TEST_F(SwingZone, ASwingCutsOnlyItsOwnZone) {
    BootPlay("Stage");
    engine::Object* right = Shoot({2.6f, -1.16f, 0}, 180, 2.0f);
    engine::Object* high = Shoot({1.9f, 1.4f, 0}, 230, 2.0f);
    ASSERT_TRUE(UntilListed(Zone("HitRight"), 1));
    ASSERT_TRUE(UntilListed(Zone("HitUp"), 1));
    Click("BtnSwingLeft");
    EXPECT_TRUE(SoundFrames("hit_s14").empty());
    EXPECT_TRUE(right->Get<vorrel::ArrowObj>()->IsFlying());
    EXPECT_TRUE(high->Get<vorrel::ArrowObj>()->IsFlying());
    RunFrames(7);
    Click("BtnSwingUp");
    EXPECT_FALSE(high->Get<vorrel::ArrowObj>()->IsFlying());
    EXPECT_TRUE(right->Get<vorrel::ArrowObj>()->IsFlying());
}

TEST_F(SwingZone, AnArrowThatHasCrossedTheZoneIsNotCut) {
    BootPlay("Stage");
    engine::Object* arrow =
        Shoot({1.8f, -3.7f, 0}, 90, 6.0f);  // up through the right zone, beside the up zone
    ASSERT_TRUE(UntilListed(Zone("HitRight"), 1));
    ASSERT_TRUE(UntilListed(Zone("HitRight"), 0));
    Click("BtnSwingRight");
    EXPECT_TRUE(arrow->Get<vorrel::ArrowObj>()->IsFlying());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"swing25_c"}));
}

TEST_F(SwingZone, OnlyArrowsAreListed) {
    BootPlay("Stage");
    engine::Object* stone = world->CreateObject("Stone");
    stone->SetLocalPosition({2.5f, -1.2f, 0});
    stone->Add<engine::RigidBody2D>()->SetVelocity({-2, 0});
    stone->Add<engine::BoxCollider2D>()->size = {0.3f, 0.3f};
    for (const auto& c : stone->Components()) c->OnCreated();
    RunFrames(20);
    EXPECT_LT(stone->Position().x, 1.9f);  // inside the zone by now
    EXPECT_TRUE(Zone("HitRight").Arrows().empty());
}

}  // namespace
