#pragma once

#include <algorithm>
#include <string>

namespace vorrel {

// The game's fixed values: its name, the stored keys, the number of stages, the build switches
// (all 0 in a release build; set through CMake cache variables), and the names the game and its
// scene files share (screens, objects, tags; the sound clips are in SoundClips.h).
struct Util {
    Util() = delete;

    static constexpr const char* APP_NAME = "vorrel";
    static constexpr const char* DB_SOUND_MUTE = "DB_SOUND_MUTE";
    static constexpr const char* DB_MAX_STAGE_NO = "DB_MAX_STAGE_NO";
    static constexpr const char* DB_STAGE_SELECT = "DB_STAGE_SELECT";
    static constexpr const char* DB_MENU_PAGE = "DB_MENU_PAGE";
    static constexpr const char* DB_WAS_REWARD = "DB_WAS_REWARD";
    static constexpr const char* DB_PRESENT_REWARD = "DB_PRESENT_REWARD";
    static constexpr const char* DB_HELP_DONE = "DB_HELP_DONE";
    static constexpr const char* DB_HELP_FROM = "DB_HELP_FROM";
    static constexpr const char* DB_AD_OFF = "DB_AD_OFF";
    // One key a stage, the stage's number after it: the most stars earned on it, its best score.
    static constexpr const char* DB_STARS = "DB_STARS_";
    static constexpr const char* DB_BEST = "DB_BEST_";
    static std::string StageKey(const char* key, int stageNo) { return key + std::to_string(stageNo); }

    static constexpr int MAX_STAGE = 20;
    static constexpr int MAX_STARS = 3;     // a stage's stars: 0 to 3
    static constexpr int SCORE_PLACES = 5;  // the digits a score is shown in
    // The build switches, read from the build's settings in Util.cpp only: a changed switch rebuilds
    // one file, not every file that names a screen.
    static const int DEBUG_PC;
    static const int DEBUG_CLEAR;
    static const int DEBUG_AD;
    static const int DEBUG_AD_TEST;
    static const int DEBUG_AD_BLUE;
    static const int DEBUG_HELP;
    static const int DEBUG_SELECT;

    // Screens. The play screens "Stage1" to "Stage20" share one scene file, "Stage".
    static constexpr const char* TITLE_LAYER = "TitleLayer";
    static constexpr const char* MENU_LAYER = "MenuLayer";
    static constexpr const char* EDIT_LAYER = "EditLayer";
    static constexpr const char* HELP_LAYER = "HelpLayer";
    static constexpr const char* RESULT_LAYER = "ResultLayer";
    static constexpr const char* CLEAR_LAYER = "ClearLayer";
    static constexpr const char* STAGE = "Stage";
    static std::string StageLayer(int stageNo) { return STAGE + std::to_string(stageNo); }

