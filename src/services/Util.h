#pragma once

#include "BuildSettings.h"

namespace vorrel {

// The game's fixed values: its name, the stored keys, the number of stages and the build
// switches (all 0 in a release build; set through CMake cache variables).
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
    static constexpr int DEBUG_PC = build_settings::DEBUG_PC;
    static constexpr int DEBUG_CLEAR = build_settings::DEBUG_CLEAR;
    static constexpr int DEBUG_AD = build_settings::DEBUG_AD;
    static constexpr int DEBUG_AD_TEST = build_settings::DEBUG_AD_TEST;
    static constexpr int DEBUG_AD_BLUE = build_settings::DEBUG_AD_BLUE;
    static constexpr int DEBUG_HELP = build_settings::DEBUG_HELP;
    static constexpr int DEBUG_SELECT = build_settings::DEBUG_SELECT;
};

}  // namespace vorrel
