#pragma once

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/render/Ui.h"
#include "screens/MenuLayer.h"

// The real game on one of its screens, with what the screens tests read back: the screens
// loaded, the clicks heard, the pages opened and the pictures and texts of named widgets.
class ScreenFixture : public GameFixture {
  protected:
    static constexpr const char* CLICK = "cursor27";
    // A press leads to the next screen 0.15 s (9 frames) later; it loads at the frame after.
    static constexpr int LEAVE_FRAMES = 10;

    // A fresh game on `scene` with these stored values, on this platform.
    void Open(const std::string& scene, std::vector<std::pair<std::string, int>> presets = {},
              engine::Platform platform = engine::Platform::Desktop) {
        engine::Options opts;
        opts.platform = platform;
        Reset(std::move(presets), opts);
        ASSERT_TRUE(Boot(scene)) << scene;
        Frame();
    }
    // From the next Reset on, the stage select shows this many stages a page (the game's:
    // MenuLayer::BTN_ALL), so a test can see several pages.
    void StagesAPage(int count) {
        registerMore = [count](engine::Registry& registry) {
            registry.Replace("MenuLayer", [count] { return std::make_unique<vorrel::MenuLayer>(count); });
        };
    }
    int Clicks() const {
        int n = 0;
        for (const std::string& clip : Sounds()) n += clip == CLICK;
        return n;
    }
    int Stored(const std::string& key, int fallback = -1) const { return store.GetInt(key, fallback); }
    std::string Picture(const std::string& object) const {
        const auto* image = Find<engine::UiImage>(object);
        return image ? image->picture.name : "(no image on " + object + ")";
    }
    std::string Text(const std::string& object) const {
        const auto* text = Find<engine::UiText>(object);
        return text ? text->text : "(no text on " + object + ")";
    }
    bool Active(const std::string& object) const {
        const engine::Object* o = world->Find(object);
        return o && o->ActiveInHierarchy();
    }
    // Runs long enough for any move asked for to have landed.
    void Settle() { RunFrames(LEAVE_FRAMES + 2); }
};
