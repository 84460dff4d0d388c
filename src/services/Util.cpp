/*
 * Gives Util's build switches their values. Other files see only the declarations, so they can't
 * use a switch in a constant expression such as `if constexpr`.
 */
#include "services/Util.h"

#include "BuildSettings.h"

namespace vorrel {

const int Util::DEBUG_PC = build_settings::DEBUG_PC;
const int Util::DEBUG_CLEAR = build_settings::DEBUG_CLEAR;
const int Util::DEBUG_AD = build_settings::DEBUG_AD;
const int Util::DEBUG_AD_TEST = build_settings::DEBUG_AD_TEST;
const int Util::DEBUG_AD_BLUE = build_settings::DEBUG_AD_BLUE;
const int Util::DEBUG_HELP = build_settings::DEBUG_HELP;
const int Util::DEBUG_SELECT = build_settings::DEBUG_SELECT;

}  // namespace vorrel
