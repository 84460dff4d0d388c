#pragma once

#include <string>

#include "navigation/LayerBase.h"

namespace vorrel {

// The result screen after a missed stage: retry, the stage select or the title. On Android the
// back key quits; a keyboard's "f" retries the last stage.
// It names the stage played and the arrows cut in it.
class ResultLayer : public LayerBase {
  public:
    void Start() override;
    void Update() override;

  private:
    // `value` in the digit pictures "NAME1" (leftmost) to "NAME<digits>", no leading zeros.
    void ShowNumber(const std::string& name, int value, int digits);
};

}  // namespace vorrel
