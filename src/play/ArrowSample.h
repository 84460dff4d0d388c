#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "play/StageTable.h"

namespace vorrel {

// A short practice script of twenty arrows: every low lane of both sides, two quick pairs and the
// six high shots. Only a screen that binds InitArrow fills it.
class ArrowSample : public engine::Behaviour {
  public:
    void InitArrow();

  private:
    std::vector<ArrowRecord> _arrowList;
};

}  // namespace vorrel
