#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldBinder.h"

namespace vorrel {

// A figure breathing: its picture sinks by up to `_depth` of its height and rises again, eased,
// once every `_period` seconds, squashed towards its feet (`_feet` below its origin, in its own
// units), while its sprite shows `_picture` (always, when none is named). Only the picture moves,
// never the object; the breath stands still with game time.
class Breath : public engine::Behaviour {
  public:
    void BindFields(engine::FieldBinder& f) override {
        f("_depth", _depth);
        f("_period", _period);
        f("_feet", _feet);
        f("_picture", _picture);
    }
    void Update() override;

  private:
    float _depth = 0.015f;
    float _period = 2.4f;
    float _feet = 1.17f;
    std::string _picture;
    long long _frame = 0;
};

}  // namespace vorrel
