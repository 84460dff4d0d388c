#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "play/StageTable.h"

namespace vorrel {

// The arrow launcher, on "GameCanvas": builds the script of the stage being played and launches its
// arrows one after another, each after the wait its predecessor names, until the last record.
class Haikei : public engine::Behaviour {
  public:
    void Awake() override;

    void SetStageNo(int no);
    void InitArrow();
    void ShotArrow();
    // The arrows of the stage's script.
    int ArrowCount() const { return static_cast<int>(_arrowList.size()); }

  private:
    int _stageNo = 1;
    int _arrowIdx = 0;
    std::vector<ArrowRecord> _arrowList;
};

}  // namespace vorrel
