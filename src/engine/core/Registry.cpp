/*
 * Looks up what was registered by class name: factories, in-place renewals, and button operations
 * under a joined class and operation key. It also turns a button's JSON argument into the type its
 * method takes.
 */
#include "engine/core/Registry.h"

#include <nlohmann/json.hpp>

namespace engine {

template <class A>
A ArgumentAs(const nlohmann::json& argument) {
    return argument.get<A>();
}
// The template body is visible only here, so an operation's argument type must be one of these
// four to link.
template bool ArgumentAs<bool>(const nlohmann::json&);
template int ArgumentAs<int>(const nlohmann::json&);
template float ArgumentAs<float>(const nlohmann::json&);
template std::string ArgumentAs<std::string>(const nlohmann::json&);

std::unique_ptr<Component> Registry::Create(const std::string& className) const {
    const auto it = factories_.find(className);
    return it == factories_.end() ? nullptr : it->second();
}

void Registry::Renew(const std::string& className, Component& component) const {
    // Throws std::out_of_range for a class without a renewal, such as a replaced one; ask CanRenew
    // first.
    renewals_.at(className)(component);
}

const Registry::Operation* Registry::FindOperation(const std::string& className,
                                                   const std::string& op) const {
    // Keys look like "CanvasBase::GoMenu".
    const auto it = operations_.find(className + "::" + op);
    return it == operations_.end() ? nullptr : &it->second;
}

}  // namespace engine
