#include "services/Register.h"

namespace vorrel {

void RegisterServices(engine::Registry&) {}

}  // namespace vorrel
