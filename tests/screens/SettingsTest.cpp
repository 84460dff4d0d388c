// The settings screen: the two sound buttons show and store the choice; the back button is red
// while adverts are off.
#include <gtest/gtest.h>

#include "screens/ScreenFixture.h"

namespace {

class Settings : public ScreenFixture {
  protected:
    // The sound-on button shows its chosen picture while sound is on, and so on.
    void ExpectSoundShownAs(bool on) {
        EXPECT_EQ(Picture("BtnSoundOn"), on ? "btn_sound_on_chosen" : "btn_sound_on");
        EXPECT_EQ(Picture("BtnSoundOff"), on ? "btn_sound_off" : "btn_sound_off_chosen");
    }
};

TEST_F(Settings, TheStoredChoiceIsShownWhenTheScreenOpens) {
    const std::pair<std::vector<std::pair<std::string, int>>, bool> cases[] = {
        {{}, true},
        {{{"DB_SOUND_MUTE", 0}}, true},
        {{{"DB_SOUND_MUTE", 1}}, false},
        {{{"DB_SOUND_MUTE", 2}}, true}};
    for (const auto& [presets, on] : cases) {
        Open("EditLayer", presets);
        ExpectSoundShownAs(on);
    }
}

TEST_F(Settings, ThePressesStoreTheChoiceRedrawBothButtonsAndMuteTheNextSound) {
    Open("EditLayer");
    Click("BtnSoundOff");
    EXPECT_EQ(Stored("DB_SOUND_MUTE"), 1);
    ExpectSoundShownAs(false);
    Click("BtnSoundOff");
    EXPECT_EQ(Stored("DB_SOUND_MUTE"), 1);
    ExpectSoundShownAs(false);
    EXPECT_TRUE(Sounds().empty());
    // Muted, the back button's click is silent.
    Click("BtnBack");
    Settle();
    EXPECT_EQ(world->SceneName(), "TitleLayer");
    EXPECT_TRUE(Sounds().empty());

    Open("EditLayer", {{"DB_SOUND_MUTE", 1}});
    Click("BtnSoundOn");
    EXPECT_EQ(Stored("DB_SOUND_MUTE"), 0);
    ExpectSoundShownAs(true);
    EXPECT_TRUE(Sounds().empty());
    Click("BtnBack");
    EXPECT_EQ(Sounds(), std::vector<std::string>{CLICK});
}

TEST_F(Settings, TheBackButtonIsRedOnlyWhileAdvertsAreOff) {
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}};
    for (const auto& [adOff, red] : cases) {
        Open("EditLayer", {{"DB_AD_OFF", adOff}});
        const engine::Color c = Find<engine::UiImage>("BtnBack")->color;
        if (red) {
            EXPECT_TRUE(c.r == 1 && c.g == 0 && c.b == 0 && c.a == 1);
        } else {
            EXPECT_TRUE(c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1) << adOff;
        }
    }
}

}  // namespace
