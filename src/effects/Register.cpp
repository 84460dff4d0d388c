/*
 * Enters each effect class in the registry under a text name, and for three of them also names the
 * methods that can be called by text. Scene files use these strings, so a C++ class can be renamed
 * freely as long as its string stays the same.
 */
#include "effects/Register.h"

#include "effects/Breath.h"
#include "effects/Burst.h"
#include "effects/ClearP.h"
#include "effects/CreditRoll.h"
#include "effects/FilterObj.h"
#include "effects/Flash.h"
#include "effects/Flinch.h"
#include "effects/HudPlace.h"
#include "effects/LoopBack.h"
#include "effects/MojiManager.h"
#include "effects/MoveTate.h"
#include "effects/MoveYoko.h"
#include "effects/NumManager.h"
#include "effects/PopIn.h"
#include "effects/Reveal.h"
#include "effects/Rotate.h"
#include "effects/ShakeCamera.h"
#include "effects/SlideIn.h"
#include "effects/SpriteFade.h"
#include "effects/Wobble.h"

namespace vorrel {

void RegisterEffects(engine::Registry& registry) {
    // Method adds to the class whose registration it is chained on, so it has to stay in the same
    // statement.
    registry.Class<ShakeCamera>("ShakeCamera").Method("Move", &ShakeCamera::Move);
    registry.Class<FilterObj>("FilterObj")
        .Method("StartFilter", &FilterObj::StartFilter)
        .Method("EndFilter", &FilterObj::EndFilter);
    // FadeIn and FadeOut are entered separately; their shared base SpriteFade is not, as its
    // constructor is protected.
    registry.Class<FadeIn>("FadeIn");
    registry.Class<Flash>("Flash");
    registry.Class<HudPlace>("HudPlace");
    registry.Class<Wobble>("Wobble");
    registry.Class<Reveal>("Reveal");
    registry.Class<Breath>("Breath");
    registry.Class<Burst>("Burst");
    registry.Class<CreditRoll>("CreditRoll");
    registry.Class<Flinch>("Flinch");
    registry.Class<SlideIn>("SlideIn");
    // Only the class is named: Show is called from C++ with the picture it needs.
    registry.Class<PopIn>("PopIn");
    registry.Class<FadeOut>("FadeOut");
    registry.Class<MoveTate>("MoveTate");
    registry.Class<MoveYoko>("MoveYoko");
    registry.Class<Rotate>("Rotate");
    registry.Class<LoopBack>("LoopBack");
    registry.Class<ClearP>("ClearP");
    registry.Class<MojiManager>("MojiManager");
    // ChangeNum takes an int, unlike AddNum and DecNum, so a call by name has to bring a number
    // with it.
    registry.Class<NumManager>("NumManager")
        .Method("AddNum", &NumManager::AddNum)
        .Method("DecNum", &NumManager::DecNum)
        .Method("ChangeNum", &NumManager::ChangeNum);
}

}  // namespace vorrel
