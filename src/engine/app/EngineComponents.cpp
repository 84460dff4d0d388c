/*
 * Fills the registry it is given with the engine's component types, each under a text name, and
 * keeps no state of its own.
 */
#include "engine/app/EngineComponents.h"

#include "engine/app/HouseAdsView.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"

namespace engine {

void RegisterEngineComponents(Registry& r) {
    r.Class<Camera>("Camera");
    r.Class<SpriteRenderer>("SpriteRenderer");
    r.Class<Animator>("Animator");
    r.Class<UiRect>("UiRect");
    r.Class<UiImage>("UiImage");
    r.Class<UiRawImage>("UiRawImage");
    r.Class<UiText>("UiText");
    r.Class<UiButton>("UiButton");
    r.Class<RigidBody2D>("RigidBody2D");
    r.Class<BoxCollider2D>("BoxCollider2D");
    r.Class<CircleCollider2D>("CircleCollider2D");
    r.Class<AudioSource>("AudioSource");
    // Its methods are registered by name because HouseAdsView::Build wires the buttons' clicks
    // with these same strings. A name changed on one side only would leave that tap without a
    // method to call.
    r.Class<sdk::HouseAdsView>(sdk::HouseAdsView::CLASS_NAME)
        .Method("CloseInterstitial", &sdk::HouseAdsView::CloseInterstitial)
        .Method("VisitInterstitial", &sdk::HouseAdsView::VisitInterstitial)
        .Method("VisitBanner", &sdk::HouseAdsView::VisitBanner);
}

}  // namespace engine
