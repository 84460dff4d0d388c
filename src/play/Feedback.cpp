/*
 * Starts the visual effects of a hit or a cut on objects looked up by name at each call, so
 * nothing is kept here between calls. An effect whose object is absent is skipped.
 */
#include "play/Feedback.h"

#include "effects/Flash.h"
#include "effects/Flinch.h"
#include "effects/ShakeCamera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "play/Player.h"
#include "services/Util.h"

namespace vorrel {

namespace {

constexpr float FLASH_ALPHA = 0.4f;

struct SlashPlace {
    engine::Vec3 position;
    float degrees;
    float mirror;
};

// Along the arc each swing's blade draws through its zone.
SlashPlace SlashOf(int btnSt) {
    if (btnSt == Player::BTN_UP) return {{0, 0.75f, 0}, 0, 1};
    if (btnSt == Player::BTN_LEFT) return {{-1.3f, -1.45f, 0}, 72, -1};
    return {{1.3f, -1.45f, 0}, -72, 1};
}

}  // namespace

void ShowHit(engine::World& world, float lossBefore, float lossAfter, bool inPlay) {
    if (auto* flash = world.Find<Flash>(Util::HIT_FLASH)) flash->Show(FLASH_ALPHA);
    if (auto* shake = world.Find<ShakeCamera>(Util::GAME_CAMERA)) shake->Move();
    if (inPlay)
        if (auto* flinch = world.Find<Flinch>(Util::PLAYER_OBJ)) flinch->Show();
    engine::Object* black = world.Find(Util::GAGE_BLACK);
    engine::Object* drain = world.Find(Util::GAGE_DRAIN);
    // The first child is needed below: its position gives the bar's width.
    if (!black || !drain || drain->Children().empty()) return;
    // The drain bar has the black bar's shape: it grows leftwards from its right end.
    const float width = -2 * drain->Children().front()->Local().position.x;
    const engine::Vec3 end = black->Local().position;
    // A child centred at -2.5 means a width of 5. With the right end at x = 2, a loss going from
    // 0.2 to 0.4 puts the drain at x = 1 with scale 0.2, so it covers x = 0 to 1, just the part
    // lost by this hit.
    drain->SetLocalPosition({end.x - width * lossBefore, end.y, end.z});
    drain->SetLocalScale({lossAfter - lossBefore, 1, 1});
    if (auto* flash = drain->Children().front()->Get<Flash>()) flash->Show(1);
}

void ShowCut(engine::World& world, int btnSt) {
    engine::Object* slash = world.Find(Util::SLASH_STREAK);
    if (!slash) return;
    const SlashPlace place = SlashOf(btnSt);
    slash->SetLocalPosition(place.position);
    slash->SetLocalRotation(place.degrees);
    const engine::Vec3 s = slash->Local().scale;
    // The scale still carries the sign of the previous cut, so abs drops it before this side's
    // mirror is applied.
    slash->SetLocalScale({place.mirror * std::abs(s.x), s.y, s.z});
    if (auto* flash = slash->Get<Flash>()) flash->Show(1);
}

}  // namespace vorrel
