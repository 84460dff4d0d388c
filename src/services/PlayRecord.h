#pragma once

namespace vorrel {

// What the last stage played came to, for the result screen to show: kept by the game, found
// through the engine, written by the play screen.
struct PlayRecord {
    int stageNo = 0;
    int cut = 0;  // arrows cut
};

}  // namespace vorrel
