#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"

namespace engine {

// A button's fixed argument as an operation takes it: bool, int, float or std::string.
template <class A>
A ArgumentAs(const nlohmann::json& argument);

// Components and behaviours by class name, and the operations a button may be bound to.
// Explicit: every class a scene file names is registered by the code that owns it:
//   registry.Class<CanvasBase>("CanvasBase").Method("GoMenu", &CanvasBase::GoMenu);
class Registry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Operation = std::function<void(Component&, const nlohmann::json& argument)>;

    template <class T>
    class ClassEntry {
      public:
        ClassEntry(Registry& registry, std::string name) : registry_(registry), name_(std::move(name)) {}
        // A bindable operation with no argument or one argument (bool, int, float or string).
        ClassEntry& Method(const std::string& op, void (T::*method)()) {
            registry_.operations_[name_ + "::" + op] = [method](Component& c, const nlohmann::json&) {
                (static_cast<T&>(c).*method)();
            };
            return *this;
        }
        template <class A>
        ClassEntry& Method(const std::string& op, void (T::*method)(A)) {
            using Arg = std::remove_cvref_t<A>;
            registry_.operations_[name_ + "::" + op] = [method](Component& c,
                                                                const nlohmann::json& argument) {
                (static_cast<T&>(c).*method)(ArgumentAs<Arg>(argument));
            };
            return *this;
        }

      private:
        Registry& registry_;
        std::string name_;
    };

    template <class T>
    ClassEntry<T> Class(const std::string& name) {
        factories_[name] = [] { return std::make_unique<T>(); };
        renewals_[name] = [](Component& c) {
            T& made = static_cast<T&>(c);
            std::destroy_at(&made);
            std::construct_at(&made);
        };
        return ClassEntry<T>(*this, name);
    }

    // Makes a registered class another way (a test's variant of a screen); its operations stay.
    void Replace(const std::string& className, Factory factory) {
        factories_[className] = std::move(factory);
        renewals_.erase(className);
    }

    // Null when the class is not registered.
    std::unique_ptr<Component> Create(const std::string& className) const;
    // Whether a component of the class can be made again in its own place, as Create makes one.
    bool CanRenew(const std::string& className) const { return renewals_.count(className) != 0; }
    // Makes it so (the component is of that class: Create made it); it is then as new, its object
    // and class name unset.
    void Renew(const std::string& className, Component& component) const;
    bool HasClass(const std::string& className) const { return factories_.count(className) != 0; }
    // The operation `op` of the class registered as `className`, or null.
    const Operation* FindOperation(const std::string& className, const std::string& op) const;

  private:
    std::map<std::string, Factory> factories_;
    std::map<std::string, void (*)(Component&)> renewals_;
    std::map<std::string, Operation> operations_;
};

}  // namespace engine