    // Objects.
    static constexpr const char* CANVAS = "Canvas";
    static constexpr const char* GAME_CAMERA = "GameCamera";
    static constexpr const char* GAME_CANVAS = "GameCanvas";
    static constexpr const char* EDIT_CAMERA = "EditCamera";
    static constexpr const char* PLAYER_OBJ = "PlayerObj";
    static constexpr const char* ARROW_OBJ = "ArrowObj";    // also the arrow's prefab
    static constexpr const char* ARROW_HEAD = "ArrowHead";  // the prefab's head half, shown once cut
    static constexpr const char* CUT_SPARK = "CutSpark";
    static constexpr const char* CUT_CHIPS = "CutChips";  // flung out by a cut
    static constexpr const char* HIT_LEFT = "HitLeft";
    static constexpr const char* HIT_UP = "HitUp";
    static constexpr const char* HIT_RIGHT = "HitRight";
    static constexpr const char* GAGE_BLACK = "GageBlack";
    static constexpr const char* GAGE_DRAIN = "GageDrain";  // the segment just lost, flashing
    static constexpr const char* HIT_FLASH = "HitFlash";
    static constexpr const char* SLASH_STREAK = "SlashStreak";
    static constexpr const char* CELEBRATION = "Celebration";
    static constexpr const char* STAGE_HUD = "StageHud";  // and its parts:
    static constexpr const char* STAGE_TENS = "StageTens";
    static constexpr const char* STAGE_ONES = "StageOnes";
    static constexpr const char* PROGRESS_FILL = "ProgressFill";
    static constexpr const char* CUE_READY = "CueReady";
    static constexpr const char* CUE_GO = "CueGo";
    static constexpr const char* PAUSE_MENU = "PauseMenu";
    static constexpr const char* COMBO = "Combo";                        // the combo pop-up; its digits:
    static constexpr const char* COMBO_DIGIT = "ComboDigit";             // ComboDigit1 to ComboDigit3
    static constexpr const char* CLEAR_SCORE = "ClearScore";             // the clear banner's result, with:
    static constexpr const char* CLEAR_STAR = "ClearStar";               // ClearStar1 to ClearStar3
    static constexpr const char* CLEAR_SCORE_DIGIT = "ClearScoreDigit";  // 1 to 5
    static constexpr const char* CLEAR_BEST = "ClearBest";               // "BEST" and its digits, or
    static constexpr const char* CLEAR_BEST_DIGIT = "ClearBestDigit";    // 1 to 5
    static constexpr const char* CLEAR_NEW_BEST = "ClearNewBest";        // "NEW BEST"
    static constexpr const char* RESULT_STAGE = "ResultStage";   // its digits: ResultStage1, ResultStage2
    static constexpr const char* RESULT_CUT_OF = "ResultCutOf";  // "12/36": ResultCutOf1 to 7
    static constexpr const char* RESULT_STAR = "ResultStar";     // ResultStar1 to ResultStar3
    static constexpr const char* RESULT_SCORE = "ResultScore";   // ResultScore1 to ResultScore5
    static constexpr const char* RESULT_BEST = "ResultBest";     // "BEST" and its digits, or
    static constexpr const char* RESULT_BEST_DIGIT = "ResultBestDigit";  // 1 to 5
    static constexpr const char* RESULT_NEW_BEST = "ResultNewBest";      // "NEW BEST"
    static constexpr const char* PAUSE_OVERLAY = "PauseOverlay";
    static constexpr const char* RESUME_COUNT = "ResumeCount";  // 3, 2, 1 before play resumes
    static std::string Digit(int digit) { return "digit_" + std::to_string(digit); }
    static std::string DarkDigit(int digit) { return "digit_dark_" + std::to_string(digit); }
    static constexpr const char* DIGIT_SLASH = "digit_slash";  // "12 / 36"
    static constexpr const char* MOJI_MISS = "MojiMiss";
    static constexpr const char* MOJI_CLEAR = "MojiClear";
    static constexpr const char* BACK_OBJ = "BackObj";
    static constexpr const char* BACKDROP = "Backdrop";
    static constexpr const char* SLASH_LINE = "SlashLine";    // the ending's cut
    static constexpr const char* END_BUTTONS = "EndButtons";  // the ending's way on
    static constexpr const char* FILTER = "Filter";           // the screen's fade
    static constexpr const char* CLEAR_NAME = "ClearName";    // "STAGE N" under the clear banner
    static constexpr const char* TEST_BANNER = "TestBanner";
    static constexpr const char* BTN_BACK = "BtnBack";
    static constexpr const char* BTN_SOUND_ON = "BtnSoundOn";
    static constexpr const char* BTN_SOUND_OFF = "BtnSoundOff";
    static constexpr const char* BTN_LEFT = "BtnLeft";
    static constexpr const char* BTN_RIGHT = "BtnRight";
    static constexpr const char* BTN_KEY = "BtnKey";  // holds the locked stage's picture
    static constexpr const char* BTN_RED = "BtnRed";  // holds the newest stage's picture
    static std::string StageBtn(int buttonNo) { return "Btn" + std::to_string(buttonNo); }
    static std::string LocalIcon(int slotNo) { return "LocalIcon" + std::to_string(slotNo); }
    static constexpr const char* AUDIO_MANAGER = "AudioManager";
    static constexpr const char* AD_MANAGER = "AdManager";

    // Pictures named in code.
    static constexpr const char* SIDE_PANEL = "side_panel";          // the sides of a landscape window
    static constexpr const char* SIDE_PANEL_FAR = "side_panel_far";  // repeated beyond them
    static constexpr const char* STAR_FULL = "star_full";            // a star earned
    static constexpr const char* STAR_EMPTY = "star_empty";          // and one not
    // Each five stages have their own time of day: 0 morning, 1 day, 2 sunset, 3 night.
    static int TimeOfDay(int stageNo) { return std::clamp((stageNo - 1) / 5, 0, 3); }
    static const char* BackdropOf(int stageNo) {
        static constexpr const char* times[] = {"backdrop_morning", "backdrop_day", "backdrop_sunset",
                                                "backdrop_night"};
        return times[TimeOfDay(stageNo)];
    }
    // The music of a stage's time of day.
    static const char* MusicOf(int stageNo) {
        static constexpr const char* times[] = {"morning", "day", "sunset", "night"};
        return times[TimeOfDay(stageNo)];
    }

    // Tags.
    static constexpr const char* TAG_PLAYER = "Player";
    static constexpr const char* TAG_TREE = "Tree";
    static constexpr const char* TAG_ARROW = "Arrow";
};

}  // namespace vorrel
