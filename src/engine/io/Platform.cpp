/*
 * Turns platforms into lower-case names and back, so that a name from PlatformName parses to the
 * same platform.
 */
#include "engine/io/Platform.h"

namespace engine {

bool ParsePlatform(const std::string& text, Platform& out) {
    if (text == "android")
        out = Platform::Android;
    else if (text == "ios")
        out = Platform::Ios;
    else if (text == "desktop")
        out = Platform::Desktop;
    else
        return false;
    return true;
}

const char* PlatformName(Platform p) {
    switch (p) {
        case Platform::Android:
            return "android";
        case Platform::Ios:
            return "ios";
        case Platform::Desktop:
            // Leaves for the shared return, which also names a value outside the enum.
            break;
    }
    return "desktop";
}

}  // namespace engine
