#pragma once

#include "navigation/LayerBase.h"

namespace vorrel {

// The how-to-play screen: pictures of the three swing buttons and their zones, the five lives
// and what clears a stage. Its "next" button leaves through the help rules of the canvas.
class HelpLayer : public LayerBase {
  public:
    void Start() override;
};

}  // namespace vorrel
