#pragma once

#include <string>

namespace engine {

class Object;
class Engine;
class World;
class FieldBinder;

// Anything attached to an object: engine parts (sprite, body, camera) and the game's behaviours.
class Component {
  public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return *object_; }
    World& GetWorld() const;
    // The engine that runs the world: its devices and parts (app/Engine.h).
    Engine& GetEngine() const;
    // The class name the component was created under (scene files, --dump).
    const std::string& ClassName() const { return className_; }

    // Authored fields, bound by name for the scene loader (and for copies of prefabs).
    virtual void BindFields(FieldBinder&) {}
    // Engine hooks: after the fields are set and before any creation step; before removal.
    virtual void OnCreated() {}
    virtual void OnRemoved() {}

  private:
    friend class Object;
    Object* object_ = nullptr;
    std::string className_;
};

}  // namespace engine
