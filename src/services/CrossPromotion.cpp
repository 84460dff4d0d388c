/*
 * Finds the list URL through the engine; the static empty string keeps the returned reference
 * valid without a service.
 */
#include "services/CrossPromotion.h"

#include "engine/core/Engine.h"

namespace vorrel {

const std::string& CrossPromotion::ListUrlOf(const engine::Engine& engine) {
    static const std::string none;
    const CrossPromotion* promotion = engine.Service<CrossPromotion>();
    return promotion ? promotion->ListUrl() : none;
}

}  // namespace vorrel
