#include "screens/EditLayer.h"

#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Store.h"
#include "engine/render/Ui.h"
#include "screens/BtnOnOff.h"
#include "services/Util.h"

namespace vorrel {

namespace {

BtnOnOff* OnOffOf(engine::Engine& engine, const char* name) {
    engine::Object* object = engine.GetWorld().Find(name);
    return object ? object->Get<BtnOnOff>() : nullptr;
}

}  // namespace

void EditLayer::Start() {
    engine::Engine& engine = GetEngine();
    _btnSoundOn = OnOffOf(engine, Util::BTN_SOUND_ON);
    _btnSoundOff = OnOffOf(engine, Util::BTN_SOUND_OFF);
    ChangeSound();
    if (engine.GetStore().GetInt(Util::DB_AD_OFF, 0) != 1) return;
    engine::Object* back = engine.GetWorld().Find(Util::BTN_BACK);
    if (auto* image = back ? back->Get<engine::UiImage>() : nullptr) image->color = {1, 0, 0, 1};
}

void EditLayer::BtnSound(bool isOn) {
    GetEngine().GetStore().SetInt(Util::DB_SOUND_MUTE, isOn ? 1 : 0);
    ChangeSound();
}

void EditLayer::ChangeSound() {
    if (!_btnSoundOn || !_btnSoundOff) return;
    if (GetEngine().GetStore().GetInt(Util::DB_SOUND_MUTE, 0) == 1) {
        _btnSoundOn->DispBtn();
        _btnSoundOff->HideBtn();
    } else {
        _btnSoundOn->HideBtn();
        _btnSoundOff->DispBtn();
    }
}

}  // namespace vorrel
