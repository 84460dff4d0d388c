#pragma once

#include <string>

namespace engine {

enum class Platform { Desktop, Android, Ios };

// "android", "ios" or "desktop"; false for anything else.
bool ParsePlatform(const std::string& text, Platform& out);
const char* PlatformName(Platform p);

}  // namespace engine
