#pragma once

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Behaviour;
class Registry;
class Scene;

struct Transform {
    Vec3 position;
    float rotation = 0;  // degrees about the axis out of the screen, counter-clockwise
    Vec3 scale{1, 1, 1};
};

// One thing in a scene: a name, a tag, a place in the hierarchy, a transform and its components.
class Object {
  public:
    Object(Scene& scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return active_; }
    // Asked of every object several times a frame; it changes only with some object's activity or
    // parent (the world's hierarchy shape).
    bool ActiveInHierarchy() const {
        return activeAsOf_ == *hierarchyShape_ ? activeInHierarchy_ : FindActiveInHierarchy();
    }
    void SetActive(bool active);

    Object* Parent() const { return parent_; }
    const std::vector<Object*>& Children() const { return children_; }
    // Keeps the world placement unless keepWorld is false (then the local transform stays as it is).
    void SetParent(Object* parent, bool keepWorld = true);
    Object* FindChild(const std::string& name) const;

    // Local transform, relative to the parent.
    Transform& Local() { return local_; }
    const Transform& Local() const { return local_; }
    void SetLocalPosition(Vec3 p) { local_.position = p; }
    void SetLocalScale(Vec3 s) { local_.scale = s; }
    void SetLocalRotation(float degrees) { local_.rotation = degrees; }

    // World transform: the parents' transforms applied; a negative x scale mirrors the children too.
    Affine WorldMatrix() const;
    Vec3 Position() const;
    float Rotation() const;  // 0 to below 360
    Vec2 WorldScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(float worldDegrees);

    // The first component of that class (or derived from it). What a frame asks of an object (its
    // animator, its button) is remembered for a few classes, without any heap work.
    template <class T>
    T* Get() const {
        const std::type_info* type = &typeid(T);
        for (size_t i = 0; i < lookupCount_; ++i)
            if (lookups_[i].type == type) return static_cast<T*>(lookups_[i].found);
        T* found = nullptr;
        for (const auto& c : components_)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        if (lookupCount_ < lookups_.size()) lookups_[lookupCount_++] = {type, found};
        return found;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T, class... Args>
    T* Add(Args&&... args) {
        return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...), ""));
    }
    Component* Attach(std::unique_ptr<Component> component, std::string className);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // The components that are behaviours, in the order they were attached.
    const std::vector<Behaviour*>& Behaviours() const { return behaviours_; }

    // A removed object kept for another copy of the prefab it came from: its components are made
    // again in their places by the registry when it is removed (their destructors run then, as
    // when it is freed; the registry must be able to: Registry::CanRenew); Renew gives it the
    // fields a new object has when it is used again, its children and components kept.
    void RenewComponents(const Registry& registry);
    void Renew(const std::string& name, const std::string& tag);

    Scene& GetScene() const { return *scene_; }
    World& GetWorld() const;
    Engine& GetEngine() const;
    bool IsDestroyed() const { return destroyed_; }

  private:
    friend class Scene;
    friend class World;
    Scene* scene_;
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool destroyed_ = false;
    const void* prefab_ = nullptr;  // a root made from a prefab: that prefab's file
    std::size_t spare_ = 0;         // while swept: 1 + the slot of the spare copy it goes into
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Transform local_;
    // The turn and scale of the local matrix, made again only when they change: a moving object
    // keeps them, and their sine and cosine are most of a matrix's cost.
    struct LinearPart {
        float rotation, scaleX, scaleY;
        Affine matrix;
    };
    mutable LinearPart linear_{std::numeric_limits<float>::quiet_NaN(), 1, 1, {}};  // none made yet
    // Whether it and its parents are active, as of that shape of the world's hierarchy.
    const unsigned long long* hierarchyShape_;  // the world's
    mutable unsigned long long activeAsOf_ = 0;
    mutable bool activeInHierarchy_ = false;
    bool FindActiveInHierarchy() const;
    Affine LocalMatrix() const;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Behaviour*> behaviours_;
    struct Lookup {
        const std::type_info* type;
        void* found;
    };
    // What Get found, by class; forgotten when a component is attached.
    mutable std::array<Lookup, 8> lookups_{};
    mutable size_t lookupCount_ = 0;
};

}  // namespace engine
