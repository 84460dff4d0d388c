/*
 * Copies authored JSON values into a component's fields, looked up by name. A name that is absent
 * leaves the field as it was, so the component's own defaults stand. Numbers go through ReadInt
 * and ReadFloat, vectors and colours through At, and lists through BindEach, which runs a nested
 * binder for each element. A value of the wrong type makes the JSON library throw.
 */
#include "engine/core/FieldBinder.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

namespace {
float At(const nlohmann::json& a, size_t i, float fallback) {
    // Keeps the fallback for what is not there: [5] read into a Vec2 of (1, 2) gives (5, 2).
    return a.is_array() && i < a.size() ? ReadFloat(a[i]) : fallback;
}
}  // namespace

int ReadInt(const nlohmann::json& value) {
    const double number = value.get<double>();
    // Checked as a double because casting an out-of-range one to int is undefined; the negated
    // test also catches NaN. A fraction is cut off, 2.9 giving 2.
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()))
        throw nlohmann::json::out_of_range::create(
            406, "number " + value.dump() + " is beyond the range of int", &value);
    return value.get<int>();
}

float ReadFloat(const nlohmann::json& value) {
    const double number = value.get<double>();
    if (!(std::fabs(number) <= std::numeric_limits<float>::max()))
        throw nlohmann::json::out_of_range::create(
            406, "number " + value.dump() + " is beyond the range of float", &value);
    return static_cast<float>(number);
}

void FieldBinder::operator()(const char* name, float& v) {
    const auto it = fields_.find(name);
    if (it != fields_.end()) v = ReadFloat(*it);
}

void FieldBinder::operator()(const char* name, int& v) {
    const auto it = fields_.find(name);
    if (it != fields_.end()) v = ReadInt(*it);
}

void FieldBinder::operator()(const char* name, bool& v) {
    const auto it = fields_.find(name);
    if (it != fields_.end()) v = it->get<bool>();
}

void FieldBinder::operator()(const char* name, std::string& v) {
    const auto it = fields_.find(name);
    if (it != fields_.end()) v = it->get<std::string>();
}

void FieldBinder::BindEach(const char* name, const std::function<void()>& begin,
                           const std::function<void(FieldBinder&)>& each) {
    const auto it = fields_.find(name);
    if (it == fields_.end()) return;
    begin();
    // A lone scalar is iterated once, so 5 fills a list just as [5] does; null leaves it empty.
    for (const auto& element : *it) {
        // The inner binder only refers to this object, which therefore has to outlive it.
        const nlohmann::json wrapper{{"_", element}};
        FieldBinder inner(wrapper, resolve_, context_);
        each(inner);
    }
}

void FieldBinder::operator()(const char* name, Vec2& v) {
    const auto it = fields_.find(name);
    if (it == fields_.end()) return;
    v = {At(*it, 0, v.x), At(*it, 1, v.y)};
}

void FieldBinder::operator()(const char* name, Vec3& v) {
    const auto it = fields_.find(name);
    if (it == fields_.end()) return;
    v = {At(*it, 0, v.x), At(*it, 1, v.y), At(*it, 2, v.z)};
}

void FieldBinder::operator()(const char* name, Color& v) {
    const auto it = fields_.find(name);
    if (it == fields_.end()) return;
    // Alpha left out becomes 1, not the colour's previous alpha.
    v = {At(*it, 0, v.r), At(*it, 1, v.g), At(*it, 2, v.b), At(*it, 3, 1.0f)};
}

void FieldBinder::operator()(const char* name, Picture& v) {
    const auto it = fields_.find(name);
    if (it != fields_.end()) v.name = it->get<std::string>();
}

void FieldBinder::operator()(const char* name, ObjectRef& v) {
    const auto it = fields_.find(name);
    if (it == fields_.end()) return;
    v.name = it->get<std::string>();
    v.object = resolve_ ? resolve_(context_, v.name) : nullptr;
}

const nlohmann::json* FieldBinder::Raw(const char* name) const {
    const auto it = fields_.find(name);
    // Points into the bound JSON, so it is valid only while that lives.
    return it == fields_.end() ? nullptr : &*it;
}

}  // namespace engine
