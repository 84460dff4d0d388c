#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldBinder.h"

namespace vorrel {

// A two-picture button of the settings screen: forwards its press to the screen's controller
// and shows one of its two pictures when told.
class BtnOnOff : public engine::Behaviour {
  public:
    engine::Picture _dispImg;
    engine::Picture _hideImg;

    void BindFields(engine::FieldBinder& f) override;

    // isOn true: mute the sound.
    void BtnSound(bool isOn);
    void DispBtn();
    void HideBtn();

  private:
    void Show(const engine::Picture& picture);
};

}  // namespace vorrel
