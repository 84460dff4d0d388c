/*
 * Owns a scene's objects in one flat list, in creation order, while parent links between them are
 * plain pointers. Searches walk that list and skip objects marked destroyed. Whatever adds or
 * moves objects reports a hierarchy change, so lists made from the old contents are made again.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

Object* Scene::Create(std::string name, Object* parent) {
    world_.HierarchyChanged();
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object* object = objects_.back().get();
    // The parent is set without keeping the world placement, so the new object's local transform
    // stays at its defaults.
    if (parent) object->SetParent(parent, false);
    return object;
}

Object* Scene::Find(const std::string& name) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name) return o.get();
    return nullptr;
}

Object* Scene::FindWithTag(const std::string& tag) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<Object*> Scene::FindAllWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

void Scene::MoveTo(Object& object, Scene& target) {
    world_.HierarchyChanged();
    std::vector<Object*> family{&object};
    // The list grows while it is walked, which reaches every descendant and puts parents before
    // their children. Indexing is needed because push_back may move the storage.
    for (size_t i = 0; i < family.size(); ++i)
        for (Object* c : family[i]->children_) family.push_back(c);
    for (Object* member : family) {
        auto it =
            std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == member; });
        // A descendant may already live in another scene; it is left there.
        if (it == objects_.end()) continue;
        member->scene_ = &target;
        target.objects_.push_back(std::move(*it));
        objects_.erase(it);
    }
}

void Scene::Adopt(std::vector<std::unique_ptr<Object>>& objects) {
    world_.HierarchyChanged();
    // Only ownership moves, so pointers to the objects stay valid.
    for (auto& o : objects) objects_.push_back(std::move(o));
    objects.clear();
}

}  // namespace engine
