#include "play/StageHud.h"

#include <string>

#include "effects/Flash.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "services/Util.h"

namespace vorrel {

namespace {

// "READY" at once, "GO" half a second later: both gone before the first arrow, one second in.
constexpr float GO_DELAY = 0.5f;

void ShowPicture(engine::Object* object, const std::string& picture, bool shown) {
    if (!object) return;
    object->SetActive(shown);
    if (auto* sprite = object->Get<engine::SpriteRenderer>()) sprite->picture.name = picture;
}

void FlashObject(engine::World& world, const char* name) {
    if (auto* flash = world.Find<Flash>(name)) flash->Show(1);
}

// "STAGE" and the number's digits under `label`; one digit takes the place of the tens.
void ShowStageNo(engine::Object* label, int stageNo) {
    if (!label) return;
    engine::Object* tens = label->FindChild(Util::STAGE_TENS);
    engine::Object* ones = label->FindChild(Util::STAGE_ONES);
    if (!tens || !ones) return;
    ShowPicture(tens, Util::Digit(stageNo / 10), stageNo >= 10);
    ShowPicture(ones, Util::Digit(stageNo % 10), true);
    if (stageNo < 10) ones->SetLocalPosition(tens->Local().position);
}

}  // namespace

void StageHud::Start() {
    Ready();
    Invoke(&StageHud::Go, GO_DELAY);
}

void StageHud::ShowStage(int stageNo, int arrows) {
    _total = arrows;
    _done = 0;
    ShowStageNo(&GetObject(), stageNo);
    ShowStageNo(GetWorld().Find(Util::CLEAR_NAME), stageNo);
    ShowProgress();
}

void StageHud::Ready() {
    FlashObject(GetWorld(), Util::CUE_READY);
}

void StageHud::Go() {
    FlashObject(GetWorld(), Util::CUE_GO);
}

void StageHud::ArrowDealtWith() {
    ++_done;
    ShowProgress();
}

void StageHud::ShowProgress() {
    // The fill grows rightwards from the bar's left end.
    if (engine::Object* fill = GetObject().FindChild(Util::PROGRESS_FILL))
        fill->SetLocalScale({_total > 0 ? static_cast<float>(_done) / static_cast<float>(_total) : 0, 1, 1});
}

}  // namespace vorrel
