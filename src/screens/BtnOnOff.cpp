/*
 * Hands a press to the EditLayer and swaps the picture on the button's own image. The press itself
 * changes no picture: EditLayer stores the setting and then calls DispBtn or HideBtn on its
 * buttons.
 */
#include "screens/BtnOnOff.h"

#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Ui.h"
#include "screens/EditLayer.h"
#include "services/Util.h"

namespace vorrel {

void BtnOnOff::BindFields(engine::FieldBinder& f) {
    f("_dispImg", _dispImg);
    f("_hideImg", _hideImg);
}

void BtnOnOff::BtnSound(bool isOn) {
    if (auto* editLayer = GetWorld().Find<EditLayer>(Util::EDIT_CAMERA)) editLayer->BtnSound(isOn);
}

void BtnOnOff::DispBtn() {
    Show(_dispImg);
}

void BtnOnOff::HideBtn() {
    Show(_hideImg);
}

void BtnOnOff::Show(const engine::Picture& picture) {
    if (auto* image = GetObject().Get<engine::UiImage>()) image->picture = picture;
}

}  // namespace vorrel
