#pragma once

#include <string>
#include <string_view>

namespace engine {

// Opens a page outside the game (the system browser).
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

// The only pages and downloads the game deals in: http:// and https:// (any case).
bool IsWebUrl(std::string_view url);

}  // namespace engine
