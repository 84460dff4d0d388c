#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class World;

// The objects of one screen (or of the persistent set), in creation order.
class Scene {
  public:
    Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    World& GetWorld() const { return world_; }

    Object* Create(std::string name, Object* parent = nullptr);
    Object* Find(const std::string& name) const;  // active or not, first in creation order
    Object* FindWithTag(const std::string& tag) const;
    std::vector<Object*> FindAllWithTag(const std::string& tag) const;
    const std::vector<std::unique_ptr<Object>>& Objects() const { return objects_; }

    // Moves an object and its children into another scene (the persistent set).
    void MoveTo(Object& object, Scene& target);
    // Removes objects marked destroyed (and their children) from the list; `keep(object)` may take
    // one's ownership first.
    template <class Keep>
    void Sweep(Keep keep) {
        size_t kept = 0;
        for (auto& o : objects_) {
            if (o->destroyed_) {
                keep(o);
                o.reset();
            } else {
                objects_[kept++] = std::move(o);
            }
        }
        objects_.resize(kept);
    }
    void Sweep() {
        Sweep([](std::unique_ptr<Object>&) {});
    }
    // Takes back objects made before (a removed copy of a prefab, made anew), in their order;
    // `objects` is left empty.
    void Adopt(std::vector<std::unique_ptr<Object>>& objects);

  private:
    World& world_;
    std::string name_;
    std::vector<std::unique_ptr<Object>> objects_;
};

}  // namespace engine
