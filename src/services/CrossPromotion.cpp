/*
 * Looks up the engine's CrossPromotion service and returns its URL by reference, or a static empty
 * string without one.
 */
#include "services/CrossPromotion.h"

#include "engine/app/Engine.h"

namespace vorrel {

const std::string& CrossPromotion::ListUrlOf(const engine::Engine& engine) {
    static const std::string none;
    const CrossPromotion* promotion = engine.GetWorld().Service<CrossPromotion>();
    return promotion ? promotion->ListUrl() : none;
}

}  // namespace vorrel
