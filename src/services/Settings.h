#pragma once

#include <string>

namespace engine {
class Engine;
class Store;
class World;
}  // namespace engine

namespace vorrel {

// The stored settings and progress as the game means them: the one place that reads and writes the
// keys of Util.
// A value that a damaged store holds is read as the nearest one that means something, with a line
// in the log, and stays as it is stored.
class Settings {
  public:
    explicit Settings(engine::Engine& engine);

    // --- progress
    // The newest stage the player may start: 1 to MAX_STAGE, and MAX_STAGE + 1 once all are cleared.
    int MaxStageNo() const;
    // Clearing a stage unlocks the next one; it never locks one again.
    void NoteCleared(int stageNo);
    // Every stage up to this one unlocked (the development switch of the stage select).
    void SetMaxStageNo(int stageNo);
    // The stage played last, which the result screen retries, as stored: the one who starts it
    // refuses a number that is no stage.
    int StageSelect() const;
    void SetStageSelect(int stageNo);
    // The stage select's page, 1 to `pages`; 0 when none was chosen (the newest stage's page).
    int MenuPage(int pages) const;
    void SetMenuPage(int page);
    // How to play has been seen, and whether it was opened from the settings screen.
    bool HelpDone() const;
    bool HelpFromSettings() const;
    void SetHelpSeen(bool fromSettings);

    // --- bests, per stage 1 to MAX_STAGE; only ever raised
    // The most stars a clear of the stage earned (0 before its first clear), and its best score.
    int BestStars(int stageNo) const;
    int BestScore(int stageNo) const;
    // Raises the stage's best stars and best score to these where they are higher; true when the
    // score is a new best.
    bool NoteBest(int stageNo, int stars, int score);

    // --- switches
    bool SoundMuted() const;
    void SetSoundMuted(bool muted);
    // Adverts are off (bought off, or a test build's switch).
    bool AdOff() const;

  private:
    // The stored value of `key`, or the nearest value from `low` to `high` with a line in the log.
    int ReadInRange(const std::string& key, int low, int high) const;

    engine::Store& store_;
    engine::World& world_;
};

}  // namespace vorrel
