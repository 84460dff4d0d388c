#pragma once

namespace vorrel {

// What the last stage played came to, for the result screen to show: kept by the game, found
// through the engine, written by the play screen as the stage goes on.
struct PlayRecord {
    int stageNo = 0;
    int cut = 0;     // arrows cut
    int arrows = 0;  // in the stage's script
    int score = 0;
    int stars = 0;      // earned by a clear; 0 otherwise
    int bestScore = 0;  // the stage's best, this play's score included once the stage is decided
    bool newBest = false;
};

}  // namespace vorrel
