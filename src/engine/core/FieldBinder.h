#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Object;

// A picture by asset name (assets/pictures/NAME.svg); empty means none.
struct Picture {
    std::string name;
    bool operator==(const Picture&) const = default;
};

// Reference to another object of the scene, authored by name and resolved after loading.
struct ObjectRef {
    std::string name;
    Object* object = nullptr;
    Object* operator->() const { return object; }
    explicit operator bool() const { return object != nullptr; }
};

// A number of a scene file as an int; one beyond int's range makes the file malformed
// (throws nlohmann::json::out_of_range) rather than being cast.
int ReadInt(const nlohmann::json& value);
// Likewise a number as a float: one beyond float's range makes the file malformed.
float ReadFloat(const nlohmann::json& value);

// Sets a component's authored fields from a scene file's JSON, by field name.
class FieldBinder {
  public:
    using Resolve = Object* (*)(void* context, const std::string& name);

    FieldBinder(const nlohmann::json& fields, Resolve resolve, void* context)
        : fields_(fields), resolve_(resolve), context_(context) {}

    void operator()(const char* name, float& v);
    void operator()(const char* name, int& v);
    void operator()(const char* name, bool& v);
    void operator()(const char* name, std::string& v);
    void operator()(const char* name, Vec2& v);
    void operator()(const char* name, Vec3& v);
    void operator()(const char* name, Color& v);
    void operator()(const char* name, Picture& v);
    void operator()(const char* name, ObjectRef& v);
    template <class T>
    void operator()(const char* name, std::vector<T>& v) {
        BindEach(
            name, [&v] { v.clear(); },
            [&v](FieldBinder& element) {
                T item{};
                element("_", item);
                v.push_back(std::move(item));
            });
    }
    // Raw access for components whose data is structured (animator clips, button bindings).
    const nlohmann::json* Raw(const char* name) const;

  private:
    // A list field: `begin` once when it is there, then `each` with a binder whose field "_" is
    // the element.
    void BindEach(const char* name, const std::function<void()>& begin,
                  const std::function<void(FieldBinder&)>& each);
    const nlohmann::json& fields_;
    Resolve resolve_;
    void* context_;
};

}  // namespace engine
