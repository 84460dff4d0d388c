#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldBinder.h"
#include "engine/render/Layout.h"

namespace vorrel {

// Keeps a heading or a piece of the HUD just below the advert banner's real bottom edge, whatever
// the screen's shape: the banner grows on a tablet and a notched phone needs room at the top.
// On a world object `_gap` is the design pixels from the banner's bottom to the object's origin; on
// a UI widget anchored to the top, to its centre.
class HudPlace : public engine::Behaviour {
  public:
    void BindFields(engine::FieldBinder& f) override { f("_gap", _gap); }
    void Start() override { Place(); }
    void OnScreenResized() override { Place(); }

    // Design pixels from the top of the visible area down to the banner's bottom edge (the banner
    // stands below the top of the safe area).
    static float BannerBottom(const engine::View& view);

  private:
    void Place();
    float _gap = 0;
};

}  // namespace vorrel
