#include "effects/Register.h"

namespace vorrel {

void RegisterEffects(engine::Registry&) {}

}  // namespace vorrel
