#include "screens/ResultLayer.h"

#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Ui.h"
#include "navigation/CanvasBase.h"
#include "services/PlayRecord.h"
#include "services/Settings.h"
#include "services/Util.h"

namespace vorrel {

void ResultLayer::Start() {
    engine::Engine& engine = GetEngine();
    const PlayRecord* record = engine.GetWorld().Service<PlayRecord>();
    ShowNumber(Util::RESULT_STAGE, Settings(engine).StageSelect(), 2);
    ShowNumber(Util::RESULT_CUT, record ? record->cut : 0, 3);
}

void ResultLayer::ShowNumber(const std::string& name, int value, int digits) {
    int place = 1;
    for (int i = 1; i < digits; ++i) place *= 10;
    for (int i = 1; i <= digits; ++i, place /= 10) {
        engine::Object* digit = GetWorld().Find(name + std::to_string(i));
        if (!digit) continue;
        // The last place always shows, so 0 reads "0".
        digit->SetActive(value >= place || i == digits);
        if (auto* image = digit->Get<engine::UiImage>())
            image->picture.name = Util::Digit(value / place % 10);
    }
}

void ResultLayer::Update() {
    QuitOnBackKey();
    BackOnEscape();
    if (!GetEngine().GetInput().GetKeyDown('f')) return;
    if (auto* canvasBase = GetWorld().Find<CanvasBase>(Util::CANVAS)) canvasBase->GoGameFromResult(true);
}

}  // namespace vorrel
