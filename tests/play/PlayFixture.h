#pragma once

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"
#include "game/Autoplay.h"
#include "play/ArrowObj.h"
#include "play/GameLayer.h"
#include "play/HitArea.h"

// The real play screen, headless. The screen "Stage" (the shared scene file under a name without a
// stage number) has every object of a play screen and launches no arrows, so a test can shoot its
// own through the real arrow template.
class PlayFixture : public GameFixture {
  protected:
    // Boots `scene` with these stored values and runs its first frame (the set-up steps).
    void BootPlay(const std::string& scene, std::vector<std::pair<std::string, int>> presets = {},
                  engine::Options opts = {}) {
        Reset(std::move(presets), std::move(opts));
        ASSERT_TRUE(Boot(scene));
        Frame();
    }
    // One frame with the --autoplay bot's presses.
    void BotFrame() {
        engine::FrameInput input;
        vorrel::Autoplay(*game, input);
        Frame(input);
    }
    // Launches an arrow from the real template, as the launcher does.
    engine::Object* Shoot(engine::Vec3 from, float angle, float speed) {
        engine::Object* arrow = world->Instantiate("ArrowObj", from, angle);
        arrow->Get<vorrel::ArrowObj>()->ShotArrow(speed);
        return arrow;
    }
    vorrel::GameLayer& Layer() const { return *Find<vorrel::GameLayer>("GameCamera"); }
    const vorrel::HitArea& Zone(const std::string& name) const { return *Find<vorrel::HitArea>(name); }
    bool InZone(const std::string& name, const engine::Object* arrow) const {
        for (const vorrel::ArrowObj* a : Zone(name).Arrows())
            if (&a->GetObject() == arrow) return true;
        return false;
    }
    // The swordsman's animation parameter "st" and his facing (horizontal scale).
    int Pose() const { return Find<engine::Animator>("PlayerObj")->GetInteger("st"); }
    float Facing() const { return world->Find("PlayerObj")->Local().scale.x; }
    float GaugeLoss() const { return world->Find("GageBlack")->Local().scale.x; }
    // Frames on which this clip was played.
    std::vector<long long> SoundFrames(const std::string& clip) const {
        return FramesOf("sound", "clip", clip);
    }
    std::string LastSound() const {
        const auto sounds = Sounds();
        return sounds.empty() ? std::string() : sounds.back();
    }
    long long SceneFrame(const std::string& name) const {
        const auto frames = FramesOf("scene", "name", name);
        return frames.empty() ? -1 : frames.front();
    }
    long long Now() const { return world->Frame(); }
    // The figures shown on the pictures "NAME1" to "NAME<places>" (sprites or UI images), the
    // hidden places left out: "12/36".
    std::string Figures(const std::string& name, int places) const {
        std::string shown;
        for (int i = 1; i <= places; ++i) {
            const engine::Object* place = world->Find(name + std::to_string(i));
            if (!place || !place->ActiveInHierarchy()) continue;
            const std::string picture = PictureOf(*place);
            shown += picture == "digit_slash" ? std::string("/") : picture.substr(picture.rfind('_') + 1);
        }
        return shown;
    }
    // How many of the pictures "NAME1" to "NAME3" show a full star.
    int StarsShown(const std::string& name) const {
        int stars = 0;
        for (int i = 1; i <= 3; ++i) {
            const engine::Object* place = world->Find(name + std::to_string(i));
            if (place && place->ActiveInHierarchy() && PictureOf(*place) == "star_full") ++stars;
        }
        return stars;
    }
    static std::string PictureOf(const engine::Object& o) {
        if (const auto* sprite = o.Get<engine::SpriteRenderer>()) return sprite->picture.name;
        if (const auto* image = o.Get<engine::UiImage>()) return image->picture.name;
        return {};
    }
};
