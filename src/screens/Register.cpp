#include "screens/Register.h"

namespace vorrel {

void RegisterScreens(engine::Registry&) {}

}  // namespace vorrel
