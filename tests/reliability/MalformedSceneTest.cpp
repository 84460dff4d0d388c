// Scene files with numbers no field can hold: found by the scene loader's fuzzer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/Binary.h"
#include "engine/app/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "support/BareEngine.h"

namespace {

// Each test writes one small scene, boots an engine on it, and checks both whether the boot
// succeeded and what was logged.
class MalformedSceneTest : public ::testing::Test {
  protected:
    MalformedSceneTest() { std::filesystem::create_directories(assets_.path / "scenes"); }

    // Boots a fresh engine on a folder holding only the scene "Probe" with these objects.
    bool BootProbe(const std::string& objects) {
        assets_.File("scenes/Probe.json", "{\"objects\": " + objects + "}");
        // Every call builds a new engine and the assignment destroys the one before it, so objects
        // and components taken from an earlier boot are no longer valid.
        bare_ = std::make_unique<engine::BareEngine>(assets_.path.string());
        game_ = &bare_->Get();
        // Added before Boot, so that the line about a malformed scene is caught. Lines gather over
        // several boots; a test that counts them after each boot clears log_ itself.
        game_->GetLog().AddSink([this](std::string_view line) { log_.emplace_back(line); });
        return game_->Boot("Probe");
    }

    // Declared before the engine and so destroyed after it: the folder outlives the engine that
    // reads from it.
    TempDir assets_;
    std::unique_ptr<engine::BareEngine> bare_;
    // Not an owner: it points into bare_ and is set again by each BootProbe.
    engine::Engine* game_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(MalformedSceneTest, AWholeNumberBeyondIntIsRefusedWithOneLine) {
    // The last two are one step outside the range of a 32-bit int, 2147483647 and -2147483648; the
    // first two lie far beyond it.
    for (const char* number : {"1e12", "-3e9", "2147483648", "-2147483649"}) {
        SCOPED_TRACE(number);
        log_.clear();
        EXPECT_FALSE(
            BootProbe(std::string("[{\"name\": \"S\", \"components\": [{\"class\": \"SpriteRenderer\", "
                                  "\"order\": ") +
                      number + "}]}]"));
        // An assertion, not an expectation, because the next line reads log_[0].
        ASSERT_EQ(log_.size(), 1u);
        EXPECT_NE(log_[0].find("Scene \"Probe\" is malformed"), std::string::npos) << log_[0];
    }
    log_.clear();
    // The two limits themselves are valid, one as a drawing order and one as a clip value, and
    // must load without a line in the log.
    ASSERT_TRUE(BootProbe(R"([{"name": "S", "components": [{"class": "SpriteRenderer", "order": -2147483648},
                              {"class": "Animator", "clips": [{"value": 2147483647, "pictures": ["a"]}]}]}])"));
    EXPECT_EQ(game_->GetWorld().Find("S")->Get<engine::SpriteRenderer>()->order, -2147483648);
    EXPECT_TRUE(log_.empty());
}

TEST_F(MalformedSceneTest, ANumberBeyondFloatIsRefusedWithOneLine) {
    // A float ends near 3.4e38, so 4e38 is just too large. All four numbers fit a double, so they
    // can be read from the text and fail only as floats.
    for (const char* object :
         {R"({"name": "S", "position": [0, 1e39, 0]})", R"({"name": "S", "rotation": -1e39})",
          R"({"name": "S", "components": [{"class": "BoxCollider2D", "size": [1e39, 1]}]})",
          R"({"name": "S", "components": [{"class": "CircleCollider2D", "radius": 4e38}]})"}) {
        SCOPED_TRACE(object);
        log_.clear();
        EXPECT_FALSE(BootProbe(std::string("[") + object + "]"));
        ASSERT_EQ(log_.size(), 1u);
        EXPECT_NE(log_[0].find("Scene \"Probe\" is malformed"), std::string::npos) << log_[0];
    }
}

// Scales that are each a float but multiply beyond one: the body waits outside the world.
TEST_F(MalformedSceneTest, ABodyAtInfinityStaysOutOfTheWorldUntilItIsBack) {
    // 3e38 and 10 are floats, but their product, 3e39, is not, so the loader has nothing to refuse
    // and the boot succeeds.
    ASSERT_TRUE(BootProbe(
        R"([{"name": "Zone", "components": [{"class": "BoxCollider2D", "isTrigger": true, "size": [2, 2]}]},
        {"name": "Huge", "scale": [3e38, 1, 1],
         "children": [{"name": "Box", "scale": [10, 1, 1],
                       "components": [{"class": "RigidBody2D", "bodyType": "Kinematic"},
                                      {"class": "BoxCollider2D", "size": [0.1, 0.1]}]}]}])"));
    const auto& box = *game_->GetWorld().Find("Box")->Get<engine::BoxCollider2D>();
    for (int i = 0; i < 3; ++i) game_->RunFrame({});
    EXPECT_TRUE(game_->Physics().Touching(box).empty());
    // With the parent back at 1, the box is 0.1 * 10 = 1 unit wide and lies in the zone. It must
    // be taken in without a new boot.
    game_->GetWorld().Find("Huge")->SetLocalScale({1, 1, 1});
    for (int i = 0; i < 3; ++i) game_->RunFrame({});
    EXPECT_EQ(game_->Physics().Touching(box).size(), 1u);
}

// The bad number sits deeper here, inside a clip of a component's list, and still has to stop the
// whole scene from loading.
TEST_F(MalformedSceneTest, AnAnimatorClipValueBeyondIntIsRefused) {
    EXPECT_FALSE(BootProbe(R"([{"name": "S", "components": [{"class": "SpriteRenderer"},
                               {"class": "Animator", "clips": [{"value": 5e10, "pictures": ["a"]}]}]}])"));
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("is malformed"), std::string::npos) << log_[0];
}

TEST_F(MalformedSceneTest, AFrameTimeTooLongToCountInFramesHoldsTheFirstPicture) {
    // Both values fit a float, so the scene loads. Taken as seconds at 60 frames each, 1e30 is
    // 6e31 frames, more than any integer type holds, and 3e38 gives 1.8e40, more than a float
    // holds.
    for (const char* frameTime : {"1e30", "3e38"}) {
        SCOPED_TRACE(frameTime);
        ASSERT_TRUE(BootProbe(std::string(R"([{"name": "S", "components": [{"class": "SpriteRenderer"},
            {"class": "Animator", "clips": [{"value": 0, "pictures": ["first", "second"], "frameTime": )") +
                              frameTime + "}]}]}]"));
        for (int i = 0; i < 5; ++i) game_->RunFrame({});
        EXPECT_EQ(game_->GetWorld().Find("S")->Get<engine::SpriteRenderer>()->picture.name, "first");
    }
}

}  // namespace
