#include "services/Register.h"

namespace vorrel {

void RegisterServices(engine::Registry&) {}

void InstallServices(engine::Engine&, const engine::Options&) {}

}  // namespace vorrel
