// The --autoplay bot: plays a stage as a quick player would, pressing the swing button of the zone
// an arrow is in through the same arrow-key shortcuts a player's keyboard uses.
#include "game/Autoplay.h"

#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/physics/RigidBody2D.h"
#include "play/ArrowObj.h"
#include "play/HitArea.h"
#include "play/Player.h"
#include "services/Util.h"

namespace vorrel {

namespace {

struct Zone {
    const char* name;
    engine::KeyCode key;
};
constexpr Zone ZONES[] = {{Util::HIT_LEFT, engine::KeyCode::Left},
                          {Util::HIT_UP, engine::KeyCode::Up},
                          {Util::HIT_RIGHT, engine::KeyCode::Right}};

// Seconds until the arrow reaches the swordsman, by distance over speed.
float SecondsToReach(const ArrowObj& arrow, engine::Vec3 target) {
    const engine::Object& object = arrow.GetObject();
    const engine::Vec3 p = object.Position();
    const auto* body = object.Get<engine::RigidBody2D>();
    const engine::Vec2 v = body ? body->Velocity() : engine::Vec2{};
    const float speed = std::hypot(v.x, v.y);
    const float distance = std::hypot(p.x - target.x, p.y - target.y);
    return speed > 0 ? distance / speed : std::numeric_limits<float>::max();
}

}  // namespace

void Autoplay(engine::Engine& engine, engine::FrameInput& input) {
    // Off a play screen there is nothing to do.
    engine::World& world = engine.GetWorld();
    const auto* player = world.Find<Player>(Util::PLAYER_OBJ, engine::World::Lookup::Optional);
    // A press during the re-arm time would be lost, so the bot waits for it like a player.
    if (!player || !player->CanZan()) return;
    const engine::Vec3 target = player->GetObject().Position();
    const Zone* urgent = nullptr;
    float soonest = std::numeric_limits<float>::max();
    for (const Zone& zone : ZONES) {
        const auto* area = world.Find<HitArea>(zone.name, engine::World::Lookup::Optional);
        if (!area) continue;
        for (const ArrowObj* arrow : area->Arrows()) {
            if (!arrow->IsFlying()) continue;
            const float seconds = SecondsToReach(*arrow, target);
            if (seconds < soonest) {
                soonest = seconds;
                urgent = &zone;
            }
        }
    }
    if (urgent) input.keysDown.insert(urgent->key);
}

}  // namespace vorrel
