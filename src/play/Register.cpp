#include "play/Register.h"

namespace vorrel {

void RegisterPlay(engine::Registry&) {}

}  // namespace vorrel
