#pragma once

#include "engine/app/Engine.h"

// Runs frames until `pred` holds, at most `limit` frames; false if it never did.
template <class P>
bool RunFramesUntil(engine::Engine& game, P pred, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (pred()) return true;
        game.RunFrame({});
    }
    return pred();
}
