#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"

namespace engine {

// Picks the picture of its object's SpriteRenderer from clips selected by integer parameters.
// Scene data: "parameter": "st", "clips": [{"value": 0, "pictures": ["a", "b"], "frameTime": 0.1,
// "loop": true}, ...]. A clip restarts whenever the parameter changes to its value. A clip may also
// be held for a while whatever the parameter says (a flinch over the pose of the moment).
class Animator : public Component {
  public:
    struct Clip {
        int value = 0;
        std::vector<std::string> pictures;
        float frameTime = 0.1f;
        bool loop = true;
    };

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    // Advances one frame and updates the sprite; called by the engine after the per-frame steps.
    void Tick();
    // Shows the clip of `value` from its start for `frames` frames instead of the parameter's; the
    // parameter's clip runs on underneath, and a change of the parameter ends the hold at once.
    void Hold(int value, int frames);
    bool Holding() const { return holdFrames_ > 0; }
    void BindFields(FieldBinder& f) override;
    // Every picture it may show, so a renderer can prepare them when the scene loads.
    const std::vector<Clip>& Clips() const { return clips_; }

  private:
    void ShowPicture();
    // The picture of the clip of `value`, `frames` frames into it; false if no clip has that value.
    bool ShowClip(int value, int frames);
    std::string parameter_ = "st";
    std::map<std::string, int> values_;
    std::vector<Clip> clips_;
    int framesInClip_ = 0;
    int held_ = 0;
    int holdFrames_ = 0;  // left of the hold
    int framesHeld_ = 0;
};

}  // namespace engine
