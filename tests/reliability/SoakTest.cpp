// Long play in one process: 200 stages started from the stage select, cleared by the bot and
// missed by leaving the swordsman alone in turn, through the real screen moves. Every screen
// holds the same number of objects each time it loads, and the process does not grow.
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>

#include "GameFixture.h"
#include "engine/core/Scene.h"
#include "game/Autoplay.h"

namespace {

constexpr int kPlays = 200;
constexpr int kWarmUpPlays = 20;
constexpr long kAllowedGrowthBytes = 1024 * 1024;

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

class SoakTest : public GameFixture {
  protected:
    size_t LiveObjects() const {
        size_t live = 0;
        for (engine::Scene* scene : {&world->CurrentScene(), &world->PersistentScene()})
            for (const auto& o : scene->Objects()) live += !o->IsDestroyed();
        return live;
    }
    // Runs frames (the bot playing when `bot`) until the screen is `name`, checking the objects of
    // every screen loaded on the way against the first time it loaded.
    void PlayUntil(const std::string& name, bool bot) {
        for (int frame = 0; frame < 36000 && world->SceneName() != name; ++frame) {
            const size_t loads = world->SceneLoads();
            engine::FrameInput input;
            if (bot) vorrel::Autoplay(*game, input);
            Frame(input);
            if (world->SceneLoads() == loads) continue;
            const auto [known, first] = baseline_.try_emplace(world->SceneName(), LiveObjects());
            ASSERT_EQ(LiveObjects(), known->second) << world->SceneName() << " after " << plays_ << " plays";
        }
        ASSERT_EQ(world->SceneName(), name) << "after " << plays_ << " plays";
    }
    // One stage from the stage select back to it: a clear, or a miss and the result screen's way back.
    void PlayOnce() {
        const int stage = 1 + (plays_ / 2) % 2;
        const bool clear = plays_ % 2 == 0;
        Click("Btn" + std::to_string(stage));
        PlayUntil("Stage" + std::to_string(stage), false);
        if (clear) {
            PlayUntil("MenuLayer", true);
        } else {
            PlayUntil("ResultLayer", false);
            RunFrames(30);
            Click("BtnMenu");
            PlayUntil("MenuLayer", false);
        }
        RunFrames(30);
        trace.clear();  // the fixture's own record of events, not the game's memory
        ++plays_;
    }

    std::map<std::string, size_t> baseline_;
    int plays_ = 0;
};

TEST_F(SoakTest, TwoHundredStagesLeaveNothingBehind) {
    Reset({{"DB_HELP_DONE", 1}, {"DB_MAX_STAGE_NO", 2}});
    ASSERT_TRUE(Boot("MenuLayer"));
    RunFrames(30);
    long warm = 0;
    while (plays_ < kPlays) {
        if (plays_ == kWarmUpPlays) warm = ResidentBytes();
        ASSERT_NO_FATAL_FAILURE(PlayOnce());
    }
    EXPECT_GE(baseline_.size(), 4u);  // the stage select, both play screens and the result screen
    const long growth = ResidentBytes() - warm;
    RecordProperty("resident_growth_bytes", std::to_string(growth));
#if !defined(__SANITIZE_ADDRESS__)
    // (AddressSanitizer keeps freed memory in quarantine, so the process grows by design there.)
    EXPECT_LT(growth, kAllowedGrowthBytes);
#endif
}

}  // namespace
