#pragma once

#include <string_view>

namespace engine {

// The only pages and downloads the game deals in: http:// and https:// (any case).
bool IsWebUrl(std::string_view url);

}  // namespace engine
