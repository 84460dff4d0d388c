#pragma once

#include "screens/LayerBase.h"

namespace vorrel {

// The result screen after a missed stage: retry, the stage select or the title. On Android the
// back key quits; a keyboard's "f" retries the last stage.
class ResultLayer : public LayerBase {
  public:
    void Update() override;
};

}  // namespace vorrel
