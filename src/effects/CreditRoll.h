#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldBinder.h"

namespace vorrel {

// Lines of text rolling up through a band of the screen, over and over: the band runs from
// `_gap` design pixels below the widget `_under` down to `_gap` above the world height `_floor`,
// so it fits between a heading and a figure on any shape. The lines are the widgets under its
// object, spaced as authored (top to bottom); they rise `_speed` design pixels a frame, fade in and
// out over `_fade` design pixels at the band's edges and are hidden outside it, and after the last
// one has left at the top the first comes in again at the bottom.
class CreditRoll : public engine::Behaviour {
  public:
    void BindFields(engine::FieldBinder& f) override {
        f("_under", _under);
        f("_floor", _floor);
        f("_gap", _gap);
        f("_speed", _speed);
        f("_fade", _fade);
        f("_start", _start);
    }
    void Update() override;

    // The band's edges, canvas design pixels from its middle, y up; none when the band has no room.
    struct Band {
        float top, bottom;
    };
    std::optional<Band> CurrentBand();

  private:
    void Place(const Band& band);

    std::string _under;
    float _floor = 0;           // world units
    float _gap = 10;            // design pixels
    float _speed = 0.5f;        // design pixels a frame
    float _fade = 36;           // design pixels
    float _start = 0.8f;        // how far into the band the first line starts, as a share of its height
    float _rolled = -1;         // design pixels rolled; below 0 before the first frame
    std::vector<float> _depth;  // each line's distance below the first, as authored
};

}  // namespace vorrel
