#pragma once

#include "navigation/LayerBase.h"

namespace vorrel {

// The result screen after a missed stage: retry, the stage select or the title. On Android the
// back key quits; a keyboard's "f" retries the last stage.
// It names the stage played, the arrows cut of the stage's arrows, the stars, the score and the
// stage's best score (or that this was a new best).
class ResultLayer : public LayerBase {
  public:
    void Start() override;
    void Update() override;
};

}  // namespace vorrel
