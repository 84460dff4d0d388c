/*
 * Turns a parameter's value and a frame count into the picture name on the object's
 * SpriteRenderer. Two frame counters run side by side, one for the parameter's clip and one for a
 * hold. Setting a value, starting a hold and each Tick all end in ShowPicture, which tries the
 * held clip first.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void Animator::BindFields(FieldBinder& f) {
    f("parameter", parameter_);
    const nlohmann::json* clips = f.Raw("clips");
    if (!clips) return;
    clips_.clear();
    for (const auto& c : *clips)
        clips_.push_back({c.contains("value") ? ReadInt(c.at("value")) : 0,
                          c.value("pictures", std::vector<std::string>{}), c.value("frameTime", 0.1f),
                          c.value("loop", true)});
}

void Animator::SetInteger(const std::string& name, int value) {
    int& current = values_[name];
    // A name not set before starts at 0 here, so setting it to 0 restarts nothing and leaves a
    // hold running.
    if (current != value) {
        framesInClip_ = 0;
        holdFrames_ = 0;
    }
    current = value;
    ShowPicture();
}

int Animator::GetInteger(const std::string& name) const {
    const auto it = values_.find(name);
    return it == values_.end() ? 0 : it->second;
}

void Animator::Hold(int value, int frames) {
    held_ = value;
    holdFrames_ = frames;
    framesHeld_ = 0;
    ShowPicture();
}

bool Animator::ShowClip(int value, int frames) {
    auto* sprite = GetObject().Get<SpriteRenderer>();
    if (!sprite) return true;
    for (const Clip& clip : clips_) {
        if (clip.value != value || clip.pictures.empty()) continue;
        // Clamped before the cast: a frame time of years in a scene file must not overflow it.
        const int perPicture = static_cast<int>(std::clamp(clip.frameTime * kFrameRate + 0.5f, 1.0f, 1e9f));
        size_t index = static_cast<size_t>(frames / perPicture);
        // At 6 frames per picture and 3 pictures, frame 20 gives index 3: a loop wraps to 0, a
        // one-shot clip stays on 2.
        index = clip.loop ? index % clip.pictures.size() : std::min(index, clip.pictures.size() - 1);
        sprite->picture.name = clip.pictures[index];
        return true;
    }
    return false;
}

void Animator::ShowPicture() {
    // A held value without a usable clip falls through to the parameter's clip.
    if (holdFrames_ > 0 && ShowClip(held_, framesHeld_)) return;
    ShowClip(GetInteger(parameter_), framesInClip_);
}

void Animator::Tick() {
    ++framesInClip_;
    if (holdFrames_ > 0) ++framesHeld_;
    // Shown before the hold is counted down, so Hold(v, 3) covers three ticks and the fourth shows
    // the parameter's clip.
    ShowPicture();
    // The frame it was asked for in is the first of the hold.
    if (holdFrames_ > 0) --holdFrames_;
}

}  // namespace engine
