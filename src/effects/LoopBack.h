#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldBinder.h"

namespace vorrel {

// One of the two alternating tiles of a horizontally repeating strip, kept in step with the
// swordsman "PlayerObj": tile 1 on the even multiples of _backSize, the other on the odd ones,
// so that the two always stand within _backSize of him.
class LoopBack : public engine::Behaviour {
  public:
    int _no = 1;
    float _backSize = 1;  // spacing of the tiles, world units; the strip repeats every two

    void BindFields(engine::FieldBinder& f) override;
    void Start() override;
    void Update() override;

  private:
    engine::Object* _player = nullptr;
    float _orgY = 0;
};

}  // namespace vorrel
