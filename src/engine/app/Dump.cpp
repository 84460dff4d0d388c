/*
 * Writes the live objects of the world as JSON without changing them. DumpScene walks the current
 * and the persistent scene, and ObjectJson turns each object into a flat entry, with keys for
 * picture, colour and text only where a component supplies them.
 */
#include "engine/app/Dump.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"

namespace engine {

namespace {

// A braced list made up of pairs that start with a string becomes a JSON object; the plain number
// lists in ObjectJson become arrays.
nlohmann::json ColorJson(const Color& c) {
    return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
}

nlohmann::json ObjectJson(const Object& o) {
    const Vec3 p = o.Position();
    // WorldScale has only x and y, so the z written below is the local one.
    const Vec2 s = o.WorldScale();
    nlohmann::json j{{"name", o.Name()},
                     {"tag", o.Tag()},
                     {"parent", o.Parent() ? nlohmann::json(o.Parent()->Name()) : nlohmann::json()},
                     {"active", o.ActiveSelf()},
                     {"activeInHierarchy", o.ActiveInHierarchy()},
                     {"position", {p.x, p.y, p.z}},
                     {"rotation", o.Rotation()},
                     {"scale", {s.x, s.y, o.Local().scale.z}}};
    // Collected apart and stored at the end, so the key is there even when the object has no
    // behaviours.
    nlohmann::json behaviours = nlohmann::json::array();
    for (const auto& c : o.Components()) {
        if (auto* b = dynamic_cast<const Behaviour*>(c.get())) behaviours.push_back(b->ClassName());
        // These branches share keys in `j`: if an object has several drawable components, the last
        // one in component order decides its picture and colour.
        if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get())) {
            j["picture"] = sprite->picture.name;
            j["color"] = ColorJson(sprite->color);
        } else if (auto* image = dynamic_cast<const UiImage*>(c.get())) {
            j["picture"] = image->picture.name;
            j["color"] = ColorJson(image->color);
        } else if (auto* raw = dynamic_cast<const UiRawImage*>(c.get())) {
            // A raw image gives a colour but no picture name.
            j["color"] = ColorJson(raw->color);
        } else if (auto* text = dynamic_cast<const UiText*>(c.get())) {
            j["text"] = text->text;
        }
    }
    j["behaviours"] = behaviours;
    return j;
}

}  // namespace

nlohmann::json DumpScene(World& world) {
    nlohmann::json out{{"scene", world.SceneName()}, {"frame", world.Frame()}};
    nlohmann::json objects = nlohmann::json::array();
    // Destroyed objects can still be in a scene's list, so they are filtered out here.
    for (Scene* s : {&world.CurrentScene(), &world.PersistentScene()})
        for (const auto& o : s->Objects())
            if (!o->IsDestroyed()) objects.push_back(ObjectJson(*o));
    out["objects"] = objects;
    return out;
}

}  // namespace engine
