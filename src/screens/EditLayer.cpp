/*
 * Keeps the stored mute setting and the two sound buttons in step. BtnSound stores first, because
 * ChangeSound reads the setting back to choose the pictures.
 */
#include "screens/EditLayer.h"

#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Ui.h"
#include "screens/BtnOnOff.h"
#include "services/Settings.h"
#include "services/Util.h"

namespace vorrel {

namespace {}  // namespace

void EditLayer::Start() {
    engine::Engine& engine = GetEngine();
    _btnSoundOn = engine.GetWorld().Find<BtnOnOff>(Util::BTN_SOUND_ON);
    _btnSoundOff = engine.GetWorld().Find<BtnOnOff>(Util::BTN_SOUND_OFF);
    // Comes before the advert check, whose early return would otherwise leave the buttons unset.
    ChangeSound();
    if (!Settings(engine).AdOff()) return;
    if (auto* image = engine.GetWorld().Find<engine::UiImage>(Util::BTN_BACK)) image->color = {1, 0, 0, 1};
}

void EditLayer::BtnSound(bool isOn) {
    Settings(GetEngine()).SetSoundMuted(isOn);
    ChangeSound();
}

void EditLayer::ChangeSound() {
    // Both buttons are needed, as they show opposite pictures: one _dispImg, the other _hideImg.
    if (!_btnSoundOn || !_btnSoundOff) return;
    if (Settings(GetEngine()).SoundMuted()) {
        _btnSoundOn->DispBtn();
        _btnSoundOff->HideBtn();
    } else {
        _btnSoundOn->HideBtn();
        _btnSoundOff->DispBtn();
    }
}

}  // namespace vorrel
