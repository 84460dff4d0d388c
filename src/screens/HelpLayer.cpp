#include "screens/HelpLayer.h"

#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "services/Util.h"

namespace vorrel {

void HelpLayer::Start() {
    // The placeholder marks where the banner advert goes; only a layout check keeps it.
    if (Util::DEBUG_AD_BLUE != 0) return;
    if (engine::Object* banner = GetWorld().Find(Util::TEST_BANNER)) banner->SetActive(false);
}

}  // namespace vorrel
