// Stored values no release of the game writes, as a damaged or hand-edited settings file may hold
// them: each is logged in one line, the game goes on to a screen that can be played, and the
// other stored values stay as they were.
#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/render/Ui.h"

namespace {

struct BadValue {
    std::string key;
    int value;
    std::string firstScreen;
    std::string press;           // the button pressed on that screen
    std::string expectedScreen;  // where the press leads
};

class BadStoredValueTest : public GameFixture, public ::testing::WithParamInterface<BadValue> {};

// Values the test leaves alone, to see that nothing else is lost.
const std::vector<std::pair<std::string, int>> kOthers = {
    {"DB_HELP_DONE", 1}, {"DB_SOUND_MUTE", 1}, {"DB_AD_OFF", 1}};

std::vector<std::string> LogLines(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e["text"]);
    return out;
}

TEST_P(BadStoredValueTest, IsLoggedOnceAndPlayGoesOn) {
    const BadValue& bad = GetParam();
    auto presets = kOthers;
    presets.emplace_back(bad.key, bad.value);
    Reset(presets);
    ASSERT_TRUE(Boot(bad.firstScreen));
    RunFrames(2);
    Click(bad.press);
    ASSERT_TRUE(RunUntilScene(bad.expectedScreen, 120)) << "stuck on " << world->SceneName();
    RunFrames(5);

    // The play screen logs its arrow count; the line about the value names it.
    const std::vector<std::string> lines = LogLines(Events("log"));
    const auto naming = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(" " + std::to_string(bad.value) + " ") != std::string::npos;
    });
    EXPECT_EQ(naming, 1) << ::testing::PrintToString(lines);
    for (const auto& [key, value] : kOthers) EXPECT_EQ(store.GetInt(key, -7), value) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadStoredValueTest,
    ::testing::Values(BadValue{"DB_STAGE_SELECT", 999, "ResultLayer", "BtnRetry", "MenuLayer"},
                      BadValue{"DB_STAGE_SELECT", -1, "ResultLayer", "BtnRetry", "MenuLayer"},
                      BadValue{"DB_MENU_PAGE", -5, "MenuLayer", "Btn1", "Stage1"},
                      BadValue{"DB_MENU_PAGE", 40, "MenuLayer", "Btn1", "Stage1"},
                      BadValue{"DB_MAX_STAGE_NO", 0, "MenuLayer", "Btn1", "Stage1"},
                      BadValue{"DB_MAX_STAGE_NO", 1000, "MenuLayer", "Btn20", "Stage20"}),
    [](const auto& param) {
        std::string name = param.param.key + "_" + std::to_string(param.param.value);
        for (char& c : name)
            if (c == '-') c = 'm';
        return name;
    });

// The stage select shows what the player can press: the stages read as unlocked are numbered.
TEST_F(GameFixture, AStageSelectWithBadValuesShowsPlayableStageNumbers) {
    for (const auto& preset :
         std::vector<std::pair<std::string, int>>{{"DB_MENU_PAGE", -5}, {"DB_MAX_STAGE_NO", 0}}) {
        SCOPED_TRACE(preset.first);
        Reset({preset});
        ASSERT_TRUE(Boot("MenuLayer"));
        RunFrames(2);
        engine::Object* button = world->Find("Btn1");
        ASSERT_NE(button, nullptr);
        std::string shown;
        for (engine::Object* child : button->Children())
            if (const auto* text = child->Get<engine::UiText>()) shown += text->text;
        if (const auto* text = button->Get<engine::UiText>()) shown += text->text;
        EXPECT_EQ(shown, "1");
    }
}

}  // namespace
