/*
 * Plays a stage's script as a chain of timed calls. SetStageNo loads the records and books the
 * first ShotArrow; each ShotArrow launches one record and books the next.
 */
#include "play/Haikei.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "play/ArrowObj.h"
#include "services/Util.h"

namespace vorrel {

namespace {
constexpr float FIRST_SHOT_DELAY = 1.0f;
}

void Haikei::Awake() {
    _stageNo = 1;
    _arrowIdx = 0;
    _arrowList.clear();
}

void Haikei::SetStageNo(int no) {
    _stageNo = no;
    InitArrow();
    Invoke(&Haikei::ShotArrow, FIRST_SHOT_DELAY);
}

void Haikei::InitArrow() {
    const std::vector<ArrowRecord>& script = StageScript(GameStageTable(GetEngine()), _stageNo);
    // Appends to the list that Awake emptied, so a second call would double ArrowCount.
    _arrowList.insert(_arrowList.end(), script.begin(), script.end());
    GetWorld().WriteLog("矢の総数 : " + std::to_string(_arrowList.size()));
}

void Haikei::ShotArrow() {
    if (_arrowIdx >= static_cast<int>(_arrowList.size())) return;
    const ArrowRecord r = _arrowList[_arrowIdx];
    engine::Object* object = GetWorld().Instantiate(Util::ARROW_OBJ, {r.x, r.y, 0}, r.angle);
    ArrowObj* arrow = object ? object->Get<ArrowObj>() : nullptr;
    if (arrow) arrow->ShotArrow(r.speed);
    // Advances even if no arrow could be created, so the script goes on.
    ++_arrowIdx;
    // A negative wait marks the last record and ends the chain.
    if (r.next < 0) {
        if (arrow) arrow->LastArrow();
        return;
    }
    Invoke(&Haikei::ShotArrow, r.next);
}

}  // namespace vorrel
