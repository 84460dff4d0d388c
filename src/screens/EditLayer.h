#pragma once

#include "navigation/LayerBase.h"

namespace vorrel {

class BtnOnOff;

// The settings screen: sound on or off, shown on the two sound buttons; the back button is
// red while adverts are off.
class EditLayer : public LayerBase {
  public:
    void Start() override;
    // isOn true: mute the sound. Stored at once; the sound service reads it before each sound.
    void BtnSound(bool isOn);

  private:
    void ChangeSound();

    BtnOnOff* _btnSoundOn = nullptr;
    BtnOnOff* _btnSoundOff = nullptr;
};

}  // namespace vorrel
