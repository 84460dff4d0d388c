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

    static constexpr int MAX_STAGE = 20;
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
    static constexpr const char* RESULT_STAGE = "ResultStage";  // its digits: ResultStage1, ResultStage2
    static constexpr const char* RESULT_CUT = "ResultCut";      // ResultCut1 to ResultCut3
    static constexpr const char* PAUSE_OVERLAY = "PauseOverlay";
    static std::string Digit(int digit) { return "digit_" + std::to_string(digit); }
    static std::string DarkDigit(int digit) { return "digit_dark_" + std::to_string(digit); }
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
    static constexpr const char* SIDE_PANEL = "side_panel";  // the sides of a landscape window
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
