/*
 * Gives the integers in the engine's store their meaning as progress, bests and switches. Each
 * getter reads the store afresh and supplies the value for a missing key, so nothing is cached
 * between calls. The object holds references to the engine's store and world and must not outlive
 * them.
 */
#include "services/Settings.h"

#include <algorithm>
#include <cstdint>

#include "engine/app/Engine.h"
#include "engine/io/Store.h"
#include "services/Util.h"

namespace vorrel {

Settings::Settings(engine::Engine& engine) : store_(engine.GetStore()), world_(engine.GetWorld()) {}

int Settings::MaxStageNo() const {
    const int stored = store_.GetInt(Util::DB_MAX_STAGE_NO, 1);
    // The top is MAX_STAGE + 1 because NoteCleared(20) stores 21; a stored 50 is read as 21, a
    // stored 0 as 1.
    const int read = std::clamp(stored, 1, Util::MAX_STAGE + 1);
    if (read != stored)
        world_.WriteLog(std::string(Util::DB_MAX_STAGE_NO) + " " + std::to_string(stored) +
                        " is not a stage: read as " + std::to_string(read));
    return read;
}

void Settings::NoteCleared(int stageNo) {
    // With 3 stored, clearing stage 3 writes 4, while replaying stage 2 writes nothing.
    if (stageNo >= store_.GetInt(Util::DB_MAX_STAGE_NO, 1)) store_.SetInt(Util::DB_MAX_STAGE_NO, stageNo + 1);
}

void Settings::SetMaxStageNo(int stageNo) {
    // Written without a comparison, so unlike NoteCleared this can also lower the number.
    store_.SetInt(Util::DB_MAX_STAGE_NO, stageNo);
}

int Settings::StageSelect() const {
    return store_.GetInt(Util::DB_STAGE_SELECT, 1);
}

void Settings::SetStageSelect(int stageNo) {
    store_.SetInt(Util::DB_STAGE_SELECT, stageNo);
}

int Settings::MenuPage(int pages) const {
    const int page = store_.GetInt(Util::DB_MENU_PAGE, 0);
    // 0 passes without a log line, as it means no choice. With 4 pages, a stored 5 falls back to
    // 0, not to the nearest page.
    if (page >= 0 && page <= pages) return page;
    world_.WriteLog(std::string(Util::DB_MENU_PAGE) + " " + std::to_string(page) +
                    " is not a page of the stage select: showing the newest stage's page");
    return 0;
}

void Settings::SetMenuPage(int page) {
    store_.SetInt(Util::DB_MENU_PAGE, page);
}

bool Settings::HelpDone() const {
    return store_.GetInt(Util::DB_HELP_DONE, 0) != 0;
}

bool Settings::HelpFromSettings() const {
    return store_.GetInt(Util::DB_HELP_FROM, 0) == 1;
}

void Settings::SetHelpSeen(bool fromSettings) {
    store_.SetInt(Util::DB_HELP_FROM, fromSettings ? 1 : 0);
    store_.SetInt(Util::DB_HELP_DONE, 1);
}

namespace {

bool IsStage(int stageNo) {
    // Keeps the bests from reading or writing a key for a number outside 1 to MAX_STAGE.
    return stageNo >= 1 && stageNo <= Util::MAX_STAGE;
}

}  // namespace

int Settings::ReadInRange(const std::string& key, int low, int high) const {
    const int stored = store_.GetInt(key, 0);
    const int read = std::clamp(stored, low, high);
    if (read != stored)
        world_.WriteLog(key + " " + std::to_string(stored) + " is out of range: read as " +
                        std::to_string(read));
    return read;
}

int Settings::BestStars(int stageNo) const {
    return IsStage(stageNo) ? ReadInRange(Util::StageKey(Util::DB_STARS, stageNo), 0, Util::MAX_STARS) : 0;
}

int Settings::BestScore(int stageNo) const {
    return IsStage(stageNo) ? ReadInRange(Util::StageKey(Util::DB_BEST, stageNo), 0, INT32_MAX) : 0;
}

bool Settings::NoteBest(int stageNo, int stars, int score) {
    if (!IsStage(stageNo)) return false;
    // Stars and score are raised separately: 3 stars with 800 points over a stored 2 and 900
    // raises the stars, keeps 900 and returns false.
    if (stars > BestStars(stageNo)) store_.SetInt(Util::StageKey(Util::DB_STARS, stageNo), stars);
    // An equal score is no new best, nor is a first score of 0.
    if (score <= BestScore(stageNo)) return false;
    store_.SetInt(Util::StageKey(Util::DB_BEST, stageNo), score);
    return true;
}

bool Settings::SoundMuted() const {
    return store_.GetInt(Util::DB_SOUND_MUTE, 0) == 1;
}

void Settings::SetSoundMuted(bool muted) {
    store_.SetInt(Util::DB_SOUND_MUTE, muted ? 1 : 0);
}

bool Settings::AdOff() const {
    return store_.GetInt(Util::DB_AD_OFF, 0) == 1;
}

}  // namespace vorrel
