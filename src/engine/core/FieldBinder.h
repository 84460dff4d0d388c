#pragma once

#include <nlohmann/json.hpp>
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
    void operator()(const char* name, bool& v) { Set(name, v); }
    void operator()(const char* name, std::string& v) { Set(name, v); }
    void operator()(const char* name, Vec2& v);
    void operator()(const char* name, Vec3& v);
    void operator()(const char* name, Color& v);
    void operator()(const char* name, Picture& v);
    void operator()(const char* name, ObjectRef& v);
    template <class T>
    void operator()(const char* name, std::vector<T>& v) {
        const auto it = fields_.find(name);
        if (it == fields_.end()) return;
        v.clear();
        for (const auto& element : *it) {
            nlohmann::json wrapper{{"_", element}};
            FieldBinder inner(wrapper, resolve_, context_);
            T item{};
            inner("_", item);
            v.push_back(std::move(item));
        }
    }
    // Raw access for components whose data is structured (animator clips, button bindings).
    const nlohmann::json* Raw(const char* name) const;

  private:
    template <class T>
    void Set(const char* name, T& v) {
        const auto it = fields_.find(name);
        if (it != fields_.end()) v = it->template get<T>();
    }
    const nlohmann::json& fields_;
    Resolve resolve_;
    void* context_;
};

}  // namespace engine
