#pragma once

#include "engine/core/Behaviour.h"

namespace vorrel {

// What the play screen tells the player besides the gauge: the "STAGE N" label, a thin bar of the
// arrows dealt with out of the stage's total, and the "READY" / "GO" cue in the second before the
// first arrow. On the object "StageHud", with the label's digits, the bar and the cue words below it.
class StageHud : public engine::Behaviour {
  public:
    void Start() override;

    // The label's number, and the bar empty out of the stage's arrows.
    void ShowStage(int stageNo, int arrows);
    // One more arrow stuck in him or in the tree, or cut.
    void ArrowDealtWith();
    int DealtWith() const { return _done; }
    int Total() const { return _total; }

  private:
    void Ready();
    void Go();
    void ShowProgress();

    int _done = 0;
    int _total = 0;
};

}  // namespace vorrel
