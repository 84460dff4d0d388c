#pragma once

#include <string>

namespace engine {

enum class Platform { Desktop, Android, Ios };

// "android", "ios" or "desktop"; false for anything else.
bool ParsePlatform(const std::string& text, Platform& out);
const char* PlatformName(Platform p);

// Opens a page outside the game (the system browser).
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

}  // namespace engine
