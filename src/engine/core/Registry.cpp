/*
 * Looks up names in two maps, running a stored factory for a new component or returning a pointer
 * to an operation the registry keeps.
 */
#include "engine/core/Registry.h"

namespace engine {

std::unique_ptr<Component> Registry::Create(const std::string& className) const {
    const auto it = factories_.find(className);
    return it == factories_.end() ? nullptr : it->second();
}

const Registry::Operation* Registry::FindOperation(const std::string& className,
                                                   const std::string& op) const {
    // Must match the key Method builds, such as "CanvasBase::GoMenu".
    const auto it = operations_.find(className + "::" + op);
    return it == operations_.end() ? nullptr : &it->second;
}

}  // namespace engine
