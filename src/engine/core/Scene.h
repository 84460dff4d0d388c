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
    // Removes objects marked destroyed (and their children) from the list.
    void Sweep();

  private:
    World& world_;
    std::string name_;
    std::vector<std::unique_ptr<Object>> objects_;
};

}  // namespace engine
