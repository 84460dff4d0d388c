#include "effects/Register.h"

#include "effects/FilterObj.h"
#include "effects/ShakeCamera.h"

namespace vorrel {

void RegisterEffects(engine::Registry& registry) {
    registry.Class<ShakeCamera>("ShakeCamera").Method("Move", &ShakeCamera::Move);
    registry.Class<FilterObj>("FilterObj")
        .Method("StartFilter", &FilterObj::StartFilter)
        .Method("EndFilter", &FilterObj::EndFilter);
}

}  // namespace vorrel
