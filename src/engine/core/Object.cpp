/*
 * Keeps an object's place in the hierarchy and derives its world placement from it. Only the local
 * transform is stored: world queries climb the parent chain, and world setters convert back
 * through the parent's inverse matrix. Two results are cached, the turn and scale part of the
 * local matrix and the active flag. The flag is good only while its stamp equals the world's
 * hierarchy shape, so changes of activity, parent or components report to the world.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

// The address of the world's shape counter is kept, not its value, so each later check reads the
// current shape without going through the scene.
Object::Object(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), hierarchyShape_(scene.GetWorld().HierarchyShapeAt()) {}

Object::~Object() = default;

World& Object::GetWorld() const {
    return scene_->GetWorld();
}

Engine& Object::GetEngine() const {
    return GetWorld().Owner();
}

World& Component::GetWorld() const {
    return object_->GetWorld();
}

Engine& Component::GetEngine() const {
    return object_->GetEngine();
}

// Asks the parent through its own cached answer, so one climb also refreshes the ancestors it
// passes. An object that is itself inactive answers false without asking its parent.
bool Object::FindActiveInHierarchy() const {
    activeInHierarchy_ = active_ && (!parent_ || parent_->ActiveInHierarchy());
    activeAsOf_ = *hierarchyShape_;
    return activeInHierarchy_;
}

void Object::SetActive(bool active) {
    // Setting the same state again must not change the shape, or the flags and lists that depend
    // on it would be worked out again for nothing.
    if (active == active_) return;
    active_ = active;
    scene_->GetWorld().HierarchyChanged();
}

// The new parent must not be the object itself or one of its descendants, since world queries
// climb until they reach a null parent.
void Object::SetParent(Object* parent, bool keepWorld) {
    if (parent == parent_) return;
    scene_->GetWorld().HierarchyChanged();
    // Read while the old parent is still linked; after the switch it would give the placement
    // under the new one.
    Affine world = WorldMatrix();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (!keepWorld) return;
    // World is parent times local, so local is the parent's inverse times world. Under an
    // unturned, unscaled parent at (10, 0), an object at world (12, 3) gets local (2, 3). Local z
    // and z scale are left as they were.
    const Affine local = parent_ ? parent_->WorldMatrix().Inverse() * world : world;
    Vec2 p, s;
    float r;
    local.Decompose(p, r, s);
    local_.position.x = p.x;
    local_.position.y = p.y;
    local_.rotation = r;
    local_.scale.x = s.x;
    local_.scale.y = s.y;
}

// Looks at direct children only, and the first in child order wins when names repeat.
Object* Object::FindChild(const std::string& name) const {
    for (Object* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

Affine Object::LocalMatrix() const {
    LinearPart& l = linear_;
    // The NaN rotation that linear_ starts with has other bits than an ordinary angle, so the
    // first call builds the matrix.
    if (!(SameBits(l.rotation, local_.rotation) && SameBits(l.scaleX, local_.scale.x) &&
          SameBits(l.scaleY, local_.scale.y)))
        l = {local_.rotation, local_.scale.x, local_.scale.y,
             Affine::Compose({0, 0}, local_.rotation, {local_.scale.x, local_.scale.y})};
    // Position goes into a copy, so moving the object never spoils the cached part.
    Affine m = l.matrix;
    m.tx = local_.position.x;
    m.ty = local_.position.y;
    return m;
}

Affine Object::WorldMatrix() const {
    const Affine local = LocalMatrix();
    return parent_ ? parent_->WorldMatrix() * local : local;
}

Vec3 Object::Position() const {
    if (!parent_) return local_.position;
    const Affine m = WorldMatrix();
    // Depth simply adds up along the parents, untouched by their turn or scale: z 2 under a parent
    // at z 5 gives 7.
    return {m.tx, m.ty, local_.position.z + parent_->Position().z};
}

float Object::Rotation() const {
    if (!parent_) return NormalizeDegrees(local_.rotation);
    Vec2 p, s;
    float r;
    WorldMatrix().Decompose(p, r, s);
    return r;
}

Vec2 Object::WorldScale() const {
    // A root returns its scale as stored, while a child's comes out of Decompose. So (1, -1) stays
    // so on a root, but under an identity parent it reads (-1, 1) with a rotation of 180.
    if (!parent_) return {local_.scale.x, local_.scale.y};
    Vec2 p, s;
    float r;
    WorldMatrix().Decompose(p, r, s);
    return s;
}

void Object::SetPosition(Vec3 world) {
    if (!parent_) {
        local_.position = world;
        return;
    }
    // With a parent at x 10 and scale 2, world x 14 becomes local 2.
    const Vec2 local = parent_->WorldMatrix().Inverse().Apply({world.x, world.y});
    local_.position = {local.x, local.y, world.z - parent_->Position().z};
}

void Object::SetRotation(float worldDegrees) {
    if (!parent_) {
        local_.rotation = worldDegrees;
        return;
    }
    // Built at the origin because translation has no effect on the angle. The current world scale
    // is included so that mirroring is split the same way; only the rotation is then taken back.
    const Affine world = Affine::Compose({0, 0}, worldDegrees, WorldScale());
    Vec2 p, s;
    float r;
    (parent_->WorldMatrix().Inverse() * world).Decompose(p, r, s);
    local_.rotation = r;
}

void Object::Renew(const std::string& name, const std::string& tag) {
    name_ = name;
    tag_ = tag;
    active_ = true;
    destroyed_ = false;
    prefab_ = nullptr;
    spare_ = 0;
    // linear_ needs no reset, as it is compared with the new rotation and scale before use.
    local_ = Transform();
    lookupCount_ = 0;
    activeAsOf_ = 0;
    scene_->GetWorld().HierarchyChanged();
}

void Object::RenewComponents(const Registry& registry) {
    for (const auto& c : components_) {
        // The name is moved out first because renewing destroys the component, and its className_
        // with it. The component keeps its address, so components_ and behaviours_ stay valid.
        std::string className = std::move(c->className_);
        registry.Renew(className, *c);
        c->object_ = this;
        c->className_ = std::move(className);
    }
}

Component* Object::Attach(std::unique_ptr<Component> component, std::string className) {
    component->object_ = this;
    component->className_ = std::move(className);
    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) behaviours_.push_back(behaviour);
    components_.push_back(std::move(component));
    // A remembered lookup may hold null for the class just attached, so all are forgotten.
    lookupCount_ = 0;
    scene_->GetWorld().HierarchyChanged();
    return components_.back().get();
}

}  // namespace engine
