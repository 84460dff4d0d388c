#pragma once

#include <vector>

#include "engine/core/FieldBinder.h"
#include "screens/LayerBase.h"

namespace vorrel {

// The title screen: the game's name and art, the start and settings buttons, the two outside
// pages, and four slots for the maker's other apps, which start hidden until their icons load.
class TitleLayer : public LayerBase {
  public:
    std::vector<engine::ObjectRef> _iconList;      // the icon slots (raw images), first four used
    std::vector<engine::ObjectRef> _iconNameList;  // the name labels under the slots
    engine::ObjectRef _iconNew;                    // the "new" badge of the first slot

    void BindFields(engine::FieldBinder& f) override;
    void Start() override;

  private:
    static constexpr int ICON_SLOTS = 4;
};

}  // namespace vorrel
